// Yum repositories as additional sources. Small hand-written metadata shows
// the reading rules and the errors; repositories made by createrepo_c from
// packages built by rpmbuild, served by real HTTP servers (nginx with Basic
// authentication for the password case), show the whole road with the
// downloads and their checksums.
#include "sources/source_repodata.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/messages.h"
#include "installers/rpm_builder.h"
#include "packages/repository.h"
#include "sources_test_support.h"
#include "support/caught.h"
#include "support/download_support.h"
#include "support/nginx_server.h"
#include "support/test_server.h"
#include "sys/shell_quote.h"

namespace {

namespace fs = std::filesystem;
using yb::test::catalogStem;
using yb::test::caught;
using yb::test::readFile;
using yb::test::RpmRecipe;
using yb::test::RpmSet;

// ---- Hand-written metadata --------------------------------------------------

const char* const kRepomd = R"(<?xml version="1.0" encoding="UTF-8"?>
<repomd xmlns="http://linux.duke.edu/metadata/repo">
  <data type="primary"><location href="repodata/old-primary.xml"/></data>
  <data type="other"><location href="repodata/other.xml"/></data>
  <data type="primary"><location href="repodata/primary.xml"/></data>
  <data type="filelists"><location href="repodata/filelists.xml"/></data>
</repomd>
)";

// One primary "package" element; `format` is the content of its "format".
std::string package(const std::string& name, const std::string& version,
                    const std::string& format = "", const std::string& size = "1024",
                    const std::string& id = "", const std::string& checksumType = "sha256") {
    // The identifier defaults to "id-" plus the name, which is what files() must repeat for the
    // file lists to match. The file time becomes installTime and the build time becomes buildTime,
    // and the location is always pool/<name>.rpm.
    return "<package type=\"rpm\"><name>" + name + "</name><arch>x86_64</arch>" + version +
           "<checksum type=\"" + checksumType + "\" pkgid=\"YES\">" +
           (id.empty() ? "id-" + name : id) +
           "</checksum><summary>s</summary><time file=\"1700000100\" build=\"1700000000\"/>"
           "<size package=\"" +
           size + "\" installed=\"1\" archive=\"1\"/><location href=\"pool/" + name +
           ".rpm\"/><format>" + format + "</format></package>\n";
}

// The epoch attribute is always written, even as epoch="" when the caller passes an empty string.
std::string version(const std::string& epoch, const std::string& ver, const std::string& rel) {
    return "<version epoch=\"" + epoch + "\" ver=\"" + ver + "\" rel=\"" + rel + "\"/>";
}

std::string primary(const std::string& packages) {
    return "<?xml version=\"1.0\"?>\n<metadata xmlns=\"http://linux.duke.edu/metadata/common\" "
           "xmlns:rpm=\"http://linux.duke.edu/metadata/rpm\">\n" +
           packages + "</metadata>\n";
}

std::string filelists(const std::string& packages) {
    return "<?xml version=\"1.0\"?>\n<filelists>\n" + packages + "</filelists>\n";
}

// The pkgid and name must both agree with a primary entry, or reading fails with err_repodata_sync
// or err_repodata_sync2.
std::string files(const std::string& id, const std::string& name, const std::string& entries) {
    return "<package pkgid=\"" + id + "\" name=\"" + name +
           "\" arch=\"x86_64\"><version epoch=\"0\" ver=\"1\" rel=\"1\"/>" + entries +
           "</package>\n";
}

