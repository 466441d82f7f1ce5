// The FreeBSD ports configurator's construction and its tool configuration
// files, run for real in the sandbox: the ports tree and make's view of it
// (bmake), the console question, /etc/make.conf with its backup and restore,
// the templates of the product's ports, pkgtools.conf and the supfile (sed).
#include "installers/bsd_ports_configurator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "components/component_manager.h"
#include "freebsd_world.h"
#include "installers/backend_questions.h"
#include "installers_test_support.h"
#include "support/caught.h"

namespace {

namespace fb = yb::test::freebsd;
using yb::test::caught;

// Fixture for every test here: fb::batchOptions is applied in SetUp after the log base is up, and
// again in TearDown before the log base finishes, so a test that edits options through
// Options::instance() is followed by the same reset; sampleRepo is prepared once per test.
class BSDPortsConfiguratorTest : public yb::test::InstallerLogTest {
protected:
    void SetUp() override {
        InstallerLogTest::SetUp();
        fb::batchOptions();
        yb::test::sampleRepo();
    }
    void TearDown() override {
        fb::batchOptions();
        InstallerLogTest::TearDown();
    }
};

// A configurator over a source manager that only knows the ports archive.
struct Bare {
    // The archive URL and date stand for what the product ships; constructions compare the system
    // ports tree against this date and fall back to this URL, which the tests read back as
    // `shipped`.
    explicit Bare(const std::string& shippedDate = fb::portsDate) {
        sources.portsArchiveUrl = "http://repo.example/tavik/freebsd/10.0.0/updates/ports.tgz";
        sources.portsArchiveDate = shippedDate;
    }
    // Each call builds a new configurator, so every call repeats the construction-time decisions
    // (ports tree, questions, environment) against the current sandbox state; the settings are
    // copied in per call.
    std::unique_ptr<BSDPortsConfigurator> make(const PortsOverride& settings = {}) {
        return std::make_unique<BSDPortsConfigurator>(&repository, &tree, settings, &sources,
                                                      fetcher, *questions);
    }
    UnattendedQuestions nobody;
    // Points at the unattended answerer by default; a test may swap in its own answerer before
    // calling make, which dereferences this pointer, so it must never be null there.
    BackendQuestions* questions = &nobody;
    Repository repository;
    ComponentManager tree;
    // Declared after repository because it is built from that member's address; members are
    // initialised in declaration order, so moving this line above repository would hand over a
    // pointer to an unbuilt object.
    SourceManager sources{&repository};
    FileFetcher fetcher{SourceUrl("http://repo.example/"), "/tmp/fbsd/fetched/"};
};

// Checks PortsOverride's setters and the two static text helpers, which need no sandbox.
TEST_F(BSDPortsConfiguratorTest, SettingsRecordAndDistfilesLocations) {
    PortsOverride o;
    EXPECT_EQ(o.source_kind, 0);
    // Kind 2 records no path: the tarball stays empty, and only the later kind 1 call stores both
    // the kind and the path.
    o.setPortsSource(2, "/srv/other.tgz");
    EXPECT_EQ(o.ports_tarball, "");
    o.setPortsSource(1, "/srv/ports.tgz");
    EXPECT_EQ(o.source_kind, 1);
    EXPECT_EQ(o.ports_tarball, "/srv/ports.tgz");
    // The second directory is taken only while the first does not exist.
    o.setPortsDir("/nonexistent/ports");
    // /nonexistent/ports was not taken, so /tmp, which exists, becomes portsdir; once an existing
    // directory is set, /var/ports is ignored.
    o.setPortsDir("/tmp");
    EXPECT_EQ(o.portsdir, "/tmp");
    o.setPortsDir("/var/ports");
    EXPECT_EQ(o.portsdir, "/tmp");

    const std::pair<const char*, const char*> lists[] = {
        {"/var/dist1/ /var/dist2", "/var/dist1/${DIST_SUBDIR}/ /var/dist2/${DIST_SUBDIR}/"},
        {"ftp://m.example/d/// http://x/${DIST_SUBDIR}/",
         "ftp://m.example/d/${DIST_SUBDIR}/ http://x/${DIST_SUBDIR}/"},
        {"  /a   '/b c/'  ", "/a/${DIST_SUBDIR}/ /b c/${DIST_SUBDIR}/"},
        {"", ""},
    };
    for (const auto& [given, expected] : lists) {
        std::string text = given;
        BSDPortsConfigurator::addDistSubdir(text);
        EXPECT_EQ(text, expected) << given;
    }
    // escapeForSed puts a backslash before '/', '&' and '\' but leaves '.' alone, so a/b&c\d.e
    // becomes a\/b\&c\\d.e.
    std::string sed = "a/b&c\\d.e";
    BSDPortsConfigurator::escapeForSed(sed);
    EXPECT_EQ(sed, "a\\/b\\&c\\\\d.e");
}

// Construction alone decides ports_tarball, distfiles and portsdir from the sandbox as it stands,
// so each world.make() below re-reads UPDATING, the ports Makefile and PORTSDIR afresh.
TEST_F(BSDPortsConfiguratorTest, ConstructionDecidesTheSystemPortsArchive) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            Bare world;
            const std::string shipped = world.sources.portsArchiveUrl;

