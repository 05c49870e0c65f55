#pragma once
// The addresses the user typed into the browser, which fill the address box: the values
// "url1" to "url24" of the browser's typed-URL key, in order, up to the first one missing.
// Portable: the reader of one value is handed in (the registry on Win32).
#include <functional>
#include <string>
#include <vector>

constexpr char kTypedUrlsKey[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr int kMaxTypedUrls = 24;

// `read` gets a value name and returns false when the value is missing.
std::vector<std::string>
ReadTypedUrls(const std::function<bool(const std::string& name, std::string& value)>& read);
