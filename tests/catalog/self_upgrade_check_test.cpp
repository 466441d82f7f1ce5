// The lowest installer version a catalogue or build description demands.
#include "catalog/self_upgrade_check.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "core/error.h"
#include "core/messages.h"

namespace {

// Runs the check on the root of `xml`; "ok", "upgrade" or the error's messages.
std::string check(const std::string& xml) {
    // Runs the check on the document root and turns its outcome into a string. NeedSelfUpgrade has
    // its own handler because it is not an `error`.
    TiXmlDocument document;
    document.Parse(xml.c_str());
    try {
        SelfUpgrade::check_required_YB_version(document.RootElement());
        return "ok";
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        return "upgrade";
    } catch (const error& e) {
        return e.get_messages();
    }
}

TEST(SelfUpgradeCheck, ComparesTheOwnVersionByVersionRules) {
    struct Case {
        const char* xml;
        const char* result;
        const char* required;
        const char* directory;
    } cases[] = {
        {"<vendors/>", "ok", "unset", ""},
        {R"(<build><required_yarrowby version="3.9.0"/></build>)", "ok", "3.9.0",
         "Vellomark_Installer"},
        {R"(<build><required_yarrowby version="3.2.10" binary_directory="yb"/></build>)", "ok",
         "3.2.10", "yb"},
        {R"(<product><required_yarrowby version="3.10.0" binary_directory=""/></product>)",
         "upgrade", "3.10.0", "Vellomark_Installer"},
        {R"(<product><required_yarrowby version="3.9.1" binary_directory="bin/yb"/>)"
         R"(<required_yarrowby version="1.0"/></product>)",
         "upgrade", "3.9.1", "bin/yb"},
        {R"(<vendors><required_yarrowby/></vendors>)", "ok", "", ""},
    };
    for (const auto& c : cases) {
        // The check writes both statics, so they are reset before each case.
        SelfUpgrade::required_version = "unset";
        SelfUpgrade::binary_directory = "";
        EXPECT_EQ(check(c.xml), c.result) << c.xml;
        EXPECT_EQ(SelfUpgrade::required_version, c.required) << c.xml;
        EXPECT_EQ(SelfUpgrade::binary_directory, c.directory) << c.xml;
    }
}

// The unreadable version "-" raises an error carrying the self-upgrade-failed message.
TEST(SelfUpgradeCheck, AVersionThatCannotBeReadSaysTheUpgradeFailed) {
    std::string result = check(R"(<build><required_yarrowby version="-"/></build>)");
    EXPECT_NE(result.find(Messages::getMessage("err_self_upgrade_failed")), std::string::npos)
        << result;
}

// Compile-time fact checked at run time: the upgrade signal is not derived from `error`.
TEST(SelfUpgradeCheck, IsNotAnError) {
    // Handlers of `error` must let the demand for a newer installer pass.
    EXPECT_FALSE((std::is_base_of_v<error, SelfUpgrade::NeedSelfUpgrade>));
}

}  // namespace
