// Reading patch descriptions into patch sets.
#include "updates/patch_description.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/tinybind.h"
#include "sys/file_fetcher.h"
#include "sys/options.h"
#include "updates/micro_update_manager.h"
#include "updates_test_support.h"

using namespace yb::test;

namespace {

const std::string kFixtureRepo = std::string(YB_FIXTURES_DIR) + "/updates/repo/";

// Each test gets a manager whose fetcher reads from repo/ under the scratch directory and caches
// into cache/, and read() turns a written description into text through describe().
class PatchDescription : public UpdatesTest {
protected:
    // A manager over a local products source in the scratch directory.
    PatchDescription() : fetcher(SourceUrl(path("repo") + "/"), path("cache")) {
        std::filesystem::create_directories(path("repo"));
    }

    // Reads `xml`, stored as `name` in the scratch repository, for `build`.
    std::string read(const std::string& xml, const std::string& name = "p/patches.xml") {
        write("repo/" + name, xml);
        // Patch sets from earlier reads stay in manager.patchSets, so tests that read more than
        // once clear them between reads.
        manager.parseUrl(*sample.build, name);
        return describe(manager.patchSets);
    }

    // The fetcher is declared before the manager, so it is built first and the pointer handed to
    // the manager already refers to a constructed object.
    FileFetcher fetcher;
    // The build that descriptions are matched against: a product element with another id or
    // another version does not yield a patch set for it.
    SampleBuild sample{"tavik", "10.0.0"};
    MicroUpdateManager manager{&fetcher, nullptr};
};

// A patch element of version `version` holding `items`.
std::string patch(const std::string& version, const std::string& items) {
    // The timestamp is "t" plus the version, so describe() prints e.g. "1@t1" for patch("1", ...)
    // and the expected strings show which patch was kept.
    return "<patch version=\"" + version + "\" timestamp=\"t" + version + "\"><package>" + items +
           "</package></patch>";
}

// With the default target and no permissions child, an item describes as "<content>>/opt/x 0 :",
// that is mode 0 with empty owner and group.
std::string file(const std::string& name, const std::string& target = "/opt/x",
                 const std::string& md5 = "0123456789abcdef0123456789abcdef") {
    return "<file name=\"" + name + "\" target=\"" + target + "\" md5=\"" + md5 + "\"/>";
}

// The default version equals the sample build's version; any other version is skipped, as
// AnotherProductEndsTheReading checks.
std::string tavik(const std::string& patches, const std::string& version = "10.0.0") {
    return "<product id=\"tavik\" version=\"" + version + "\">" + patches + "</product>";
}

// The root must be <patches>; another root element raises instead of being logged
// (DocumentsThatAreNotPatchDescriptionsRaise).
std::string doc(const std::string& products) { return "<patches>" + products + "</patches>"; }

TEST_F(PatchDescription, ReadsTheSampleDescription) {
    FileFetcher repoFetcher(SourceUrl(kFixtureRepo), path("cache"));
    // The manager holds its fetcher by pointer, so pointing it at repoFetcher makes parseUrl read
    // from the fixture repository; repoFetcher lives until the end of the test.
    manager.fetcher = &repoFetcher;
    // logSize() marks the current end of the log, so logText(mark) checks only what this parse
    // wrote.
    const size_t mark = logSize();
    manager.parseUrl(*sample.build, "tavik/patches/10.0.0/patches.xml");
    // Patch 2 gave way to patch 10; flags other than "true" leave bits clear.
    EXPECT_EQ(describe(manager.patchSets),
              "tavik-10.0.0: 10@2024-03-01 08:30:00["
              "tavik/patches/10.0.0/files/bin/panelctl>/usr/local/tavik/bin/panelctl 1755 "
              "root:root, "
              "tavik/patches/10.0.0/files/etc/panel.conf>/usr/local/tavik/etc/panel.conf 6600 "
              "root:daemon, "
              "tavik/patches/10.0.0/files/etc/absent.conf>/usr/local/tavik/etc/absent.conf 400 "
              "root:root]");
    // The parsed mode is also written to the debug log while the permissions are read.
    EXPECT_NE(logText(mark).find("DEBUG: parse_unix_permissions: mode=1755\n"), std::string::npos);
    // The first item of the first patch of the first set; dynamic_cast on a reference throws if it
    // is not a file entity, which fails the test.
    const auto& item = dynamic_cast<const MUEntityFile&>(
        *(*manager.patchSets.front().patches.begin())->items.front());
    // Each item keeps the fetcher that read its description.
    EXPECT_EQ(item.fetcher, &repoFetcher);
    EXPECT_EQ(item.md5, "08154d390a219094860b1206fb9dbe0b");
    EXPECT_TRUE(item.localPath.empty());

    // Read again (a name listed twice): nothing changes.
    manager.parseUrl(*sample.build, "tavik/patches/10.0.0/patches.xml");
    // A second parse of the same description adds neither a set nor a patch.
    EXPECT_EQ(manager.patchSets.size(), 1u);
    EXPECT_EQ(manager.patchSets.front().patches.size(), 1u);
}

// Content names are joined to the description's directory: "bin/x" in "updates/p1/patch.xml"
// becomes "updates/p1/bin/x".
TEST_F(PatchDescription, ContentNamesAreRelativeToTheDescription) {
    const std::string items = patch("1", file("bin/x"));
    EXPECT_EQ(read(doc(tavik(items)), "updates/p1/patch.xml"),
              "tavik-10.0.0: 1@t1[updates/p1/bin/x>/opt/x 0 :]");
    // Cleared so the next describe() shows only the next read.
    manager.patchSets.clear();
    // At the top of the repository the name stays relative.
    EXPECT_EQ(read(doc(tavik(items)), "patch.xml"), "tavik-10.0.0: 1@t1[bin/x>/opt/x 0 :]");
}

TEST_F(PatchDescription, ModeBits) {
    // Worked cases: the first gives sticky 1000 + user rwx 700 + group r-x 50 + others r-x 5 =
    // 1755. suid on the user sets 4000, and suid on the group sets 2000. In the last case only the
    // exact text "true" counts, so "TRUE", "1", "yes" and "True" set nothing, and the mode is
    // group write 20 + others write 2 = 22.
    struct Case {
        const char* permissions;
        const char* mode;
    } cases[] = {
        {R"(<permissions sticky="true"><user read="true" write="true" exec="true"/>
            <group read="true" exec="true"/><others read="true" exec="true"/></permissions>)",
         "1755"},
        {R"(<permissions><user suid="true"/><group/><others/></permissions>)", "4000"},
        {R"(<permissions><user/><group suid="true"/><others/></permissions>)", "2000"},
        {R"(<permissions sticky="TRUE"><user read="1" write="yes" exec="True"/>
            <group write="true"/><others write="true"/></permissions>)",
         "22"},
    };
    for (const auto& c : cases) {
        manager.patchSets.clear();
        // Written by hand because file() makes a self-closing element with no room for a
        // permissions child.
        const std::string item = std::string("<file name=\"x\" target=\"/opt/x\" md5=\"") +
                                 "0123456789abcdef0123456789abcdef\">" + c.permissions + "</file>";
        // Streaming the permissions text names the failing case in the test output.
        EXPECT_EQ(read(doc(tavik(patch("1", item)))),
                  std::string("tavik-10.0.0: 1@t1[p/x>/opt/x ") + c.mode + " :]")
            << c.permissions;
    }
}

