// The installed-patch database: loading, recording, pruning and saving.
#include "updates/mu_installed_db.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/fileops.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "updates/mu_patch.h"
#include "updates_test_support.h"

using namespace yb::test;

namespace {

// The fixture holds Tavik 10.0.0 and 9.5.0 and Webloom 4.2.0 entries, as the first test's listing
// shows.
const std::string kFixture = std::string(YB_FIXTURES_DIR) + "/updates/microupdates.xml";

// Returns a shared pointer because isInstalled takes one; setInstalled is given the dereferenced
// patch.
std::shared_ptr<MUPatch> patch(const std::string& id, const std::string& version,
                               const std::string& patchVersion, const std::string& stamp = "t") {
    return std::make_shared<MUPatch>(id, version, patchVersion, stamp);
}

// "id version: patch=timestamp ..." per entry.
std::string describeDb(const MUInstalledDB& db) {
    // Lists the entries in their stored order, and each entry's patches in their iteration order,
    // keyed by Version. An empty timestamp shows as "version=".
    std::string text;
    for (const auto& entry : db.entries) {
        text += entry.productId + " " + entry.productVersion + ":";
        for (const auto& [version, stamp] : entry.patches)
            text += " " + version.toString() + "=" + stamp;
        text += "\n";
    }
    return text;
}

class InstalledDB : public UpdatesTest {};

// Loading keeps every entry of the fixture, Tavik 9.5.0 included, and does not count as a change.
// Saving writes only the newest version of each product, so Tavik 9.5.0 is left out, and patch
// 1.2-3 is written as version 1.2. The file gets mode 0600 in a new directory of mode 0755, and
// nothing else stays beside it.
TEST_F(InstalledDB, LoadsMergesAndWritesTheNewestVersionOfEachProduct) {
    MUInstalledDB db;
    db.load_db_from_file(kFixture);
    EXPECT_EQ(describeDb(db),
              "tavik 10.0.0: 1=2024-01-01 2=2024-02-01\n"
              "tavik 9.5.0: 7=2023-05-01\n"
              "webloom 4.2.0: 0.9= 1.2-3=2024-04-01\n");
    EXPECT_FALSE(db.changed);

    const std::string file = path("db/microupdates.xml");
    db.save_db_to_file(file);
    EXPECT_EQ(readFile(file),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
              "<patches>\n"
              "    <product id=\"tavik\" version=\"10.0.0\">\n"
              "        <patch version=\"1\" timestamp=\"2024-01-01\" />\n"
              "        <patch version=\"2\" timestamp=\"2024-02-01\" />\n"
              "    </product>\n"
              "    <product id=\"webloom\" version=\"4.2.0\">\n"
              "        <patch version=\"0.9\" timestamp=\"\" />\n"
              "        <patch version=\"1.2\" timestamp=\"2024-04-01\" />\n"
              "    </product>\n"
              "</patches>\n");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(path("db").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    // Nothing else is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("db")), {}), 1);
}

TEST_F(InstalledDB, IsInstalledComparesVersionsOfTheSameProductVersion) {
    MUInstalledDB db;
    // prod makes the entry here. Neither it, the direct insert nor isInstalled marks the database
    // changed, as the last check shows.
    db.prod("tavik", "10.0.0").patches.emplace(Version("3"), "t");
    struct Case {
        const char* version;
        const char* patchVersion;
        bool installed;
    } cases[] = {
        {"10.0.0", "2", true}, {"10.0.0", "3", true},    {"10.0.0", "10", false},
        {"10.0", "1", false},  {"10.0.0.0", "1", false}, {"9.5.4", "1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db.isInstalled(patch("tavik", c.version, c.patchVersion)), c.installed)
            << c.version << " patch " << c.patchVersion;
    }
    EXPECT_FALSE(db.isInstalled(patch("webloom", "10.0.0", "1")));
    EXPECT_FALSE(db.changed);
}

TEST_F(InstalledDB, RecordingKeepsTheNewestPatchOfEveryEntry) {
    // Recording patch 3 for Tavik 10.0.0 leaves only that patch in its entry. Webloom's entry also
    // drops 0.9 and keeps its newest 1.2-3, so every entry is cut to its newest patch. Tavik 9.5.0
    // stays listed, because whole entries are not removed here.
    MUInstalledDB db;
    db.load_db_from_file(kFixture);
    db.setInstalled(*patch("tavik", "10.0.0", "3", "2024-06-01"));
    EXPECT_EQ(describeDb(db),
              "tavik 10.0.0: 3=2024-06-01\n"
              "tavik 9.5.0: 7=2023-05-01\n"
              "webloom 4.2.0: 1.2-3=2024-04-01\n");
    EXPECT_TRUE(db.changed);

    // A version already recorded keeps its timestamp, yet counts as a change.
    db.changed = false;
    // Recording a version that is already present keeps the first timestamp, 2024-06-01, yet still
    // sets changed.
    db.setInstalled(*patch("tavik", "10.0.0", "3", "other"));
    EXPECT_EQ(db.entries.front().patches.begin()->second, "2024-06-01");
    EXPECT_TRUE(db.changed);

    // A new product version only changes the database when it is new.
    db.changed = false;
    // addProduct for a product version already present is not a change; a new version is.
    db.addProduct("tavik", "10.0.0");
    EXPECT_FALSE(db.changed);
    db.addProduct("tavik", "10.1.0");
    EXPECT_TRUE(db.changed);
}

TEST_F(InstalledDB, ANewerSelectedVersionDropsTheOlderRecords) {
    // The database holds a Tavik 9.5.4 record and an empty entry for the newer 10.0.0. Saving
    // drops the older version and writes no entry without patches, so no Tavik element appears at
    // all, while Webloom 4.2.0 is kept.
    MUInstalledDB db;
    db.setInstalled(*patch("tavik", "9.5.4", "2"));
    db.setInstalled(*patch("webloom", "4.2.0", "1"));
    db.addProduct("tavik", "10.0.0");
    const std::string file = path("microupdates.xml");
    db.save_db_to_file(file);
    const std::string text = readFile(file);
    EXPECT_EQ(text.find("tavik"), std::string::npos) << text;
    EXPECT_NE(text.find("<product id=\"webloom\" version=\"4.2.0\">"), std::string::npos);

    // An empty database writes nothing at all.
    MUInstalledDB empty;
    // No file is written and no directory is created for an empty database.
    empty.save_db_to_file(path("none/microupdates.xml"));
    EXPECT_FALSE(fileops::exists(path("none")));
}

TEST_F(InstalledDB, BrokenFilesRaise) {
    // A file whose root element is not patches raises tinybind's error with code 1. A patch
    // element without a version raises the err_empty_version message instead.
    write("updates.xml", "<updates/>");
    MUInstalledDB db;
    try {
        db.load_db_from_file(path("updates.xml"));
        ADD_FAILURE() << "no error";
    } catch (const tinybind::err& e) {
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.message, "Root element name not match");
    }
    write("noversion.xml",
          R"(<patches><product id="p" version="1"><patch timestamp="t"/></product></patches>)");
    const error e = caught([&] { db.load_db_from_file(path("noversion.xml")); });
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_empty_version") + "\n");
}

TEST_F(InstalledDB, TheProcessDatabaseLivesInTheHomeDirectory) {
    // instance() returns the same object on each call, and db_path lies under .yarrowby in the
    // home directory. In a fresh private home the database starts empty, and a flush without a
    // change creates neither the file nor its directory. After a recording, flush writes the file,
    // creates the directory with mode 0755 and clears changed.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            const std::string home = get_home_dir();
            EXPECT_EQ(MUInstalledDB::db_path(), home + "/.yarrowby/microupdates.xml");
            MUInstalledDB& db = MUInstalledDB::instance();
            EXPECT_EQ(&db, &MUInstalledDB::instance());
            EXPECT_TRUE(db.entries.empty());
            EXPECT_FALSE(db.isInstalled(patch("tavik", "10.0.0", "1")));

            // Nothing changed, nothing written.
            db.flush();
            EXPECT_FALSE(fileops::exists(home + "/.yarrowby"));

            db.setInstalled(*patch("tavik", "10.0.0", "1", "stamp"));
            db.flush();
            EXPECT_FALSE(db.changed);
            struct stat status {};
            ASSERT_EQ(::stat((home + "/.yarrowby").c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0755u);
            EXPECT_NE(readFile(MUInstalledDB::db_path())
                          .find("<patch version=\"1\" timestamp=\"stamp\" />"),
                      std::string::npos);
        },
        {.privateHome = true});
}

TEST_F(InstalledDB, AFileInPlaceOfTheDirectoryKeepsTheRecords) {
    // A plain file where the database directory belongs makes flush fail with an error of class 4.
    // changed stays set, and the file is left as it was.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            const std::string home = get_home_dir();
            std::ofstream(home + "/.yarrowby") << "not a directory";
            MUInstalledDB& db = MUInstalledDB::instance();
            db.setInstalled(*patch("tavik", "10.0.0", "1"));
            const error e = caught([&] { db.flush(); });
            EXPECT_EQ(e.e_class, 4);
            EXPECT_NE(e.get_messages().find("exists, but it is not directory"), std::string::npos);
            EXPECT_TRUE(db.changed);
            EXPECT_EQ(readFile(home + "/.yarrowby"), "not a directory");
        },
        {.privateHome = true});
}

