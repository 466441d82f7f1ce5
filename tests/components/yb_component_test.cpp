// The component node: status words and marks, the environment rule, the
// checking rules and the requirement test.
#include "components/yb_component.h"

#include <gtest/gtest.h>

#include "components/yb_group.h"
#include "core/error.h"
#include "support/caught.h"
#include "tree_fixture.h"

using yb::test::caught;

namespace {

// The fixture is used as it stands; each test makes its own components.
class YbComponentTest : public yb::test::TreeFixture {};

TEST_F(YbComponentTest, StatusMarkAndWord) {
    struct Case {
        int status;
        bool microUpdate;
        bool checked;
        int read;
        char mark;
        const char* word;
    } cases[] = {
        {1, false, false, 1, ' ', "install"}, {2, false, false, 2, ' ', "upgrade"},
        {3, false, false, 3, '=', "up2date"}, {4, false, false, 4, '!', "error"},
        {3, true, false, 2, ' ', "upgrade"},  {3, false, true, 3, '*', "up2date"},
        {4, false, true, 4, '*', "error"},
    };
    // Each row gives the stored status, the micro update flag and the checked flag, then the
    // expected read status, mark and word. A micro update turns status 3 into 2 ("upgrade"), and a
    // checked component marks '*' whatever its status.
    for (const Case& c : cases) {
        auto x = component("x", c.status);
        x->microUpdateAvailable = c.microUpdate;
        x->checked = c.checked;
        SCOPED_TRACE(c.status);
        EXPECT_EQ(x->getStatus(), c.read);
        EXPECT_EQ(x->getMark(), c.mark);
        EXPECT_STREQ(x->getStatusString(), c.word);
    }
}

TEST_F(YbComponentTest, ReadingsBeforeTheStateIsComputedAreInternalErrors) {
    auto x = component("x", 0);
    // Unary plus turns each captureless lambda into a function pointer, so the three reads share
    // one type in the initializer list.
    for (auto read :
         {+[](YbComponent& c) { c.getStatus(); }, +[](YbComponent& c) { c.getInstalledVersion(); },
          +[](YbComponent& c) { c.getInstalledTime(); }}) {
        error e = caught([&] { read(*x); });
        EXPECT_EQ(e.get_messages().rfind("An internal error occured in yarrowby, rev.", 0), 0u);
        EXPECT_EQ(e.e_class, 3);
    }
    // Unlike the three reads above, the available version and time are read without error and come
    // back empty and zero.
    EXPECT_EQ(x->getAvailableVersion(), "");
    EXPECT_EQ(x->getAvailableTime(), 0);

    // 7 is outside the statuses 1 to 4, so getStatusString raises the unknown-status message.
    x->status = 7;
    error unknown = caught([&] { x->getStatusString(); });
    EXPECT_EQ(unknown.get_messages(), Messages::getMessage("err_unkn_comp_status") + "\n");
    EXPECT_EQ(unknown.e_support, 3);

    // Constructing with a null build raises an internal error from the constructor itself.
    error nullBuild = caught([] { YbComponent(nullptr, "x", "", "", {}); });
    EXPECT_EQ(nullBuild.get_messages(), internalErrorText("YbComponent", 38) + ".\n");
}

TEST_F(YbComponentTest, DisplayNameAndProduct) {
    EXPECT_EQ(component("base")->getDisplayName(), "tavik/base");
    EXPECT_EQ(component("base")->getProductId(), "tavik");
    // A component of a release without a product shows only its name.
    EXPECT_EQ(component("base", 1, "")->getDisplayName(), "base");
    EXPECT_EQ(component("base")->getTitle(), "base description");
}

TEST_F(YbComponentTest, EnvironmentRule) {
    struct Case {
        const char* component;
        const char* host;
        bool suits;
    } cases[] = {
        {"", "", true},
        {"", "qx", true},
        {"", "lycos", true},
        {"dedicated", "", true},
        {"dedicated", "qx", false},
        {"qx", "qx", true},
        {"qx", "", false},
        {"lycos", "lycos", true},
        {"lycos", "qx", false},
        {"dedicated", "other", false},
    };
    // From the table: an empty rule suits every host, "dedicated" suits only an empty host, and
    // "qx" or "lycos" suit only the same host.
    for (const Case& c : cases) {
        YbComponent x(build(), "x", "", c.component, {});
        EXPECT_EQ(x.isEnvironmentSuitable(c.host), c.suits) << c.component << " on " << c.host;
    }
}

TEST_F(YbComponentTest, CheckingOutsideRadioGroups) {
    auto up = component("up", 3);
    // Outside a radio group, checking an up2date component leaves it unchecked.
    up->setChecked(true);
    EXPECT_FALSE(up->checked);
    // markRequired checks the component; setChecked(false) then leaves it as it is without
    // raising.
    up->markRequired();
    up->setChecked(false);  // up2date and required: stays as it is
    EXPECT_TRUE(up->checked);

    auto broken = component("broken", 4);
    // Checking a status 4 component raises an error carrying the class and support numbers
    // compared below.
    error notAvailable = caught([&] { broken->setChecked(true); });
    EXPECT_EQ(notAvailable.get_messages(), "The component tavik/broken is not available.\n");
    EXPECT_EQ(notAvailable.e_class, 1);
    EXPECT_EQ(notAvailable.e_support, 2);

    auto base = component("base", 1);
    base->markRequired();
    // Unchecking a required component that is not up2date raises an error and leaves it checked.
    error required = caught([&] { base->setChecked(false); });
    EXPECT_EQ(required.get_messages(),
              "Unable to exclude the component tavik/base:\nit is required component.\n");
    EXPECT_EQ(required.e_class, 2);
    EXPECT_TRUE(base->checked);

    auto web = component("web", 2);
    web->setChecked(true);
    EXPECT_TRUE(web->checked);
    web->setChecked(false);
    EXPECT_FALSE(web->checked);
}

TEST_F(YbComponentTest, CheckingInsideRadioGroups) {
    auto full = component("mail-full", 1);
    auto lite = component("mail-lite", 3);
    auto mail = radio("mail", {full, lite}, "mail-full");
    // addMember links the member back to the group.
    EXPECT_EQ(full->radioGroup.ptr, mail.get());

    full->setChecked(true);
    EXPECT_TRUE(full->checked);
    // Checking an up2date member unchecks the whole group first.
    lite->setChecked(true);  // up2date: the installed alternative stays, nothing checked
    EXPECT_FALSE(full->checked);
    EXPECT_FALSE(lite->checked);

    lite->status = 4;
    full->setChecked(true);
    // The refusal comes after the group was cleared, so full stays unchecked.
    caught([&] { lite->setChecked(true); });  // refused, but the group is unchecked first
    EXPECT_FALSE(full->checked);

    // Unchecking a required member unchecks the group first, then raises.
    auto other = component("other", 1);
    mail->addMember(other);
    full->markRequired();
    other->checked = true;
    // Inside a group the required member ends unchecked, unlike the required component outside
    // one.
    error e = caught([&] { full->setChecked(false); });
    EXPECT_EQ(e.get_messages(),
              "Unable to exclude the component tavik/mail-full:\nit is required component.\n");
    EXPECT_FALSE(full->checked);
    EXPECT_FALSE(other->checked);
}

TEST_F(YbComponentTest, Requirements) {
    auto web = component("web", 1);
    web->requirements = {"core", "mail"};
    auto core = component("core", 1);
    EXPECT_TRUE(web->requiresComponent(*core));
    // Only a status 1 component is needed; an upgradable, up2date or failed one is not.
    for (int status : {2, 3, 4}) {
        core->status = status;
        EXPECT_FALSE(web->requiresComponent(*core)) << status;
    }

    // Another product's component of the same name is never needed.
    EXPECT_FALSE(web->requiresComponent(*component("core", 1, "webloom")));

    // A component hardwired with this one is upgraded with it.
    auto dns = component("dns", 2);
    // dns is not among web's requirements. hardwiredWith alone makes it needed while dns is
    // upgradable (status 2), but not once it is status 1.
    dns->hardwiredWith = {"web"};
    EXPECT_TRUE(web->requiresComponent(*dns));
    dns->status = 1;
    EXPECT_FALSE(web->requiresComponent(*dns));

    // A requirement on a radio group is met by its default member while the
    // group has nothing installed and nothing checked.
    auto full = component("mail-full", 1);
    auto lite = component("mail-lite", 1);
    auto mail = radio("mail", {full, lite}, "mail-lite");
    // Neither member is checked or installed, so the requirement on "mail" matches only the
    // default member lite, and the match is logged at debug level.
    EXPECT_FALSE(web->requiresComponent(*full));
    clearLog();
    EXPECT_TRUE(web->requiresComponent(*lite));
    EXPECT_EQ(logText(),
              "DEBUG: requires 'mail' from component web was matched to component mail-lite\n");
    full->checked = true;
    // Once full is checked, or installed (status 2), the default member no longer meets the
    // requirement.
    EXPECT_FALSE(web->requiresComponent(*lite));
    full->checked = false;
    full->status = 2;
    EXPECT_FALSE(web->requiresComponent(*lite));
}

TEST_F(YbComponentTest, MicroUpdateReachesTheRelease) {
    auto x = component("x", 3);
    clearLog();
    x->setMicroUpdateAvailable();
    EXPECT_TRUE(x->microUpdateAvailable);
    // The fixture made one release for tavik 10.0.0, so releases.front() is the release of x's
    // build, and the flag is set there too.
    EXPECT_TRUE(releases.front()->microUpdateAvailable);
    EXPECT_EQ(logText(), "DEBUG: YbComponent::setMicroUpdateAvailable: x have microupdate\n");
}

}  // namespace
