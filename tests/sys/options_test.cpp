// The options record as a whole: its defaults, the precedence of its five
// sources, the one record of the process, the web certificate chosen by the
// final checks, and the command line handed to the service copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "options_test_support.h"
#include "support/sandbox.h"
#include "sys/shell_quote.h"

namespace {

using yb::test::Args;
using yb::test::catalogText;
using yb::test::homeDirectory;
using yb::test::writeFile;

// Renders a boolean as the text "true" or "false", so flag options can sit in the precedence table
// beside text options and be compared as strings.
std::string flag(bool value) { return value ? "true" : "false"; }

// With no arguments, no rc file and a private home, every field must hold its built-in default;
// the flags are split into those that start on and those that start off.
TEST(OptionsDefaults, NothingGivenAnywhere) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            // Clears the globals and environment variables a previous test may have set;
            // noClearScreen and reportXmlOutput below are such globals, not record fields.
            yb::test::resetProcessWideValues();
            Args args({});
            Options o(args.argc(), args.argv());
            EXPECT_EQ(o.mode, Options::MODE_CONSOLE);
            EXPECT_EQ(o.command, Options::CMD_NONE);
            // The default target is built from the home directory, so it changes with the sandbox
            // home.
            EXPECT_EQ(o.target, homeDirectory() + "/vellomark");
            EXPECT_EQ(o.source.url, Options::defaultSource);
            EXPECT_EQ(o.proxyPort, 0);
            for (bool on : {o.useProductUpdates, o.checkDiskSpace, o.openBrowser, o.allowUp2date,
                            o.allowAgent})
                EXPECT_TRUE(on);
            for (bool off :
                 {o.truncateLog, o.separateLogs, o.sendExecutionSummary, o.debug, o.noDaemon,
                  o.allowKernelInstall, o.disableMajorUpdates, o.installSystemOnly,
                  o.upgradeSystemPackages, o.showOptions, o.withoutSsl, o.reinstallPatch,
                  o.interactionModeGiven, noClearScreen, reportXmlOutput})
                EXPECT_FALSE(off);
            EXPECT_TRUE(o.settings.empty());
            EXPECT_TRUE(o.releaseSelections.empty());
            EXPECT_TRUE(o.componentSelections.empty());
            EXPECT_TRUE(o.additionalSources.empty());
            EXPECT_TRUE(o.sslCert.empty());
        },
        {.privateHome = true});
}

// One option as each source may give it. A source that does not give the
// option has an empty text; `values` holds what the record shows once that
// source is read (index 0: the default).
struct PrecedenceRow {
    // Label printed beside a failed comparison, naming the row.
    const char* option;
    // Turns the option's current value into text, so booleans, numbers and globals can all be
    // compared the same way.
    std::function<std::string(const Options&)> read;
    // One line of the rc file; an empty text writes nothing for this row.
    std::string rc;
    // Variable name and value; a null name means the row sets no variable.
    std::pair<const char*, const char*> env;
    std::string answers;  // a line of the [tavik] section
    // Words appended to the command line; several words form one option with its value.
    std::vector<std::string> args;
    std::vector<std::string> values;  // default, rc, env, answers, command line; "" = unchanged
};

