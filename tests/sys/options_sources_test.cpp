// The option sources between the defaults and the command line: the name=value
// line grammar, the rc file and where it is found, the environment, and the
// saved answers file. Whatever reads the home directory runs in the sandbox
// with a private home.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "options_test_support.h"
#include "support/sandbox.h"

namespace {

using yb::test::Args;
using yb::test::catalogText;
using yb::test::ExpectedError;
using yb::test::homeDirectory;
using yb::test::userError;
using yb::test::writeFile;

// ---------------------------------------------------------------------------
// The line grammar.

struct LineCase {
    const char* title;
    std::string text;
    std::string name;
    std::string value;
    std::function<ExpectedError()> failure = nullptr;
};

const LineCase lineCases[] = {
    {"plain", "PROXY_HOST=proxy.local", "PROXY_HOST", "proxy.local"},
    {"blanks and comment", "  PROXY_HOST \t=  proxy.local   # the proxy", "PROXY_HOST",
     "proxy.local"},
    {"comments and blank lines first", "# head\n\n   \n\t# indented\nA1_b=v", "A1_b", "v"},
    {"quoted and bare tokens", "NAME=\"a b\"   c", "NAME", "a b   c"},
    {"tokens joined", "NAME=\"a\"b \"c\"d", "NAME", "ab cd"},
    {"quotes inside a bare token", "NAME=b\"c d\"", "NAME", "b\"c d\""},
    {"quoted hash and escapes", "NAME=\"x # \\\"y\\\" \\\\ z\"", "NAME", "x # \"y\" \\ z"},
    {"empty quoted value", "NAME=\"\"", "NAME", ""},
    {"bare quote characters", "NAME=a\"b\\c", "NAME", "a\"b\\c"},
    {"backslash-x stays letters", "NAME=\"\\x41\\x09\"", "NAME", "x41x09"},
    {"name of letters, digits and underscores", "a9_B=\"a\"", "a9_B", "a"},
    {"name stops at a dash", "A-B=1", "", "",
     [] { return userError(catalogText("err_rc_eqsign", {"A-B=1"})); }},
    {"name starting with a digit", "9NAME=x", "", "",
     [] { return userError(catalogText("err_rc_param")); }},
    {"name without equals sign", "NAME x", "", "",
     [] { return userError(catalogText("err_rc_eqsign", {"NAME x"})); }},
    {"name alone", "NAME", "", "", [] { return userError(catalogText("err_rc_line", {"NAME"})); }},
    {"name and comment", "NAME # c", "", "",
     [] { return userError(catalogText("err_rc_line", {"NAME # c"})); }},
    {"nothing after equals sign", "NAME=", "", "",
     [] { return userError(catalogText("err_rc_value", {"NAME="})); }},
    {"only a comment after equals sign", "NAME=  # c", "", "",
     [] { return userError(catalogText("err_rc_value", {"NAME=  # c"})); }},
    {"unclosed quote", "NAME=\"abc", "", "",
     [] {
         return ExpectedError{catalogText("err_noquote_closed") + "\n", 0, 1, 1, 0};
     }},
    {"backslash at the end inside quotes", "NAME=\"abc\\", "", "",
     [] {
         return ExpectedError{catalogText("err_noquote_closed") + "\n", 0, 1, 1, 0};
     }},
    {"password not echoed", "PROXY_PASSWORD s3cret", "", "",
     [] { return userError(catalogText("err_rc_eqsign", {"PROXY_PASSWORD ********"})); }},
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.title; }

class LineGrammar : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineGrammar, ReadsNameAndValueOrRaises) {
    const LineCase& c = GetParam();
    std::istringstream in(c.text);
    std::string name = "stale", value = "stale";
    if (c.failure) {
        yb::test::expectRaises([&] { Options::readRcLine(in, name, value); }, c.failure());
        return;
    }
    ASSERT_TRUE(Options::readRcLine(in, name, value));
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, LineGrammar, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return yb::test::caseName(info.param.title); });