class RepodataTest : public yb::test::SourcesTest {
protected:
    // A local repository with these documents (the file lists optional).
    std::string makeRepo(const std::string& primaryText, const std::string& filelistsText = "",
                         const std::string& repomd = kRepomd) {
        // The counter gives each call its own directory, repo1, repo2 and so on, so a test that
        // builds several repositories, such as the CentOS loop, never overwrites an earlier one.
        const std::string root = scratch.path() + "/repo" + std::to_string(++repos);
        fs::create_directories(root + "/repodata");
        std::ofstream(root + "/repodata/repomd.xml") << repomd;
        std::ofstream(root + "/repodata/primary.xml") << primaryText;
        // The file lists are written even when empty; only the tests that call getFull read them.
        std::ofstream(root + "/repodata/filelists.xml") << filelistsText;
        return root;
    }
    std::unique_ptr<SourceRepodata> open(const std::string& root,
                                         const Opsys& os = Opsys("Linux", "Debian", "12", "x86_64",
                                                                 "")) {
        // The user and password are empty, and the cache lies under the scratch directory; by
        // default the system is Debian 12 on x86_64.
        return std::make_unique<SourceRepodata>(&repository, root, "", "",
                                                scratch.path() + "/cache", os);
    }
    // The packages as "name-version.arch", in list order.
    std::vector<std::string> names() const {
        // Each package is printed through its stream operator, which gives texts such as
        // "beta-2:1.5-7.x86_64", so whole lists can be compared at once.
        std::vector<std::string> result;
        for (const Package* p : repository.pkgList) {
            std::ostringstream text;
            text << *p;
            result.push_back(text.str());
        }
        return result;
    }
    static std::string text(const Dependency* d) {
        std::ostringstream out;
        // A null dependency gives the empty text, so a check past the last entry fails with a
        // readable message instead of crashing.
        if (d) d->print(out);
        return out.str();
    }

    yb::test::ScratchDir scratch;
    Repository repository;
    int repos = 0;
};

TEST_F(RepodataTest, RepomdNamesTheListsAndALaterEntryWins) {
    auto source = open(makeRepo(primary("")));
    // kRepomd names two primary lists, and the later "repodata/primary.xml" is the one kept over
    // "old-primary.xml".
    EXPECT_EQ(source->getPrimaryLocation(), "repodata/primary.xml");
    EXPECT_EQ(source->getFilelistsLocation(), "repodata/filelists.xml");
    // The test expects isRemote to be true for this local directory as well.
    EXPECT_TRUE(source->isRemote());
}

TEST_F(RepodataTest, PrimaryPackagesWithVersionsTimesAndDependencies) {
    const std::string format =
        "<rpm:provides><rpm:entry name=\"alpha\" flags=\"EQ\" epoch=\"0\" ver=\"1.0\" rel=\"1\"/>"
        "<rpm:entry name=\"alpha-api\"/></rpm:provides>"
        "<rpm:requires><rpm:entry name=\"beta\" flags=\"GE\" epoch=\"0\" ver=\"1.0\"/>"
        "<rpm:entry name=\"rpmlib(CompressedFileNames)\" flags=\"LE\" ver=\"3.0.4\" rel=\"1\"/>"
        "<rpm:entry name=\"/bin/sh\" pre=\"1\"/></rpm:requires>"
        "<rpm:conflicts><rpm:entry name=\"gamma\" flags=\"LT\" ver=\"2\" "
        "rel=\"0\"/></rpm:conflicts>"
        "<rpm:obsoletes><rpm:entry name=\"old-alpha\" flags=\"GT\" epoch=\"1\" ver=\"0.9\" "
        "rel=\"3\" /></rpm:obsoletes>";
    auto source = open(makeRepo(primary(package("alpha", version("0", "1.0", "1"), format) +
                                        package("beta", version("2", "1.5", "7")) +
                                        package("delta", "<version ver=\"3\" rel=\"1\"/>")),
                                ""));
    source->getBrief();
    // Alpha's epoch of 0 is left out of its printed name, while beta's epoch of 2 shows as "2:".
    // Delta has no epoch attribute at all and still reads.
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha-1.0-1.x86_64", "beta-2:1.5-7.x86_64",
                                                 "delta-3-1.x86_64"}));
    Package* alpha = repository.pkgList[0];
    EXPECT_EQ(alpha->getType(), 'u');
    EXPECT_EQ(alpha->source, source.get());
    EXPECT_EQ(alpha->size, 1024);
    // buildTime is compared as unsigned and installTime as signed, matching the build and file
    // attributes written by package().
    EXPECT_EQ(alpha->buildTime, 1700000000u);
    EXPECT_EQ(alpha->installTime, 1700000100);
    EXPECT_EQ(alpha->getFileName(), "pool/alpha.rpm");
    // An epoch of 0 stays in dependency texts; an entry without flags is the bare name.
    EXPECT_EQ(text(alpha->getProvide(0)), "alpha = 0:1.0-1");
    EXPECT_EQ(text(alpha->getProvide(1)), "alpha-api");
    EXPECT_EQ(text(alpha->getRequire(0)), "beta >= 0:1.0");
    // The rpmlib(CompressedFileNames) entry is dropped, so /bin/sh moves up to index 1 and index 2
    // is already past the end.
    EXPECT_EQ(text(alpha->getRequire(1)), "/bin/sh");  // rpmlib( is skipped
    EXPECT_EQ(alpha->getRequire(2), nullptr);
    // Without an epoch attribute no "N:" prefix is printed, but the release still follows the
    // version.
    EXPECT_EQ(text(alpha->getConflict(0)), "gamma < 2-0");
    EXPECT_EQ(text(alpha->getObsolete(0)), "old-alpha > 1:0.9-3");
    // Sections that are missing are no error.
    EXPECT_EQ(repository.pkgList[1]->getProvide(0), nullptr);
    EXPECT_NE(logText().find("Use additional source: "), std::string::npos);
    EXPECT_NE(logText().find("): add alpha-1.0-1.x86_64"), std::string::npos);
}

