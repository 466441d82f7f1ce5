// The micro-update manager: which patches are needed, marking the products'
// base components, keeping the installed-patch database in step with the
// installation and restarting the control panel. Everything that takes the
// process-wide database runs in the namespace sandbox with a private home.
#include "updates/micro_update_manager.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include "catalog/build_manager.h"
#include "components/component_manager.h"
#include "components/yb_component.h"
#include "core/fileops.h"
#include "core/products_progress.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "sys/file_fetcher.h"
#include "sys/md5.h"
#include "updates/mu_installed_db.h"
#include "updates_test_support.h"

namespace fs = std::filesystem;
using namespace yb::test;

namespace {

// A patch of version `version` replacing /opt/x, for product `id` at `productVersion`.
std::string description(const std::string& id, const std::string& productVersion,
                        const std::string& version) {
    // Builds a one-product description with one patch that holds one file item for /opt/x. The
    // tests that use it only select and mark patches and never apply them.
    return "<patches><product id=\"" + id + "\" version=\"" + productVersion +
           "\"><patch version=\"" + version +
           "\" timestamp=\"t\"><package><file name=\"x\" target=\"/opt/x\" "
           "md5=\"0123456789abcdef0123456789abcdef\"/></package></patch></product></patches>";
}

// The component tree of one run: Tavik 10.0.0 (installed and up to date) with
// its "base" after another root component, and Webloom 4.2.0 (not installed).
class MicroUpdates : public UpdatesTest {
protected:
    // The fetcher resolves the names given to parseUrl against repo/ and caches downloads in
    // cache/. Tavik is installed at 10.0.0 and up to date, so only a micro-update can give its
    // base component work. Webloom is set to be installed.
    MicroUpdates() : fetcher(SourceUrl(path("repo") + "/"), path("cache")) {
        tavik.release->installationState = Release::Actual;
        tavik.release->updateMode = Release::UpToDate;
        tavik.release->installedVersion = "10.0.0";
        webloom.release->installationState = Release::Actual;
        webloom.release->updateMode = Release::Install;
        // Root order fixes the indices that component() uses: 0 is tavik's panel, 1 is its base
        // and 2 is webloom's main. Putting panel before base checks that Tavik's patch goes to
        // base and not simply to the first root of its build.
        addRoot(tavik, "panel");
        addRoot(tavik, "base");
        addRoot(webloom, "main");
        // Tavik's description offers patch 3 and Webloom's offers patch 1. The recorded versions
        // in RecordedPatchesAreNeededOnlyWhenOlderOrForced are compared against that 3.
        write("repo/tavik.xml", description("tavik", "10.0.0", "3"));
        write("repo/webloom.xml", description("webloom", "4.2.0", "1"));
    }
    void SetUp() override { YB_REQUIRE_SANDBOX(); }

    void addRoot(SampleBuild& sample, const std::string& name) {
        // Every root starts UpToDate, so an Upgrade status seen later can only come from
        // markComponentsWithMicroUpdates.
        auto component = std::make_shared<YbComponent>(sample.build, name, name + " title", "",
                                                       std::vector<Component::Names>{});
        component->status = YbComponent::UpToDate;
        tree.roots.push_back(component);
    }
    YbComponent& component(size_t index) const {
        // at() throws std::out_of_range on a bad index, and the dynamic_cast to a reference throws
        // std::bad_cast if the root is not a YbComponent. A wrong index therefore fails the test
        // with an exception.
        return dynamic_cast<YbComponent&>(*tree.roots.at(index));
    }