TEST(LineReader, ReadsPairsInTurnAndEndsWithTheStream) {
    std::istringstream in("A=1\n# c\n\nB=\"2\"\n   \n");
    std::string name, value;
    ASSERT_TRUE(Options::readRcLine(in, name, value));
    EXPECT_EQ(name + "=" + value, "A=1");
    ASSERT_TRUE(Options::readRcLine(in, name, value));
    EXPECT_EQ(name + "=" + value, "B=2");
    EXPECT_FALSE(Options::readRcLine(in, name, value));
    EXPECT_EQ(name, "");
    EXPECT_EQ(value, "");
    std::istringstream lastLineUnended("C=3");
    ASSERT_TRUE(Options::readRcLine(lastLineUnended, name, value));
    EXPECT_EQ(name + "=" + value, "C=3");
    EXPECT_FALSE(Options::readRcLine(lastLineUnended, name, value));
}

TEST(YesNo, AcceptsFourSpellingsOnly) {
    EXPECT_TRUE(Options::parseYesNo("K", "yes"));
    EXPECT_TRUE(Options::parseYesNo("K", "YES"));
    EXPECT_FALSE(Options::parseYesNo("K", "no"));
    EXPECT_FALSE(Options::parseYesNo("K", "NO"));
    for (const char* bad : {"Yes", "true", "1", ""}) {
        yb::test::expectRaises([&] { Options::parseYesNo("DEBUG", bad); },
                               userError(catalogText("err_bool_val", {bad, "DEBUG"})));
    }
}

// ---------------------------------------------------------------------------
// The rc file: one table of files and what they leave in the record.

struct RcCase {
    const char* title;
    std::string text;
    std::function<void(const Options&)> check = nullptr;
    std::function<ExpectedError()> failure = nullptr;
};

// Errors while the rc file is read carry "err_rc_syntax" in front.
ExpectedError rcError(const std::string& inner) {
    return {catalogText("err_rc_syntax") + "\n" + inner + "\n", 2, 1, 1, 2};
}