// Sizes over 4 GiB and times after 2038 read whole.
TEST_F(RepodataTest, LargeSizesAndLateTimes) {
    std::string list = primary(package("big", version("0", "1", "1"), "", "5000000000"));
    // 36 is the length of the replaced text: 18 characters for the file attribute, one space, and
    // 17 for the build attribute. 5000000000 is above 2^32 = 4294967296, and 4102444800 is above
    // the signed 32-bit limit of 2147483647.
    list.replace(list.find("file=\"1700000100\" build=\"1700000000\""), 36,
                 "file=\"4102444800\" build=\"4102444801\"");
    auto source = open(makeRepo(list, ""));
    source->getBrief();
    ASSERT_EQ(repository.pkgList.size(), 1u);
    EXPECT_EQ(repository.pkgList[0]->size, 5000000000);
    EXPECT_EQ(repository.pkgList[0]->installTime, 4102444800);
    EXPECT_EQ(repository.pkgList[0]->buildTime, 4102444801u);
}

// A list that names one file twice (one identifier, two entries): each of the
// two packages made stays downloadable, its checksum checked; so does a
// package whose checksum is of another kind than its neighbours'.
TEST_F(RepodataTest, AFileNamedTwiceStaysDownloadable) {
    const std::string emptySha256 =
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    // Both entries point at the same pool/twice.rpm, and they differ in version and checksum kind:
    // sha256 here, md5 in the next one.
    const std::string entry = package("twice", version("0", "1", "1"), "", "0", emptySha256);
    const std::string other = package("twice", version("0", "2", "1"), "", "0",
                                      "d41d8cd98f00b204e9800998ecf8427e", "md5");
    // The first entry appears twice, so three packages share one file and two of them share one
    // identifier.
    const std::string root = makeRepo(primary(entry + other + entry));
    fs::create_directories(root + "/pool");
    // The pool file is created empty; the test expects its contents to match every package's
    // checksum.
    std::ofstream(root + "/pool/twice.rpm").close();
    auto source = open(root);
    source->getBrief();
    ASSERT_EQ(repository.pkgList.size(), 3u);
    // The loop walks over a copy of the package list instead of the repository's own list.
    for (Package* p : std::vector<Package*>(repository.pkgList)) {
        source->downloadPackage(p);
        // For a local repository the download leaves the package pointing at the file inside the
        // repository, so the name becomes absolute.
        EXPECT_EQ(p->getFileName(), root + "/pool/twice.rpm");
    }
    // Once the file holds other bytes, every package must fail the checksum check.
    std::ofstream(root + "/pool/twice.rpm") << "changed";
    for (Package* p : std::vector<Package*>(repository.pkgList)) {
        // The name is set back to the relative location, because the earlier download replaced it
        // with the absolute path.
        p->setFileName("pool/twice.rpm");
        EXPECT_NE(caught([&] { source->downloadPackage(p); })
                      .get_messages()
                      .find(catalogStem("err_mk5check")),
                  std::string::npos);
    }
}