            // No ports tree: the user's archive wins over the shipped one.
            EXPECT_EQ(world.make()->ports_tarball, shipped);
            // Kind 1 with a path: with no ports tree present, this archive replaces the shipped
            // one.
            PortsOverride own;
            own.setPortsSource(1, "/srv/my-ports.tgz");
            EXPECT_EQ(world.make(own)->ports_tarball, "/srv/my-ports.tgz");

            // A tree this installer deployed: its date decides; the last line counts,
            // and a line with nothing after the colon does not match.
            fb::portsTree();
            struct Case {
                const char* updating;
                const char* expected;
            };
            // "shipped" is a marker swapped for the shipped URL at the check, and an empty
            // expectation means no archive is chosen; only the last marker line counts, and one
            // whose value after the colon is empty is skipped, so the third case is decided by the
            // line before it and ends like the first.
            const Case cases[] = {
                {"news\nYB_EXTRACTED_PORTS_DATE: 2023-11-14\n", ""},
                {"\nYB_EXTRACTED_PORTS_DATE: 2023-11-14\nYB_EXTRACTED_PORTS_DATE: 2022-01-01\n",
                 "shipped"},
                {"\nYB_EXTRACTED_PORTS_DATE: 2022-01-01\nYB_EXTRACTED_PORTS_DATE: 2023-11-14\n"
                 "YB_EXTRACTED_PORTS_DATE: \n",
                 ""},
            };
            for (const auto& c : cases) {
                fb::writeText("/usr/ports/UPDATING", c.updating);
                auto configurator = world.make();
                EXPECT_EQ(configurator->ports_tarball,
                          std::string(c.expected) == "shipped" ? shipped : "")
                    << c.updating;
            }
            // The case whose last marker line differs from the shipped date leaves this mismatch
            // line in the log.
            EXPECT_NE(logText().find("system ports version not match with current: 2023-11-14"),
                      std::string::npos);

            // A tree of foreign origin in batch mode: kind 2 keeps it.
            fb::writeText("/usr/ports/UPDATING", "news\n");
            // Without a marker line the tree counts as foreign; in batch mode a kind 1 override
            // still yields the shipped archive, not the user's path.
            EXPECT_EQ(world.make(own)->ports_tarball, shipped);
            PortsOverride keep;
            keep.setPortsSource(2, "");
            // Cleared so the search below can only match output from the next construction.
            clearLog();
            // Kind 2 keeps the foreign tree: no archive is chosen and the reason is logged.
            EXPECT_EQ(world.make(keep)->ports_tarball, "");
            EXPECT_NE(logText().find("do not touch system ports, banned from config options\n"),
                      std::string::npos);

            // make's MASTER_SITE_OVERRIDE in the ports directory gives the distfiles.
            fb::writeText("/usr/ports/Makefile", "MASTER_SITE_OVERRIDE=\t/var/dist/ ftp://m/\n");
            // The Makefile's value is read through make and passed through addDistSubdir, so each
            // of its two entries gains the suffix.
            EXPECT_EQ(world.make()->distfiles, "/var/dist/${DIST_SUBDIR}/ ftp://m/${DIST_SUBDIR}/");
            PortsOverride given;
            given.setDistfiles("/srv/d");
            // Distfiles given in the settings win over the Makefile's value and get the same
            // suffix.
            EXPECT_EQ(world.make(given)->distfiles, "/srv/d/${DIST_SUBDIR}/");

            // PORTSDIR with a trailing '/'; unset with make printing nothing.
            ::setenv("PORTSDIR", "/usr/ports///", 1);
            // Repeated trailing slashes are stripped from PORTSDIR.
            EXPECT_EQ(world.make()->portsdir, "/usr/ports");
            ::unsetenv("PORTSDIR");
            // With PORTSDIR unset and make printing nothing, getPortsDir falls back to /usr/ports.
            EXPECT_EQ(getPortsDir(), "/usr/ports");
        },
        fb::sandbox());
}