// Each values vector is read cumulatively: for example the clear screen row shows CLEAR_SCREEN=no
// turning noClearScreen true at the rc step, and the debug row shows TAVIK_INSTALLER_DEBUG=0
// already giving true at the environment step.
std::vector<PrecedenceRow> precedenceRows() {
    return {
        {"proxy host",
         [](const Options& o) { return o.proxyHost; },
         "PROXY_HOST=rc.proxy",
         {},
         "",
         {"--proxy-host", "cli.proxy"},
         {"", "rc.proxy", "", "", "cli.proxy"}},
        {"proxy port",
         [](const Options& o) { return std::to_string(o.proxyPort); },
         "PROXY_PORT=3128",
         {},
         "",
         {"--proxy-port", "8080"},
         {"0", "3128", "", "", "8080"}},
        {"proxy user",
         [](const Options& o) { return o.proxyUser; },
         "PROXY_USER=rc",
         {},
         "",
         {"--proxy-user", "cli"},
         {"", "rc", "", "", "cli"}},
        {"proxy password",
         [](const Options& o) { return o.proxyPassword; },
         "PROXY_PASSWORD=rc",
         {},
         "",
         {"--proxy-password", "cli"},
         {"", "rc", "", "", "cli"}},
        {"target",
         [](const Options& o) { return o.target; },
         "TARGET=/rc",
         {},
         "",
         {"--target", "/cli"},
         {homeDirectory() + "/vellomark", "/rc", "", "", "/cli"}},
        {"source",
         [](const Options& o) { return o.source.url; },
         "SOURCE=http://rc.example.com/",
         {},
         "",
         {"--source", "http://cli.example.com/"},
         {Options::defaultSource, "http://rc.example.com/", "", "", "http://cli.example.com/"}},
        {"notify email",
         [](const Options& o) { return o.notifyEmail; },
         "NOTIFY_EMAIL=rc@x",
         {},
         "",
         {"--notify-email", "cli@x"},
         {"", "rc@x", "", "", "cli@x"}},
        {"cvsup host",
         [](const Options& o) { return o.cvsupHost; },
         "CVSUP_HOST=rc",
         {},
         "",
         {"--cvsup-host", "cli"},
         {"", "rc", "", "", "cli"}},
        {"product updates",
         [](const Options& o) { return flag(o.useProductUpdates); },
         "USE_TAVIK_UPDATES=yes",
         {},
         "",
         {"--disable-tavik-sys-updates"},
         {"true", "true", "", "", "false"}},
        {"truncate log",
         [](const Options& o) { return flag(o.truncateLog); },
         "TRUNCATE_LOG=no",
         {},
         "",
         {"--truncate-log"},
         {"false", "false", "", "", "true"}},
        {"separate logs",
         [](const Options& o) { return flag(o.separateLogs); },
         "SEPARATE_LOGS=no",
         {},
         "",
         {"--separate-logs"},
         {"false", "false", "", "", "true"}},
        {"kernel install",
         [](const Options& o) { return flag(o.allowKernelInstall); },
         "ALLOW_KERNEL_INSTALL=no",
         {},
         "",
         {"--allow-kernel-install"},
         {"false", "false", "", "", "true"}},
        {"system packages",
         [](const Options& o) { return flag(o.upgradeSystemPackages); },
         "UPGRADE_SYSTEM_PACKAGES=no",
         {},
         "",
         {"--upgrade-system-packages"},
         {"false", "false", "", "", "true"}},
        {"disk space check",
         [](const Options& o) { return flag(o.checkDiskSpace); },
         "CHECK_DISK_SPACE=yes",
         {},
         "",
         {"--no-space-check"},
         {"true", "true", "", "", "false"}},
        {"debug",
         [](const Options& o) { return flag(o.debug); },
         "DEBUG=no",
         {"TAVIK_INSTALLER_DEBUG", "0"},
         "",
         {"--debug"},
         {"false", "false", "true", "", "true"}},
        {"clear screen",
         [](const Options&) { return flag(noClearScreen); },
         "CLEAR_SCREEN=no",
         {},
         "",
         {"--no-clear"},
         {"false", "true", "", "", "true"}},
        {"up2date",
         [](const Options& o) { return flag(o.allowUp2date); },
         "ALLOW_TO_USE_UP2DATE=no",
         {},
         "",
         {},
         {"true", "false", "", "", ""}},
        {"os name override",
         [](const Options&) { return opsysOverrideName; },
         "OVERRIDE_OS_NAME=RcOS",
         {},
         "",
         {"--override-os-name", "CliOS"},
         {"", "RcOS", "", "", "CliOS"}},
        {"web start page",
         [](const Options& o) { return o.webStartPage; },
         "",
         {"YB_WEB_UI_DEFAULT_PAGE_OVERRIDE", "update_components"},
         "",
         {"--service-mode=components"},
         {"", "", "update_components", "", "components"}},
        {"status cookie",
         [](const Options& o) { return o.statusCookie; },
         "",
         {"YARROWBY_STATUS_COOKIE", "c00kie"},
         "",
         {},
         {"", "", "c00kie", "", ""}},
        {"setting given twice",
         [](const Options& o) {
             // "-" marks a missing key, because index 0 is taken literally while "" in later
             // entries means unchanged; without the marker, absence could not be expected at the
             // default step.
             auto p = o.settings.find("tavik");
             return p == o.settings.end() || !p->second.count("a") ? "-" : p->second.at("a");
         },
         "",
         {},
         "a=\"ini\"",
         {"--set-option", "a=cli"},
         {"-", "", "", "ini", "cli"}},
        {"setting only saved",
         [](const Options& o) {
             auto p = o.settings.find("tavik");
             return p == o.settings.end() || !p->second.count("b") ? "-" : p->second.at("b");
         },
         "",
         {},
         "b=\"ini\"",
         {},
         {"-", "", "", "ini", ""}},
        {"additional source of one url",
         [](const Options& o) {
             // Lists every additional source as url@priority; the command-line row expects
             // "/mnt/a@10;" alone, so a later source replaces the rc entry for the same url
             // instead of adding a second one.
             std::string shown;
             for (const auto& s : o.additionalSources)
                 shown += s.url + "@" + std::to_string(s.priority) + ";";
             return shown;
         },
         "ADDITIONAL_SOURCE=repomd,500,/mnt/a",
         {},
         "",
         {"--add-source", "repomd,10,/mnt/a"},
         {"", "/mnt/a@500;", "", "", "/mnt/a@10;"}},
    };
}

