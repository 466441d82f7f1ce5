// The program as a whole: the built installer run as a subprocess in a private
// namespace sandbox (lock file, status record and log under a private /tmp),
// with a second process holding its lock where it must find another installer.
#include <gtest/gtest.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "core/lock.h"
#include "core/messages.h"
#include "core/progress.h"
#include "driver/status_server.h"
#include "driver_test_support.h"
#include "integration/sample_host.h"
#include "support/exec_image.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "sys/options.h"
#include "updates/self_upgrade.h"
#include "web/backend_client.h"

namespace {

using yb::test::backendSocketPath;
using yb::test::eventually;
using yb::test::LockHolder;
using yb::test::ProgramRun;
using yb::test::readFile;
using yb::test::runPython;
using yb::test::runYarrowby;
using yb::test::wellFormed;

// The declaration that starts every XML report; it is also turned into a regex for the service
// launch.
const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";
// The default log; whether it exists shows whether a mode opened it.
const char* const logFile = "/tmp/yarrowby3.log";
// Holds a cached installer. Under sandbox() /var/cache is a tmpfs, so it starts empty in each
// test.
const char* const selfUpgradeCache = "/var/cache/vellomark_installer";

// Texts come from the message catalogue, so expectations follow the catalogue instead of repeating
// its wording.
std::string programText(const char* key) { return Messages::getMessage(key); }

// An expected output under tests/fixtures/driver.
std::string fixture(const std::string& name) {
    // A missing or empty fixture fails here, instead of passing against an empty output.
    const std::string content = readFile(YB_FIXTURES_DIR "/driver/" + name);
    EXPECT_FALSE(content.empty()) << name;
    return content;
}

// Every test needs the sandbox and the built binary; without them, SetUp stops the test before its
// body runs.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        YB_REQUIRE_SANDBOX();
        ASSERT_TRUE(std::filesystem::exists(yb::test::yarrowbyBinary()));
    }
    // Each body runs with a private /tmp, home directory and self-upgrade cache.
    static yb::test::SandboxOptions sandbox() {
        // A private home and an empty /var/cache, so that no lock, log or cached installer from
        // the host takes part.
        yb::test::SandboxOptions options;
        options.privateHome = true;
        options.tmpfsDirs = {"/var/cache"};
        return options;
    }
};

// Each of these modes must print exactly its text, exit 0 and write nothing to standard error.
TEST_F(ProgramTest, VersionAndHelpModesAnswerAtOnce) {
    YB_IN_SANDBOX(
        [] {
            const std::string version =
                "Vellomark Products Installer 3.9.0 (built on 2011-01-18 17:44)\n";
            // The help text is compared with the usage fixture, not with a catalogue message.
            const std::string help = readFile(YB_FIXTURES_DIR "/messages/usage_en.txt");
            ASSERT_FALSE(help.empty());
            struct Case {
                std::vector<std::string> args;
                std::string out;
            };
            const Case cases[] = {
                {{"--version"}, version},
                {{"-v"}, version},
                {{"--print-version-of-this-binary"}, "3.9.0\n"},
                {{"--help"}, help},
                {{"-h"}, help},
                {{"--usage"}, help},
            };
            for (const Case& c : cases) {
                const ProgramRun run = runYarrowby(c.args);
                EXPECT_EQ(run.status, 0) << c.args[0];
                EXPECT_EQ(run.out, c.out) << c.args[0];
                EXPECT_EQ(run.err, "") << c.args[0];
            }
            // None of them takes the lock or opens the log file.
            EXPECT_FALSE(std::filesystem::exists(logFile));
        },
        sandbox());
}

// The system's facts come from commands (uname through the shell): a mode that
// only prints something needs none of them and starts no process, while one
// that goes on still detects the system at its start.
TEST_F(ProgramTest, ModesThatOnlyPrintStartNoProcess) {
    YB_IN_SANDBOX(
        [] {
            // A uname placed first on the PATH records its arguments and then runs the real one,
            // so the record exists only if uname was called.
            const std::string bin = "/tmp/standin";
            const std::string record = "/tmp/uname.record";
            std::filesystem::create_directories(bin);
            yb::test::writeFile(
                bin + "/uname",
                "#!/bin/sh\necho \"$*\" >> " + record + "\nexec /bin/uname \"$@\"\n", 0755);
            // --query-status is included: it only reads the status record, without detecting the
            // system.
            for (const char* mode : {"--help", "-h", "--version", "--query-status"}) {
                const ProgramRun run = runYarrowby({mode}, {}, bin);
                EXPECT_EQ(run.status, 0) << mode;
                EXPECT_FALSE(std::filesystem::exists(record)) << mode << " ran uname";
            }
            // Showing the source types depends on the system: it is detected.
            EXPECT_EQ(runYarrowby({"--show-additional-source-types"}, {}, bin).status, 0);
            // Exactly two calls, "-s" then "-m", each on its own line.
            EXPECT_EQ(readFile(record), "-s\n-m\n");
        },
        sandbox());
}