// A ports tree of foreign origin: the configurator asks the front end's
// answerer once, with the catalogue's text; the answer decides whether the
// tree stays (the console wizard's answerer puts the question on the
// terminal, tests/wizard).
TEST_F(BSDPortsConfiguratorTest, TheFrontEndIsAskedAboutAForeignTree) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            fb::portsTree();
            // Records every question and answers true on the first call and false after it, so two
            // constructions see one yes and then one no.
            struct Scripted : BackendQuestions {
                std::optional<bool> strongYesNo(const std::string& question) override {
                    asked.push_back(question);
                    return asked.size() == 1;  // yes, then no
                }
                std::vector<std::string> asked;
            } scripted;
            Bare world;
            world.questions = &scripted;
            // Yes to the keep-it question: the tree stays and no archive is chosen.
            EXPECT_EQ(world.make()->ports_tarball, "");
            // No: the shipped archive replaces the foreign tree.
            EXPECT_EQ(world.make()->ports_tarball, world.sources.portsArchiveUrl);
            // One question per construction, each with the same catalogue text.
            EXPECT_EQ(scripted.asked,
                      std::vector<std::string>(2, Messages::getMessage("ports_dont_touch")));

            // Without /etc/localtime nothing is asked and nothing runs.
            std::filesystem::remove("/etc/localtime");
            // Call records are cleared so the emptiness check below covers only the failing
            // construction.
            fb::clearCalls();
            // Construction throws when /etc/localtime is missing, with class 4 and repeat 2,
            // before it runs a tool or asks anything.
            const error e = caught([&] { world.make(); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_timezone_not_configured") + "\n");
            EXPECT_EQ(e.e_class, 4);
            EXPECT_EQ(e.e_repeat, 2);
            EXPECT_TRUE(fb::calls().empty());
            EXPECT_EQ(scripted.asked.size(), 2u);
        },
        fb::sandbox());
}

// overrideConfiguration merges a later set of values into a configurator that already exists.
TEST_F(BSDPortsConfiguratorTest, OverrideConfiguration) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            std::filesystem::create_directories("/tmp/fbsd/ports");
            ::setenv("PORTSDIR", "/tmp/fbsd/ports", 1);
            Bare world;
            // Built while PORTSDIR names an existing directory, so that directory becomes
            // portsdir.
            auto configurator = world.make();
            PortsOverride web;
            web.cvsup_host = "cvsup.example";
            web.distfiles = "/srv/dist";
            web.portsdir = "/srv/ports";
            // web has no tarball, so the one chosen at construction stays.
            configurator->overrideConfiguration(web);
            EXPECT_EQ(configurator->ports_tarball, world.sources.portsArchiveUrl);
            // Unlike construction, the override stores distfiles without adding /${DIST_SUBDIR}/.
            EXPECT_EQ(configurator->distfiles, "/srv/dist");       // as given
            // The current portsdir exists, so web.portsdir is not taken.
            EXPECT_EQ(configurator->portsdir, "/tmp/fbsd/ports");  // exists: kept
            // One log line lists all four values as they stand after the merge.
            EXPECT_NE(logText().find("Ports configuration: override configuration: ports_tarball=" +
                                     world.sources.portsArchiveUrl +
                                     ", distfiles=/srv/dist, cvsup_host=cvsup.example, "
                                     "portsdir=/tmp/fbsd/ports\n"),
                      std::string::npos);
            // With the current portsdir gone, the next override does take web.portsdir.
            std::filesystem::remove("/tmp/fbsd/ports");
            web.ports_tarball = "/srv/p.tgz";
            configurator->overrideConfiguration(web);
            EXPECT_EQ(configurator->ports_tarball, "/srv/p.tgz");
            EXPECT_EQ(configurator->portsdir, "/srv/ports");
        },
        fb::sandbox());
}

// ---------------------------------------------------------------------------
// /etc/make.conf

const std::string includeBlock =
    "\n## This is appended by Yarrowby from Kelvor for \n"
    "## make software installation from ports with proper params.\n"
    ".if exists(/usr/local/etc/make.conf)\n"
    ".include \"/usr/local/etc/make.conf\"\n"
    ".endif\n\n\n";