// Runs five builds, each reading one more source than the last, and checks all rows after each
// build.
TEST(OptionsPrecedence, EachSourceOverridesTheOnesBefore) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            const auto rows = precedenceRows();
            const char* const sourceNames[] = {"defaults", "rc file", "environment",
                                               "saved answers", "command line"};
            // sources counts the non-default sources in play: 0 is defaults only, 2 adds the rc
            // file and the environment, 4 adds everything including the command line.
            for (int sources = 0; sources < 5; ++sources) {
                SCOPED_TRACE(std::string("up to ") + sourceNames[sources]);
                yb::test::resetProcessWideValues();
                // Both files are removed every round because they are only rewritten once their
                // source is included; a file left from a later round would leak into an earlier
                // one.
                std::filesystem::remove(homeDirectory() + "/.yarrowbyrc");
                std::filesystem::remove(homeDirectory() + "/.yarrowby/options.ini");
                // The answers file always starts with the [tavik] section header that the answer
                // lines belong to.
                std::string rc, answers = "[tavik]\n";
                std::vector<std::string> words;
                for (const auto& row : rows) {
                    if (!row.rc.empty()) rc += row.rc + "\n";
                    // Variables set here stay set for later rounds, which is what the cumulative
                    // loop needs; the reset at the top of each round unsets them first.
                    if (sources >= 2 && row.env.first) ::setenv(row.env.first, row.env.second, 1);
                    if (!row.answers.empty()) answers += row.answers + "\n";
                    if (sources >= 4) words.insert(words.end(), row.args.begin(), row.args.end());
                }
                if (sources >= 1) writeFile(homeDirectory() + "/.yarrowbyrc", rc);
                if (sources >= 3) writeFile(homeDirectory() + "/.yarrowby/options.ini", answers);
                Args args(words);
                Options o(args.argc(), args.argv());
                for (const auto& row : rows) {
                    // The expected value is the last non-empty entry up to the current source; for
                    // proxy port with sources = 3 that is "3128", as the environment and answers
                    // give nothing.
                    std::string expected = row.values[0];
                    for (int s = 1; s <= sources; ++s)
                        if (!row.values[s].empty()) expected = row.values[s];
                    EXPECT_EQ(row.read(o), expected) << row.option;
                }
            }
        },
        {.privateHome = true});
}

// A build that raises must not leave a half-filled record: the later instance holds defaults, not
// the proxy host parsed before the unknown option.
TEST(OptionsInstance, FailedBuildLeavesTheDefaultRecord) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            Args args({"--proxy-host", "p", "--bogus"});
            // instance() builds from these stored arguments, so they are set before its first
            // call; args outlives every call in this lambda.
            Options::programArgc = args.argc();
            Options::programArgv = args.argv();
            // The unknown option is a user input failure, classified (2, 1, 1, 2) with the
            // catalogue text as its only message.
            yb::test::expectRaises([] { Options::instance(); },
                                   {catalogText("err_unkn_option") + "\n", 2, 1, 1, 2});
            // After the failed build a second call succeeds and keeps returning that same object.
            Options& replacement = Options::instance();
            EXPECT_EQ(&replacement, &Options::instance());
            EXPECT_EQ(replacement.proxyHost, "");
            EXPECT_EQ(replacement.mode, Options::MODE_CONSOLE);
            EXPECT_EQ(replacement.target, homeDirectory() + "/vellomark");
        },
        {.privateHome = true});
}