    // Runs `body` in the sandbox with a manager that has read both descriptions.
    void withManager(const std::function<void(MicroUpdateManager&)>& body,
                     SandboxOptions options = {}) {
        // A private home is forced on every call. The process-wide installed-patch database keeps
        // its file under the home directory, so this keeps the real home out of every test.
        options.privateHome = true;
        YB_IN_SANDBOX(
            [&] {
                // The manager takes pointers to fixture members, which outlive it. Each parseUrl
                // reads one description, resolved against repo/, for the given build.
                MicroUpdateManager manager(&fetcher, &tree);
                manager.parseUrl(*tavik.build, "tavik.xml");
                manager.parseUrl(*webloom.build, "webloom.xml");
                body(manager);
            },
            options);
    }

    // The labels of the needed patches with their base components.
    static std::string needed(const MicroUpdateManager& manager) {
        // Collects one "label>component " pair per visit, for example "tavik-10.0.0~patch3>base ",
        // in the order accept visits them. The expectations show Tavik before Webloom, which is
        // the order the descriptions were parsed.
        struct List : MicroUpdateManager::Visitor {
            void visit(std::weak_ptr<MUPatch> patch, YbComponent& component) override {
                text += patch.lock()->label() + ">" + component.name + " ";
            }
            std::string text;
        } list;
        manager.accept(list);
        return list.text;
    }