TEST_F(ProgramTest, ANewerCachedInstallerRunsInsteadAfterTheBinaryVersion) {
    YB_IN_SANDBOX(
        [] {
            // mkdir fails if the directory already exists, which would mean the tmpfs was not
            // fresh.
            ASSERT_EQ(::mkdir(selfUpgradeCache, 0700), 0);
            const std::string cached =
                std::string(selfUpgradeCache) + "/" + SelfUpgrade::get_binary_name();
            // Mode 0500: an executable script that answers the version query with 3.9.1 and
            // otherwise echoes its arguments, so its output proves it ran.
            yb::test::writeFile(cached,
                                "#!/bin/sh\n"
                                "if [ \"$1\" = --print-version-of-this-binary ]; then\n"
                                "    echo 3.9.1; exit 0\n"
                                "fi\n"
                                "echo \"newer installer: $*\"\n",
                                0500);
            // The .md5sum file gets the MD5 hex digest of the cached script, followed by a
            // newline, as Python prints it.
            const ProgramRun sum = yb::test::runPython(
                "import hashlib, sys\n"
                "print(hashlib.md5(open(sys.argv[1], 'rb').read()).hexdigest())\n",
                {cached});
            yb::test::writeFile(cached + ".md5sum", sum.out);

            // This binary's own version is printed before the check.
            EXPECT_EQ(runYarrowby({"--print-version-of-this-binary"}).out, "3.9.0\n");
            // Any other mode runs the newer installer with the same arguments.
            const ProgramRun run = runYarrowby({"--version", "--no-clear"});
            EXPECT_EQ(run.status, 0);
            // The output comes from the script, not from this binary's own --version, so the newer
            // copy ran with both arguments unchanged.
            EXPECT_EQ(run.out, "newer installer: --version --no-clear\n");
        },
        sandbox());
}

TEST_F(ProgramTest, AdditionalSourceReportsInTextAndXml) {
    YB_IN_SANDBOX(
        [] {
            // One repomd source; the sources cases run with and without it.
            const std::string source = "--add-source=repomd,10,http://mirror.example/repo/";
            const std::string xml = "--enable-xml-output";
            struct Case {
                std::vector<std::string> args;
                const char* expected;  // under tests/fixtures/driver
            };
            // The vendor override picks the fixture: CentOS uses the rpm form, while Debian and
            // Ubuntu share the debian form.
            const Case cases[] = {
                {{"--override-os-vendor=CentOS", "--show-additional-source-types"},
                 "source_types_rpm.txt"},
                {{"--override-os-vendor=Debian", "--show-additional-source-types"},
                 "source_types_debian.txt"},
                {{"--override-os-vendor=CentOS", "--show-additional-source-types", xml},
                 "source_types_rpm.xml"},
                {{"--override-os-vendor=Ubuntu", "--show-additional-source-types", xml},
                 "source_types_debian.xml"},
                {{"--override-os-vendor=CentOS", source, "--show-additional-sources"},
                 "sources.txt"},
                {{"--override-os-vendor=CentOS", "--show-additional-sources"}, "sources_none.txt"},
                {{"--override-os-vendor=CentOS", source, "--show-additional-sources", xml},
                 "sources.xml"},
            };
            for (const Case& c : cases) {
                const ProgramRun run = runYarrowby(c.args);
                EXPECT_EQ(run.status, 0) << c.expected << run.err;
                EXPECT_EQ(run.out, fixture(c.expected)) << c.expected;
                // Only the XML cases, recognised by their last argument, are parsed for
                // well-formedness.
                if (c.args.back() == xml) {
                    EXPECT_TRUE(wellFormed(run.out)) << c.expected;
                }
            }
        },
        sandbox());
}