// The record is built from the stored arguments on the first call and every later call returns the
// same object.
TEST(OptionsInstance, BuiltOnceFromTheStoredArguments) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            Args args({"--show-os-list"});
            Options::programArgc = args.argc();
            Options::programArgv = args.argv();
            Options& first = Options::instance();
            EXPECT_EQ(first.command, Options::CMD_SHOW_OS_LIST);
            EXPECT_EQ(&first, &Options::instance());
        },
        {.privateHome = true});
}

// The web interface with no certificate given makes one under the home directory on the first
// build and leaves it untouched on the next.
TEST(OptionsWebCertificate, DefaultCertificateIsMadeOnceThenReused) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            const std::string path = homeDirectory() + "/.yarrowby/yarrowby.pem";
            Args args({"--web-interface"});
            {
                Options o(args.argc(), args.argv());
                EXPECT_EQ(o.sslCert, path);
            }
            struct stat st {};
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            // The key file must be readable by its owner only.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            EXPECT_GT(st.st_size, 0);
            // The content is kept so the second build can be shown not to rewrite it.
            const std::string made = yb::test::readFile(path);
            Args again({"--web-interface"});
            Options o(again.argc(), again.argv());
            EXPECT_EQ(o.sslCert, path);
            EXPECT_EQ(yb::test::readFile(path), made);
        },
        {.privateHome = true});
}

// Neither --without-ssl nor an explicit --ssl-cert may create the .yarrowby directory, which shows
// no default certificate is made in those cases.
TEST(OptionsWebCertificate, NoneWithoutSslAndAGivenFileIsKept) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            Args noSsl({"--web-interface", "--without-ssl"});
            Options plain(noSsl.argc(), noSsl.argv());
            EXPECT_EQ(plain.sslCert, "");
            EXPECT_FALSE(std::filesystem::exists(homeDirectory() + "/.yarrowby"));
            writeFile("/tmp/panel.pem", "x");
            Args given({"--ssl-cert", "/tmp/panel.pem", "--web-interface"});
            Options o(given.argc(), given.argv());
            EXPECT_EQ(o.sslCert, "/tmp/panel.pem");
            EXPECT_FALSE(std::filesystem::exists(homeDirectory() + "/.yarrowby"));
        },
        {.privateHome = true});
}

TEST(OptionsWebCertificate, FailureAdvisesACertificateOrNoSsl) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            yb::test::resetProcessWideValues();
            // A file where the certificate's directory belongs.
            writeFile(homeDirectory() + "/.yarrowby", "not a directory");
            Args args({"--web-interface"});
            try {
                Options o(args.argc(), args.argv());
                // Reached only when the build does not throw; otherwise the catch checks the
                // error.
                ADD_FAILURE() << "no error raised";
            } catch (const error& e) {
                // At least two parts: the inner failure and the advice appended last.
                ASSERT_GE(e.parts.size(), 2u);
                EXPECT_EQ(e.parts.back(), catalogText("err_ssl_strong_recomended"));
                // The inner failure keeps its own classification.
                EXPECT_EQ(e.e_class, 4);
                EXPECT_EQ(e.e_repeat, 2);
            }
        },
        {.privateHome = true});
}

