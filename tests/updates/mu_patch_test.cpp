// Patch application: contents fetched over HTTP and verified, owner, group and
// mode given, targets replaced with one rename, security labels restored and
// the patch recorded; all as root in the namespace sandbox.
#include "updates/mu_patch.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "components/component_manager.h"
#include "components/yb_component.h"
#include "core/fileops.h"
#include "core/messages.h"
#include "installers/install_qx_agent.h"
#include "packages/source.h"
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

// The contents the patches bring, by name below www/files/.
const std::map<std::string, std::string> kContents = {
    {"panelctl", "#!/bin/sh\necho patched\n"},
    {"panel.conf", "listen_port=8880\n"},
};

// The installed system as the package tool reports it: package -> version.
class InstalledSystem : public Source, public SystemVersionQuery {
public:
    // Answers package versions from a fixed map. A package not in the map gets an empty string,
    // which the container agent test's log shows as ~empty. The download and brief or full listing
    // overrides do nothing.
    InstalledSystem(Repository* repository, std::map<std::string, std::string> versions)
        : Source(repository), versions(std::move(versions)) {}
    void downloadPackage(const Package*) override {}
    std::string getPkgVersionFromSystemDirectly(const std::string& name) override {
        const auto it = versions.find(name);
        return it == versions.end() ? "" : it->second;
    }

protected:
    void doGetBrief() override {}
    void doGetFull() override {}

private:
    std::map<std::string, std::string> versions;
};

// Back ends that resolve nothing: the container agent's and another one.
template <class Base>
class IdleInstaller : public Base {
public:
    // Wraps either installer so that resolving returns its install list unchanged and the
    // disk-space check does nothing. The third base constructor argument is passed as null.
    IdleInstaller(Repository* repository, ComponentManager* tree)
        : Base(repository, tree, nullptr) {}
    const cpkgs_t& resolveAll() override { return this->installList; }
    void checkDiskSpace() override {}
};

// Makes /usr/sbin/restorecon (and so /sbin/restorecon) a stand-in that
// appends its arguments to `record`, through an overlay seen only in this
// sandbox.
void installRestorecon(const std::string& record) {
    // The overlay's upper layer adds a restorecon script to /usr/sbin, and the rest of the
    // directory comes from the lower layer. The script writes each argument in brackets and then
    // ends the line. A call with one path records "[path]", and a path containing a quote stays
    // one bracketed argument.
    fs::create_directories("/tmp/overlay/upper");
    fs::create_directories("/tmp/overlay/work");
    std::ofstream("/tmp/overlay/upper/restorecon")
        << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" << record
        << "'\necho >> '" << record << "'\n";
    fs::permissions("/tmp/overlay/upper/restorecon", fs::perms::owner_all);
    ASSERT_EQ(::mount("overlay", "/usr/sbin", "overlay", 0,
                      "lowerdir=/usr/sbin,upperdir=/tmp/overlay/upper,workdir=/tmp/overlay/work"),
              0)
        << std::strerror(errno);
}