TEST_F(ProgramTest, StatusQueryShowsTheLockAndThePublishedProgress) {
    YB_IN_SANDBOX(
        [] {
            // The idle text: a blank line, the not-locked message and a blank line.
            const std::string idle = "\n" + programText("status_not_locked") + "\n\n";
            EXPECT_EQ(runYarrowby({"--query-status"}).out, idle);
            ProgramRun xml = runYarrowby({"--query-status", "--enable-xml-output"});
            EXPECT_EQ(xml.status, 0);
            EXPECT_EQ(xml.out, fixture("query_status_idle.xml"));
            EXPECT_TRUE(wellFormed(xml.out));
            // The record the query made is its owner's alone: nobody else can
            // forge the progress or read the status cookie.
            struct shmid_ds segment {};
            // The query left the segment at ProgressSegment::key behind; with a size of 0, shmget
            // only looks it up.
            const int id = ::shmget(ProgressSegment::key, 0, 0);
            ASSERT_GE(id, 0);
            ASSERT_EQ(::shmctl(id, IPC_STAT, &segment), 0);
            EXPECT_EQ(segment.shm_perm.mode & 0777, 0600u);

            // An installation runs: stage 3 of 4, step 2 of 5.
            Progress().stage(3, 5);
            Progress().step("a", "First");
            Progress().step("b", "Second");
            {
                // While lock 0 is held in another process, the query still exits 0 and prints BUSY
                // with the published stage and step.
                LockHolder installer(0);
                ASSERT_TRUE(installer.locked());
                const ProgramRun busy = runYarrowby({"--query-status"});
                EXPECT_EQ(busy.status, 0);
                EXPECT_EQ(busy.out, "\nBUSY: " + programText("status_locked_by_another") + "\n\n" +
                                        "Overall progress: 3/4: - " +
                                        programText("progress_stage_download") + "\n" +
                                        "Current step: 2/5: - Second\n");
                xml = runYarrowby({"--query-status", "--enable-xml-output"});
                EXPECT_EQ(xml.status, 0);
                EXPECT_NE(xml.out.find(R"(<yarrowby status="query_busy")"), std::string::npos);
                EXPECT_NE(xml.out.find(R"(<step step="2" step_n="5" id="b" title="Second" />)"),
                          std::string::npos);
            }

            // The last run failed.
            Progress().fail("disk full");
            const std::string lastStage = "Overall progress: 3/4: - " +
                                          programText("progress_stage_download") +
                                          "\nCurrent step: 2/5: - Second\n";
            EXPECT_EQ(runYarrowby({"--query-status"}).out,
                      idle + "Yarrowby failed: disk full\n\n" + lastStage);
            xml = runYarrowby({"--query-status", "--enable-xml-output"});
            EXPECT_NE(xml.out.find(R"(<progress finished="true" failed="true">)"
                                   R"(<error>disk full</error><stage stage="3")"),
                      std::string::npos)
                << xml.out;

            // After finish() the current step reads 0/5 with an empty title, while the stage
            // stays.
            Progress().stage(3, 5);
            Progress().finish();
            EXPECT_EQ(runYarrowby({"--query-status"}).out,
                      idle + "Yarrowby finished. \n\n" + "Overall progress: 3/4: - " +
                          programText("progress_stage_download") + "\nCurrent step: 0/5: - \n");

            // The status server of the finished run is stopped and takes the
            // record with it.
            yb::test::testOptions();
            // testOptions() comes before startStatusServer(); lock 1 is held while the status
            // server runs.
            startStatusServer();
            ASSERT_TRUE(eventually([] { return Lock::test(1) != 0; }));
            // A query made while the server runs still sees the finished record.
            EXPECT_NE(runYarrowby({"--query-status"}).out.find("Yarrowby finished."),
                      std::string::npos);
            EXPECT_TRUE(eventually([] { return Lock::test(1) == 0; }));
            // Once lock 1 is free, the output is the plain idle text again.
            EXPECT_EQ(runYarrowby({"--query-status"}).out, idle);
        },
        sandbox());
}

