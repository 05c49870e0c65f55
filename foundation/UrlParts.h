#pragma once
// A URL and its parts, split without decoding or escaping anything. Parts are whole texts of
// any length: a long query string is kept, not cut.
#include <string>

class CUrlParts {
public:
    // Scheme numbers as the platform's internet layer counts them.
    enum Scheme { SchemeNone = 0, SchemeFtp = 1, SchemeHttp = 3, SchemeHttps = 4, SchemeFile = 5 };

    // Stores the URL and splits it. A URL that cannot be split (no scheme, no host, a bad
    // port) leaves every part empty and scheme and port 0; the result says whether it split.
    bool Crack(const std::string& url);
    bool IsValid() const { return m_scheme != SchemeNone; }

    const std::string& GetUrl() const { return m_url; }
    int GetScheme() const { return m_scheme; }
    // The port named in the URL, or the scheme's default when none is named.
    int GetPort() const { return m_port; }
    const std::string& GetHost() const { return m_host; }
    // "/" when the URL names no path.
    const std::string& GetPath() const { return m_path; }
    const std::string& GetUserName() const { return m_userName; }
    const std::string& GetPassword() const { return m_password; }
    // The query and fragment, with their leading "?" or "#".
    const std::string& GetExtraInfo() const { return m_extraInfo; }

    // An absolute URL for a reference found at base (a redirect's location, a link): absolute
    // references stay as they are; others are resolved against base. Empty when base is not
    // a valid URL and the reference is not absolute.
    static std::string Resolve(const std::string& base, const std::string& reference);

private:
    std::string m_url;
    int m_scheme = SchemeNone;
    int m_port = 0;
    std::string m_host;
    std::string m_path;
    std::string m_userName;
    std::string m_password;
    std::string m_extraInfo;
};
