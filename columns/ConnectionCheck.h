#pragma once
// Whether the machine is online, for the automatic updates: the platform's own answer first,
// then a look at the local host's addresses. The last answer is kept in a process-wide flag
// the frame reads.
#include <array>
#include <cstdint>
#include <vector>

using CIPv4Address = std::array<std::uint8_t, 4>;

// The decision from the host's addresses: any public address is online; otherwise a
// 192.168 address is online, other private ones give the settings' answer, and none is
// offline. Link-local (169.254/16) and loopback (127/8) addresses count for nothing.
bool IsOnlineByAddresses(const std::vector<CIPv4Address>& addresses, bool privateNetworksOnline);

// Returns when online; otherwise clears the connected flag and raises HTTP::CHttpExeption 1.
void CheckInternetConnection();
bool IsInternetConnected();

// The platform side (win/ and posix/ConnectionProbe.cpp).
bool PlatformReportsOnline();
std::vector<CIPv4Address> GetLocalHostAddresses();