TEST_F(ProgramTest, AnotherInstallerMakesTheRunBusy) {
    YB_IN_SANDBOX(
        [] {
            LockHolder installer(0);
            ASSERT_TRUE(installer.locked());
            const std::string locked = programText("status_locked_by_another");
            struct Case {
                std::vector<std::string> args;
                int status;
                std::string out;
            };
            // The exit status depends on mode and form: text --show-components gives 1 with BUSY,
            // and its XML gives 0 with status "busy". The installation in XML gives
            // "install_busy", --show-releases gives a plain error with 1, and --service-mode gives
            // BUSY with 0.
            const Case cases[] = {
                {{"--show-components"}, 1, "\nBUSY: " + locked + "\n"},
                {{"--show-components", "--enable-xml-output"},
                 0,
                 declaration + R"(<yarrowby status="busy" error_message=")" + locked + "\" />\n"},
                {{"--install-everything", "--enable-xml-output"},
                 0,
                 declaration + R"(<yarrowby status="install_busy" error_message=")" + locked +
                     "\" />\n"},
                {{"--show-releases"}, 1, "\nERROR: Installer is busy.\n"},
                {{"--service-mode"}, 0, "\nBUSY: " + programText("status_busy") + "\n\n"},
            };
            for (const Case& c : cases) {
                const ProgramRun run = runYarrowby(c.args);
                EXPECT_EQ(run.status, c.status) << c.args[0];
                EXPECT_EQ(run.out, c.out) << c.args[0];
                EXPECT_EQ(run.err, "") << c.args[0];
            }
            // No access token was made for the busy service launch.
            EXPECT_FALSE(std::filesystem::exists(logFile));
        },
        sandbox());
}

TEST_F(ProgramTest, FailuresEndInOneReportWithTheExitStatusOfTheForm) {
    YB_IN_SANDBOX(
        [] {
            // An unimplemented mode fails with one report and status 1.
            ProgramRun run = runYarrowby({"--install-package=foo"});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "\nERROR: Not implement yet\n\n");
            EXPECT_EQ(run.err, "");

            // In XML the status is 0, and the message's trailing newline is escaped as &#x0A;. The
            // plain text goes to standard error as well.
            run = runYarrowby({"--install-package=foo", "--enable-xml-output"});
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, declaration +
                                   "<yarrowby status=\"error\" error_message=\"Not implement "
                                   "yet&#x0A;\" error_class=\"e_class broken\" />\n");
            EXPECT_EQ(run.err, "ERROR: Not implement yet\n\n");
            EXPECT_TRUE(wellFormed(run.out));

            // A bad option: the options' own error, as a user error.
            run = runYarrowby({"--enable-xml-output", "--no-such-option"});
            // Only the error class is checked here; the message belongs to the option parser.
            EXPECT_EQ(run.status, 0);
            EXPECT_NE(run.out.find(R"(error_class="user")"), std::string::npos) << run.out;

            // A failed batch run is recorded as failed in the status record.
            run = runYarrowby({"--show-components"});
            EXPECT_EQ(run.status, 1);
            // rfind with position 0 checks that the output starts with "\nERROR: ".
            EXPECT_EQ(run.out.rfind("\nERROR: ", 0), 0u) << run.out;
            ProgressSegment segment;
            EXPECT_EQ(segment.record().failed, 1);
            // The recorded error text plus a newline equals the output after its "\nERROR: "
            // prefix.
            EXPECT_EQ(recordText(segment.record().error_text) + "\n",
                      run.out.substr(std::string("\nERROR: ").size()));
        },
        sandbox());
}

TEST_F(ProgramTest, AnXmlInstallationReportsItsStartAndGoesOnInTheBackground) {
    YB_IN_SANDBOX(
        [] {
            // Only the start is reported, at once; the installation goes on in a detached process.
            ProgramRun run = runYarrowby({"--install-everything", "--enable-xml-output"});
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, declaration + R"(<yarrowby status="install_ok" error_message=)"
                                             R"("Installation started" />)"
                                             "\n");
            EXPECT_EQ(run.err, "");
            // The detached installer took the lock, opened the log and went on
            // (here to a failure, as no products source is reachable).
            EXPECT_TRUE(eventually([] {
                const std::string log = readFile(logFile);
                return log.find("--install-everything --enable-xml-output \n") !=
                           std::string::npos &&
                       log.find("Error: Failed to read product information") != std::string::npos;
            })) << readFile(logFile);
            // The detached process releases lock 0 when it ends, so later tests in the body are
            // not busy.
            EXPECT_TRUE(eventually([] { return Lock::test(0) == 0; }));

            // --no-daemon keeps the work in the foreground, so the report is the failure itself
            // rather than "Installation started".
            run = runYarrowby({"--install-everything", "--enable-xml-output", "--no-daemon"});
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out.find("Installation started"), std::string::npos);
            EXPECT_NE(run.out.find(R"(<yarrowby status="install_error")"), std::string::npos);
        },
        sandbox());
}