// Versions compare as versions, not text: "10" wins over "2" although "10" sorts first as a
// string, and only the one patch is kept.
TEST_F(PatchDescription, VersionsAreOrderedAsVersionsAndTheFirstOfAVersionStays) {
    EXPECT_EQ(read(doc(tavik(patch("10", file("ten")) + patch("2", file("two"))))),
              "tavik-10.0.0: 10@t10[p/ten>/opt/x 0 :]");
    manager.patchSets.clear();
    // With two patches of the same version, the first one read stays.
    EXPECT_EQ(read(doc(tavik(patch("3", file("first")) + patch("3", file("second"))))),
              "tavik-10.0.0: 3@t3[p/first>/opt/x 0 :]");
}

// Each case breaks patch 2 in a different way. Reading stops at the break, so patch 1 alone
// remains, and the log holds the shared failure line and the case's own message.
TEST_F(PatchDescription, BrokenItemsEndTheReadingOfTheFile) {
    // Each description holds a good patch 1, then patch 2 with the broken
    // item, then patch 3 that is never read.
    struct Case {
        const char* what;
        // The inner markup of patch 2. The climbing-name case shows that a name is checked after
        // it is joined to the description's directory ('p/../../etc/shadow').
        std::string items;
        // A fragment that the log written during this read must contain.
        std::string logged;
    } cases[] = {
        {"empty md5", file("a", "/opt/a", ""),
         "Failed to parse the patch file at  (line 1 column 224)\n"
         "parse error: attribute 'md5' is empty at  (line 1 column 224)\n"},
        {"a script between two files", file("a") + "<script/>" + file("c"),
         "Failed to parse the patch file at  (line 1 column 295)\nstub: not implemented\n"},
        {"an unknown item", "<copy/>",
         "Failed to parse the patch file at  (line 1 column 224)\n"
         "Unsupported item type: copy  (line 1 column 224)\n"},
        {"permissions without a group",
         "<file name=\"a\" target=\"/opt/a\" md5=\"1\"><permissions><user/><others/>"
         "</permissions></file>",
         "Failed to parse the patch file at  (line 1 column 224)\n"
         "incorrect access permissions are defined for the file: no group is specified at  "
         "(line 1 column 263)\n"},
        {"a content name that climbs out", file("../../etc/shadow"),
         "parse error: unsafe file name 'p/../../etc/shadow' at  (line 1 column 224)\n"},
        {"a relative target", file("a", "etc/passwd"),
         "parse error: the target 'etc/passwd' is not an absolute path without '..' at "},
        {"a target that climbs", file("a", "/opt/../etc/passwd"),
         "parse error: the target '/opt/../etc/passwd' is not an absolute path without '..' "},
        {"no package", "",
         "An internal error occured in yarrowby, rev.297274 MicroUpdateManager, "
         "line 148.\n"},
    };
    for (const auto& c : cases) {
        manager.patchSets.clear();
        std::string broken = patch("2", c.items);
        // The no-package case needs a patch element with no package child at all, which patch()
        // cannot produce.
        if (c.items.empty()) broken = R"(<patch version="2"/>)";
        const size_t mark = logSize();
        // Patch 3 is well formed but never appears, because reading ended at patch 2.
        EXPECT_EQ(read(doc(tavik(patch("1", file("one")) + broken + patch("3", file("three"))))),
                  "tavik-10.0.0: 1@t1[p/one>/opt/x 0 :]")
            << c.what;
        EXPECT_NE(logText(mark).find("Unable to process patch config: p/patches.xml: "),
                  std::string::npos)
            << c.what;
        // On failure the whole log since the mark is printed, so the actual message can be seen.
        EXPECT_NE(logText(mark).find(c.logged), std::string::npos) << c.what << "\n"
                                                                   << logText(mark);
    }
}