    SampleBuild tavik{"tavik", "10.0.0"};
    SampleBuild webloom{"webloom", "4.2.0"};
    ComponentManager tree;
    FileFetcher fetcher;
};

// A manager that parsed no description offers nothing: isNeedPatch is false and marking leaves the
// base component alone. The log is read after the sandbox returns, and mark limits it to what this
// test wrote.
TEST_F(MicroUpdates, NoPatchesNothingNeeded) {
    const size_t mark = logSize();
    YB_IN_SANDBOX(
        [&] {
            MicroUpdateManager manager(&fetcher, &tree);
            EXPECT_FALSE(manager.isNeedPatch());
            manager.markComponentsWithMicroUpdates();
            EXPECT_FALSE(component(1).microUpdateAvailable);
        },
        {.privateHome = true});
    const std::string log = logText(mark);
    EXPECT_NE(log.find("DEBUG: MicroUpdateManager::isNeedPatch: exited with false\n"),
              std::string::npos);
    EXPECT_NE(log.find("No any patches\n"), std::string::npos);
}

// Tavik's offered patch 3 is needed when nothing, or the older 2, is recorded. It is not needed
// when 3 or the newer 4 is recorded, unless a forced reinstall asks for it anyway. Webloom never
// has a record, so its patch and its main component are needed in every case, and isNeedPatch is
// true throughout.
TEST_F(MicroUpdates, RecordedPatchesAreNeededOnlyWhenOlderOrForced) {
    struct Case {
        const char* recorded;  // patch version recorded for tavik 10.0.0, "" for none
        bool force;
        const char* needed;
    } cases[] = {
        {"", false, "tavik-10.0.0~patch3>base webloom-4.2.0~patch1>main "},
        {"2", false, "tavik-10.0.0~patch3>base webloom-4.2.0~patch1>main "},
        {"3", false, "webloom-4.2.0~patch1>main "},
        {"4", false, "webloom-4.2.0~patch1>main "},
        {"3", true, "tavik-10.0.0~patch3>base webloom-4.2.0~patch1>main "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("recorded ") + c.recorded + (c.force ? ", forced" : ""));
        withManager([&](MicroUpdateManager& manager) {
            // An empty recorded string means no record is written for this case.
            if (*c.recorded)
                MUInstalledDB::instance().setInstalled(MUPatch("tavik", "10.0.0", c.recorded, ""));
            if (c.force) manager.setForceReinstall();
            EXPECT_EQ(needed(manager), c.needed);
            EXPECT_TRUE(manager.isNeedPatch());
            manager.markComponentsWithMicroUpdates();
            // Derived from the expected list. For recorded 3 without force the list starts with
            // "webloom", so base must stay unmarked and UpToDate. In every other case it starts
            // with "tavik" and base must become Upgrade.
            const bool tavikNeeded = std::string(c.needed).starts_with("tavik");
            EXPECT_EQ(component(1).microUpdateAvailable, tavikNeeded);
            EXPECT_FALSE(component(0).microUpdateAvailable) << "not the base component";
            EXPECT_EQ(component(1).getStatus(),
                      tavikNeeded ? YbComponent::Upgrade : YbComponent::UpToDate);
            // Marking sets the flag on Tavik's release as well as on its base component.
            EXPECT_EQ(tavik.release->microUpdateAvailable, tavikNeeded);
            EXPECT_TRUE(component(2).microUpdateAvailable);
        });
    }
}

TEST_F(MicroUpdates, SetsOfOtherVersionsOrProductsArePassedOver) {
    const size_t mark = logSize();
    // These are sets the reader would not make here: Tavik at 9.5.3 while its components are
    // loaded for 10.0.0, and a product with no loaded components at all. Both must be skipped with
    // a log line and must leave the needed list unchanged.
    withManager([&](MicroUpdateManager& manager) {
        // Sets the reader would not make for this run, put in front.
        manager.getPatchSet("tavik", "9.5.3")
            .patches.insert(std::make_shared<MUPatch>("tavik", "9.5.3", "1", ""));
        manager.getPatchSet("ozrin", "2.1.0")
            .patches.insert(std::make_shared<MUPatch>("ozrin", "2.1.0", "1", ""));
        // Moves every set from the third onward to the front. This assumes getPatchSet appended
        // the two new sets after the two parsed ones. It turns [tavik 10.0.0, webloom 4.2.0, tavik
        // 9.5.3, ozrin 2.1.0] into [tavik 9.5.3, ozrin 2.1.0, tavik 10.0.0, webloom 4.2.0], so the
        // skipped sets are met first.
        manager.patchSets.splice(manager.patchSets.begin(), manager.patchSets,
                                 std::next(manager.patchSets.begin(), 2), manager.patchSets.end());
        EXPECT_EQ(needed(manager), "tavik-10.0.0~patch3>base webloom-4.2.0~patch1>main ");
    });
    const std::string log = logText(mark);
    EXPECT_NE(log.find("Skip patches for product tavik-9.5.3because loaded components for "
                       "release version 10.0.0\n"),
              std::string::npos);
    EXPECT_NE(log.find("Skipping installation of patches for the product ozrin-2.1.0because "
                       "components for this product is not loaded.\n"),
              std::string::npos);
}

// Each edit breaks the first set, Tavik 10.0.0, in one way, and isNeedPatch must raise an internal
// error for each. The three breaks are an empty set, a patch of another product, and a patch of
// the right product whose version 10.0 differs from 10.0.0. Each break gives its own error text.
TEST_F(MicroUpdates, BrokenSetsAreInternalErrors) {
    withManager([&](MicroUpdateManager& manager) {
        manager.patchSets.front().patches.clear();
        EXPECT_EQ(caught([&] { manager.isNeedPatch(); }).get_messages(),
                  internalErrorText("MicroUpdateManager", 347) + ".\n");
        manager.patchSets.front().patches.insert(
            std::make_shared<MUPatch>("webloom", "10.0.0", "1", ""));
        EXPECT_EQ(caught([&] { manager.isNeedPatch(); }).get_messages(),
                  internalErrorText("MicroUpdateManager", 361) + ".\n");
        // Clearing first leaves the version mismatch as the only break, so the third error is told
        // apart from the second.
        manager.patchSets.front().patches.clear();
        manager.patchSets.front().patches.insert(
            std::make_shared<MUPatch>("tavik", "10.0", "1", ""));
        EXPECT_EQ(caught([&] { manager.isNeedPatch(); }).get_messages(),
                  internalErrorText("MicroUpdateManager", 362) + ".\n");
    });
}

// Selecting tavik-10.0.0 in the fixture catalogue makes the recorded Tavik 9.5.4 patches outdated.
// No other Webloom release is selected, so the Webloom 4.1.0 record must survive. The flush writes
// both records first, so the file read afterwards shows that cleanInstalledMUDB both pruned and
// saved, leaving changed false.
TEST_F(MicroUpdates, CleaningDropsTheRecordsOfAReplacedVersion) {
    FileFetcher catalogueFetcher(SourceUrl(std::string(YB_FIXTURES_DIR) + "/repo/"), path("c"));
    BuildManager catalogue(catalogueFetcher, "");
    catalogue.findReleaseById("tavik-10.0.0")->selected = true;
    withManager([&](MicroUpdateManager& manager) {
        MUInstalledDB& db = MUInstalledDB::instance();
        db.setInstalled(MUPatch("tavik", "9.5.4", "2", ""));
        db.setInstalled(MUPatch("webloom", "4.1.0", "1", ""));
        db.flush();
        manager.cleanInstalledMUDB(&catalogue);
        const std::string file = readFile(MUInstalledDB::db_path());
        EXPECT_EQ(file.find("tavik"), std::string::npos) << file;
        EXPECT_NE(file.find("<product id=\"webloom\" version=\"4.1.0\">"), std::string::npos);
        EXPECT_FALSE(db.changed);
    });
}

// restartPanel prefers the init.d script. With both scripts present only "zdn restart" is
// recorded. The rc.d script runs only when init.d has none, and with neither script nothing runs
// and no record file appears. Each script appends its own name and arguments to the record.
TEST_F(MicroUpdates, TheControlPanelIsRestartedThroughItsInitScript) {
    const std::string record = path("init.calls");
    auto script = [&](const std::string& name) {
        return "#!/bin/sh\necho \"" + name + " $*\" >> '" + record + "'\n";
    };
    struct Case {
        bool initd;
        bool rcd;
        const char* calls;
    } cases[] = {
        {true, true, "zdn restart\n"},
        {false, true, "zdn.sh restart\n"},
        {false, false, ""},
    };
    for (const auto& c : cases) {
        // The scripts append, so the record is cleared between cases.
        fs::remove(record);
        withManager(
            [&](MicroUpdateManager& manager) {
                // /usr/local/etc is covered with a tmpfs inside the sandbox so rc.d can be created
                // there; /etc/init.d gets its tmpfs through the options.
                ASSERT_EQ(::mount("tmpfs", "/usr/local/etc", "tmpfs", 0, "mode=0755"), 0);
                fs::create_directories("/usr/local/etc/rc.d");
                auto install = [](const std::string& path, const std::string& text) {
                    std::ofstream(path) << text;
                    // owner_all gives the owner execute permission, so the script can be run.
                    fs::permissions(path, fs::perms::owner_all);
                };
                if (c.initd) install("/etc/init.d/zdn", script("zdn"));
                if (c.rcd) install("/usr/local/etc/rc.d/zdn.sh", script("zdn.sh"));
                manager.restartPanel();
            },
            {.tmpfsDirs = {"/etc/init.d"}});
        // The record exists only if a script ran, so an absent file counts as no calls.
        EXPECT_EQ(fileops::exists(record) ? readFile(record) : "", c.calls);
    }
}

// Patches served over HTTP or FTP for the whole road: selected, prepared,
// applied, recorded, and the control panel restarted.
class ApplyingPatches : public MicroUpdates {
protected:
    // Each product gets one published file and a system file with old content. Comparing system/
    // against both tells a replaced target from an untouched one.
    ApplyingPatches() {
        publish("tavik", "10.0.0", "bin/panelctl", "#!/bin/sh\necho patched\n", "panelctl");
        publish("webloom", "4.2.0", "etc/w.conf", "color=blue\n", "w.conf");
        write("system/panelctl", "old panelctl\n");
        write("system/w.conf", "old w.conf\n");
    }