const RcCase rcCases[] = {
    {"text keys",
     "SOURCE_TYPE=whatever\n"
     "SOURCE=http://mirror.example.com/yb\n"
     "FREEBSD_PORTS_URL=ftp://ports/p.tgz\n"
     "FREEBSD_PORTS_INDEX_URL=ftp://ports/INDEX\n"
     "FREEBSD_MASTER_SITE=ftp://master/\n"
     "FREEBSD_PKG_SITES=\"ftp://a/ ftp://b/\"\n"
     "PORTUPGRADE_ARGS=\"-N -P\"\n"
     "TARGET=/srv/dl\n"
     "PROXY_HOST=proxy.local\n"
     "PROXY_PORT=3128x\n"
     "PROXY_USER=bob\n"
     "PROXY_PASSWORD=\"s3 cret\"\n"
     "CVSUP_HOST=cvsup.example.com\n"
     "NOTIFY_EMAIL=root@example.com\n"
     "OVERRIDE_OS_NAME=Linux\n"
     "OVERRIDE_OS_VENDOR=CentOS\n"
     "OVERRIDE_OS_VERSION=5.5\n"
     "OVERRIDE_OS_ARCH=i686\n"
     "OVERRIDE_ENVIRONMENT=qx\n",
     [](const Options& o) {
         EXPECT_EQ(o.source.url, "http://mirror.example.com/yb/");
         EXPECT_EQ(o.freebsdPortsUrl, "ftp://ports/p.tgz");
         EXPECT_EQ(o.freebsdPortsIndexUrl, "ftp://ports/INDEX");
         EXPECT_EQ(o.freebsdMasterSite, "ftp://master/");
         EXPECT_EQ(o.freebsdPkgSites, "ftp://a/ ftp://b/");
         EXPECT_EQ(o.portupgradeArgs, "-N -P");
         EXPECT_EQ(o.target, "/srv/dl");
         EXPECT_EQ(o.proxyHost, "proxy.local");
         EXPECT_EQ(o.proxyPort, 3128);
         EXPECT_EQ(o.proxyUser, "bob");
         EXPECT_EQ(o.proxyPassword, "s3 cret");
         EXPECT_EQ(o.cvsupHost, "cvsup.example.com");
         EXPECT_EQ(o.notifyEmail, "root@example.com");
         EXPECT_EQ(opsysOverrideName, "Linux");
         EXPECT_EQ(opsysOverrideVendor, "CentOS");
         EXPECT_EQ(opsysOverrideVersion, "5.5");
         EXPECT_EQ(opsysOverrideArch, "i686");
         EXPECT_EQ(opsysOverrideEnvironment, "qx");
     }},
    {"yes/no keys against their defaults",
     "USE_TAVIK_UPDATES=no\nALLOW_KERNEL_INSTALL=yes\nUPGRADE_SYSTEM_PACKAGES=YES\n"
     "TRUNCATE_LOG=yes\nSEPARATE_LOGS=yes\nALLOW_TO_USE_UP2DATE=NO\nALLOW_TO_USE_QXAGENT=no\n"
     "DEBUG=yes\nCHECK_DISK_SPACE=no\nUSE_EXISTING_PORTS=yes\nCLEAR_SCREEN=no\n"
     "SEND_EXECUTION_SUMMARY=no\n",
     [](const Options& o) {
         EXPECT_FALSE(o.useProductUpdates);
         EXPECT_TRUE(o.allowKernelInstall);
         EXPECT_TRUE(o.upgradeSystemPackages);
         EXPECT_TRUE(o.truncateLog);
         EXPECT_TRUE(o.separateLogs);
         EXPECT_FALSE(o.allowUp2date);
         EXPECT_FALSE(o.allowAgent);
         EXPECT_TRUE(o.debug);
         EXPECT_FALSE(o.checkDiskSpace);
         EXPECT_TRUE(noClearScreen);
         EXPECT_TRUE(o.sendExecutionSummary);
     }},
    {"clear screen yes after no", "CLEAR_SCREEN=no\nCLEAR_SCREEN=yes\n",
     [](const Options&) { EXPECT_FALSE(noClearScreen); }},
    {"lists add up and plain values take the last line",
     "HOLD_PACKAGES=kernel*,glibc\nHOLD_PACKAGES=\"openssl\"\nTARGET=/a\nTARGET=/b\n"
     "ADDITIONAL_SOURCE=repomd,500,/mnt/a\n"
     "ADDITIONAL_SOURCE=directory,7,/mnt/b,carol,\"p,w\"\n"
     "ADDITIONAL_SOURCE=repomd,20,/mnt/a\n",
     [](const Options& o) {
         EXPECT_EQ(o.holdPackages, (std::vector<std::string>{"kernel*", "glibc", "openssl"}));
         EXPECT_EQ(o.target, "/b");
         ASSERT_EQ(o.additionalSources.size(), 2u);
         EXPECT_EQ(o.additionalSources[0].url, "/mnt/a");
         EXPECT_EQ(o.additionalSources[0].priority, 20);
         // In the rc file the fifth field is the password itself.
         EXPECT_EQ(o.additionalSources[1].user, "carol");
         EXPECT_EQ(o.additionalSources[1].password, "p,w");
     }},
    {"unknown and deprecated keys do not stop the reading",
     "NO_SUCH_KEY=1\nDO_CVSUP=yes\nSUPFILE_OR_URL=x\nproxy_host=lower\nPROXY_HOST=p\n",
     [](const Options& o) {
         EXPECT_EQ(o.proxyHost, "p");
         const std::string logged = Log::early_buffer.str();
         for (const char* key : {"DO_CVSUP", "SUPFILE_OR_URL"})
             EXPECT_NE(logged.find(formatMessage("warn_deprecated_option", key)), std::string::npos)
                 << key;
         EXPECT_NE(logged.find(formatMessage("err_rc_param") + "'NO_SUCH_KEY'\n"),
                   std::string::npos);
     }},
    {"bad yes/no value", "DEBUG=Yes\n", nullptr,
     [] {
         return rcError(catalogText("err_bool_val", {"Yes", "DEBUG"}));
     }},
    {"malformed line", "PROXY_HOST=a\n9NAME=x\n", nullptr,
     [] { return rcError(catalogText("err_rc_param")); }},
    {"unclosed quote", "NAME=\"abc\n", nullptr,
     [] {
         return ExpectedError{
             catalogText("err_rc_syntax") + "\n" + catalogText("err_noquote_closed") + "\n", 2, 1,
             1, 2};
     }},
    {"malformed hold list", "HOLD_PACKAGES=a b\n", nullptr,
     [] {
         return ExpectedError{catalogText("err_rc_syntax") + "\n" +
                                  catalogText("err_holdpkgs_list") + "\n" +
                                  catalogText("err_csv_no_quote") + "\n",
                              2, 1, 1, 2};
     }},
    {"additional source out of range", "ADDITIONAL_SOURCE=repomd,1000,/mnt/a\n", nullptr,
     [] { return rcError(catalogText("err_src_priority")); }},
};