TEST_F(RepodataTest, DependencyTexts) {
    // The source only supplies parseDependency here; its own list is empty.
    auto source = open(makeRepo(primary("")));
    struct Case {
        const char* entry;
        const char* text;
    } cases[] = {
        {R"(name="a" flags="GE" epoch="0" ver="1.0")", "a >= 0:1.0-"},
        {R"(name="a" flags="LT" ver="2" rel="1")", "a < 2-1"},
        {R"(name="a" flags="EQ" epoch="3" ver="2" rel="1")", "a = 3:2-1"},
        {R"(name="a" flags="LE" ver="2" rel="1")", "a <= 2-1"},
        {R"(name="a" flags="GT" ver="2" rel="1")", "a > 2-1"},
        {R"(name="a" epoch="3" ver="2" rel="1")", "a"},
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        // Each entry is parsed as a document of its own, so its root element is the entry.
        document.Parse((std::string("<rpm:entry ") + c.entry + "/>").c_str());
        EXPECT_EQ(source->parseDependency(document.RootElement()), c.text) << c.entry;
    }
}

// The same list is read as CentOS 5.4, 4.8 and 6.0. Only for 5.x does tomcat5 keep "0:", only for
// 4.x does firefox keep it, and for 6.x neither package shows an epoch.
TEST_F(RepodataTest, CentosEpochRuleByMajorVersion) {
    const std::string list = primary(package("tomcat5", version("0", "5.5.23", "0jpp.7")) +
                                     package("firefox", version("0", "3.0", "2")));
    struct Case {
        const char* osVersion;
        std::vector<std::string> expected;
    } cases[] = {
        {"5.4", {"tomcat5-0:5.5.23-0jpp.7.x86_64", "firefox-3.0-2.x86_64"}},
        {"4.8", {"tomcat5-5.5.23-0jpp.7.x86_64", "firefox-0:3.0-2.x86_64"}},
        {"6.0", {"tomcat5-5.5.23-0jpp.7.x86_64", "firefox-3.0-2.x86_64"}},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh repository so that packages from the previous case do not mix in.
        Repository fresh;
        SourceRepodata source(&fresh, makeRepo(list), "", "", scratch.path() + "/cache",
                              Opsys("Linux", "CentOS", c.osVersion, "x86_64", ""));
        source.getBrief();
        std::vector<std::string> got;
        for (const Package* p : fresh.pkgList) {
            std::ostringstream t;
            t << *p;
            got.push_back(t.str());
        }
        EXPECT_EQ(got, c.expected) << c.osVersion;
    }
}

TEST_F(RepodataTest, FileListsBecomeFileProvides) {
    const std::string list =
        primary(package("alpha", version("0", "1", "1")) + package("beta", version("0", "1", "1")));
    // Two package blocks carry the same identifier "id-alpha", and their files are appended to
    // alpha in the order they are read.
    const std::string fl =
        filelists(files("id-alpha", "alpha",
                        "<file>/usr/bin/alpha</file><file type=\"dir\">/usr/share/alpha</file>"
                        "<file type=\"ghost\">/var/log/alpha.log</file>") +
                  files("id-alpha", "alpha", "<file>/etc/alpha.conf</file>"));
    auto source = open(makeRepo(list, fl));
    source->getFull();
    Package* alpha = repository.pkgList[0];
    std::vector<std::string> provided;
    // getProvide returns null after the last entry, which ends the loop.
    for (unsigned i = 0; alpha->getProvide(i); ++i) {
        const auto* file = dynamic_cast<const DependencyFile*>(alpha->getProvide(i));
        ASSERT_NE(file, nullptr);
        provided.push_back(file->getName() + (file->isDirectory() ? " dir" : "") +
                           (!file->isRegularFile() && !file->isDirectory() ? " link" : ""));
        EXPECT_EQ(file->getMd5OrLink(), "");
    }
    EXPECT_EQ(provided, (std::vector<std::string>{"/usr/bin/alpha", "/usr/share/alpha dir",
                                                  "/var/log/alpha.log link", "/etc/alpha.conf"}));
    // Beta has neither a primary format nor any file list entries, so it provides nothing.
    EXPECT_EQ(repository.pkgList[1]->getProvide(0), nullptr);  // not in the file lists
}

// An identifier that the primary list names twice names the later package:
// the file lists go to it alone.
TEST_F(RepodataTest, AnIdentifierNamedTwiceGivesItsFilesToTheLaterPackage) {
    const std::string list = primary(package("alpha", version("0", "1", "1"), "", "1", "id-same") +
                                     package("alpha", version("0", "2", "1"), "", "1", "id-same"));
    auto source = open(makeRepo(list, filelists(files("id-same", "alpha", "<file>/a</file>"))));
    source->getFull();
    // Only the later package of the two sharing "id-same" gets the file; the earlier one is left
    // with nothing.
    EXPECT_EQ(repository.pkgList[0]->getProvide(0), nullptr);
    EXPECT_EQ(text(repository.pkgList[1]->getProvide(0)), "/a");
}