TEST_F(ProgramTest, LogFileGetsTheBannerWithoutPasswords) {
    YB_IN_SANDBOX(
        [] {
            // The password is given with '=' and the set-option value as a separate argument, so
            // both masking paths reach the banner.
            ProgramRun run =
                runYarrowby({"--install-package=x", "--proxy-password=hunter2", "--set-option",
                             "admin_Password=swordfish", "--set-option=email=a@b"});
            EXPECT_EQ(run.status, 1);
            const std::string log = readFile(logFile);
            EXPECT_NE(log.find("\n\nVellomark Products Installer 3.9.0 (built on 2011-01-18 "
                               "17:44 svn rev. 297274) started at (timezone "),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("Command line arguments: " + yb::test::yarrowbyBinary() +
                               " --install-package=x --proxy-password=******** --set-option "
                               "admin_Password=******** --set-option=email=a@b \n\n"),
                      std::string::npos)
                << log;
            EXPECT_EQ(log.find("hunter2"), std::string::npos);
            EXPECT_EQ(log.find("swordfish"), std::string::npos);
            struct stat st {};
            ASSERT_EQ(::stat(logFile, &st), 0);
            // The log is readable by its owner only.
            EXPECT_EQ(st.st_mode & 0777, 0600u);

            // Appended by default, started afresh with --truncate-log.
            runYarrowby({"--install-package=x"});
            // Appending makes the file grow; --truncate-log then leaves only the last run's
            // banner.
            EXPECT_GT(readFile(logFile).size(), log.size());
            runYarrowby({"--install-package=y", "--truncate-log"});
            const std::string fresh = readFile(logFile);
            EXPECT_EQ(fresh.find("--install-package=x"), std::string::npos);
            EXPECT_NE(fresh.find("--install-package=y"), std::string::npos);

            // One file per start minute.
            runYarrowby({"--install-package=z", "--separate-logs"});
            // One file named after the start minute; exactly one file must match, holding the
            // run's arguments.
            const std::regex perRun(R"(/tmp/yarrowby3_\d{4}-\d\d-\d\d_\d{4}\.log)");
            int found = 0;
            for (const auto& entry : std::filesystem::directory_iterator("/tmp"))
                if (std::regex_match(entry.path().string(), perRun)) {
                    ++found;
                    EXPECT_NE(readFile(entry.path()).find("--install-package=z"),
                              std::string::npos);
                }
            EXPECT_EQ(found, 1);
        },
        sandbox());
}

// A stand-in for the mail command: records its arguments and its input.
void installMailStandIn() {
    std::filesystem::create_directories("/tmp/bin");
    // Each argument goes on its own line in mail.args and the body goes to mail.body, so the tests
    // can check the subject, the address and the text separately.
    yb::test::writeFile("/tmp/bin/mail",
                        "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> /tmp/mail.args; done\n"
                        "cat > /tmp/mail.body\n",
                        0755);
}

TEST_F(ProgramTest, NotificationMailGoesToTheQuotedAddressWithoutPasswords) {
    YB_IN_SANDBOX(
        [] {
            installMailStandIn();
            // The address holds both forms of shell command substitution.
            const std::string address = "ops@example.com $(touch /tmp/pwned) `touch /tmp/pwned`";
            ProgramRun run = runYarrowby({"--install-package=x", "--notify-email=" + address,
                                          "--proxy-host=proxy", "--proxy-password", "hunter2"},
                                         {}, "/tmp/bin");
            EXPECT_EQ(run.status, 1);
            // The mail command got the subject after -s, then the whole address as a single
            // argument.
            EXPECT_EQ(readFile("/tmp/mail.args"),
                      "-s\nFailed to update the Panel.\n" + address + "\n");
            // No file was created, so neither substitution was expanded by a shell.
            EXPECT_FALSE(std::filesystem::exists("/tmp/pwned"));
            const std::string body = readFile("/tmp/mail.body");
            // The body repeats the command line with the password masked.
            EXPECT_NE(body.find("--proxy-password ******** "), std::string::npos) << body;
            EXPECT_NE(body.find("Error: Not implement yet"), std::string::npos) << body;
            EXPECT_EQ(body.find("hunter2"), std::string::npos);
            EXPECT_TRUE(body.ends_with("\n\n---\nVellomark Products Installer.")) << body;

            // Every successful exit sends the success mail, also one that
            // installed nothing.
            std::filesystem::remove("/tmp/mail.args");
            // Even --version, which installs nothing, sends the success mail when it exits with 0.
            run = runYarrowby({"--version", "--notify-email=ops@example.com"}, {}, "/tmp/bin");
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(readFile("/tmp/mail.args"),
                      "-s\nThe Panel was successfully updated.\nops@example.com\n");
        },
        sandbox());
}