// Builds the record from an rc file in the sandbox home and no arguments.
void runRcCase(const RcCase& c) {
    YB_IN_SANDBOX(
        [&] {
            yb::test::resetProcessWideValues();
            writeFile(homeDirectory() + "/.config/.yarrowbyrc", c.text);
            Args args({});
            try {
                Options o(args.argc(), args.argv());
                if (c.failure) ADD_FAILURE() << "no error; expected " << c.failure().messages;
                if (c.check) c.check(o);
            } catch (const error& e) {
                if (c.failure)
                    yb::test::expectError(e, c.failure());
                else
                    ADD_FAILURE() << "unexpected error: " << e.get_messages();
            }
        },
        {.privateHome = true});
}

TEST(RcFile, KeysTable) {
    YB_REQUIRE_SANDBOX();
    for (const RcCase& c : rcCases) {
        SCOPED_TRACE(c.title);
        runRcCase(c);
    }
}

TEST(RcFile, SecretsStayOutOfTheLogAndUnknownKeysLoseTheirValue) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            writeFile(homeDirectory() + "/.yarrowbyrc",
                      "PROXY_PASSWORD=pw-one\n"
                      "ADDITIONAL_SOURCE=repomd,5,http://u:pw-two@repo.example.com/,u,pw-three\n"
                      "SOURCE=http://u:pw-four@mirror.example.com/\n"
                      "MYSTERY=pw-five\n");
            Log::mail_buffer.str("");
            Log::early_buffer.str("");
            Args args({});
            Options o(args.argc(), args.argv());
            EXPECT_EQ(o.proxyPassword, "pw-one");
            const std::string logged = Log::early_buffer.str() + Log::mail_buffer.str();
            EXPECT_NE(logged.find("'PROXY_PASSWORD' = '********'"), std::string::npos) << logged;
            EXPECT_NE(logged.find("MYSTERY"), std::string::npos) << logged;
            for (const char* secret : {"pw-one", "pw-two", "pw-three", "pw-four", "pw-five"})
                EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " in " << logged;
        },
        {.privateHome = true});
}

struct RcLocationCase {
    const char* title;
    const char* xdg;                 // null: unset
    std::vector<std::string> files;  // under the home directory; a trailing '/' makes a directory
    std::string expected;            // relative to the home directory; empty: none found
};

