#pragma once
// Headless Chromium for pages the Wine tree cannot render: find it, read back the document a
// page leaves after its script and loads have run, and take a screenshot. Native only; every
// address outside the page fails at once, so no test needs the network.
#ifndef _WIN32
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace TestSupport {

inline std::string FindChromium() {
    if (const char* forced = std::getenv("GP_CHROMIUM"))
        return forced;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::string candidate = dirs.substr(start, end - start) + "/" + name;
            struct stat st;
            if (stat(candidate.c_str(), &st) == 0 && (st.st_mode & S_IXUSR))
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

inline std::string ChromiumCommand(const std::string& chromium, const std::string& action,
                                   const std::string& file) {
    return "timeout 60 '" + chromium +
           "' --headless --no-sandbox --disable-gpu --no-first-run "
           "--host-resolver-rules='MAP * ~NOTFOUND' --virtual-time-budget=3000 " +
           action + " 'file://" + file + "' 2>/dev/null";
}

// The document as Chromium leaves it.
inline std::string ChromiumDumpDom(const std::string& chromium, const std::string& file) {
    std::string out;
    if (FILE* pipe = popen(ChromiumCommand(chromium, "--dump-dom", file).c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// A picture of the page for review (not an assertion).
inline void ChromiumScreenshot(const std::string& chromium, const std::string& file,
                               const std::string& png, int width, int height) {
    const std::string action = "--screenshot='" + png + "' --window-size=" + std::to_string(width) +
                               "," + std::to_string(height) + " >/dev/null";
    (void)std::system(ChromiumCommand(chromium, action, file).c_str());
}

} // namespace TestSupport
#endif
