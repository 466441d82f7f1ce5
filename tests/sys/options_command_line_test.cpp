// The command line as the last option source: one table of argument vectors
// with the mode, command and selections they leave, or the error they raise.
// None of these cases reads the home directory, so they run in the test
// process on a default record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/log.h"
#include "options_test_support.h"
#include "sys/host_utils.h"

namespace {

using yb::test::Args;
using yb::test::catalogText;
using yb::test::ExpectedError;
using yb::test::userError;
using Sel = Options::ReleaseSelection;
using Comp = Options::ComponentSelection;

struct CommandLineCase {
    const char* title;
    std::vector<std::string> args;
    int mode;
    int command;
    // Further checks of the record; run after an error as well, since a
    // failed parse keeps what the options before the failure set.
    std::function<void(const Options&)> check = nullptr;
    // The raised error, when the case fails.
    std::function<ExpectedError()> failure = nullptr;
    // Environment variables set for the case.
    std::vector<std::pair<const char*, const char*>> env = {};
};

ExpectedError overrideError(const std::string& option, const std::string& earlier) {
    return userError(catalogText("err_cmd_override", {option, earlier}));
}

void expectReleases(const Options& o, const std::vector<Sel>& expected) {
    ASSERT_EQ(o.releaseSelections.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(o.releaseSelections[i].productId, expected[i].productId) << i;
        EXPECT_EQ(o.releaseSelections[i].kind, expected[i].kind) << i;
        EXPECT_EQ(o.releaseSelections[i].releaseId, expected[i].releaseId) << i;
    }
}

void expectComponents(const Options& o, const std::string& product, int mode,
                      const std::vector<std::string>& components = {},
                      const std::string& installationType = "") {
    const auto found = o.componentSelections.find(product);
    ASSERT_NE(found, o.componentSelections.end()) << product;
    EXPECT_EQ(found->second.mode, mode);
    EXPECT_EQ(found->second.components, components);
    EXPECT_EQ(found->second.installationType, installationType);
}

const CommandLineCase commandLineCases[] = {
    // Modes.
    {"no arguments", {}, Options::MODE_CONSOLE, Options::CMD_NONE},
    {"short help", {"-h"}, Options::MODE_HELP, Options::CMD_NONE},
    {"help", {"--help"}, Options::MODE_HELP, Options::CMD_NONE},
    {"usage", {"--usage"}, Options::MODE_HELP, Options::CMD_NONE},
    {"short version", {"-v"}, Options::MODE_VERSION, Options::CMD_NONE},
    {"version", {"--version"}, Options::MODE_VERSION, Options::CMD_NONE},
    {"binary version",
     {"--print-version-of-this-binary"},
     Options::MODE_BINARY_VERSION,
     Options::CMD_NONE},
    {"source types",
     {"--show-additional-source-types"},
     Options::MODE_SHOW_SOURCE_TYPES,
     Options::CMD_NONE},
    {"sources", {"--show-additional-sources"}, Options::MODE_SHOW_SOURCES, Options::CMD_NONE},
    {"query status",
     {"--query-status"},
     Options::MODE_QUERY_STATUS,
     Options::CMD_NONE,
     [](const Options&) { EXPECT_EQ(reportStatusPrefix, "query_"); }},
    {"console then web",
     {"--console-interface", "--web-interface", "--without-ssl"},
     Options::MODE_WEB,
     Options::CMD_NONE},
    {"interaction mode webUI",
     {"--set-user-interaction-mode", "webUI", "--without-ssl"},
     Options::MODE_WEB,
     Options::CMD_NONE,
     [](const Options& o) { EXPECT_TRUE(o.interactionModeGiven); }},
    {"interaction mode textUI after a mode option",
     {"--web-interface", "--set-user-interaction-mode=textUI"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) { EXPECT_TRUE(o.interactionModeGiven); }},
    {"mirror twice after one release",
     {"--select-release-id", "9.5", "--mirror-os", "rhel5", "--mirror-os", "deb5"},
     Options::MODE_MIRROR,
     Options::CMD_NONE,
     [](const Options& o) {
         ASSERT_EQ(o.mirrorTargets.size(), 2u);
         EXPECT_EQ(o.mirrorTargets[0].releaseId, "9.5");
         EXPECT_EQ(o.mirrorTargets[0].osId, "rhel5");
         EXPECT_EQ(o.mirrorTargets[1].releaseId, "9.5");
         EXPECT_EQ(o.mirrorTargets[1].osId, "deb5");
     }},
    {"install packages by name",
     {"--install-package", "a, b ,c"},
     Options::MODE_INSTALL_PACKAGE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_EQ(o.installPackages, (std::vector<std::string>{"a", "b", "c"}));
     }},
    {"service mode choosing the components page",
     {"--service-mode=components"},
     Options::MODE_SERVICE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_EQ(o.webStartPage, "components");
         EXPECT_EQ(getEnv("YB_WEB_UI_DEFAULT_PAGE_OVERRIDE"), "components");
     }},
    {"service mode choosing the update page",
     {"--service-mode=update"},
     Options::MODE_SERVICE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_EQ(o.webStartPage, "update_components");
         EXPECT_EQ(getEnv("YB_WEB_UI_DEFAULT_PAGE_OVERRIDE"), "update_components");
     }},
    {"service mode with another page name",
     {"--service-mode=other"},
     Options::MODE_SERVICE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_EQ(o.webStartPage, "");
         EXPECT_EQ(getEnv("YB_WEB_UI_DEFAULT_PAGE_OVERRIDE"), "");
     }},
    {"service mode in the copy the service started",
     {"--service-mode=components", "--web-interface", "--without-ssl"},
     Options::MODE_WEB,
     Options::CMD_NONE,
     [](const Options& o) { EXPECT_EQ(o.webStartPage, "components"); },
     nullptr,
     {{"WEB_SECRET", "token"}}},

    // Commands and selections.
    {"check updates",
     {"--check-updates"},
     Options::MODE_BATCH,
     Options::CMD_CHECK_UPDATES,
     [](const Options& o) { expectReleases(o, {Sel("tavik", Sel::SELECT_CURRENT)}); }},
    {"show releases of a product",
     {"--select-product-id", "sitebuilder", "--show-releases"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_RELEASES,
     [](const Options& o) { expectReleases(o, {Sel("sitebuilder", Sel::SELECT_CURRENT)}); }},
    {"show all releases",
     {"--show-all-releases"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_ALL_RELEASES},
    {"show os list", {"--show-os-list"}, Options::MODE_BATCH, Options::CMD_SHOW_OS_LIST},
    {"show installation types",
     {"--show-installation-types"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_INSTALLATION_TYPES},
    {"show components with their settings",
     {"--show-components", "--show-options"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_COMPONENTS,
     [](const Options& o) { EXPECT_TRUE(o.showOptions); }},
    {"components then show packages",
     {"--install-component", "x", "--show-packages"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_PACKAGES,
     [](const Options& o) { expectComponents(o, "", Comp::SEL_COMPONENTS, {"x"}); }},
    {"show packages then everything",
     {"--show-packages", "--install-everything"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_PACKAGES,
     [](const Options& o) { expectComponents(o, "", Comp::SEL_EVERYTHING); }},
    {"web mode then a command",
     {"--web-interface", "--show-components"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_COMPONENTS},
    {"components of two products",
     {"--select-product-id", "a", "--install-component", "x", "--select-product-id", "b",
      "--install-component", "y", "--install-component", "z"},
     Options::MODE_BATCH,
     Options::CMD_INSTALL,
     [](const Options& o) {
         expectComponents(o, "a", Comp::SEL_COMPONENTS, {"x"});
         expectComponents(o, "b", Comp::SEL_COMPONENTS, {"y", "z"});
         EXPECT_EQ(reportStatusPrefix, "install_");
     }},
    {"components then everything for the same product",
     {"--install-component", "x", "--install-everything"},
     Options::MODE_BATCH,
     Options::CMD_INSTALL,
     [](const Options& o) { expectComponents(o, "", Comp::SEL_EVERYTHING, {"x"}); }},
    {"everything for two products",
     {"--install-everything", "--select-product-id", "b", "--install-everything"},
     Options::MODE_BATCH,
     Options::CMD_INSTALL,
     [](const Options& o) {
         expectComponents(o, "", Comp::SEL_EVERYTHING);
         expectComponents(o, "b", Comp::SEL_EVERYTHING);
         EXPECT_EQ(reportStatusPrefix, "install_");
     }},
    {"installation type",
     {"--installation-type", "typical"},
     Options::MODE_BATCH,
     Options::CMD_INSTALL,
     [](const Options& o) {
         expectComponents(o, "", Comp::SEL_INSTALLATION_TYPE, {}, "typical");
         EXPECT_EQ(reportStatusPrefix, "");
     }},
    {"upgrade installed components",
     {"--upgrade-installed-components"},
     Options::MODE_BATCH,
     Options::CMD_INSTALL,
     [](const Options& o) { expectComponents(o, "", Comp::SEL_UPGRADE_INSTALLED); }},
    {"release choices with and without a product",
     {"--select-release-latest", "--select-release-id", "10.1", "--select-product-id", "p",
      "--select-release-current", "--select-release-id=2.0"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) {
         expectReleases(o, {Sel("tavik", Sel::SELECT_LATEST), Sel("", Sel::SELECT_ID, "10.1"),
                            Sel("p", Sel::SELECT_CURRENT), Sel("p", Sel::SELECT_ID, "2.0")});
     }},

    // Values and switches.
    {"proxy port without digits",
     {"--proxy-port", "abc"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) { EXPECT_EQ(o.proxyPort, 0); }},
    {"proxy port with trailing text",
     {"--proxy-port=8080x"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) { EXPECT_EQ(o.proxyPort, 8080); }},
    {"text values",
     {"--source",
      "http://mirror.example.com/products",
      "--target",
      "/srv/dl",
      "--proxy-host",
      "proxy.local",
      "--proxy-user",
      "bob",
      "--proxy-password",
      "s3cret",
      "--cvsup-host",
      "cvsup.example.com",
      "--notify-email",
      "root@example.com",
      "--override-os-name",
      "Linux",
      "--override-os-vendor",
      "Debian",
      "--override-os-version",
      "12",
      "--override-os-arch",
      "x86_64",
      "--override-environment",
      "dedicated"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_EQ(o.source.url, "http://mirror.example.com/products/");
         EXPECT_EQ(o.target, "/srv/dl");
         EXPECT_EQ(o.proxyHost, "proxy.local");
         EXPECT_EQ(o.proxyUser, "bob");
         EXPECT_EQ(o.proxyPassword, "s3cret");
         EXPECT_EQ(o.cvsupHost, "cvsup.example.com");
         EXPECT_EQ(o.notifyEmail, "root@example.com");
         EXPECT_EQ(opsysOverrideName, "Linux");
         EXPECT_EQ(opsysOverrideVendor, "Debian");
         EXPECT_EQ(opsysOverrideVersion, "12");
         EXPECT_EQ(opsysOverrideArch, "x86_64");
         EXPECT_EQ(opsysOverrideEnvironment, "dedicated");
     }},
    {"switches",
     {"--disable-tavik-sys-updates", "--install-system-only", "--allow-kernel-install",
      "--disable-major-updates", "--upgrade-system-packages", "--reinstall-patch", "--truncate-log",
      "--separate-logs", "--no-daemon", "--debug", "--no-space-check", "--disable-browser",
      "--without-ssl", "--no-clear", "--enable-xml-output"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_FALSE(o.useProductUpdates);
         EXPECT_TRUE(o.installSystemOnly);
         EXPECT_TRUE(o.allowKernelInstall);
         EXPECT_TRUE(o.disableMajorUpdates);
         EXPECT_TRUE(o.upgradeSystemPackages);
         EXPECT_TRUE(o.reinstallPatch);
         EXPECT_TRUE(o.truncateLog);
         EXPECT_TRUE(o.separateLogs);
         EXPECT_TRUE(o.noDaemon);
         EXPECT_TRUE(o.debug);
         EXPECT_FALSE(o.checkDiskSpace);
         EXPECT_FALSE(o.openBrowser);
         EXPECT_TRUE(o.withoutSsl);
         EXPECT_TRUE(noClearScreen);
         EXPECT_TRUE(reportXmlOutput);
     }},
    {"with-ssl undoes without-ssl",
     {"--without-ssl", "--with-ssl"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) { EXPECT_FALSE(o.withoutSsl); }},
    {"certificate file given",
     {"--ssl-cert", "/etc/ssl/panel.pem"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) { EXPECT_EQ(o.sslCert, "/etc/ssl/panel.pem"); }},
    {"accepted without effect",
     {"--source-type", "x", "--use-existing-ports", "--no-cvsup", "--supfile-or-url", "x"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_TRUE(o.cvsupHost.empty());
         EXPECT_EQ(o.source.url, Options::defaultSource);
         const std::string warnings = Log::mail_buffer.str();
         for (const char* option : {"no-cvsup", "supfile-or-url"})
             EXPECT_NE(warnings.find(formatMessage("warn_deprecated_option", option) + "\n"),
                       std::string::npos)
                 << option;
     }},
    {"unambiguous prefixes",
     {"--debu", "--show-comp"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_COMPONENTS,
     [](const Options& o) { EXPECT_TRUE(o.debug); }},
    {"settings for the default and a chosen product",
     {"--set-option", "admin_email=\"root@example.com\"", "--select-product-id", "p",
      "--set-option", "mode2fa = on # comment", "--set-option", "mode2fa=off"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_EQ(o.settings.at("tavik").at("admin_email"), "root@example.com");
         EXPECT_EQ(o.settings.at("p").at("mode2fa"), "off");
     }},
    {"additional source with its password from the environment",
     {"--add-source", "repomd,10,http://repo.example.com/,alice,REPO_PASS"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) {
         ASSERT_EQ(o.additionalSources.size(), 1u);
         const auto& s = o.additionalSources[0];
         EXPECT_EQ(s.type, "repomd");
         EXPECT_EQ(s.priority, 10);
         EXPECT_EQ(s.url, "http://repo.example.com/");
         EXPECT_EQ(s.user, "alice");
         EXPECT_EQ(s.password, "pa$$word");
     },
     nullptr,
     {{"REPO_PASS", "pa$$word"}}},

    // Failures.
    {"two commands",
     {"--show-releases", "--show-os-list"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_RELEASES,
     nullptr,
     [] { return overrideError("show-os-list", "show-releases"); }},
    {"a mode after a command",
     {"--show-components", "--web-interface"},
     Options::MODE_BATCH,
     Options::CMD_SHOW_COMPONENTS,
     nullptr,
     [] { return overrideError("web-interface", ""); }},
    {"console after web",
     {"--web-interface", "--console-interface"},
     Options::MODE_WEB,
     Options::CMD_NONE,
     nullptr,
     [] { return overrideError("console-interface", "web-interface"); }},
    {"console after the interaction mode",
     {"--set-user-interaction-mode", "webUI", "--console-interface"},
     Options::MODE_WEB,
     Options::CMD_NONE,
     nullptr,
     [] { return overrideError("console-interface", ""); }},
    {"the same mode twice",
     {"--help", "--help"},
     Options::MODE_HELP,
     Options::CMD_NONE,
     nullptr,
     [] { return overrideError("help", "help"); }},
    {"install package twice",
     {"--install-package", "a,b", "--install-package", "c"},
     Options::MODE_INSTALL_PACKAGE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_EQ(o.installPackages, (std::vector<std::string>{"a", "b"}));
     },
     [] { return overrideError("install-package", "install-package"); }},
    {"components after everything",
     {"--install-everything", "--install-component", "x"},
     Options::MODE_BATCH,
     Options::CMD_INSTALL,
     nullptr,
     [] { return userError(catalogText("err_comp_sel")); }},
    {"everything twice",
     {"--install-everything", "--install-everything"},
     Options::MODE_BATCH,
     Options::CMD_INSTALL,
     nullptr,
     [] { return userError(catalogText("err_comp_sel")); }},
    {"mirror without a release",
     {"--mirror-os", "rhel5"},
     Options::MODE_MIRROR,
     Options::CMD_NONE,
     nullptr,
     [] { return userError(catalogText("err_mirror_order")); }},
    {"unknown option",
     {"--bogus"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] { return userError(catalogText("err_unkn_option")); }},
    {"missing argument",
     {"--proxy-host"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] { return userError(catalogText("err_unkn_option")); }},
    {"ambiguous prefix",
     {"--show"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] { return userError(catalogText("err_unkn_option")); }},
    {"argument to a switch",
     {"--debug=yes"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] { return userError(catalogText("err_unkn_option")); }},
    {"stray words after all options were applied",
     {"--debug", "stray", "--no-clear", "other"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     [](const Options& o) {
         EXPECT_TRUE(o.debug);
         EXPECT_TRUE(noClearScreen);
     },
     [] {
         return ExpectedError{catalogText("err_unkn_arg") + "stray\nother\n\n", 0, 0, 0, 0};
     }},
    {"empty release id",
     {"--select-release-id="},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] {
         return ExpectedError{internalErrorText("Options.h", 95) + "\n", 3, 1, 1, 3};
     }},
    {"unknown interaction mode",
     {"--set-user-interaction-mode", "gui"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] {
         return ExpectedError{"Invalid argument for option --set-user-interaction-mode=gui\n", 3, 1,
                              1, 2};
     }},
    {"malformed package list",
     {"--install-package", "a b"},
     Options::MODE_INSTALL_PACKAGE,
     Options::CMD_NONE,
     nullptr,
     [] {
         return ExpectedError{
             catalogText("err_instpkg_list") + "\n" + catalogText("err_csv_no_quote") + "\n", 2, 1,
             1, 2};
     }},
    {"settings shown without components",
     {"--show-options"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] {
         return ExpectedError{"Option --show-options have effect only with --show-components\n\n",
                              3, 1, 1, 2};
     }},
    {"missing certificate file",
     {"--web-interface", "--ssl-cert", "/nonexistent/cert.pem"},
     Options::MODE_WEB,
     Options::CMD_NONE,
     nullptr,
     [] {
         return ExpectedError{catalogText("err_misfile", {"/nonexistent/cert.pem"}) + "\n", 2, 2, 1,
                              2};
     }},
    {"source priority out of range",
     {"--add-source", "directory,0,/mnt/updates"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] { return userError(catalogText("err_src_priority")); }},
    {"source with four fields",
     {"--add-source", "directory,5,/mnt/updates,bob"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] { return userError(catalogText("err_bad_src_nargs")); }},
    {"source priority not a number",
     {"--add-source", "directory,high,/mnt/updates"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] {
         return ExpectedError{catalogText("err_non_digit") + "\n", 0, 0, 0, 0};
     }},
    {"source password variable not set",
     {"--add-source", "repomd,5,/mnt/a,bob,NO_SUCH_VAR"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] {
         return ExpectedError{
             "Can't get password from environment variable NO_SUCH_VAR - "
             "variable is not defined\n",
             0, 0, 0, 0};
     }},
    {"setting without a value",
     {"--set-option", "x"},
     Options::MODE_CONSOLE,
     Options::CMD_NONE,
     nullptr,
     [] { return userError(catalogText("err_rc_line", {"x"})); }},
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.title; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {
protected:
    void SetUp() override {
        yb::test::resetProcessWideValues();
        Log::mail_buffer.str("");
    }
    void TearDown() override {
        for (const auto& [name, value] : GetParam().env) ::unsetenv(name);
        yb::test::resetProcessWideValues();
    }
};

TEST_P(CommandLine, LeavesModeCommandAndSelections) {
    const CommandLineCase& c = GetParam();
    for (const auto& [name, value] : c.env) ::setenv(name, value, 1);
    Options o;
    Args args(c.args);
    try {
        o.parseCommandLine(args.argc(), args.argv());
        o.checkOptions();
        if (c.failure) ADD_FAILURE() << "no error raised; expected: " << c.failure().messages;
    } catch (const error& e) {
        if (c.failure)
            yb::test::expectError(e, c.failure());
        else
            ADD_FAILURE() << "unexpected error: " << e.get_messages();
    }
    EXPECT_EQ(o.mode, c.mode);
    EXPECT_EQ(o.command, c.command);
    if (c.check) c.check(o);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, ::testing::ValuesIn(commandLineCases),
                         [](const auto& info) { return yb::test::caseName(info.param.title); });

}  // namespace
