/*
 * Checks how a Component works out its package kind. When build packages are present, only the
 * first one's type decides which of the four kind queries is true. A component with no build
 * packages makes every query throw the err_empty_comp error naming the component.
 */
#include "packages/component.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/error.h"
#include "core/messages.h"
#include "packages/deb_package.h"
#include "packages/pkg_package.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"

namespace {

TEST(ComponentTest, FirstPackageDecidesTheKind) {
    RPMPackage rpm("base", "1.0-1");
    StdPackage script("tools", "1.0-1");
    DebPackage deb("libc6", new DebVersion("2.36-9"));
    PkgPackage port("nameless", "1.2.3.4");

    struct Case {
        Package* first;
        bool isStd, isPkg, isDeb, isRpm;
    } cases[] = {
        {&rpm, false, false, false, true},     {&script, true, false, false, false},
        {&deb, false, false, true, false},     {&port, false, true, false, false},
        {nullptr, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Each case builds a fresh component, so buildPackages from one case never carries into
        // the next.
        Component component("base", "Base", "", {{"base"}});
        // The StdPackage second in the list must not change the answer, and a null first entry
        // gives false for every query without an error.
        component.buildPackages = {c.first, &script};
        EXPECT_EQ(component.isStdPackage(), c.isStd);
        EXPECT_EQ(component.isPkgPackage(), c.isPkg);
        EXPECT_EQ(component.isDebPackage(), c.isDeb);
        EXPECT_EQ(component.isRPMPackage(), c.isRpm);
    }
}

TEST(ComponentTest, EmptyComponentsCannotBeClassified) {
    Component component("webmail", "Webmail", "qx", {{"horde", "imp"}, {"squirrelmail"}});
    EXPECT_EQ(component.keyPackageSets.size(), 2u);
    EXPECT_EQ(component.environment, "qx");
    EXPECT_FALSE(component.legacy);
    EXPECT_FALSE(component.component1);
    std::string expected = formatMessage("err_empty_comp", "webmail") + "\n";
    // Each query is wrapped the same way, so one try block checks that every one of them throws
    // class 1 with the same message.
    for (auto test : std::initializer_list<std::function<bool()>>{
             [&] { return component.isStdPackage(); }, [&] { return component.isPkgPackage(); },
             [&] { return component.isDebPackage(); }, [&] { return component.isRPMPackage(); }}) {
        try {
            test();
            ADD_FAILURE() << "no error";
        } catch (const error& e) {
            EXPECT_EQ(e.e_class, 1);
            EXPECT_EQ(e.get_messages(), expected);
        }
    }
}

}  // namespace