// The web-interface copy serves until its backend is asked to exit.
void stopWebCopy() {
    // Waits up to 60 for the backend socket. The request is framed as its decimal length, a
    // newline and the XML body, and the reply is read so that the backend has taken the command.
    EXPECT_TRUE(eventually([] { return !backendSocketPath().empty(); }, 60));
    runPython(
        "import socket, glob\n"
        "body = b'<request><command value=\"exit\"/></request>'\n"
        "s = socket.socket(socket.AF_UNIX)\n"
        "s.connect(glob.glob('/tmp/yarrowby_webui.*/yarrowby_webui_socket')[0])\n"
        "s.sendall(str(len(body)).encode() + b'\\n' + body)\n"
        "s.recv(4096)\n");
}

TEST_F(ProgramTest, ServiceLaunchStartsTheWebCopyAndReportsItsToken) {
    YB_IN_SANDBOX(
        [] {
            installMailStandIn();
            const std::string launched = programText("status_daemon_launched");
            // The notify address holds a command substitution; the check on /tmp/pwned shows it
            // was not expanded.
            ProgramRun run = runYarrowby({"--service-mode", "--notify-email=$(touch /tmp/pwned)"},
                                         {}, "/tmp/bin");
            EXPECT_EQ(run.status, 0);
            // The text form is the launched message, a newline, and "Secret: " with 20 lower-case
            // letters, matching the shape of generateWebSecret.
            const std::regex textForm(launched + "\nSecret: [a-z]{20}");
            EXPECT_TRUE(std::regex_match(run.out, textForm)) << run.out;
            // The copy runs the web interface with the caller's arguments, unexpanded.
            EXPECT_TRUE(eventually([] {
                return readFile(logFile).find(
                           "--service-mode --notify-email=$(touch /tmp/pwned) --web-interface "
                           "--with-ssl --disable-browser ") != std::string::npos;
            })) << readFile(logFile);
            stopWebCopy();
            // The copy holds lock 0 until its backend exits.
            EXPECT_TRUE(eventually([] { return Lock::test(0) == 0; }));
            EXPECT_FALSE(std::filesystem::exists("/tmp/pwned"));

            run = runYarrowby({"--service-mode", "--enable-xml-output"});
            EXPECT_EQ(run.status, 0);
            // '?' and '.' in the declaration are escaped so that the regex matches them literally.
            const std::regex xmlForm(
                std::regex_replace(declaration, std::regex(R"([?.])"), R"(\$&)") +
                "<yarrowby status=\"ok\" error_message=\"" + launched +
                "\"><data secret=\"[a-z]{20}\" /></yarrowby>\n");
            // The secret appears as an attribute of data inside the ok report.
            EXPECT_TRUE(std::regex_match(run.out, xmlForm)) << run.out;
            EXPECT_TRUE(wellFormed(run.out));
            stopWebCopy();
            EXPECT_TRUE(eventually([] { return Lock::test(0) == 0; }));
        },
        sandbox());
}

// The command lines of the installer's processes that run (the shell that
// starts one included), for a test to look for what must never show in a
// process listing.
std::string installerCommandLines() {
    // Only /proc entries whose names are all digits are processes. NUL separators in cmdline
    // become spaces, and only lines containing the binary's path are kept. A directory error goes
    // into `failure` instead of throwing.
    std::string lines;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", failure)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line = readFile(entry.path() / "cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(yb::test::yarrowbyBinary()) != std::string::npos)
            lines += name + ": " + line + "\n";
    }
    return lines;
}