// A product whose id differs from the build's ends the reading. The later product element with
// patch 5 is never read, and the skip is logged with the build's name.
TEST_F(PatchDescription, AnotherProductEndsTheReading) {
    const size_t mark = logSize();
    const std::string other =
        R"(<product id="webloom" version="4.2.0">)" + patch("1", file("w")) + "</product>";
    EXPECT_EQ(read(doc(tavik(patch("1", file("one"))) + other + tavik(patch("5", file("five"))))),
              "tavik-10.0.0: 1@t1[p/one>/opt/x 0 :]");
    EXPECT_NE(logText(mark).find("Skipping the patch p/patches.xml because it is incompatible with "
                                 "build for Linux Debian 12 x86_64 (tavik/debian/10.0.0.inf3)\n"),
              std::string::npos)
        << logText(mark);

    // A product version other than the release's is skipped alike.
    manager.patchSets.clear();
    // A product version that differs from the build's yields no set at all, so describe() prints
    // an empty string.
    EXPECT_EQ(read(doc(tavik(patch("1", file("one")), "10.0.0.1"))), "");
}

// A product without a version and a patch without a version both log the empty-version message and
// add nothing. A description file that does not exist is logged the same way and leaves the sets
// empty.
TEST_F(PatchDescription, MissingVersionsAndFilesAreLogged) {
    struct Case {
        std::string xml;
        const char* logged;
    } cases[] = {
        {doc(R"(<product id="tavik">)" + patch("1", file("a")) + "</product>"),
         "Unable to process patch config: p/patches.xml: "},
        {doc(tavik(R"(<patch><package/></patch>)")),
         "Unable to process patch config: p/patches.xml: "},
    };
    for (const auto& c : cases) {
        const size_t mark = logSize();
        EXPECT_EQ(read(c.xml), "");
        EXPECT_NE(logText(mark).find(c.logged), std::string::npos);
        EXPECT_NE(logText(mark).find(Messages::getMessage("err_empty_version")), std::string::npos);
    }
    const size_t mark = logSize();
    // Nothing was written under this name, so the file does not exist in the scratch repository.
    manager.parseUrl(*sample.build, "p/missing.xml");
    EXPECT_NE(logText(mark).find("Unable to process patch config: p/missing.xml: "),
              std::string::npos);
    EXPECT_TRUE(manager.patchSets.empty());
}

// Unlike broken items, a wrong root element or a truncated document escapes parseUrl as an
// exception rather than a log line.
TEST_F(PatchDescription, DocumentsThatAreNotPatchDescriptionsRaise) {
    try {
        read("<updates/>");
        // Reached only if read() returned without throwing.
        ADD_FAILURE() << "no error";
    } catch (const tinybind::err& e) {
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.message, "Root element name not match");
    }
    // A document cut off inside an open element raises the parse error type.
    EXPECT_THROW(read("<patches><product>"), tinybind::parse_err);
}

// addBuild parses each description its build lists. A build that lists none adds no set, and a
// build listing the fixture description yields one set whose patch label joins the product id, the
// version and the patch version.
TEST_F(PatchDescription, BuildsListTheirDescriptions) {
    FileFetcher repoFetcher(SourceUrl(kFixtureRepo), path("cache"));
    manager.fetcher = &repoFetcher;
    manager.addBuild(*SampleBuild("tavik", "10.0.0").build);
    EXPECT_TRUE(manager.patchSets.empty());
    manager.addBuild(*SampleBuild("tavik", "10.0.0", {"tavik/patches/10.0.0/patches.xml"}).build);
    ASSERT_EQ(manager.patchSets.size(), 1u);
    EXPECT_EQ((*manager.patchSets.front().patches.begin())->label(), "tavik-10.0.0~patch10");
}

}  // namespace