TEST_F(InstalledDB, AnUnwritableDirectoryLeavesTheOldFile) {
    // The database directory holds an older file, which the database has read, as isInstalled for
    // patch p 1 shows. The directory is then bind-mounted onto itself and remounted read-only.
    // flush therefore fails when mkstemp tries to create its new file there, the old file stays
    // intact and changed stays set.
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            const std::string home = get_home_dir();
            const std::string old =
                R"(<patches><product id="p" version="1"><patch version="1"/></product></patches>)";
            std::filesystem::create_directory(home + "/.yarrowby");
            std::ofstream(MUInstalledDB::db_path()) << old;
            MUInstalledDB& db = MUInstalledDB::instance();
            EXPECT_TRUE(db.isInstalled(patch("p", "1", "1")));
            db.setInstalled(*patch("p", "1", "2"));
            const std::string dir = home + "/.yarrowby";
            ASSERT_EQ(::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr), 0);
            ASSERT_EQ(
                ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                0);
            const error e = caught([&] { db.flush(); });
            EXPECT_EQ(e.get_messages(),
                      "Can't generate unique file name with mkstemp: Read-only file system\n");
            EXPECT_EQ((std::vector<int>{e.e_class, e.e_repeat, e.e_state, e.e_support}),
                      (std::vector<int>{4, 2, 2, 2}));
            EXPECT_TRUE(db.changed);
            EXPECT_EQ(readFile(MUInstalledDB::db_path()), old);
        },
        {.privateHome = true});
}

}  // namespace