// The directory is first bind-mounted onto itself, because the read-only flag can only be set by
// remounting a bind mount. Other paths keep their write access.
void makeReadOnly(const std::string& dir) {
    ASSERT_EQ(::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
}

// Uses EXPECT rather than ASSERT so the function can return a value. A failed stat is reported,
// and the zeroed struct is returned.
struct stat statOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

class PatchApplication : public UpdatesTest {
protected:
    // Served contents live under www/files. Targets start with old contents, which show whether a
    // replacement happened.
    PatchApplication() {
        for (const auto& [name, text] : kContents) write("www/files/" + name, text);
        write("system/bin/panelctl", "old panelctl\n");
        write("system/etc/panel.conf", "old conf\n");
    }
    void SetUp() override { YB_REQUIRE_SANDBOX(); }

    // Runs `body` in the sandbox (private home) with the contents served over
    // HTTP and a fetcher on them.
    void inSandbox(const std::function<void(TestServer&, FileFetcher&)>& body) {
        // The server and the fetcher exist only while body runs. Downloads land in download/,
        // which failure messages name.
        YB_IN_SANDBOX(
            [&] {
                TestServer server(TestServer::Kind::Http, {.root = path("www")});
                FileFetcher fetcher(SourceUrl(server.url()), path("download"));
                fetcher.quiet = true;
                body(server, fetcher);
            },
            {.privateHome = true});
    }

    // A file item of the content `name`, with its right MD5 unless given.
    std::shared_ptr<MUEntityFile> item(FileFetcher& fetcher, const std::string& name,
                                       const std::string& target, const std::string& user = "root",
                                       const std::string& group = "root", int mode = 0755,
                                       std::string md5 = "") {
        // The MD5 defaults to that of the served file, so the item verifies unless a test passes
        // another sum. An empty user skips setPermissions and leaves the item without permissions.
        if (md5.empty()) md5 = md5Of(path("www/files/" + name));
        auto file = std::make_shared<MUEntityFile>(&fetcher, "files/" + name, target, md5);
        if (!user.empty()) file->setPermissions(user, group, mode);
        return file;
    }

    std::string target(const std::string& relative) const { return path("system/" + relative); }

    // The new files of replacements left beside the targets.
    int temporaries() const {
        // A name containing .yb counts at any depth below system/.
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(path("system")))
            count += entry.path().filename().string().find(".yb") != std::string::npos;
        return count;
    }

    static std::string md5Of(const std::string& file) {
        std::array<char, 33> sum{};
        return md5File(file.c_str(), sum.data()) ? sum.data() : "";
    }
};

// There are three items: an absent target, panelctl with mode 04755, and a name containing a quote
// with owner and group daemon and mode 02640. prepare downloads only for present targets, so the
// server sees two requests and no file changes yet. applyItems then replaces both present targets,
// sets their owner, group and mode including the setuid and setgid bits, and records the patch in
// the process database.
TEST_F(PatchApplication, ReplacesPresentTargetsAndRecordsThePatch) {
    const std::string record = path("restorecon.calls");
    const std::string odd = target("bin/it's odd");
    write("system/bin/it's odd", "old\n");
    inSandbox([&](TestServer& server, FileFetcher& fetcher) {
        installRestorecon(record);
        MUPatch patch("tavik", "10.0.0", "3", "2024-03-01");
        patch.addItem(item(fetcher, "panel.conf", target("etc/absent.conf")));
        patch.addItem(item(fetcher, "panelctl", target("bin/panelctl"), "root", "root", 04755));
        patch.addItem(item(fetcher, "panel.conf", odd, "daemon", "daemon", 02640));
        patch.prepare();
        // Nothing changes before apply; the absent target's content was not asked for.
        EXPECT_EQ(readFile(target("bin/panelctl")), "old panelctl\n");
        EXPECT_EQ(server.requests(),
                  (std::vector<std::string>{"GET /files/panelctl -", "GET /files/panel.conf -"}));

        patch.applyItems();
        EXPECT_EQ(readFile(target("bin/panelctl")), kContents.at("panelctl"));
        struct stat status = statOf(target("bin/panelctl"));
        EXPECT_EQ(status.st_mode & 07777, 04755u);
        EXPECT_EQ(status.st_uid, 0u);
        EXPECT_EQ(status.st_gid, 0u);
        status = statOf(odd);
        EXPECT_EQ(status.st_mode & 07777, 02640u);
        EXPECT_EQ(status.st_uid, 1u);
        EXPECT_EQ(status.st_gid, 1u);
        EXPECT_FALSE(fileops::exists(target("etc/absent.conf")));
        EXPECT_EQ(temporaries(), 0);

        // restorecon got one call per replaced target, in item order, with the quoted name intact.
        // The absent target caused no call.
        EXPECT_EQ(readFile(record), "[" + target("bin/panelctl") + "]\n[" + odd + "]\n");
        EXPECT_TRUE(MUInstalledDB::instance().isInstalled(
            std::make_shared<MUPatch>("tavik", "10.0.0", "3", "")));
        EXPECT_TRUE(MUInstalledDB::instance().changed);
    });
    const std::string log = logText();
    EXPECT_NE(log.find("MUEntityFile::apply: skip because absent\n"), std::string::npos);
    EXPECT_NE(log.find("Patching file " + target("bin/panelctl") + "\n"), std::string::npos);
    EXPECT_NE(log.find("MUInstalledDB::setInstalled: append tavik-10.0.0~patch3\n"),
              std::string::npos);
}

