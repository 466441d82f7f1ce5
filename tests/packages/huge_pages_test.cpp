#include "packages/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The VmFlags line of /proc/self/smaps for the mapping holding `p`.
std::string flagsOfMappingAt(const void* p) {
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= address && address < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return "";
}

TEST(HugePagesTest, LargeTablesAreAdvisedAndKeepTheirContents) {
    constexpr std::size_t huge = std::size_t{2} << 20;
    std::vector<std::uint32_t> table;
    assignOnHugePages(table, 3 * huge / sizeof(std::uint32_t), std::uint32_t{7});
    ASSERT_EQ(table.size(), 3 * huge / sizeof(std::uint32_t));
    EXPECT_EQ(table.front(), 7u);
    EXPECT_EQ(table.back(), 7u);
    // The first whole 2 MiB extent inside the table is advised.
    const auto start = reinterpret_cast<std::uintptr_t>(table.data());
    const auto extent = reinterpret_cast<const void*>((start + huge - 1) & ~(huge - 1));
    // (A kernel built without transparent huge pages takes no such advice.)
    if (std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
        EXPECT_NE(flagsOfMappingAt(extent).find(" hg"), std::string::npos);
    }

    std::vector<int> grown{1, 2, 3};
    reserveOnHugePages(grown, 2 * huge / sizeof(int));
    EXPECT_EQ(grown, (std::vector<int>{1, 2, 3}));
    EXPECT_GE(grown.capacity(), 2 * huge / sizeof(int));

    // Tables smaller than one extent are left as they are.
    std::vector<char> small;
    assignOnHugePages(small, 100, 'x');
    EXPECT_EQ(small, std::vector<char>(100, 'x'));
}

// Scratch room of either size holds what is written to it. Large room lies
// on a huge page's boundary, advised, and mapped at once: a rebuild does not
// fault it in page by page, as it did when the heap gave it back each time.
TEST(HugePagesTest,
     ScratchKeepsItsContentsAndLargeScratchLiesOnHugePagesSoARebuildFaultsNoPagesIn) {
    constexpr std::size_t huge = std::size_t{2} << 20;
    for (const std::size_t count : {std::size_t{1000}, 3 * huge / sizeof(std::uint64_t)}) {
        SCOPED_TRACE(count);
        ScratchArray<std::uint64_t> room(count);
        ASSERT_EQ(room.size(), count);
        for (std::size_t i = 0; i < count; ++i) room[i] = i * 7;
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < count; ++i) sum += room[i];
        EXPECT_EQ(sum, 7 * (count * (count - 1) / 2));
        if (count * sizeof(std::uint64_t) >= huge) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room.data()) % huge, 0u);
            if (std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
                EXPECT_NE(flagsOfMappingAt(room.data()).find(" hg"), std::string::npos);
            }
        }
    }
    ScratchArray<int> none(0);
    EXPECT_EQ(none.size(), 0u);
}

}  // namespace