const RcLocationCase rcLocationCases[] = {
    {"default config directory",
     nullptr,
     {".config/.yarrowbyrc", ".yarrowbyrc"},
     ".config/.yarrowbyrc"},
    {"relative XDG_CONFIG_HOME",
     "cfg",
     {"cfg/.yarrowbyrc", ".config/.yarrowbyrc"},
     "cfg/.yarrowbyrc"},
    {"absolute XDG_CONFIG_HOME", "/tmp/xdg", {".config/.yarrowbyrc"}, "/tmp/xdg/.yarrowbyrc"},
    {"empty XDG_CONFIG_HOME reads as unset", "", {".config/.yarrowbyrc"}, ".config/.yarrowbyrc"},
    {"home directory when the config directory has none",
     "cfg",
     {".config/.yarrowbyrc", ".yarrowbyrc"},
     ".yarrowbyrc"},
    {"a directory of that name is passed over",
     nullptr,
     {".config/.yarrowbyrc/", ".yarrowbyrc"},
     ".yarrowbyrc"},
    {"none", nullptr, {".config/other"}, ""},
};

TEST(RcFile, FoundInTheConfigurationDirectoryThenTheHome) {
    YB_REQUIRE_SANDBOX();
    for (const RcLocationCase& c : rcLocationCases) {
        SCOPED_TRACE(c.title);
        YB_IN_SANDBOX(
            [&] {
                yb::test::resetProcessWideValues();
                const std::string home = homeDirectory();
                if (c.xdg) ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
                writeFile("/tmp/xdg/.yarrowbyrc", "");
                for (const std::string& file : c.files) {
                    if (file.back() == '/')
                        std::filesystem::create_directories(home + "/" + file);
                    else
                        writeFile(home + "/" + file, "");
                }
                std::string expected = c.expected;
                if (!expected.empty() && expected[0] != '/') expected = home + "/" + expected;
                EXPECT_EQ(Options::findRcFile(), expected);
            },
            {.privateHome = true});
    }
}

TEST(RcFile, FoundButUnreadable) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            const std::string path = homeDirectory() + "/.yarrowbyrc";
            std::filesystem::create_symlink(path, path);
            Args args({});
            yb::test::expectRaises([&] { Options o(args.argc(), args.argv()); },
                                   {catalogText("err_rc_syntax") + "\n" +
                                        catalogText("err_rcfile_open", {path}) + "\n",
                                    4, 1, 1, 2});
        },
        {.privateHome = true});
}

// ---------------------------------------------------------------------------
// The environment.

struct EnvironmentCase {
    const char* title;
    std::vector<std::pair<const char*, const char*>> env;
    std::string rc;
    std::function<void(const Options&)> check;
};

const EnvironmentCase environmentCases[] = {
    {"nothing set",
     {},
     "",
     [](const Options& o) {
         EXPECT_FALSE(o.debug);
         EXPECT_EQ(o.webStartPage, "");
         EXPECT_EQ(o.statusCookie, "");
     }},
    {"empty debug variable beats the rc file",
     {{"TAVIK_INSTALLER_DEBUG", ""}},
     "DEBUG=no\n",
     [](const Options& o) { EXPECT_TRUE(o.debug); }},
    {"start page and status cookie",
     {{"YB_WEB_UI_DEFAULT_PAGE_OVERRIDE", "components"}, {"YARROWBY_STATUS_COOKIE", "c00kie"}},
     "",
     [](const Options& o) {
         EXPECT_EQ(o.webStartPage, "components");
         EXPECT_EQ(o.statusCookie, "c00kie");
     }},
    {"proxy password handed over by a self-upgrade beats the rc file",
     {{"YARROWBY_PROXY_PASSWORD", "s3cret"}},
     "PROXY_PASSWORD=old\n",
     [](const Options& o) {
         EXPECT_EQ(o.proxyPassword, "s3cret");
         EXPECT_EQ(std::getenv("YARROWBY_PROXY_PASSWORD"), nullptr) << "left for child processes";
     }},
};