// The files of a package read before a failure in its list stay with it.
TEST_F(RepodataTest, FilesReadBeforeAFailureStay) {
    auto source = open(
        makeRepo(primary(package("alpha", version("0", "1", "1"))),
                 filelists(files("id-alpha", "alpha", "<file>/a</file><file>/b</file><file/>"))));
    EXPECT_THROW(source->getFull(), tinybind::err);
    Package* alpha = repository.pkgList[0];
    EXPECT_EQ(text(alpha->getProvide(0)) + " " + text(alpha->getProvide(1)), "/a /b");
    EXPECT_EQ(alpha->getProvide(2), nullptr);
}

struct FailureCase {
    const char* what;
    std::string primaryText;
    std::string filelistsText;
    // A null key means the failure is expected as a parser tinybind::err, with no catalogue key or
    // class.
    const char* key;  // catalogue key of the error, or null for tinybind::err
    int eClass;
    std::string alsoIn;  // a text the message holds
};

// Google Test calls this to print a failing parameter, so only the case's name is shown.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class RepodataFailureTest : public RepodataTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RepodataFailureTest, IsReported) {
    const FailureCase& c = GetParam();
    auto source = open(makeRepo(c.primaryText, c.filelistsText));
    // Parser failures carry only a message, so the check is limited to the alsoIn text.
    if (!c.key) {
        tinybind::err e = caught<tinybind::err>([&] { source->getFull(); });
        EXPECT_NE(e.message.find(c.alsoIn), std::string::npos) << e.message;
        return;
    }
    error e = caught([&] { source->getFull(); });
    // The message is looked up by the stem of its catalogue key, and alsoIn must also appear in
    // it, for example the quoted flag 'lt' or the name of the list file.
    EXPECT_EQ(e.e_class, c.eClass);
    EXPECT_NE(e.get_messages().find(catalogStem(c.key)), std::string::npos) << e.get_messages();
    EXPECT_NE(e.get_messages().find(c.alsoIn), std::string::npos) << e.get_messages();
}

// One well-formed package whose identifier and name match files("id-alpha", "alpha", ...), so the
// failing cases that use it fail only in their file lists.
const std::string kGood = primary(package("alpha", version("0", "1", "1")));
// A package element that a second one follows on the same line.
const std::string kFirstOnItsLine = [] {
    std::string text = package("a", version("", "1", "1"));
    text.pop_back();
    return text;
}();

