#pragma once
// Address helpers used for item links, images and feed addresses.
#include <string>

// True when the first four letters are "http" in any case.
bool StartsWithHttp(const std::string& url);
// Prefixes "http://" to an address that has no scheme of its own.
std::string EnsureUrlScheme(const std::string& url);
// The link made absolute against the base (CUrlParts::Resolve). A link starting with "http" is
// returned unchanged, and so is the link when it cannot be combined: the base is not an
// address the HTTP client can split, or the link carries a scheme of its own.
std::string CombineUrl(const std::string& base, const std::string& link);
// True when the address contains ".gif", ".png", ".jpg" or ".jpeg" anywhere.
bool IsImageUrl(const std::string& url);
// For an image address the part after its last "/" (empty when there is none), else empty.
std::string ImageFileName(const std::string& url);
// The text with every byte other than ASCII letters, digits, "-", ".", "_", "~" and the bytes
// in `alsoKept` written as "%" and two hexadecimal digits (upper case).
std::string PercentEncode(const std::string& text, const char* alsoKept = "");