    // A description www/<id>/patch.xml whose one item replaces system/<target>
    // with `content` (saved as www/<id>/<name>).
    void publish(const std::string& id, const std::string& version, const std::string& name,
                 const std::string& content, const std::string& target) {
        // The MD5 is taken from the file actually served, so the description matches it until a
        // test changes the content. The buffer holds 32 hex digits and a terminating NUL.
        const std::string file = write("www/" + id + "/" + name, content);
        std::array<char, 33> sum{};
        md5File(file.c_str(), sum.data());
        // The description includes root permissions because PreparationFailuresChangeNothing shows
        // that an item without permissions is an internal error when its target exists.
        write("www/" + id + "/patch.xml",
              "<patches><product id=\"" + id + "\" version=\"" + version +
                  "\"><patch version=\"1\" timestamp=\"t\"><package><file name=\"" + name +
                  "\" target=\"" + path("system/" + target) + "\" md5=\"" + sum.data() +
                  "\"><permissions><user name=\"root\" read=\"true\" write=\"true\"/>"
                  "<group name=\"root\" read=\"true\"/><others read=\"true\"/>"
                  "</permissions></file></package></patch></product></patches>");
    }

    // Runs `body` with a manager that read both descriptions from a server of
    // `kind`, a stand-in init script that records its calls, and the
    // per-product progress of a running installation.
    // `after` runs once the manager has ended.
    void withServedPatches(
        TestServer::Kind kind,
        const std::function<void(MicroUpdateManager&, ProductsProgress&)>& body,
        const std::function<void()>& after = [] {}) {
        // Everything runs inside one sandbox, so the server, the init script in the tmpfs
        // /etc/init.d and the private home share one mount view. The manager lives in an inner
        // scope and is destroyed before `after` runs. That is where a test sees what the manager
        // wrote when it ended.
        YB_IN_SANDBOX(
            [&] {
                TestServer server(kind, {.root = path("www")});
                FileFetcher served(SourceUrl(server.url()), path("download"));
                served.quiet = true;
                // The script appends "zdn" and its arguments to init.calls, which lies outside the
                // tmpfs directories, so initCalls can still read it after the sandbox returns.
                std::ofstream("/etc/init.d/zdn")
                    << "#!/bin/sh\necho \"zdn $*\" >> '" << path("init.calls") << "'\n";
                fs::permissions("/etc/init.d/zdn", fs::perms::owner_all);
                ProductsProgress progress;
                {
                    MicroUpdateManager manager(&served, &tree);
                    manager.parseUrl(*tavik.build, "tavik/patch.xml");
                    manager.parseUrl(*webloom.build, "webloom/patch.xml");
                    body(manager, progress);
                }
                after();
            },
            {.tmpfsDirs = {"/etc/init.d"}, .privateHome = true});
    }

