// The up2date configurator and back end. up2date and its client library cannot
// exist here: stand-ins under tests/installers/up2date_stand_in record the
// calls of up2date-nox and keep up2date's settings file, and the registration
// files are made in the sandbox, whose /etc and /usr lie under overlays.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "installers/install_up2date.h"
#include "installers/up2date_configurator.h"
#include "installers_test_support.h"
#include "packages/rpm_package.h"
#include "rpm_md_world.h"
#include "support/caught.h"

namespace {

namespace fs = std::filesystem;
using yb::test::addComponent;
using yb::test::caught;
using yb::test::namesOf;
using yb::test::readFile;
using yb::test::writeText;
using Names = std::vector<std::string>;

// The path of up2date's sources file as the configurator names it. Every test here compares its
// content, and in places its mode, against expected text.
const std::string sources = Up2dateConfigurator::sourcesFile;
// The copy of the sources file that the configurator keeps while its channels are appended. The
// file still existing after a run shows that a restore has not happened.
const std::string backup = Up2dateConfigurator::sourcesBackup;
// The products location every configurator in this file gets. Because it is an http address, the
// expected channel lines below are of the "yum" kind; a plain path would give "dir".
const std::string location = "http://updates.example/products/";
// The dist channel of the Tavik build under the location. The first test puts it in the original
// file already, so only the third-party channel has to be appended.
const std::string dist =
    "yum tavik-10.0.0-dist-rpms http://updates.example/products/rpmmd/tavik/rpm/10.0.0/dist/";
// The line that configure appends in the first test. Its path holds no release number, unlike the
// dist channel's.
const std::string thirdparty =
    "yum tavik-10.0.0-thirdparty-rpms http://updates.example/products/rpmmd/tavik/rpm/thirdparty/";
// The comment lines written ahead of appended channels. The first test shows they are left out too
// when no channel needs appending.
const std::string blockHead =
    "\n## This is temporary appended by Yarrowby for \n"
    "## specify source of product's packages for up2date.\n";

// /etc and /usr lie under overlays. The tests can then rewrite the sources and settings files,
// remove /usr/share/rhn and bind-mount /etc/sysconfig/rhn without touching the machine.
yb::test::SandboxOptions up2dateSandbox() {
    yb::test::SandboxOptions options;
    options.overlayDirs = {"/etc", "/usr"};
    return options;
}

// Permission bits with setuid, setgid and sticky kept (07777), so that 0640 compares exactly.
mode_t modeOf(const std::string& path) {
    // Zero-initialised, so a stat that fails yields mode 0.
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// The script-command test turns Options::debug on, which adds "debug" to the script's arguments.
// It is reset here so that no later test inherits it.
class Up2dateTest : public yb::test::InstallerLogTest {
protected:
    void TearDown() override {
        // Reset before the base TearDown, so it also happens when an expectation failed.
        Options::instance().debug = false;
        InstallerLogTest::TearDown();
    }
};

TEST_F(Up2dateTest, ChannelsAreAppendedBehindABackupOnceAndTheFileIsPutBack) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            // The dist channel is there already, with blanks around it.
            const std::string original =
                "# up2date's channels\nup2date default\n  " + dist + "  \n";
            // The sandbox's up2date files are laid out with `original` as the sources file. This
            // is the content the destructor must give back at the end.
            yb::test::up2dateSystem(original);
            // Supplies the source set whose build and third-party directories become the two
            // channels.
            yb::test::TavikRpmMdBuild tavik(location);
            {
                // The block bounds the configurator's life. Its destructor puts the file back,
                // which is checked right after the block.
                Up2dateConfigurator up2date(location, &tavik.sources);
                up2date.configure();
                // The original text stays byte for byte, blanks included. The dist line is found
                // despite its surrounding blanks, so only the third-party line is added, behind
                // the head and with a final newline.
                const std::string configured = original + blockHead + thirdparty + "\n";
                EXPECT_EQ(readFile(sources), configured);
                // Rewriting the file keeps the mode the file had.
                EXPECT_EQ(modeOf(sources), 0640u);
                // The backup holds the file as it was before this configuration.
                EXPECT_EQ(readFile(backup), original);
                EXPECT_NE(logText().find("add line '" + thirdparty + "' to up2date's sources\n"),
                          std::string::npos);
                // up2date's own settings, through its client library.
                EXPECT_EQ(readFile(Up2dateConfigurator::settingsFile),
                          "noReplaceConfig=0\npkgSkipList=kernel*;dummy-selinux-*;\ndebug=0\n");
                // Switching noReplaceConfig off is logged as a notice.
                EXPECT_NE(logText().find("Notice: turn 'noReplaceConfig' option off"),
                          std::string::npos);
                // The configurator answers no package question here: even the product's core
                // package gives null.
                EXPECT_EQ(up2date.getPackageInfo("tavik-core"), nullptr);

                // A second configuration starts from the restored file.
                up2date.reconfigure();
                // reconfigure starts from the restored original, so the head and the third-party
                // line appear once, not twice.
                EXPECT_EQ(readFile(sources), configured);
            }
            // The destructor restored the original text and its mode, and removed the backup.
            EXPECT_EQ(readFile(sources), original);
            EXPECT_EQ(modeOf(sources), 0640u);
            EXPECT_FALSE(fs::exists(backup));

            // With every channel there, not even the comment lines are added.
            const std::string complete = original + thirdparty + "\n";
            // Every channel is already there. configure then changes nothing and makes no backup,
            // and the destructor leaves the file as it was.
            writeText(sources, complete);
            {
                Up2dateConfigurator up2date(location, &tavik.sources);
                up2date.configure();
                EXPECT_EQ(readFile(sources), complete);
            }
            EXPECT_EQ(readFile(sources), complete);
            EXPECT_FALSE(fs::exists(backup));
        }),
        up2dateSandbox());
}

