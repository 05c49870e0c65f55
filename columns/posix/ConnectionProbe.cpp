/*
 * Gives the POSIX answers for the connection check: the platform never reports online, and the
 * local addresses come from the interface list.
 */
#include "columns/ConnectionCheck.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

bool PlatformReportsOnline() {
    // No platform service answers this here; the addresses decide.
    return false;
}

std::vector<CIPv4Address> GetLocalHostAddresses() {
    std::vector<CIPv4Address> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        const std::uint32_t host = ntohl(in->sin_addr.s_addr);
        addresses.push_back(
            {static_cast<std::uint8_t>(host >> 24), static_cast<std::uint8_t>(host >> 16),
             static_cast<std::uint8_t>(host >> 8), static_cast<std::uint8_t>(host)});
    }
    freeifaddrs(list);
    return addresses;
}