// Follows /etc/make.conf through a configurator's lifetime: the include block and backup come on
// the first prepare, each prepare rewrites the run's lines, and the destructor restores the
// backup.
TEST_F(BSDPortsConfiguratorTest, MakeConfGetsItsBlockAndIsRestored) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            // Builds the repository, source manager, fetcher and unattended answerer that the
            // configurators below borrow.
            fb::FreeBsdBuild build(repo, repo);
            // The first build URL plus "/distfiles/ ", trailing space included; the same text must
            // appear verbatim both in the file and in the environment.
            const std::string site = build.sources.getBuildUrls().front() + "/distfiles/ ";
            const std::string before = "CFLAGS=-O2\n";
            fb::writeText("/etc/make.conf", before);
            {
                // No component manager is passed; prepare_make_conf is called without one here.
                BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                                  *build.fetcher, build.nobody);
                configurator.distfiles = "/srv/d/${DIST_SUBDIR}/";
                // The index URL is set only around the first prepare, so it alone writes a
                // MASTER_SITE_INDEX line.
                Options::instance().freebsdPortsIndexUrl = "http://index.example/";
                configurator.prepare_make_conf();
                Options::instance().freebsdPortsIndexUrl.clear();
                const std::string lines =
                    "MASTER_SITE_OVERRIDE=/srv/d/${DIST_SUBDIR}/\n"
                    "MASTER_SITES=" +
                    site +
                    "\n"
                    "MASTER_SITE_INDEX=http://index.example/\n"
                    "X11BASE=${LOCALBASE}\n";
                // The include block is appended before the backup is taken, so the backup holds
                // the block while the run's lines appear only in the live file.
                EXPECT_EQ(fb::readFile("/etc/make.conf"), before + includeBlock + lines);
                EXPECT_EQ(fb::readFile("/etc/make.conf.ybbackup"), before + includeBlock);
                // prepare_make_conf also exports both values into the process environment.
                EXPECT_STREQ(std::getenv("MASTER_SITES"), site.c_str());
                EXPECT_STREQ(std::getenv("MASTER_SITE_OVERRIDE"), "/srv/d/${DIST_SUBDIR}/");

                // Again in the same run (as reconfigure does): one backup, one
                // set of lines; an empty distfiles still writes its line.
                configurator.distfiles.clear();
                // The second prepare rewrites from the backup instead of appending, so the file
                // keeps one set of lines.
                configurator.prepare_make_conf();
                EXPECT_EQ(fb::readFile("/etc/make.conf"),
                          before + includeBlock + "MASTER_SITE_OVERRIDE=\nMASTER_SITES=" + site +
                              "\nX11BASE=${LOCALBASE}\n");
                // The backup is not retaken, so it still matches the first one.
                EXPECT_EQ(fb::readFile("/etc/make.conf.ybbackup"), before + includeBlock);
            }
            // Destroyed: the run's lines are gone, the include block stays.
            EXPECT_EQ(fb::readFile("/etc/make.conf"), before + includeBlock);
            // The destructor removes the backup once it is put back.
            EXPECT_FALSE(std::filesystem::exists("/etc/make.conf.ybbackup"));
            EXPECT_NE(logText().find("Notice: make.conf was restored from previous yarrowby's "
                                     "backup."),
                      std::string::npos);

            // A second run on that file leaves it byte-identical.
            const std::string second = fb::readFile("/etc/make.conf");
            {
                // A second lifetime on the restored file adds the block again only if missing:
                // here it is present, so only the run's lines are appended.
                BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                                  *build.fetcher, build.nobody);
                configurator.prepare_make_conf();
                EXPECT_EQ(fb::readFile("/etc/make.conf"),
                          second + "MASTER_SITE_OVERRIDE=\nMASTER_SITES=" + site +
                              "\nX11BASE=${LOCALBASE}\n");
            }
            // Its destructor brings the file back byte for byte.
            EXPECT_EQ(fb::readFile("/etc/make.conf"), second);

            // Missing make.conf: made with the block, and the backup of it.
            std::filesystem::remove("/etc/make.conf");
            {
                BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                                  *build.fetcher, build.nobody);
                // With no make.conf, the file is created holding the block, and that becomes the
                // backup.
                configurator.prepare_make_conf();
                EXPECT_EQ(fb::readFile("/etc/make.conf.ybbackup"), includeBlock);
            }
            EXPECT_EQ(fb::readFile("/etc/make.conf"), includeBlock);
        },
        fb::sandbox());
}