// A backup left by an earlier run is put back by the constructor alone, before any configure, and
// even without a source set.
TEST_F(Up2dateTest, BackupOfAnInterruptedRunIsPutBackFirst) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(yb::test::reportingErrors([] {
                      yb::test::up2dateSystem("edited by an interrupted run\n");
                      // The backup's content must replace the edited sources file.
                      writeText(backup, "the administrator's channels\n");
                      // Only construction happens here, yet the restore is already done.
                      Up2dateConfigurator up2date(location, nullptr);
                      EXPECT_EQ(readFile(sources), "the administrator's channels\n");
                      EXPECT_FALSE(fs::exists(backup));
                  }),
                  up2dateSandbox());
}

// Each failure of configure raises an error whose first line is err_up2date_configure_failed, with
// the details below it.
TEST_F(Up2dateTest, FailuresNameTheConfigurationOfUp2date) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            yb::test::up2dateSystem("");
            yb::test::TavikRpmMdBuild tavik(location);
            // Each check below is a prefix test: rfind(text, 0) == 0 holds only when the messages
            // begin with this line.
            const std::string failed = Messages::getMessage("err_up2date_configure_failed");
            {
                // No sources file: it is never made.
                fs::remove(sources);
                // With the sources file gone, configure fails, names the file and leaves the
                // configurator unconfigured. It creates no empty file.
                Up2dateConfigurator up2date(location, &tavik.sources);
                const error e = caught([&] { up2date.configure(); });
                EXPECT_EQ(e.get_messages().rfind(failed + "\n", 0), 0u) << e.get_messages();
                EXPECT_NE(e.get_messages().find(sources), std::string::npos);
                EXPECT_FALSE(up2date.isConfigured());
                EXPECT_FALSE(fs::exists(sources));
            }
            {
                // The script fails: nothing of the sources is touched.
                writeText(sources, "kept\n");
                // Removing /usr/share/rhn makes the settings script fail. The sources file keeps
                // its text and no backup exists, so the failure ends configure before the sources
                // are touched.
                fs::remove_all("/usr/share/rhn");
                Up2dateConfigurator up2date(location, &tavik.sources);
                const error e = caught([&] { up2date.configure(); });
                EXPECT_EQ(e.get_messages().rfind(failed + "\n", 0), 0u) << e.get_messages();
                EXPECT_EQ(readFile(sources), "kept\n");
                EXPECT_FALSE(fs::exists(backup));
            }
        }),
        up2dateSandbox());
}

