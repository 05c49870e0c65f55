#pragma once
// The download dialog's arithmetic: the percentage (in 64 bits: a file over 42 MB times 100
// no longer fits 32) and the caption from the interface texts, "%d" filled with 64-bit values
// and "%%" written as "%".
#include <cstdint>
#include <string>

int DownloadPercent(std::uint64_t received, std::uint64_t total);
// `withTotal` takes the percentage and the total, `withoutTotal` the bytes received.
std::string DownloadCaption(std::uint64_t received, std::uint64_t total,
                            const std::string& withTotal, const std::string& withoutTotal);