// Covers removal of old blocks, restore over an edited file, and rejection of values that would
// inject lines.
TEST_F(BSDPortsConfiguratorTest, MakeConfOldBlocksAndForeignChanges) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            // An old block with the .error line goes up to its empty line; a
            // marker with another count of trailing blanks is no block.
            const std::string old =
                "A=1\n"
                "## This is appended by Yarrowby from Kelvor for \n"
                ".error You must include /usr/local/etc/make.conf provided from Kelvor to "
                "compile software from ports with proper params\n"
                "OLD=1\n"
                "\n"
                "B=2\n"
                "## This is appended by Yarrowby from Kelvor for  \n"
                "C=3\n";
            // The old block runs from its marker to just before the empty line, so its three lines
            // go while the blank line stays; the second marker has two trailing spaces and is not
            // recognised, so it and C=3 stay.
            fb::writeText("/etc/make.conf", old);
            BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                              *build.fetcher, build.nobody);
            configurator.prepare_make_conf();
            const std::string kept =
                "A=1\n\nB=2\n## This is appended by Yarrowby from Kelvor for  \nC=3\n";
            // The backup shows the cleaned text with the current include block appended.
            EXPECT_EQ(fb::readFile("/etc/make.conf.ybbackup"), kept + includeBlock);

            // The administrator changed make.conf meanwhile: it stays, and the
            // backup is kept aside rather than put over it.
            fb::writeText("/etc/make.conf", "EDITED=1\n");
            // The live file no longer matches what the run wrote, so restore leaves it and moves
            // the backup to a name with an extra suffix.
            configurator.restore_make_conf();
            EXPECT_EQ(fb::readFile("/etc/make.conf"), "EDITED=1\n");
            EXPECT_FALSE(std::filesystem::exists("/etc/make.conf.ybbackup"));
            bool aside = false;
            // Looks in /etc for any file named make.conf.ybbackup. plus a suffix holding the old
            // backup's text.
            for (const auto& entry : std::filesystem::directory_iterator("/etc"))
                if (entry.path().string().rfind("/etc/make.conf.ybbackup.", 0) == 0)
                    aside = fb::readFile(entry.path()) == kept + includeBlock;
            EXPECT_TRUE(aside);
            EXPECT_NE(logText().find("was changed after yarrowby's backup was taken"),
                      std::string::npos);

            // A distfiles value with a line break would add a line of its own.
            configurator.distfiles = "/srv/d\nCFLAGS=-O0";
            // A line break in distfiles is refused with class 1 before anything is written, so the
            // edited file stays.
            const error e = caught([&] { configurator.prepare_make_conf(); });
            EXPECT_EQ(e.e_class, 1);
            EXPECT_EQ(fb::readFile("/etc/make.conf"), "EDITED=1\n");
        },
        fb::sandbox());
}

// A make.conf that the administrator restricted stays so: rewritten without
// an old block, backed up and put back, it keeps its owner and mode, however
// the run ends.
TEST_F(BSDPortsConfiguratorTest, MakeConfKeepsItsOwnerAndMode) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            const std::string kept = "A=1\n\nB=2\n";
            // Format of ownerAndMode: uid:gid, then the octal mode.
            const std::string restricted = "1:4 0600";
            for (const yb::test::RunEnd end : yb::test::allRunEnds) {
                fb::writeText("/etc/make.conf",
                              "A=1\n## This is appended by Yarrowby from Kelvor for \n"
                              ".error You must include /usr/local/etc/make.conf provided from "
                              "Kelvor to compile software from ports with proper params\n\nB=2\n");
                // Owner and mode are restricted before each run, since the previous pass may have
                // changed them.
                ASSERT_EQ(::chown("/etc/make.conf", 1, 4), 0);
                ASSERT_EQ(::chmod("/etc/make.conf", 0600), 0);
                yb::test::runEnding(
                    end,
                    [&] {
                        // The factory hands the configurator back to runEnding, which ends the run
                        // for it in the current way.
                        auto configurator = std::make_shared<BSDPortsConfigurator>(
                            &build.repository, nullptr, PortsOverride{}, &build.sources,
                            *build.fetcher, build.nobody);
                        configurator->prepare_make_conf();
                        return configurator;
                    },
                    [&] {
                        // During the run the rewritten file and its backup both carry the original
                        // owner and mode.
                        EXPECT_EQ(yb::test::ownerAndMode("/etc/make.conf"), restricted);
                        EXPECT_EQ(yb::test::ownerAndMode("/etc/make.conf.ybbackup"), restricted);
                    });
                // After each ending the old block is gone, the include block is appended, and the
                // owner and mode are those set before the run.
                EXPECT_EQ(fb::readFile("/etc/make.conf"), kept + includeBlock)
                    << yb::test::nameOf(end);
                EXPECT_EQ(yb::test::ownerAndMode("/etc/make.conf"), restricted)
                    << yb::test::nameOf(end);
                EXPECT_FALSE(std::filesystem::exists("/etc/make.conf.ybbackup"))
                    << yb::test::nameOf(end);
            }
        },
        fb::sandbox());
}