// The text lets a sources file that cannot be written pass as configured;
// up2date would then install without the product channels.
TEST_F(Up2dateTest, SourcesThatCannotBeWrittenAreAnError) {
    // The sources file can't be written because its directory is read-only. configure must raise
    // and leave the file as it was.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            yb::test::up2dateSystem("up2date default\n");
            yb::test::TavikRpmMdBuild tavik(location);
            const char* dir = "/etc/sysconfig/rhn";
            // Binding the directory onto itself first, then remounting that bind read-only, takes
            // two calls. Linux ignores MS_RDONLY on the first bind.
            ASSERT_EQ(::mount(dir, dir, nullptr, MS_BIND, nullptr), 0);
            ASSERT_EQ(::mount(nullptr, dir, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
            Up2dateConfigurator up2date(location, &tavik.sources);
            const error e = caught([&] { up2date.configure(); });
            EXPECT_EQ(e.get_messages().rfind(
                          Messages::getMessage("err_up2date_configure_failed") + "\n", 0),
                      0u)
                << e.get_messages();
            // An unwritable file is a failure, not a configured state.
            EXPECT_FALSE(up2date.isConfigured());
            // The read-only mount kept the text unchanged.
            EXPECT_EQ(readFile(sources), "up2date default\n");
        }),
        up2dateSandbox());
}

// A restore that cannot rename the backup over the sources file raises from
// every explicit restore and is only logged by the destructor; either way both
// files stay as they were, and a later run puts the backup back.
TEST_F(Up2dateTest, FailedRestoreKeepsTheBackup) {
    // The restore is made to fail by mounting read-only after configure has written the backup.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            const std::string original = "up2date default\n";
            yb::test::up2dateSystem(original);
            yb::test::TavikRpmMdBuild tavik(location);
            const char* dir = "/etc/sysconfig/rhn";
            // The expected text of every explicit failure: err_rmfile2 with the sources path and
            // EROFS's message, ending in a newline. EROFS comes from the read-only mount.
            const std::string failed =
                formatMessage("err_rmfile2", Up2dateConfigurator::sourcesFile,
                              std::strerror(EROFS)) +
                "\n";
            std::string edited;
            {
                Up2dateConfigurator up2date(location, &tavik.sources);
                // configure first, so that a backup exists and the sources file differs from it.
                up2date.configure();
                edited = readFile(sources);
                ASSERT_NE(edited, original);
                // Read-only from here on, so moving the backup over the sources file fails.
                ASSERT_EQ(::mount(dir, dir, nullptr, MS_BIND, nullptr), 0);
                ASSERT_EQ(::mount(nullptr, dir, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                          0);
                // The three explicit restores: the static restoreSources, reconfigure, and
                // constructing a new configurator, whose constructor puts a leftover backup back.
                const std::function<void()> restores[] = {
                    [] { Up2dateConfigurator::restoreSources(); },
                    [&] { up2date.reconfigure(); },
                    [&] { Up2dateConfigurator made(location, &tavik.sources); },
                };
                // Each restore raises the same text with class 4 and leaves both files. A failed
                // attempt must not harm the next one.
                for (const auto& restore : restores) {
                    const error e = caught(restore);
                    EXPECT_EQ(e.get_messages(), failed);
                    EXPECT_EQ(e.e_class, 4);
                    EXPECT_EQ(readFile(sources), edited);
                    EXPECT_EQ(readFile(backup), original);
                }
                // Cleared so that the log read after the block holds only what the destructor
                // wrote.
                clearLog();
            }
            // The destructor's failure reaches the log, not an exception. The log also names where
            // the earlier content stays.
            const std::string log = logText();
            EXPECT_NE(log.find("Failed to restore up2date's sources: " + failed), std::string::npos)
                << log;
            EXPECT_NE(log.find("The earlier content of " + sources + " stays in " + backup + "\n"),
                      std::string::npos)
                << log;
            EXPECT_EQ(readFile(sources), edited);
            EXPECT_EQ(readFile(backup), original);

            // Lifting the read-only bind lets the next construction put the backup back.
            ASSERT_EQ(::umount2(dir, 0), 0);
            { Up2dateConfigurator again(location, nullptr); }
            EXPECT_EQ(readFile(sources), original);
            EXPECT_FALSE(fs::exists(backup));
        }),
        up2dateSandbox());
}

