/*
 * Decides whether the machine is online and keeps the last answer in an atomic flag;
 * CheckInternetConnection asks the platform first and judges the local addresses only when the
 * platform says no.
 */
#include "columns/ConnectionCheck.h"

#include "columns/Settings.h"
#include "foundation/HttpExeption.h"

#include <atomic>

namespace {

std::atomic<bool> g_connected{true};

bool IsPrivate(const CIPv4Address& a) {
    // The three private ranges: 10/8, 172.16/12 (second byte 16 to 31) and 192.168/16.
    return a[0] == 10 || (a[0] == 172 && a[1] >= 16 && a[1] <= 31) || (a[0] == 192 && a[1] == 168);
}

} // namespace

bool IsOnlineByAddresses(const std::vector<CIPv4Address>& addresses, bool privateNetworksOnline) {
    bool anyPrivate = false;
    bool home = false;
    for (const CIPv4Address& a : addresses) {
        const bool linkLocal = a[0] == 169 && a[1] == 254;
        // The whole of 127/8 is the machine itself, whatever the resolver hands out (some
        // systems list 127.0.1.1 for their own name).
        const bool loopback = a[0] == 127;
        if (IsPrivate(a)) {
            anyPrivate = true;
            home = home || (a[0] == 192 && a[1] == 168);
        } else if (!linkLocal && !loopback) {
            // One public address is enough, so the loop stops at the first.
            return true;
        }
    }
    if (!anyPrivate)
        return false;
    return home || privateNetworksOnline;
}

void CheckInternetConnection() {
    // Set before checking, so the flag reads false only after a check has failed.
    g_connected.store(true);
    if (PlatformReportsOnline())
        return;
    if (IsOnlineByAddresses(GetLocalHostAddresses(), g_Settings.privateNetworksOnline))
        return;
    g_connected.store(false);
    throw HTTP::CHttpExeption(HTTP::ErrorNoConnection);
}

bool IsInternetConnected() {
    return g_connected.load();
}