// The copy that the service mode launches got every argument but the proxy
// password, however it was given: behind a proxy that demands a login, its
// downloads failed with 407. It takes the password from its environment, and
// no command line shows it.
TEST_F(ProgramTest, ServiceLaunchedCopyDownloadsThroughAProxyThatDemandsALogin) {
    YB_IN_SANDBOX(
        [] {
            yb::test::SampleHost host;
            // A proxy that demands a login, to check that the web copy has the password.
            yb::test::TestServer proxy(yb::test::TestServer::Kind::Proxy,
                                       {.user = "proxyuser", .password = "pr0xy-pass"});
            const std::vector<std::string> common = {"--service-mode",
                                                     "--source",
                                                     host.source(),
                                                     "--proxy-host",
                                                     "127.0.0.1",
                                                     "--proxy-port",
                                                     std::to_string(proxy.port()),
                                                     "--proxy-user",
                                                     "proxyuser"};
            struct Given {
                std::vector<std::string> args;
                std::vector<std::string> env;
            };
            std::vector<std::string> onCommandLine = common;
            onCommandLine.insert(onCommandLine.end(), {"--proxy-password", "pr0xy-pass"});
            // The same run twice: once with the password as an option, and once in the variable
            // named by Options::proxyPasswordVariable.
            for (const Given& given :
                 {Given{onCommandLine, {}},
                  Given{common, {std::string(Options::proxyPasswordVariable) + "=pr0xy-pass"}}}) {
                const std::string how = given.env.empty() ? "option" : "environment";
                // Counted beforehand, so that only this round's requests are checked for
                // credentials.
                const std::size_t before = proxy.requests().size();
                ASSERT_EQ(runYarrowby(given.args, given.env).status, 0) << how;
                ASSERT_TRUE(eventually([] { return !backendSocketPath().empty(); }, 60)) << how;
                // Taken while the web copy runs: it must show up, but the password must not appear
                // in any command line.
                const std::string processes = installerCommandLines();
                EXPECT_NE(processes.find("--web-interface"), std::string::npos) << processes;
                EXPECT_EQ(processes.find("pr0xy-pass"), std::string::npos) << processes;

                // Asking the backend for the releases list makes the copy download through the
                // proxy; status ok and the tavik release show that this worked.
                const std::string releases = yb::test::BackendClient().exchange(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><request>"
                    "<command value=\"get_releases_list\" session_id=\"s\"/></request>\n");
                EXPECT_NE(releases.find("status=\"ok\""), std::string::npos) << how << releases;
                EXPECT_NE(releases.find("id=\"tavik\""), std::string::npos) << how << releases;
                const std::vector<std::string> requests = proxy.requests();
                EXPECT_GT(requests.size(), before) << how;
                // "proxyuser:pr0xy-pass" in Basic credentials.
                for (std::size_t i = before; i < requests.size(); ++i)
                    EXPECT_TRUE(requests[i].ends_with(" Basic cHJveHl1c2VyOnByMHh5LXBhc3M="))
                        << how << " " << requests[i];
                // Each round stops its copy and waits for lock 0, so the second round starts a
                // fresh copy.
                stopWebCopy();
                EXPECT_TRUE(eventually([] { return Lock::test(0) == 0; }, 60)) << how;
                // The log of either round must not contain the password.
                EXPECT_EQ(readFile(logFile).find("pr0xy-pass"), std::string::npos) << how;
            }
        },
        yb::test::sampleHostOptions());
}

TEST_F(ProgramTest, AReaderThatGoesAwayDoesNotKillTheInstaller) {
    YB_IN_SANDBOX(
        [] {
            // The read end is closed before the child writes, so writing the help text hits a pipe
            // with no reader, which by default raises SIGPIPE.
            int ends[2];
            ASSERT_EQ(::pipe(ends), 0);
            ::close(ends[0]);
            // The exec image is built before fork, so the child only needs to redirect its output
            // and exec.
            const yb::test::ExecImage help({yb::test::yarrowbyBinary(), "--help"},
                                           yb::test::ExecImage::currentEnvironmentWith({}));
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::dup2(ends[1], 1);
                help.exec();
            }
            ::close(ends[1]);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            // The installer must exit on its own; an end by signal fails the test and names that
            // signal.
            EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        },
        sandbox());
}

}  // namespace