// ---------------------------------------------------------------------------
// Templates, pkgtools.conf and the supfile.

TEST_F(BSDPortsConfiguratorTest, TemplatesFromTheProductPorts) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            // getTemplatePath searches the directories in extracted_product for a template under a
            // ports directory.
            BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                              *build.fetcher, build.nobody);
            // A tree without a ports directory met first ends the search.
            std::filesystem::create_directories("/tmp/fbsd/empty-tree/a/b/c/ports");
            // The first ports directory found has no template, so the search ends there with two
            // messages: the missing template and find's empty output.
            configurator.extracted_product = {"/tmp/fbsd/empty-tree"};
            error e = caught([&] { configurator.getTemplatePath("/local/etc/make.conf"); });
            EXPECT_EQ(e.get_messages(),
                      formatMessage("err_ports_no_template", "/local/etc/make.conf") + "\n" +
                          formatMessage("err_empty_output", "find") + "\n");

            fb::makeArchive("/tmp/fbsd/product.tgz", fb::productArchiveFiles());
            fb::portsTree();
            // Leaves one empty entry, which extractPortsArchive receives as its target and which
            // the test then reads as the extraction root.
            configurator.extracted_product.clear();
            configurator.extracted_product.emplace_back();
            configurator.extractPortsArchive("/tmp/fbsd/product.tgz",
                                             configurator.extracted_product.back());
            const std::string base = configurator.extracted_product.back() + "/usr";
            // A template found in the extracted tree is returned as its path under that tree's usr
            // directory.
            EXPECT_EQ(configurator.getTemplatePath("/local/etc/make.conf"),
                      base + "/local/etc/make.conf");
            // A name absent from the archive gives the plain catalogue error only.
            e = caught([&] { configurator.getTemplatePath("/local/etc/none"); });
            EXPECT_EQ(e.get_messages(),
                      "Can't find template for '/local/etc/none' in product's ports archive\n");

            // The product's make.conf replaces the one in place, whose owner
            // and mode stay.
            fb::writeText("/usr/local/etc/make.conf", "# an older one\n");
            // A restricted file in place; the product's template must replace its content but keep
            // its owner and mode.
            ASSERT_EQ(::chown("/usr/local/etc/make.conf", 1, 4), 0);
            ASSERT_EQ(::chmod("/usr/local/etc/make.conf", 0640), 0);
            configurator.installMakeConfTemplate();
            configurator.installTavikInstallMk();
            EXPECT_EQ(fb::readFile("/usr/local/etc/make.conf"),
                      "# the product's make.conf\nWITHOUT_X11=yes\n");
            struct stat st {};
            ASSERT_EQ(::stat("/usr/local/etc/make.conf", &st), 0);
            EXPECT_EQ(st.st_uid, 1u);
            EXPECT_EQ(st.st_gid, 4u);
            // Only permission bits are compared; the mask drops the file-type bits from st_mode.
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(fb::readFile("/usr/share/mk/tavik.install.mk"), "# tavik install rules\n");

            // With the common port installed the templates are the installed
            // files themselves: nothing is copied.
            configurator.ports_common_installed = true;
            fb::writeText("/usr/local/etc/make.conf", "# installed\n");
            configurator.installMakeConfTemplate();
            EXPECT_EQ(fb::readFile("/usr/local/etc/make.conf"), "# installed\n");
            std::filesystem::remove("/usr/share/mk/tavik.install.mk");
            configurator.installTavikInstallMk();  // missing: taken from the archive again
            EXPECT_EQ(fb::readFile("/usr/share/mk/tavik.install.mk"), "# tavik install rules\n");
            // A missing install rules file is taken from the archive again, with a warning that it
            // was absent.
            EXPECT_NE(logText().find("Warning: zdn-ports-common present in system, but file "
                                     "/usr/share/mk/tavik.install.mk is not exists\n"),
                      std::string::npos);
        },
        fb::sandbox());
}