TEST(Environment, Table) {
    YB_REQUIRE_SANDBOX();
    for (const EnvironmentCase& c : environmentCases) {
        SCOPED_TRACE(c.title);
        YB_IN_SANDBOX(
            [&] {
                yb::test::resetProcessWideValues();
                for (const auto& [name, value] : c.env) ::setenv(name, value, 1);
                if (!c.rc.empty()) writeFile(homeDirectory() + "/.yarrowbyrc", c.rc);
                Args args({});
                Options o(args.argc(), args.argv());
                c.check(o);
            },
            {.privateHome = true});
    }
}

// ---------------------------------------------------------------------------
// The saved answers.

std::string answersPath() { return homeDirectory() + "/.yarrowby/options.ini"; }

TEST(SavedAnswers, SectionsOfQuotedValues) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            writeFile(answersPath(),
                      "[tavik]\n"
                      "id=\"x y\"\n"
                      "id2=\"a\\\"b\\\\c\"  \n"
                      // A setting id of a build description may hold a hyphen.
                      "cert-file=\"/root/c.pem\"\n"
                      "\n\n\n"
                      "  [sitebuilder]  trailing text\n"
                      "[other]\n"
                      "admin_email=\"root@example.com\"\n"
                      "  # a comment line\n"
                      "id=\"first\"\n"
                      "id=\"second\"\n"
                      "tab=\"\\x09\"\n");
            Args args({});
            Options o(args.argc(), args.argv());
            EXPECT_EQ(o.settings.at("tavik").at("id"), "x y");
            EXPECT_EQ(o.settings.at("tavik").at("id2"), "a\"b\\c");
            EXPECT_EQ(o.settings.at("tavik").at("cert-file"), "/root/c.pem");
            EXPECT_EQ(o.settings.count("sitebuilder"), 0u);
            EXPECT_EQ(o.settings.at("other").at("admin_email"), "root@example.com");
            EXPECT_EQ(o.settings.at("other").at("id"), "second");
            EXPECT_EQ(o.settings.at("other").at("tab"), "x09");
        },
        {.privateHome = true});
}

// A bad line fails the reading of the options, with the line reader's own
// error and no rc-file context.
TEST(SavedAnswers, BadLinesRaise) {
    YB_REQUIRE_SANDBOX();
    const struct {
        const char* text;
        std::function<ExpectedError()> failure;
    } cases[] = {
        {"early=\"before any section\"\n[tavik]\ngood=\"1\"\n",
         [] {
             return ExpectedError{
                 "broken component options.ini file: [prod_id] must precede any "
                 "name=val lines\n",
                 3, 1, 1, 2};
         }},
        {"[tavik]\nbroken=\"unclosed\nafter=\"2\"\n",
         [] {
             return ExpectedError{catalogText("err_noquote_closed") + "\n", 0, 1, 1, 0};
         }},
        {"[tavik]\n# comment\n[other]\na=\"1\"\n",
         [] { return userError(catalogText("err_rc_param")); }},
    };
    for (const auto& c : cases) {
        YB_IN_SANDBOX(
            [&] {
                yb::test::resetProcessWideValues();
                writeFile(answersPath(), c.text);
                Args args({"--show-components"});
                yb::test::expectRaises([&] { Options o(args.argc(), args.argv()); }, c.failure());
            },
            {.privateHome = true});
    }
}

TEST(SavedAnswers, UnreadableFileIsReportedAndSkipped) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            const std::string path = answersPath();
            std::filesystem::create_directories(homeDirectory() + "/.yarrowby");
            std::filesystem::create_symlink(path, path);
            Log::early_buffer.str("");
            Args args({"--set-option", "a=1"});
            Options o(args.argc(), args.argv());
            EXPECT_EQ(o.settings.at("tavik").at("a"), "1");
            const std::string report =
                "ERROR: " + catalogText("err_fileread2", {path, std::strerror(ELOOP)}) + "\n";
            EXPECT_NE(Log::early_buffer.str().find(report), std::string::npos)
                << Log::early_buffer.str();
        },
        {.privateHome = true});
}

}  // namespace
