#include "plugins/win/FtpFeed.h"

#include "plugins/FtpItem.h"
#include "plugins/FtpSettings.h"
#include "plugins/PluginFrame.h"

#include <windows.h>
#include <wininet.h>

namespace {

// Each step of the conversation (connecting, a reply, a block of the listing).
constexpr DWORD kFtpTimeoutMs = 30000;

// Owns one WinInet handle.
class CInternetHandle {
public:
    explicit CInternetHandle(HINTERNET handle) : m_handle(handle) {}
    ~CInternetHandle() {
        if (m_handle)
            InternetCloseHandle(m_handle);
    }
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;
    HINTERNET Get() const { return m_handle; }

private:
    HINTERNET m_handle;
};

FtpTime ToFtpTime(const FILETIME& when) {
    SYSTEMTIME st{};
    if (!FileTimeToSystemTime(&when, &st))
        return FtpTime{0, 0, 0, -1, 0, 0, 0};
    return FtpTime{st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond};
}

} // namespace

bool ReadFtpFeed(const char* settingsText, int length, std::string& rss) {
    CFtpSettings settings;
    if (!ReadFtpSettings(settingsText, length, settings))
        return false;
    const std::string host = FtpConnectHost(settings.host);
    if (host.empty())
        return false;
    CInternetHandle internet(
        InternetOpenA("Glimmerpost", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!internet.Get())
        return false;
    // A server that accepts and then says nothing must not hold the update for ever.
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                         INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                         INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
        DWORD timeout = kFtpTimeoutMs;
        InternetSetOptionA(internet.Get(), option, &timeout, sizeof(timeout));
    }
    CInternetHandle connection(
        InternetConnectA(internet.Get(), host.c_str(), static_cast<INTERNET_PORT>(settings.port),
                         settings.login.empty() ? nullptr : settings.login.c_str(),
                         settings.login.empty() ? nullptr : settings.password.c_str(),
                         INTERNET_SERVICE_FTP, settings.passive ? INTERNET_FLAG_PASSIVE : 0, 0));
    if (!connection.Get())
        return false;
    // The folder is made current and listed whole: some implementations read the last part of
    // a search text as a name pattern, so "/pub" would list only the entry "pub". A path the
    // server cannot enter (a pattern such as "/pub/*.zip") is given as the search text.
    const char* search = settings.path.empty() ? nullptr : settings.path.c_str();
    bool entered = !search;
    if (search && FtpSetCurrentDirectoryA(connection.Get(), search)) {
        search = nullptr;
        entered = true;
    }
    WIN32_FIND_DATAA entry{};
    CInternetHandle find(
        FtpFindFirstFileA(connection.Get(), search, &entry, INTERNET_FLAG_RELOAD, 0));
    if (!find.Get()) {
        // Nothing found in a folder the server let us into is an empty folder, not a failure;
        // a lost connection is one (WinInet's own errors).
        const DWORD error = GetLastError();
        const bool internetError = error >= INTERNET_ERROR_BASE && error <= INTERNET_ERROR_LAST;
        if (error != ERROR_NO_MORE_FILES && !(entered && !internetError))
            return false;
    }
    rss = PluginFrame::kRssBegin;
    if (find.Get()) {
        do {
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            rss += MakeFtpItem(settings.host, settings.port, settings.path, entry.cFileName,
                               entry.nFileSizeLow, entry.nFileSizeHigh,
                               ToFtpTime(entry.ftLastWriteTime));
        } while (InternetFindNextFileA(find.Get(), &entry));
    }
    rss += PluginFrame::kRssEnd;
    return true;
}
