// The host's IPv4 interface addresses, and the one address the web interface
// shows when the host's name is only "localhost".
#pragma once

#include <cstdint>
#include <string>

// One IPv4 address of a network interface as the kernel reports it.
struct ifaceinfo {
    char name[32];     // with the ":n" part of an alias such as eth0:1
    uint32_t addr;     // network byte order
    char ip[40];       // dotted address
    char netmask[40];  // dotted netmask
    char mac[32];      // "xx:xx:xx:xx:xx:xx"; empty for an alias
};

// The condensed record that addresses are sorted by.
struct InterfaceAddress {
    char name[16];     // at most 15 characters
    uint32_t addr;     // network byte order
    uint32_t netmask;  // network byte order
    char mac[32];
};

// The host's interface addresses except 127.x.x.x, as one malloc'ed array ended
// by a record with an empty name; the caller frees it. `count` (may be null)
// receives their number. Raises `error` (4, 1, 1, 3) when the interfaces cannot
// be queried (the hardware address of a non-alias interface included).
ifaceinfo* getIfaceInfo(int* count);
// Fills `out` with at most `max` condensed records in the kernel's order;
// returns their number.
int getInterfaceAddresses(InterfaceAddress* out, int max);
// The same, sorted by compareInterfaces and without duplicates.
int listInterfaces(InterfaceAddress* out, int max);
// By name (strcmp), then address, then netmask, as numbers in host order.
int compareInterfaces(const InterfaceAddress& left, const InterfaceAddress& right);
// The dotted address of the interface whose name sorts first; "" when the
// host has no address but loopback.
std::string getHostIpAddress();
