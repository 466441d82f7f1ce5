/*
 * Checks how interface records are ordered and what the interface queries report inside the
 * sandbox's network namespace. A helper builds InterfaceAddress records from dotted text for the
 * ordering test. The sandboxed tests first see the loopback-only namespace, then add a veth pair
 * with a primary address and a labelled alias on eth0. They cross-check the heap array from
 * getIfaceInfo against the sorted listInterfaces result and the single address getHostIpAddress
 * picks.
 */
#include "sys/host_identity.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/sandbox.h"

namespace {

// The name is copied with strcpy, so it must fit the name field; inet_addr gives network-order
// values, matching the later netmask comparison.
InterfaceAddress record(const char* name, const char* address, const char* mask) {
    InterfaceAddress result{};
    std::strcpy(result.name, name);
    result.addr = ::inet_addr(address);
    result.netmask = ::inet_addr(mask);
    return result;
}

TEST(CompareInterfaces, NameThenAddressThenNetmask) {
    const auto eth0 = record("eth0", "10.0.0.9", "255.0.0.0");
    // The name decides first: eth0 sorts before eth0:1 even though its address is the larger one.
    EXPECT_LT(compareInterfaces(eth0, record("eth0:1", "1.1.1.1", "255.0.0.0")), 0);
    EXPECT_LT(compareInterfaces(record("eth0:1", "1.1.1.1", "255.0.0.0"),
                                record("eth1", "1.1.1.1", "255.0.0.0")),
              0);
    // Addresses compare as numbers, not as bytes in network order.
    EXPECT_LT(compareInterfaces(record("eth0", "9.0.0.1", "255.0.0.0"), eth0), 0);
    EXPECT_GT(compareInterfaces(eth0, record("eth0", "10.0.0.9", "254.0.0.0")), 0);
    EXPECT_EQ(compareInterfaces(eth0, record("eth0", "10.0.0.9", "255.0.0.0")), 0);
}

// The sandbox's network namespace has only the loopback interface until the
// test adds a pair of virtual Ethernet links.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

TEST(HostIpAddress, LoopbackOnlyGivesNoAddress) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        int count = -1;
        // Loopback is not counted, so count is 0, yet the returned array still holds a terminating
        // entry with an empty name and must be released with free.
        ifaceinfo* infos = getIfaceInfo(&count);
        EXPECT_EQ(count, 0);
        EXPECT_STREQ(infos[0].name, "");
        std::free(infos);
        EXPECT_EQ(getHostIpAddress(), "");
    });
}

TEST(HostIpAddress, AddressOfTheInterfaceNamedFirst) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        ASSERT_TRUE(run("ip link add eth0 type veth peer name eth1"));
        ASSERT_TRUE(run("ip addr add 10.1.0.1/24 dev eth1 && ip link set eth1 up"));
        ASSERT_TRUE(run("ip link set eth0 up"));
        ASSERT_TRUE(run("ip addr add 192.168.7.5/16 dev eth0"));
        ASSERT_TRUE(run("ip addr add 10.9.9.9/8 dev eth0 label eth0:1"));

        int count = 0;
        ifaceinfo* infos = getIfaceInfo(&count);
        ASSERT_EQ(count, 3);
        bool sawAlias = false;
        for (int i = 0; i < count; ++i) {
            if (std::string(infos[i].name) == "eth0:1") {
                sawAlias = true;
                // The alias reports no MAC, while each real link reports the 17-character
                // colon-separated form.
                EXPECT_STREQ(infos[i].mac, "");
                EXPECT_STREQ(infos[i].ip, "10.9.9.9");
                EXPECT_STREQ(infos[i].netmask, "255.0.0.0");
            } else {
                EXPECT_EQ(std::strlen(infos[i].mac), 17u) << infos[i].name;
            }
        }
        EXPECT_TRUE(sawAlias);
        // The array has one entry past count, marked by an empty name.
        EXPECT_STREQ(infos[count].name, "");
        std::free(infos);

        InterfaceAddress sorted[8];
        ASSERT_EQ(listInterfaces(sorted, 8), 3);
        EXPECT_STREQ(sorted[0].name, "eth0");
        EXPECT_STREQ(sorted[1].name, "eth0:1");
        EXPECT_STREQ(sorted[2].name, "eth1");
        EXPECT_EQ(sorted[0].netmask, ::inet_addr("255.255.0.0"));
        // A capacity of 1 caps the result at one record.
        EXPECT_EQ(getInterfaceAddresses(sorted, 1), 1);

        // The sorted first name, eth0, supplies the host address, although eth1 was addressed
        // first.
        EXPECT_EQ(getHostIpAddress(), "192.168.7.5");
    });
}

}  // namespace
