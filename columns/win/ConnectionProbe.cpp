/*
 * Gives the Windows answers for the connection check: WinINet's connected state, and the IPv4
 * addresses the host name resolves to.
 */
#include "columns/ConnectionCheck.h"

#include <winsock2.h>
#include <windows.h>
#include <wininet.h>

bool PlatformReportsOnline() {
    DWORD flags = 0;
    return ::InternetGetConnectedState(&flags, 0) != FALSE;
}

std::vector<CIPv4Address> GetLocalHostAddresses() {
    std::vector<CIPv4Address> addresses;
    // Winsock counts its users, so this works whether or not the program started it.
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return addresses;
    char name[256] = {};
    // The host name may take at most 255 bytes, so the zeroed last byte always ends the string;
    // only a list of 4-byte IPv4 addresses is read.
    if (::gethostname(name, sizeof name - 1) == 0) {
        if (const hostent* host = ::gethostbyname(name)) {
            if (host->h_addrtype == AF_INET && host->h_length == 4) {
                for (char** entry = host->h_addr_list; entry && *entry; ++entry) {
                    const auto* bytes = reinterpret_cast<const unsigned char*>(*entry);
                    addresses.push_back({bytes[0], bytes[1], bytes[2], bytes[3]});
                }
            }
        }
    }
    ::WSACleanup();
    return addresses;
}