TEST_F(Up2dateTest, ScriptCommandAndTheSettingsItChanges) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            yb::test::up2dateSystem("");
            // Debug adds "debug" to the script command and makes the script write debug=2, not
            // debug=0.
            Options::instance().debug = true;
            Repository repository;
            SourceManager none(&repository);
            // An empty source set gives no channels, so configure here only runs the settings
            // script.
            Up2dateConfigurator up2date(location, &none);
            EXPECT_EQ(up2date.scriptCommand(),
                      "python /tmp/yarrowby_up2date_configure.py skip-dummy-selinux debug");
            up2date.configure();
            EXPECT_EQ(readFile(Up2dateConfigurator::settingsFile),
                      "noReplaceConfig=0\npkgSkipList=kernel*;dummy-selinux-*;\ndebug=2\n");
            // Inside a container the script runs without "skip-dummy-selinux",
            // which takes the entry out of the skip list again, whether the
            // list is a list or a single text; with the argument a single text
            // becomes a list.
            struct SkipCase {
                const char* before;
                const char* arguments;
                const char* after;
            };
            // The script is run directly with chosen arguments. With " skip-dummy-selinux" the
            // entry is added with a trailing ";". Without it, the entry is removed, and an absent
            // entry leaves the list as it is.
            for (const SkipCase c : {
                     SkipCase{"noReplaceConfig=0\npkgSkipList=kernel*;dummy-selinux-*;\ndebug=2\n",
                              "", "noReplaceConfig=0\npkgSkipList=kernel*;\ndebug=2\n"},
                     SkipCase{"pkgSkipList=dummy-selinux-*\n", "", "pkgSkipList=\n"},
                     SkipCase{"pkgSkipList=kernel*\n", "", "pkgSkipList=kernel*\n"},
                     SkipCase{"pkgSkipList=kernel*\n", " skip-dummy-selinux",
                              "pkgSkipList=kernel*;dummy-selinux-*;\n"},
                     SkipCase{"pkgSkipList=\n", " skip-dummy-selinux",
                              "pkgSkipList=dummy-selinux-*;\n"},
                 }) {
                writeText(Up2dateConfigurator::settingsFile, c.before);
                // Exit status 0 is expected; the script's output is discarded.
                EXPECT_EQ(std::system((std::string("python /tmp/yarrowby_up2date_configure.py") +
                                       c.arguments + " >/dev/null")
                                          .c_str()),
                          0);
                EXPECT_EQ(readFile(Up2dateConfigurator::settingsFile), c.after)
                    << c.before << c.arguments;
            }
            // The channel type follows the products source location.
            struct Case {
                const char* source;
                const char* line;
            };
            for (const Case c : {Case{"/media/products", "dir r-dist-rpms /m/"},
                                 Case{"http://h/", "yum r-dist-rpms /m/"},
                                 Case{"file:///media/products", "yum r-dist-rpms /m/"}})
                EXPECT_EQ(Up2dateConfigurator(c.source, nullptr).channelLine("r", "dist", "/m/"),
                          c.line);
        }),
        up2dateSandbox());
}