TEST_F(PatchApplication, PreparationFailuresChangeNothing) {
    // Each case pairs a valid panelctl item with a failing second item. The error must begin with
    // the patch's label and the cause and carry the given four classification fields. Both targets
    // must keep their old contents, so no item is applied when any preparation fails.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<MUEntity>(FileFetcher&)> second;
        std::string messages;
        std::vector<int> classification;
    } cases[] = {
        {"a wrong MD5 sum",
         [&](FileFetcher& f) {
             // This sum does not match the served panel.conf, so the check fails on the downloaded
             // copy under download/.
             return item(f, "panel.conf", target("etc/panel.conf"), "root", "root", 0644,
                         "0123456789abcdef0123456789abcdef");
         },
         "error during prepare patch tavik-10.0.0~patch3\n" +
             formatMessage("err_mk5check", path("download/files/panel.conf")) + "\n",
         {4, 1, 1, 2}},
        {"an unknown user",
         [&](FileFetcher& f) {
             return item(f, "panel.conf", target("etc/panel.conf"), "nosuchuser", "root");
         },
         "error during prepare patch tavik-10.0.0~patch3\n"
         "User named 'nosuchuser' is not exists in this system.\n",
         {4, 2, 2, 2}},
        {"an unknown group",
         [&](FileFetcher& f) {
             return item(f, "panel.conf", target("etc/panel.conf"), "root", "nosuchgroup");
         },
         "error during prepare patch tavik-10.0.0~patch3\n"
         "Group named 'nosuchgroup' is not exists on this system.\n",
         {4, 2, 2, 2}},
        {"no permissions in the description",
         [&](FileFetcher& f) { return item(f, "panel.conf", target("etc/panel.conf"), ""); },
         "error during prepare patch tavik-10.0.0~patch3\n"
         "An internal error occured in yarrowby, rev.297274 MUEntityFile, line 116.\n",
         {3, 1, 1, 3}},
        {"content missing on the server",
         [&](FileFetcher& f) {
             // The item is built directly because its content does not exist on the server. Only
             // the message prefix is fixed, and the rest comes from the fetcher.
             return std::make_shared<MUEntityFile>(&f, "files/missing", target("etc/panel.conf"),
                                                   "0123456789abcdef0123456789abcdef");
         },
         "error during prepare patch tavik-10.0.0~patch3\n",
         {1, 2, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inSandbox([&](TestServer&, FileFetcher& fetcher) {
            MUPatch patch("tavik", "10.0.0", "3", "");
            patch.addItem(item(fetcher, "panelctl", target("bin/panelctl")));
            patch.addItem(c.second(fetcher));
            const error e = caught([&] { patch.prepare(); });
            EXPECT_TRUE(e.get_messages().starts_with(c.messages)) << e.get_messages();
            EXPECT_EQ((std::vector<int>{e.e_class, e.e_repeat, e.e_state, e.e_support}),
                      c.classification);
            EXPECT_EQ(readFile(target("bin/panelctl")), "old panelctl\n");
            EXPECT_EQ(readFile(target("etc/panel.conf")), "old conf\n");
        });
    }
}

TEST_F(PatchApplication, AnItemWithoutPermissionsIsFineWhenItsTargetIsAbsent) {
    // An item without permissions whose target does not exist passes preparation and application
    // without a single request, and the patch is still recorded.
    inSandbox([&](TestServer& server, FileFetcher& fetcher) {
        MUPatch patch("tavik", "10.0.0", "3", "");
        patch.addItem(item(fetcher, "panel.conf", target("etc/absent"), ""));
        patch.prepare();
        patch.applyItems();
        EXPECT_TRUE(server.requests().empty());
        EXPECT_TRUE(MUInstalledDB::instance().isInstalled(
            std::make_shared<MUPatch>("tavik", "10.0.0", "3", "")));
    });
}

TEST_F(PatchApplication, TheContainerAgentPatchesOnlyTheVersionItIsMadeFor) {
    // With the container agent installer, the patch is applied only when the key package
    // tavik-core is installed at the patch's product version 10.0.0. Another version, or none,
    // makes apply skip the patch, log the installed version or ~empty, and record nothing. The
    // other installer applies the patch whatever version is installed.
    struct Case {
        const char* installed;  // version of the key package tavik-core
        bool agent;
        bool applied;
    } cases[] = {
        {"10.0.0", true, true},
        {"10.1.0", true, false},
        {"", true, false},
        {"10.1.0", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + (c.agent ? " through the agent" : ""));
        write("system/bin/panelctl", "old panelctl\n");
        const size_t mark = logSize();
        inSandbox([&](TestServer&, FileFetcher& fetcher) {
            Repository repository;
            std::map<std::string, std::string> versions;
            // Leaving tavik-core out of the map makes the version query return an empty string.
            if (*c.installed) versions["tavik-core"] = c.installed;
            InstalledSystem system(&repository, versions);
            SampleBuild sample("tavik", "10.0.0");
            YbComponent base(sample.build, "base", "Tavik", "", {});
            ComponentManager tree;
            std::unique_ptr<Installer> installer;
            if (c.agent) {
                installer = std::make_unique<IdleInstaller<InstallQXAgent>>(&repository, &tree);
            } else {
                installer = std::make_unique<IdleInstaller<Installer>>(&repository, &tree);
            }

            MUPatch patch("tavik", "10.0.0", "3", "");
            patch.addItem(item(fetcher, "panelctl", target("bin/panelctl")));
            patch.prepare();
            patch.apply(base, installer.get(), &repository);
            EXPECT_EQ(readFile(target("bin/panelctl")),
                      c.applied ? kContents.at("panelctl") : "old panelctl\n");
            EXPECT_EQ(MUInstalledDB::instance().isInstalled(
                          std::make_shared<MUPatch>("tavik", "10.0.0", "3", "")),
                      c.applied);
        });
        // The skip message must appear exactly when the patch was not applied, so this check
        // covers both outcomes.
        const bool skipped =
            logText(mark).find(
                "INFO: skip applying patch tavik-10.0.0~patch3 because currently "
                "in system installed product version " +
                std::string(*c.installed ? c.installed : "~empty") + "\n") != std::string::npos;
        EXPECT_EQ(skipped, !c.applied);
    }
}

TEST_F(PatchApplication, ApplyFailuresKeepWhatWasReplacedAndRecordNothing) {
    // The first item is replaced, then the second fails. In one case its target is a directory; in
    // the other its directory became read-only after preparation, so no temporary file can be made
    // beside it. The first replacement is kept, the second target keeps its old content, no
    // temporary file remains and the database stays empty.
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string failed;  // the target of the second item
        std::string reason;
    } cases[] = {
        {"a target that is a directory", [] {}, target("etc"),
         "Can't overwrite " + target("etc") + ": Is a directory\n"},
        {"a directory that cannot be written", [&] { makeReadOnly(target("etc")); },
         target("etc/panel.conf"),
         "Can't generate unique file name with mkstemp: Read-only file system\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inSandbox([&](TestServer&, FileFetcher& fetcher) {
            MUPatch patch("tavik", "10.0.0", "3", "");
            patch.addItem(item(fetcher, "panelctl", target("bin/panelctl")));
            patch.addItem(item(fetcher, "panel.conf", c.failed));
            patch.prepare();
            // Damage comes after prepare, so the download into download/ still works and only the
            // replacement fails.
            c.damage();
            const error e = caught([&] { patch.applyItems(); });
            EXPECT_EQ(e.get_messages(), "can't apply patch tavik-10.0.0~patch3\n" + c.reason);
            EXPECT_EQ(readFile(target("bin/panelctl")), kContents.at("panelctl"));
            EXPECT_EQ(readFile(target("etc/panel.conf")), "old conf\n");
            EXPECT_EQ(temporaries(), 0) << "a temporary file stayed";
            EXPECT_TRUE(MUInstalledDB::instance().entries.empty());
        });
    }
    // No restorecon on this host: no command ran.
    EXPECT_EQ(logText().find("Execute command"), std::string::npos);
}

}  // namespace
