// Fuzzes the URL cracker, reference resolution, the reply header parser, the charset of a
// content type and the cookie parsers: all read text a server controls.
#include "foundation/HttpCookies.h"
#include "foundation/HttpHeaders.h"
#include "foundation/UrlParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    CUrlParts parts;
    if (parts.Crack(input)) {
        if (parts.GetPort() < 0 || parts.GetPort() > 65535 || parts.GetPath().empty())
            std::abort();
        if (parts.GetHost().size() + parts.GetPath().size() + parts.GetExtraInfo().size() >
            input.size() + 1)
            std::abort();
    } else if (parts.GetScheme() != 0 || !parts.GetHost().empty()) {
        std::abort();
    }

    // A relative reference against a valid base always gives a URL that splits (one that
    // starts with "//" names its own host, which may be empty).
    const std::string resolved = CUrlParts::Resolve("http://user@a.example:81/b/c?q#f", input);
    const std::size_t first = input.find_first_not_of(" \t");
    const bool networkPath = first != std::string::npos && input.compare(first, 2, "//") == 0;
    CUrlParts again;
    if (!again.Crack(resolved) && input.find(':') == std::string::npos && !networkPath)
        std::abort();
    CUrlParts::Resolve(input, "../x?y");
    CUrlParts::Resolve(input, input);

    HTTP::HeaderList headers;
    HTTP::ParseResponseHeaders(input, headers);
    HTTP::ContentLengthOf(headers);
    HTTP::CharsetKindOfContentType(HTTP::FindHeaderInList(headers, "content-type"));
    HTTP::CharsetKindOfContentType(input);
    HTTP::BuildForwardedCookies(headers);
    for (const auto& h : headers)
        HTTP::ParseCookie(h.value);
    HTTP::ParseCookie(input);
    HTTP::RemoveHeader(headers, "set-cookie");
    HTTP::FormatHeaders(headers);
    return 0;
}