// Installation splits the list into two up2date-nox runs. Names beginning "zdn-" go to the second
// run, in list order; "tavik-zdn-updates" stays in the first because the prefix must be at the
// start.
TEST_F(Up2dateTest, InstallationRunsUp2dateTwiceTheUpdatesLast) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        yb::test::reportingErrors([this] {
            yb::test::up2dateSystem("");
            Repository repository;
            ComponentManager tree;
            Up2dateConfigurator up2date(location, nullptr);
            // Registers a binary ('b') RPM package of version 1.0-1 with the repository, which
            // owns it.
            auto pkg = [&](const char* name) {
                Package* p = repository.own(new RPMPackage(name, "1.0-1"));
                p->setType('b');
                repository.addPackage(p, nullptr);
                return p;
            };
            Package* helper = pkg("tavik-bootstrap");
            Package* base = pkg("tavik-base");
            Package* hotfix = pkg("zdn-hotfix");
            Package* updates = pkg("zdn-updates-10.0.1");
            Package* odd = pkg("tavik-zdn-updates");
            // One checked component lists the packages in this order, with tavik-bootstrap as its
            // bootstrapper.
            addComponent(tree, "base", {updates, base, hotfix, odd}, true, {helper});
            InstallUp2date installer(&repository, &tree, &up2date);
            // resolveAll puts the bootstrapper first, then the component's packages in component
            // order. The split into runs happens only at installation.
            EXPECT_EQ(namesOf(installer.resolveAll()),
                      (Names{"tavik-bootstrap", "zdn-updates-10.0.1", "tavik-base", "zdn-hotfix",
                             "tavik-zdn-updates"}));
            // A second resolveAll raises, and its message names InstallUp2date.
            const error again = caught([&] { installer.resolveAll(); });
            EXPECT_NE(again.get_messages().find("InstallUp2date"), std::string::npos);

            // Each up2date-nox call is recorded here as one line, each argument in brackets.
            const std::string calls = "/tmp/up2date-calls";
            struct Case {
                cpkgs_t list;
                std::string status;
                std::string calls;
                bool fails;
            };
            // Each call's exit status is given: the stand-in then installs nothing.
            const Case cases[] = {
                {installer.installList, "0\n0\n",
                 "[--nosig][tavik-bootstrap][tavik-base][tavik-zdn-updates]\n"
                 "[--nosig][zdn-updates-10.0.1][zdn-hotfix]\n",
                 false},
                {{hotfix, updates}, "0\n", "[--nosig][zdn-hotfix][zdn-updates-10.0.1]\n", false},
                {{}, "", "", false},
                // A failed first run ends the installation.
                {{base, hotfix}, "1\n", "[--nosig][tavik-base]\n", true},
                {{base, hotfix}, "0\n3\n", "[--nosig][tavik-base]\n[--nosig][zdn-hotfix]\n", true},
            };
            for (const Case& c : cases) {
                fs::remove(calls);
                // One exit status per line, read in call order.
                writeText("/tmp/up2date-status", c.status);
                if (c.fails) {
                    const error e = caught([&] { installer.installPackages(c.list, false); });
                    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_pkginst_up2date") + "\n");
                    EXPECT_EQ(e.e_class, 6);
                } else {
                    installer.installPackages(c.list, false);
                }
                // A missing calls file means up2date-nox was never called.
                EXPECT_EQ(fs::exists(calls) ? readFile(calls) : "", c.calls);
            }

            // The whole installation: PREP, the list, POST, also for system
            // packages only; no command line holds an unquoted name.
            fs::remove(calls);
            // Three statuses: the PREP run and the two runs of the list.
            writeText("/tmp/up2date-status", "0\n0\n0\n");
            clearLog();
            // Asking for system packages only gives the same three calls.
            installer.install(true);
            // The PREP run installs the bootstrapper alone, ahead of the two list runs.
            EXPECT_EQ(readFile(calls),
                      "[--nosig][tavik-bootstrap]\n"
                      "[--nosig][tavik-bootstrap][tavik-base][tavik-zdn-updates]\n"
                      "[--nosig][zdn-updates-10.0.1][zdn-hotfix]\n");
            // The logged command puts each package name in single quotes.
            EXPECT_NE(logText().find("Execute command up2date-nox --nosig 'tavik-bootstrap' \n"),
                      std::string::npos)
                << logText();
        }),
        up2dateSandbox());
}

}  // namespace