// What a shell makes of the quoted command line must be the argument vector.
TEST(OptionsQuotedCommandLine, ShellReadsBackEveryArgumentLiterally) {
    // The words include command substitution, backticks, a variable, mixed quotes with a
    // backslash, runs of blanks, a tab, a newline, a glob and an empty word; each must come back
    // unchanged.
    std::vector<std::string> words = {"--set-option",
                                      "a=$(touch /tmp/yb-pwned)",
                                      "`id`",
                                      "$HOME",
                                      "it's \"quoted\" \\ here",
                                      "two  blanks\tand\nnewline",
                                      "*",
                                      ""};
    Args args(words);
    // The stored arguments are process-wide, so they are saved and put back before any ASSERT can
    // return early and leave them pointing at the destroyed args.
    const int savedArgc = Options::programArgc;
    char** const savedArgv = Options::programArgv;
    Options::programArgc = args.argc();
    Options::programArgv = args.argv();
    const std::string quoted = Options::getQuotedCommandLine();
    Options::programArgc = savedArgc;
    Options::programArgv = savedArgv;

    ASSERT_FALSE(quoted.empty());
    // Every quoted word is followed by one blank, so the text ends in a space.
    EXPECT_EQ(quoted.back(), ' ');
    // The shell splits the quoted text into words; the brackets make each word visible, an empty
    // word showing as "[]".
    const std::string script = "for a in " + quoted + "; do printf '[%s]' \"$a\"; done";
    // The script is quoted again so sh -c receives it as a single argument.
    FILE* shell = ::popen(("/bin/sh -c " + shellQuote(script)).c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string output;
    char buffer[256];
    // Reads the shell's output until end of file.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, shell)) > 0;) output.append(buffer, n);
    // A nonzero status would mean the shell failed to run the script.
    ASSERT_EQ(::pclose(shell), 0);
    // Args puts the program path first, so it leads the output.
    std::string expected = "[/usr/sbin/yarrowby]";
    for (const auto& word : words) expected += "[" + word + "]";
    EXPECT_EQ(output, expected);
}

// The proxy password never reaches another process's argument list, and the
// quoting changes nothing: the installer's own environment stays without it.
TEST(OptionsQuotedCommandLine, ProxyPasswordIsLeftOutAndNothingChanges) {
    // The password is dropped whether its value follows as a separate word, is joined with '=', or
    // is empty; an abbreviated option name counts too.
    struct Case {
        std::vector<std::string> words;
        std::string expected;
    } cases[] = {
        {{"--proxy-password", "s3cret", "--batch"}, "'/usr/sbin/yarrowby' '--batch' "},
        {{"--proxy-pa=s3cret", "--proxy-port", "3128"},
         "'/usr/sbin/yarrowby' '--proxy-port' '3128' "},
        {{"--proxy-password=", "--batch"}, "'/usr/sbin/yarrowby' '--batch' "},
    };
    const int savedArgc = Options::programArgc;
    char** const savedArgv = Options::programArgv;
    ::unsetenv(Options::proxyPasswordVariable);
    for (const auto& c : cases) {
        Args args(c.words);
        Options::programArgc = args.argc();
        Options::programArgv = args.argv();
        EXPECT_EQ(Options::getQuotedCommandLine(), c.expected);
        EXPECT_EQ(std::getenv(Options::proxyPasswordVariable), nullptr);
        // Starting from "none" shows whether withoutProxyPassword wrote the value; for
        // "--proxy-password=" it must write an empty text.
        std::string password = "none";
        Options::withoutProxyPassword(args.argv(), &password);
        EXPECT_EQ(password, c.words[0].find('=') == std::string::npos
                                ? "s3cret"
                                : c.words[0].substr(c.words[0].find('=') + 1));
    }
    Options::programArgc = savedArgc;
    Options::programArgv = savedArgv;
}

TEST(OptionsQuotedCommandLine, EmptyWithoutArguments) {
    const int savedArgc = Options::programArgc;
    // With no arguments at all, not even the program path is emitted; only the count is changed,
    // so only it is saved.
    Options::programArgc = 0;
    EXPECT_EQ(Options::getQuotedCommandLine(), "");
    Options::programArgc = savedArgc;
}

TEST(OptionsReleases, ProductSelectedByAnyReleaseChoice) {
    // A record built without arguments starts with no release selection, so no product is
    // selected.
    Options o;
    EXPECT_FALSE(o.isProdIDSelected("tavik"));
    // An empty-id selection of the latest release counts as choosing "tavik", as the first check
    // below expects.
    o.selectRelease(Options::ReleaseSelection::SELECT_LATEST, "");
    o.selectRelease(Options::ReleaseSelection::SELECT_ID, "sitebuilder", "5.0");
    EXPECT_TRUE(o.isProdIDSelected("tavik"));
    EXPECT_TRUE(o.isProdIDSelected("sitebuilder"));
    // Ids match whole: "site" is not selected by "sitebuilder", and the empty id is not selected
    // by the empty-id choice.
    EXPECT_FALSE(o.isProdIDSelected("site"));
    EXPECT_FALSE(o.isProdIDSelected(""));
}

}  // namespace