// Shows how pkgtools.conf is built from its template and the site lists, how the supfile goes
// through sed, and how the cvsup run and its failure look.
TEST_F(BSDPortsConfiguratorTest, PkgtoolsConfAndSupfile) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                              *build.fetcher, build.nobody);
            fb::portsTree();
            fb::makeArchive("/tmp/fbsd/product.tgz", fb::productArchiveFiles());
            configurator.extracted_product.emplace_back();
            configurator.extractPortsArchive("/tmp/fbsd/product.tgz",
                                             configurator.extracted_product.back());
            // Where the extracted archive keeps the templates the errors below name.
            const std::string templates = configurator.extracted_product.back() + "/usr/local/etc";
            const std::string buildUrl = build.sources.getBuildUrls().front();
            const std::string updatesUrl = build.sources.getUpdatesUrls().front();

            // The default PKG_SITES holds two sprintf entries: the first build URL, then the first
            // updates URL, each ending in /packages/.
            configurator.prepare_pkgtools_conf();
            EXPECT_EQ(fb::readFile("/usr/local/etc/pkgtools.conf.kelvor"),
                      "module PkgConfig\n  PKG_SITES = [\n    sprintf('" + buildUrl +
                          "/packages/', OS_PLATFORM),\n    sprintf('" + updatesUrl +
                          "/packages/', OS_PLATFORM),\n  ]\nend\n");
            // The environment is pointed at the written file.
            EXPECT_STREQ(std::getenv("PKGTOOLS_CONF"), "/usr/local/etc/pkgtools.conf.kelvor");

            // pkgtools' own sites (unless the system ports are the shipped ones)
            // and the option's.
            fb::writeText("/tmp/fbsd/pkg_sites", "ftp://pkg.example/All/\n");
            // The option's entries are split on spaces, quotes dropped, and each written as a
            // quoted line after pkgtools' own sites.
            Options::instance().freebsdPkgSites = "http://a.example/ 'http://b.example/'";
            configurator.prepare_pkgtools_conf();
            std::string text = fb::readFile("/usr/local/etc/pkgtools.conf.kelvor");
            EXPECT_NE(text.find("OS_PLATFORM),\n    'ftp://pkg.example/All/',\n    "
                                "'http://a.example/',\n    'http://b.example/',\n  ]\n"),
                      std::string::npos)
                << text;
            // With the system ports matching the shipped ones, pkgtools' own sites are left out.
            configurator.sysports_match_shipped = true;
            configurator.prepare_pkgtools_conf();
            text = fb::readFile("/usr/local/etc/pkgtools.conf.kelvor");
            EXPECT_EQ(text.find("pkg.example"), std::string::npos);
            Options::instance().freebsdPkgSites.clear();

            // Templates with no insert point and with two: the file stays whole,
            // and a file the administrator restricted stays so.
            yb::test::restrictToAdm("/usr/local/etc/pkgtools.conf.kelvor");
            // Snapshot of the restricted file, compared after the failed attempts to show that
            // nothing was touched.
            const auto pkgtools = yb::test::fileStates({"/usr/local/etc/pkgtools.conf.kelvor"});
            // A template with no insert point is refused with err_pktools_nosubst.
            fb::writeText(templates + "/pkgtools.conf.templ", "nothing\n");
            error e = caught([&] { configurator.prepare_pkgtools_conf(); });
            EXPECT_EQ(
                e.get_messages(),
                formatMessage("err_pktools_nosubst", templates + "/pkgtools.conf.templ") + "\n");
            // The indented line also counts as an insert point, so two are found and the template
            // is refused with err_pkg_tools_mlt.
            fb::writeText(templates + "/pkgtools.conf.templ",
                          "TAVIK_YARROWBY_INSERT_POINT_FOR_PKG_SITES_ARRAY\nx\n"
                          " TAVIK_YARROWBY_INSERT_POINT_FOR_PKG_SITES_ARRAY\n");
            e = caught([&] { configurator.prepare_pkgtools_conf(); });
            EXPECT_EQ(
                e.get_messages(),
                formatMessage("err_pkg_tools_mlt", templates + "/pkgtools.conf.templ") + "\n");
            EXPECT_EQ(yb::test::fileStates({"/usr/local/etc/pkgtools.conf.kelvor"}), pkgtools);

            // The release check, with uname answering as a stand-in.
            fb::writeText("/tmp/fbsd/bin/uname",
                          "#!/bin/sh\n[ \"$1\" = -r ] && echo RELEASE-p1 || echo amd64\n");
            std::filesystem::permissions("/tmp/fbsd/bin/uname", std::filesystem::perms::owner_all);
            // The script prints RELEASE-p1 for -r and amd64 otherwise; the broken template is
            // still in place, yet only err_sysrelease2 comes back, so the release check runs
            // before the template is read.
            e = caught([&] { configurator.prepare_pkgtools_conf(); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_sysrelease2") + "\n");
            std::filesystem::remove("/tmp/fbsd/bin/uname");

            // The supfile: sed sees the values escaped and quoted, the file
            // receives them as they are.
            configurator.cvsup_host = "cvs/up&host\\x'$(touch /tmp/fbsd/owned)'";
            // With the shipped tarball, the supfile date comes from the shipped archive.
            configurator.ports_tarball = configurator.shipped_ports_tarball;
            configurator.createSupfile();
            // The host goes into the file unchanged, backslash and quotes included.
            EXPECT_EQ(fb::readFile("/usr/local/etc/supfile"),
                      "*default host=cvs/up&host\\x'$(touch /tmp/fbsd/owned)'\n*default "
                      "prefix=/usr\n*default date=2023-11-14\n");
            // No shell command inside the host value was executed.
            EXPECT_FALSE(std::filesystem::exists("/tmp/fbsd/owned"));
            yb::test::restrictToAdm("/usr/local/etc/supfile");
            // With another tarball the supfile date is written as "." instead.
            configurator.ports_tarball = "/srv/own.tgz";
            configurator.createSupfile();
            // The rewritten supfile keeps the restricted owner and mode.
            EXPECT_EQ(yb::test::ownerAndMode("/usr/local/etc/supfile"), "0:4 0640");
            EXPECT_NE(fb::readFile("/usr/local/etc/supfile").find("date=.\n"), std::string::npos);
            // A sed that fails half-way leaves the file as it was.
            const auto supfile = yb::test::fileStates({"/usr/local/etc/supfile"});
            // This sed prints a partial line and exits with status 4.
            fb::writeText("/tmp/fbsd/bin/sed", "#!/bin/sh\necho '*default host=half'\nexit 4\n");
            std::filesystem::permissions("/tmp/fbsd/bin/sed", std::filesystem::perms::owner_all);
            // The last part of the error names the supfile and its template, and the earlier
            // content is kept.
            e = caught([&] { configurator.createSupfile(); });
            EXPECT_EQ(e.parts.back(), formatMessage("err_cvsup_create", "/usr/local/etc/supfile",
                                                    templates + "/supfile.templ"));
            EXPECT_EQ(yb::test::fileStates({"/usr/local/etc/supfile"}), supfile);
            std::filesystem::remove("/tmp/fbsd/bin/sed");

            // runCvsup passes the supfile to cvsup.
            configurator.runCvsup();
            EXPECT_TRUE(fb::called("cvsup /usr/local/etc/supfile"));
            // cvsup now exits with 1, which runCvsup turns into err_cvsuping.
            fb::toolStatus("cvsup", 1);
            e = caught([&] { configurator.runCvsup(); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_cvsuping"));
        },
        fb::sandbox());
}

// A run without an updates source (the build has none, or product updates
// are switched off) is a run the installer supports: pkgtools.conf then names
// the build sites alone, where the source manager's empty list of updates
// sites would have ended the configuration with an internal error.
TEST_F(BSDPortsConfiguratorTest, PkgtoolsConfWithoutUpdatesSourceNamesTheBuildSitesNotAnError) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            fb::setUpHost();
            Options::instance().useProductUpdates = false;
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            // Asked directly, the source manager throws class 3 for its updates URLs.
            EXPECT_EQ(caught([&] { build.sources.getUpdatesUrls(); }).e_class, 3);
            BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                              *build.fetcher, build.nobody);
            // Keeps pkgtools' own sites out of the expected text.
            configurator.sysports_match_shipped = true;
            fb::portsTree();
            fb::makeArchive("/tmp/fbsd/product.tgz", fb::productArchiveFiles());
            configurator.extracted_product.emplace_back();
            configurator.extractPortsArchive("/tmp/fbsd/product.tgz",
                                             configurator.extracted_product.back());
            // Finishes without throwing and writes one sprintf entry, the first build URL.
            configurator.prepare_pkgtools_conf();
            EXPECT_EQ(fb::readFile("/usr/local/etc/pkgtools.conf.kelvor"),
                      "module PkgConfig\n  PKG_SITES = [\n    sprintf('" +
                          build.sources.getBuildUrls().front() +
                          "/packages/', OS_PLATFORM),\n  ]\nend\n");
        },
        fb::sandbox());
}

}  // namespace
