/*
 * Collects the host's IPv4 interface addresses through ioctl calls on a socket opened only for the
 * queries, and derives from them the one address the host is shown by. getIfaceInfo builds a
 * calloc'ed array of full records (name, address, dotted text, netmask, hardware address),
 * getInterfaceAddresses condenses that array into records the caller provides and frees it,
 * listInterfaces sorts those and drops duplicates with compareInterfaces, and getHostIpAddress
 * takes the first of the sorted list. Every text field is filled through copyText, which ends it
 * with '\0' within its array.
 */
#include "sys/host_identity.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/error.h"
#include "core/unique_fd.h"

namespace {

// strncpy alone leaves no terminator when `source` fills the room; setting the last byte does, so
// `size` must be at least 1.
void copyText(char* target, size_t size, const char* source) {
    std::strncpy(target, source, size - 1);
    target[size - 1] = '\0';
}

// Formats an address held in network byte order, as the kernel stores it, as dotted text, cut to
// `size` bytes.
void dotted(uint32_t networkOrder, char* target, size_t size) {
    in_addr address{};
    address.s_addr = networkOrder;
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    copyText(target, size, text);
}

}  // namespace

ifaceinfo* getIfaceInfo(int* count) {
    if (count) *count = 0;
    // The socket serves only as the handle for the interface ioctls below; nothing is connected or
    // bound.
    UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) throw error(4, 1, 1, 3) << "Can't create socket:" << std::strerror(errno);
    // The kernel cuts the list to the buffer without saying so: ask again with
    // twice the room while it fills the buffer completely.
    std::vector<ifreq> requests;
    ifconf list{};
    // Example: with 5 interfaces, rooms of 2 and 4 come back completely filled, so the loop goes
    // on; a room of 8 comes back holding 5 and ends it.
    for (size_t room = 2;; room *= 2) {
        requests.assign(room, ifreq{});
        list.ifc_len = static_cast<int>(room * sizeof(ifreq));
        list.ifc_req = requests.data();
        if (::ioctl(socket.get(), SIOCGIFCONF, &list) < 0)
            throw error(4, 1, 1, 3) << "unable to query SIOCGIFCONF: " << std::strerror(errno);
        if (static_cast<size_t>(list.ifc_len) < room * sizeof(ifreq)) break;
    }
    const size_t entries = static_cast<size_t>(list.ifc_len) / sizeof(ifreq);
    // The one extra zeroed record ends the array with an empty name; calloc also leaves mac empty
    // for alias entries, which skip the hardware query.
    auto* result = static_cast<ifaceinfo*>(std::calloc(entries + 1, sizeof(ifaceinfo)));
    if (result == nullptr)
        throw error(4, 1, 1, 3) << "Can't allocate ifaceinfo buffer from " << entries + 1
                                << " elements";
    int filled = 0;
    try {
        for (size_t i = 0; i < entries; ++i) {
            const ifreq& entry = requests[i];
            uint32_t address =
                reinterpret_cast<const sockaddr_in*>(&entry.ifr_addr)->sin_addr.s_addr;
            if ((ntohl(address) >> 24) == 127) continue;
            ifaceinfo& info = result[filled];
            copyText(info.name, sizeof info.name, entry.ifr_name);
            info.addr = address;
            dotted(address, info.ip, sizeof info.ip);
            // A name with ':' is an alias such as eth0:1; only the other names are asked for a
            // hardware address, and a failed query there raises.
            if (std::strchr(entry.ifr_name, ':') == nullptr) {
                copyText(info.mac, sizeof info.mac, "00:00:00:00:00:00");
                ifreq query{};
                copyText(query.ifr_name, sizeof query.ifr_name, entry.ifr_name);
                if (::ioctl(socket.get(), SIOCGIFHWADDR, &query) < 0)
                    throw error(4, 1, 1, 3) << "Can't get Mac-addr with SIOCGIFHWADDR";
                const auto* hw = reinterpret_cast<const unsigned char*>(query.ifr_hwaddr.sa_data);
                std::snprintf(info.mac, sizeof info.mac, "%02x:%02x:%02x:%02x:%02x:%02x", hw[0],
                              hw[1], hw[2], hw[3], hw[4], hw[5]);
            }
            ifreq query{};
            copyText(query.ifr_name, sizeof query.ifr_name, entry.ifr_name);
            // A failed netmask query is not an error; the record then gets the all-ones mask.
            if (::ioctl(socket.get(), SIOCGIFNETMASK, &query) == 0)
                dotted(reinterpret_cast<const sockaddr_in*>(&query.ifr_netmask)->sin_addr.s_addr,
                       info.netmask, sizeof info.netmask);
            else
                copyText(info.netmask, sizeof info.netmask, "255.255.255.255");
            ++filled;
        }
    } catch (...) {
        // The array is freed before the error passes on, because the caller only frees an array it
        // receives.
        std::free(result);
        throw;
    }
    if (count) *count = filled;
    return result;
}

int getInterfaceAddresses(InterfaceAddress* out, int max) {
    int count = 0;
    ifaceinfo* infos = getIfaceInfo(&count);
    // Records past `max` are dropped; the full array is freed before returning either way.
    int taken = std::min(count, max);
    for (int i = 0; i < taken; ++i) {
        InterfaceAddress& record = out[i];
        // Zeroing first leaves name and mac ending in '\0'; a longer interface name is cut to 15
        // characters.
        record = InterfaceAddress{};
        copyText(record.name, sizeof record.name, infos[i].name);
        record.addr = infos[i].addr;
        // The netmask goes back from its dotted text to a number in network byte order.
        in_addr mask{};
        ::inet_aton(infos[i].netmask, &mask);
        record.netmask = mask.s_addr;
        copyText(record.mac, sizeof record.mac, infos[i].mac);
    }
    std::free(infos);
    return taken;
}

int compareInterfaces(const InterfaceAddress& left, const InterfaceAddress& right) {
    int byName = std::strcmp(left.name, right.name);
    if (byName != 0) return byName;
    uint32_t a = ntohl(left.addr), b = ntohl(right.addr);
    if (a != b) return a < b ? -1 : 1;
    uint32_t m = ntohl(left.netmask), n = ntohl(right.netmask);
    if (m != n) return m < n ? -1 : 1;
    return 0;
}

int listInterfaces(InterfaceAddress* out, int max) {
    int count = getInterfaceAddresses(out, max);
    // std::unique only removes neighbours, so the sort must come first; records equal in name,
    // address and netmask count as duplicates even when their mac differs.
    std::sort(out, out + count, [](const InterfaceAddress& a, const InterfaceAddress& b) {
        return compareInterfaces(a, b) < 0;
    });
    auto end =
        std::unique(out, out + count, [](const InterfaceAddress& a, const InterfaceAddress& b) {
            return compareInterfaces(a, b) == 0;
        });
    return static_cast<int>(end - out);
}

std::string getHostIpAddress() {
    // Any records past 16384 are dropped before sorting; after the sort table[0] is the name that
    // sorts first, with the lowest address among equal names.
    std::vector<InterfaceAddress> table(16384);
    int count = listInterfaces(table.data(), static_cast<int>(table.size()));
    if (count == 0) return "";
    char text[40];
    dotted(table[0].addr, text, sizeof text);
    return text;
}
