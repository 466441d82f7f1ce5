// Add-ons: their compatibility ranges and the releases they belong to.
#include "catalog/addon.h"

#include <gtest/gtest.h>

#include "catalog/release.h"
#include "catalog_test_support.h"
#include "core/error.h"

namespace {

// Builds a release of a one-product catalogue whose id is product-version, for example
// tavik-10.0.0, as the log lines below quote it.
std::shared_ptr<Release> releaseOf(const std::string& product, const std::string& version,
                                   const std::string& name = "") {
    auto p = std::make_shared<Product>(product, product,
                                       std::vector<std::vector<std::string>>{{product}},
                                       std::vector<std::string>{}, std::vector<std::string>{}, "",
                                       "", "", std::vector<std::string>{});
    return std::make_shared<Release>(p, product + "-" + version, name, version, "0.1");
}

// Both bounds are inclusive, and only a range of the release's own product can match: ozrin has no
// range, so 9.5.4 is refused for it.
TEST(Addon, RangesHoldBothBoundsForTheirProductOnly) {
    Addon addon("av", "Antivirus", "1.0", false);
    addon.addCompatible("tavik", "9.0.0", "9.5.99");
    addon.addCompatible("webloom", "1.0", "99.0");
    EXPECT_TRUE(addon.applicableTo(*releaseOf("tavik", "9.0.0")));
    EXPECT_TRUE(addon.applicableTo(*releaseOf("tavik", "9.5.99")));
    EXPECT_TRUE(addon.applicableTo(*releaseOf("tavik", "9.5.4")));
    EXPECT_FALSE(addon.applicableTo(*releaseOf("tavik", "8.6.0")));
    EXPECT_FALSE(addon.applicableTo(*releaseOf("tavik", "10.0.0")));
    EXPECT_FALSE(addon.applicableTo(*releaseOf("ozrin", "9.5.4")));
}

// Ranges are tried in the order they were added. The first tavik range misses because the version
// is too high and is logged; the second tavik range matches. The ozrin range leaves no line,
// because only the release's own product is tried.
TEST(Addon, TheFirstRangeThatHoldsTheVersionDecidesAndEachMissIsLogged) {
    Addon addon("av", "Antivirus", "1.0", true);
    addon.addCompatible("tavik", "9.5.0", "9.5.99");
    addon.addCompatible("ozrin", "1.0", "99");
    addon.addCompatible("tavik", "10.0.0", "10.0.99");
    yb::test::LogCapture log;
    EXPECT_TRUE(addon.applicableTo(*releaseOf("tavik", "10.0.0")));
    EXPECT_EQ(log.text(),
              "Addon::applicableTo: release 10.0.0, addon applicable from 9.5.0 to 9.5.99\n"
              "DEBUG: Addon::applicableTo: version too high for av\n"
              "Addon::applicableTo: release 10.0.0, addon applicable from 10.0.0 to 10.0.99\n"
              "DEBUG: Addon::applicableTo: merge addon av because it fit for release "
              "tavik-10.0.0\n");
    yb::test::LogCapture low;
    // 9.0.0-1 lies below 9.5.0, so the first range logs too low; the other tavik range cannot hold
    // it either.
    EXPECT_FALSE(addon.applicableTo(*releaseOf("tavik", "9.0.0-1", "Tavik 9")));
    EXPECT_NE(low.text().find("release 9.0.0-1, addon applicable from 9.5.0 to 9.5.99\n"
                              "DEBUG: Addon::applicableTo: version too low for av\n"),
              std::string::npos);
}

// An unreadable lower bound raises a two-part error that quotes the range, and the addon keeps no
// compatibility at all.
TEST(Addon, ARangeWithAVersionThatCannotBeReadIsRefused) {
    Addon addon("av", "Antivirus", "1.0", false);
    try {
        addon.addCompatible("tavik", "", "9.5.99");
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.parts.back(), "Wrong addon's compat info: tavik  from  to 9.5.99");
        EXPECT_EQ(e.parts.size(), 2u);
    }
    EXPECT_FALSE(addon.hasCompatibility());
}

// With no range added, applicableTo raises an internal-class error whose text comes from
// internalErrorText for Addon.
TEST(Addon, AskingAnAddonWithoutRangesIsAnInternalError) {
    Addon addon("av", "Antivirus", "1.0", false);
    try {
        addon.applicableTo(*releaseOf("tavik", "10.0.0"));
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.e_class, 3);
        EXPECT_EQ(e.get_messages(), internalErrorText("Addon", 52) + ".\n");
    }
}

}  // namespace