    std::string initCalls() const {
        return fileops::exists(path("init.calls")) ? readFile(path("init.calls")) : "";
    }
};

// The same run is made over HTTP and over FTP. panelctl and the call record are reset because the
// first round replaced and wrote them. w.conf needs no reset, since both rounds expect the same
// new content.
TEST_F(ApplyingPatches, EveryNeededPatchIsAppliedRecordedAndThePanelRestarted) {
    for (auto kind : {TestServer::Kind::Http, TestServer::Kind::Ftp}) {
        write("system/panelctl", "old panelctl\n");
        fs::remove(path("init.calls"));
        const size_t mark = logSize();
        withServedPatches(kind, [&](MicroUpdateManager& manager, ProductsProgress& progress) {
            // After apply both contents are in place, the database file on disk holds both
            // products, and the same manager no longer needs any patch.
            ASSERT_TRUE(manager.isNeedPatch());
            manager.apply(nullptr, nullptr);
            EXPECT_EQ(readFile(path("system/panelctl")), "#!/bin/sh\necho patched\n");
            EXPECT_EQ(readFile(path("system/w.conf")), "color=blue\n");
            const std::string db = readFile(MUInstalledDB::db_path());
            EXPECT_NE(db.find("<product id=\"tavik\" version=\"10.0.0\">"), std::string::npos);
            EXPECT_NE(db.find("<product id=\"webloom\" version=\"4.2.0\">"), std::string::npos);
            EXPECT_FALSE(manager.isNeedPatch());

            std::vector<ReleaseProgress> releases;
            progress.get_progress(releases);
            // There is one release entry per patched product, and each must stand at 100 percent.
            ASSERT_EQ(releases.size(), 2u);
            for (const auto& release : releases) EXPECT_EQ(release.percent, 100);
        });
        // Exactly one restart through the init script, checked after the manager has ended.
        EXPECT_EQ(initCalls(), "zdn restart\n");
        const std::string log = logText(mark);
        EXPECT_NE(log.find(Messages::getMessage("process_install_patches") + "\n"),
                  std::string::npos);
        EXPECT_NE(log.find("ProductsProgress::set_progress: base patches stage 3"),
                  std::string::npos);
        EXPECT_NE(log.find(Messages::getMessage("process_patches_installed") + "\n"),
                  std::string::npos);
    }
}

TEST_F(ApplyingPatches, AFailedDownloadOfTheLastPatchChangesNothing) {
    // The second patch's content is missing, or differs from its MD5 sum.
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "MD5 mismatch");
        if (missing) {
            fs::remove(path("www/webloom/etc/w.conf"));
        } else {
            // color=red differs from the color=blue from which the published MD5 was computed.
            write("www/webloom/etc/w.conf", "color=red\n");
        }
        withServedPatches(TestServer::Kind::Http,
                          [&](MicroUpdateManager& manager, ProductsProgress&) {
                              const error e = caught([&] { manager.apply(nullptr, nullptr); });
                              // Only the prefix is fixed. After it, a mismatch must continue with
                              // the err_mk5check message, while a missing file continues with the
                              // fetcher's own text.
                              EXPECT_TRUE(e.get_messages().starts_with(
                                  "error during prepare patch webloom-4.2.0~patch1\n" +
                                  (missing ? std::string() : catalogStem("err_mk5check"))))
                                  << e.get_messages();
                              EXPECT_EQ(readFile(path("system/panelctl")), "old panelctl\n");
                              EXPECT_EQ(readFile(path("system/w.conf")), "old w.conf\n");
                              EXPECT_FALSE(fileops::exists(MUInstalledDB::db_path()));
                          });
        EXPECT_EQ(initCalls(), "");
    }
}