INSTANTIATE_TEST_SUITE_P(
    Metadata, RepodataFailureTest,
    ::testing::Values(
        FailureCase{"LowerCaseFlags",
                    primary(package("a", version("", "1", "1"),
                                    "<rpm:requires><rpm:entry name=\"b\" flags=\"lt\" ver=\"1\"/>"
                                    "</rpm:requires>")),
                    "", "err_repodata_badcond", 1, "'lt'"},
        FailureCase{"NamelessEntry",
                    primary(package("a", version("", "1", "1"),
                                    "<rpm:provides><rpm:entry flags=\"EQ\" ver=\"1\"/>"
                                    "</rpm:provides>")),
                    "", "err_repodata_depname", 1, "repo"},
        FailureCase{"SizeNotANumber", primary(package("a", version("", "1", "1"), "", "12k")), "",
                    "err_repodata_badnumber", 1, "(line 3 column 1)"},
        FailureCase{"SizeNotANumberSecondOnItsLine",
                    primary(kFirstOnItsLine + package("b", version("", "1", "1"), "", "12k")), "",
                    "err_repodata_badnumber", 1,
                    "(line 3 column " + std::to_string(kFirstOnItsLine.size() + 1) + ")"},
        FailureCase{"UnknownPkgid", kGood, filelists(files("id-zeta", "zeta", "")),
                    "err_repodata_sync", 1, "repodata/filelists.xml"},
        FailureCase{"NameMismatch", kGood, filelists(files("id-alpha", "beta", "")),
                    "err_repodata_sync2", 1, "repodata/primary.xml"},
        FailureCase{"NoFormat",
                    primary("<package><name>a</name><arch>x</arch>" + version("", "1", "1") +
                            "<checksum>c</checksum><size package=\"1\"/><time file=\"1\" "
                            "build=\"1\"/><location href=\"a.rpm\"/></package>"),
                    "", nullptr, 0, "There is no child element 'format' in tag 'package'"},
        FailureCase{"WrongPrimaryRoot", "<metadat/>", "", nullptr, 0,
                    "Root element name not match"},
        FailureCase{"WrongFilelistsRoot", kGood, "<other/>", nullptr, 0,
                    "Root element name not match"},
        FailureCase{"EmptyFileEntry", kGood, filelists(files("id-alpha", "alpha", "<file/>")),
                    nullptr, 0, "Text node not found in element 'file'"},
        FailureCase{"BrokenFilelists", kGood, "<filelists><x></filelists>", nullptr, 0, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RepodataTest, PackagesReadBeforeAFailureStay) {
    auto source = open(makeRepo(primary(package("alpha", version("0", "1", "1")) +
                                        package("beta", version("0", "1", "1"), "", "x"))));
    EXPECT_THROW(source->getBrief(), error);
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha-1-1.x86_64"}));
}

// A list far larger than one piece the parser is handed at a time: packages
// cut apart between pieces read whole, with references in attribute values
// and texts resolved and CDATA joined to the text beside it.
std::string largeList(int count, int emptyNameAt = -1) {
    std::string packages;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Every value carries references that must be resolved: for i = 7 the name reads "p7&x",
        // the version "7.0", the release "r<7", and the required version &#x31; becomes "1".
        std::string entry = package("p" + n + "&amp;x", version("0", n + "&#46;0", "r&lt;" + n),
                                    "<rpm:requires><rpm:entry name=\"d" + n +
                                        "&amp;e\" flags=\"GE\" ver=\"&#x31;\" rel=\"1\"/>"
                                        "</rpm:requires>",
                                    "1024", "id-" + n);
        const std::string name = "<name>p" + n + "&amp;x</name>";
        entry.replace(
            entry.find(name), name.size(),
            i == emptyNameAt ? "<name></name>" : "<name>p" + n + "&amp;<![CDATA[x]]></name>");
        // A 400-character comment after each package inflates the list, and its filler letter
        // changes with i % 3.
        packages += entry + "<!-- " + std::string(400, static_cast<char>('a' + i % 3)) + " -->\n";
    }
    return primary(packages);
}

TEST_F(RepodataTest, ALargeListReadsWholeAcrossTheParsersPieces) {
    const std::string list = largeList(600);
    // 4 * 64 * 1024 = 262144 bytes; 600 packages of several hundred bytes each plus their comments
    // are well above that.
    ASSERT_GT(list.size(), 4u * 64 * 1024);
    auto source = open(makeRepo(list));
    source->getBrief();
    ASSERT_EQ(repository.pkgList.size(), 600u);
    for (int i = 0; i < 600; ++i) {
        const std::string n = std::to_string(i);
        const Package* p = repository.pkgList[static_cast<std::size_t>(i)];
        std::ostringstream out;
        out << *p;
        // The epoch of 0 does not appear in the printed name, since the default system is Debian.
        EXPECT_EQ(out.str(), "p" + n + "&x-" + n + ".0-r<" + n + ".x86_64");
        EXPECT_EQ(text(p->getRequire(0)), "d" + n + "&e >= 1-1");
        EXPECT_EQ(p->getFileName(), "pool/p" + n + "&x.rpm");
    }

    // A text missing far into the list is placed by its line and column.
    auto failing = open(makeRepo(largeList(600, 500)));
    const tinybind::err e = caught<tinybind::err>([&] { failing->getBrief(); });
    EXPECT_EQ(e.message, "Text node not found in element 'name' (row:1003 col:21)");
}

// A compressed list cut off in the middle is a failed unpacking; the
// packages before the cut stay read.
TEST_F(RepodataTest, ACompressedListCutOffFailsAsAnUnpacking) {
    const std::string list = largeList(600);
    // The repomd has no filelists entry and names a gzip-compressed primary list. The empty
    // primary.xml that makeRepo writes is never named.
    const std::string root = makeRepo("", "",
                                      "<repomd><data type=\"primary\"><location "
                                      "href=\"repodata/primary.xml.gz\"/></data></repomd>");
    const std::string whole = root + "/repodata/whole.gz";
    gzFile file = gzopen(whole.c_str(), "wb");
    gzwrite(file, list.data(), static_cast<unsigned>(list.size()));
    gzclose(file);
    const std::string packed = readFile(whole);
    // Only the first half of the compressed bytes is written, so decompression fails partway
    // through the list.
    std::ofstream(root + "/repodata/primary.xml.gz") << packed.substr(0, packed.size() / 2);
    auto source = open(root);
    const error e = caught([&] { source->getBrief(); });
    EXPECT_EQ(e.e_class, 4);
    EXPECT_NE(e.get_messages().find(catalogStem("err_ungzip_repodata_primary")), std::string::npos);
    EXPECT_NE(e.get_messages().find("Cannot decompress"), std::string::npos);
    // Packages that were decompressed before the cut are already in the list: more than 100 but
    // fewer than all 600.
    EXPECT_GT(repository.pkgList.size(), 100u);
    EXPECT_LT(repository.pkgList.size(), 600u);
}

TEST_F(RepodataTest, AMissingRepomdFailsTheConstruction) {
    const std::string root = scratch.path() + "/empty";
    fs::create_directories(root);
    // The repomd is read during construction, so an empty directory throws before the source is
    // added to the repository.
    EXPECT_THROW(open(root), error);
    EXPECT_TRUE(repository.sources.empty());
}

// ---- Repositories made by createrepo_c, served over HTTP ----------------------

using yb::test::kAlpha;
using yb::test::kBeta;

class CreaterepoTest : public RepodataTest {
protected:
    // The packages are built once for the whole suite and shared through a static pointer; the
    // suite teardown deletes them.
    static void SetUpTestSuite() { rpms = new RpmSet({kAlpha, kBeta}); }
    static void TearDownTestSuite() { delete rpms; }

    // www/<relative> holds both packages and the metadata createrepo_c makes.
    std::string publish(const std::string& relative) {
        const std::string dir = scratch.path() + "/www/" + relative;
        fs::create_directories(dir + "/Packages");
        for (const RpmRecipe* r : {&kAlpha, &kBeta})
            fs::copy_file(rpms->path(*r), dir + "/Packages/" + r->fileName());
        // The directory is quoted for the shell. createrepo_c writes repodata next to Packages in
        // the same directory.
        yb::test::commandOutput("createrepo_c --quiet --no-database " + shellQuote(dir) + " 2>&1");
        return dir;
    }
    Package* find(const char* name) {
        for (Package* p : repository.pkgList)
            if (std::string(p->getName()) == name) return p;
        return nullptr;
    }

    static RpmSet* rpms;
};
RpmSet* CreaterepoTest::rpms = nullptr;

TEST_F(CreaterepoTest, ReadsAndDownloadsOverHttpWithChecksums) {
    const std::string dir = publish("yum/os-1");
    yb::test::TestServer server(yb::test::TestServer::Kind::Http,
                                {.root = scratch.path() + "/www"});
    const std::string cache = scratch.path() + "/cache";
    // The URL has no trailing slash here, while the next test adds one; both forms reach the
    // repository.
    SourceRepodata source(&repository, server.url() + "yum/os-1", "", "", cache);
    source.getFull();
    ASSERT_EQ(repository.pkgList.size(), 2u);
    Package* alpha = find("yb-alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(text(alpha->getRequire(0)), "yb-beta >= 0:2");
    bool ownsFile = false;
    for (unsigned i = 0; alpha->getProvide(i); ++i)
        ownsFile |= alpha->getProvide(i)->getName() == std::string("/tmp/yb-rpm/yb-alpha");
    EXPECT_TRUE(ownsFile);

    repository.downloadPackages({alpha});
    // The downloaded package is stored under the cache directory at its relative location, and the
    // package's file name is changed to that cached path.
    EXPECT_EQ(alpha->getFileName(), cache + "/Packages/" + kAlpha.fileName());
    EXPECT_TRUE(fs::exists(alpha->getFileName()));
    EXPECT_NE(logText().find("SourceRepodata: download Packages/" + kAlpha.fileName()),
              std::string::npos);
    // No unpacked copy of the lists is left anywhere.
    EXPECT_FALSE(fs::exists("/tmp/yarrowby_tmp_primary"));
    EXPECT_FALSE(fs::exists("/tmp/yarrowby_tmp_filelist"));
}

TEST_F(CreaterepoTest, APackageThatDiffersFromItsChecksumIsRefusedAndRemoved) {
    const std::string dir = publish("yum/os-1");
    yb::test::TestServer server(yb::test::TestServer::Kind::Http,
                                {.root = scratch.path() + "/www"});
    const std::string cache = scratch.path() + "/cache";
    SourceRepodata source(&repository, server.url() + "yum/os-1/", "", "", cache);
    source.getBrief();
    // The server now hands out another file under the package's name.
    fs::copy_file(rpms->path(kBeta), dir + "/Packages/" + kAlpha.fileName(),
                  fs::copy_options::overwrite_existing);
    Package* alpha = find("yb-alpha");
    ASSERT_NE(alpha, nullptr);
    error e = caught([&] { source.downloadPackage(alpha); });
    EXPECT_NE(e.get_messages().find(catalogStem("err_mk5check")), std::string::npos);
    // The rejected download is deleted from the cache, and the package keeps its relative
    // location.
    EXPECT_FALSE(fs::exists(cache + "/Packages/" + kAlpha.fileName()));
    EXPECT_EQ(alpha->getFileName(), "Packages/" + kAlpha.fileName());
}

TEST_F(CreaterepoTest, UserAndPasswordReachAnAuthenticatingNginx) {
    publish("private/os-1");
    yb::test::NginxServer server(scratch.path() + "/www", "mirror", "s3cret pass");
    const std::string cache = scratch.path() + "/cache";
    {
        // The inner scope destroys the source before the log is checked.
        SourceRepodata source(&repository, server.url() + "private/os-1", "mirror", "s3cret pass",
                              cache);
        source.getFull();
        EXPECT_EQ(repository.pkgList.size(), 2u);
        repository.downloadPackages({find("yb-beta")});
        EXPECT_TRUE(fs::exists(cache + "/Packages/" + kBeta.fileName()));
    }
    // The password must not appear anywhere in the log text.
    EXPECT_EQ(logText().find("s3cret"), std::string::npos);
    // A wrong password makes the metadata unreadable, so construction itself throws.
    EXPECT_THROW(SourceRepodata(&repository, server.url() + "private/os-1", "mirror", "wrong",
                                scratch.path() + "/cache2"),
                 error);
}

TEST_F(CreaterepoTest, HrefsWithShellCharactersOrClimbingOutDoNoHarm) {
    const std::string dir = publish("yum/odd");
    // The lists and a package under names a shell would run, and a package
    // that points out of the repository.
    const std::string marker = "yb_repodata_source_pwned";
    // The name holds quotes, semicolons and a command substitution; the marker file would appear
    // only if a shell ran the name.
    const std::string odd = "repodata/x 'q' ;touch " + marker + ";$(touch " + marker + ")";
    std::string repomd = yb::test::readFile(dir + "/repodata/repomd.xml");
    std::vector<fs::path> lists;
    for (const auto& e : fs::directory_iterator(dir + "/repodata")) lists.push_back(e.path());
    for (const fs::path& path : lists) {
        const std::string name = "repodata/" + path.filename().string();
        for (const char* kind : {"primary", "filelists"}) {
            const std::string suffix = std::string("-") + kind + ".xml.gz";
            // Only the primary and filelists lists are renamed. Each repomd href that names them
            // is rewritten to the new name with the same suffix.
            if (!name.ends_with(suffix)) continue;
            fs::rename(path, dir + "/" + odd + suffix);
            repomd.replace(repomd.find(name), name.size(), odd + suffix);
        }
    }
    std::ofstream(dir + "/repodata/repomd.xml") << repomd;

    SourceRepodata source(&repository, dir, "", "", scratch.path() + "/cache");
    source.getFull();
    EXPECT_EQ(repository.pkgList.size(), 2u);
    // The marker is looked for relative to the current directory, which is where the injected
    // touch commands would have created it.
    EXPECT_FALSE(fs::exists(marker));

    Package* alpha = find("yb-alpha");
    ASSERT_NE(alpha, nullptr);
    // A location that climbs out of the repository is refused, and the package keeps the name it
    // was given.
    alpha->setFileName("../../../etc/passwd");
    EXPECT_THROW(source.downloadPackage(alpha), error);
    EXPECT_EQ(alpha->getFileName(), "../../../etc/passwd");
}

}  // namespace