TEST_F(ApplyingPatches, AFailedReplacementKeepsTheEarlierPatchRecorded) {
    // Turning Webloom's target into a directory lets preparation succeed, but its replacement
    // fails after Tavik's panelctl is already replaced. That replacement stays, only Tavik's patch
    // ends up recorded, and no restart is made.
    fs::remove(path("system/w.conf"));
    fs::create_directory(path("system/w.conf"));
    withServedPatches(
        TestServer::Kind::Http,
        [&](MicroUpdateManager& manager, ProductsProgress&) {
            const error e = caught([&] { manager.apply(nullptr, nullptr); });
            EXPECT_TRUE(e.get_messages().starts_with("can't apply patch webloom-4.2.0~patch1\n"))
                << e.get_messages();
            EXPECT_EQ(readFile(path("system/panelctl")), "#!/bin/sh\necho patched\n");
            EXPECT_FALSE(fileops::exists(MUInstalledDB::db_path())) << "written by apply";
        },
        [] {
            // The manager wrote the record of the first patch when it ended.
            const std::string db = readFile(MUInstalledDB::db_path());
            EXPECT_NE(db.find("tavik"), std::string::npos);
            EXPECT_EQ(db.find("webloom"), std::string::npos);
        });
    EXPECT_EQ(initCalls(), "");
}

}  // namespace
