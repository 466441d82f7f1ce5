// The repository mirror's choice of builds over the sample catalogue, and the
// copy of single builds from small trees served on 127.0.0.1: what is copied,
// what is refused before anything is written, and which failures end the copy.
#include "sources/mirror.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalog/release.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "sources/build_mirror.h"
#include "sources/mirror_update.h"
#include "sources_test_support.h"
#include "support/caught.h"
#include "support/download_support.h"
#include "support/sample_repo.h"
#include "support/test_server.h"
#include "sys/md5.h"

using yb::test::caught;
using yb::test::ScratchDir;
using yb::test::TestServer;

namespace {

std::string text(const char* key) { return Messages::getMessage(key); }

// The files below `dir`, relative to it, sorted.
std::vector<std::string> filesBelow(const std::string& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(dir)) return names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) names.push_back(e.path().lexically_relative(dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

void write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

class MirrorSelection : public yb::test::SourcesTest {
protected:
    // The sample catalogue, read where it lies.
    MirrorSelection()
        : fetcher(SourceUrl(yb::test::sampleRepo() + "/products.inf3"), scratch.path()),
          catalogue(fetcher, "products.inf3") {}

    // The builds the mirror chose, as "<release id> <config>" (add-on builds
    // as "addon <config>").
    static std::vector<std::string> chosen(const Mirror& mirror) {
        std::vector<std::string> names;
        for (const auto& [release, builds] : mirror.releases_to_mirror)
            for (const Build* build : builds) names.push_back(release->id + " " + build->config);
        for (const Build* build : mirror.addons_to_mirror)
            names.push_back("addon " + build->config);
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDir scratch;
    FileFetcher fetcher;
    BuildManager catalogue;
};

TEST_F(MirrorSelection, RequestedBuildsWithTheAddonBuildsThatFitThemOnce) {
    const std::string deb12 = "10.0.0-debian-12-x86_64.inf3";
    struct Case {
        std::vector<Mirror::Request> requested;
        std::vector<std::string> chosen;
    };
    const std::vector<Case> cases = {
        // Both add-ons apply to 10.0.0 and have a Debian 12 build.
        {{{"tavik-10.0.0", deb12}},
         {"addon addons/antivirus/1.0.0-debian-12-x86_64.inf3",
          "addon addons/backup/1.2.0-debian-12-x86_64.inf3",
          "tavik-10.0.0 tavik/debian/10.0.0-debian-12-x86_64.inf3"}},
        // The antivirus applies to both releases: its one build is chosen once.
        {{{"tavik-9.5.4", "9.5.4-debian-12-x86_64.inf3"}, {"tavik-10.0.0", deb12}},
         {"addon addons/antivirus/1.0.0-debian-12-x86_64.inf3",
          "addon addons/backup/1.2.0-debian-12-x86_64.inf3",
          "tavik-10.0.0 tavik/debian/10.0.0-debian-12-x86_64.inf3",
          "tavik-9.5.4 tavik/debian/9.5.4-debian-12-x86_64.inf3"}},
        // No add-on has a CentOS build: nothing added, nothing raised.
        {{{"tavik-10.0.0", "10.0.0-centos-7-x86_64.inf3"}},
         {"tavik-10.0.0 tavik/rpm/10.0.0-centos-7-x86_64.inf3"}},
        // No add-on applies to 9.0.0.
        {{{"tavik-9.0.0", "9.0.0-debian-12-x86_64.inf3"}},
         {"tavik-9.0.0 tavik/debian/9.0.0-debian-12-x86_64.inf3"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Mirror mirror(fetcher, c.requested);
        catalogue.accept(mirror);
        EXPECT_EQ(chosen(mirror), c.chosen) << c.requested.size();
        EXPECT_TRUE(mirror.requested.empty());
    }
    // An empty request copies nothing.
    Mirror empty(fetcher, {});
    catalogue.accept(empty);
    empty.commit();
    EXPECT_TRUE(filesBelow(scratch.path()).empty());
}

TEST_F(MirrorSelection, UnknownBuildsAndReleasesAreUserErrorsNamedInTheLog) {
    const Mirror::Request deb12 = {"tavik-10.0.0", "10.0.0-debian-12-x86_64.inf3"};
    struct Case {
        const char* what;
        std::vector<Mirror::Request> requested;
        const char* key;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"unknown build",
         {{"tavik-10.0.0", "nosuch.inf3"}},
         "err_build_notfound",
         "Unable to find build nosuch.inf3 in release tavik-10.0.0\n"},
        {"the same pair twice",
         {deb12, deb12},
         "err_build_notfound",
         "Unable to find build 10.0.0-debian-12-x86_64.inf3 in release tavik-10.0.0\n"},
        {"unknown releases, ascending and once",
         {deb12, {"tavik-99", "a.inf3"}, {"tavik-42", "b.inf3"}, {"tavik-99", "c.inf3"}},
         "err_rel_notfound",
         "Unable to find release with ID(s)  'tavik-42' 'tavik-99'\n"},
    };
    for (const Case& c : cases) {
        Log::early_buffer.str("");
        Mirror mirror(fetcher, c.requested);
        const error e = caught([&] { catalogue.accept(mirror); });
        EXPECT_EQ(e.e_class, 2) << c.what;
        EXPECT_NE(e.get_messages().find(text(c.key)), std::string::npos) << c.what;
        EXPECT_NE(logText().find(c.line), std::string::npos) << c.what << "\n" << logText();
    }
}

// A small repository of one build served over HTTP, to copy with BuildMirror.
class BuildCopy : public yb::test::SourcesTest {
protected:
    BuildCopy() : www(scratch.path() + "/www/"), target(scratch.path() + "/target/") {
        std::filesystem::create_directories(target);
    }

    // Copies the description `path` of the served tree with its patches, as
    // one update of the mirror.
    void copy(const std::string& path, const std::vector<std::string>& patches = {}) {
        if (!server)
            server = std::make_unique<TestServer>(TestServer::Kind::Http, TestServer::Options{www});
        FileFetcher fetcher(SourceUrl(server->url() + "products.inf3"), target);
        fetcher.quiet = true;
        MirrorUpdate update(fetcher);
        BuildMirror mirror(fetcher, path);
        for (const auto& patch : patches) mirror.mirrorPatches(patch);
        mirror.mirror();
        update.commit();
    }

    std::vector<std::string> copied() const { return filesBelow(target); }

    // A build description with `attributes` on its root, `body` inside.
    void description(const std::string& path, const std::string& attributes,
                     const std::string& body, const std::string& vendor = "Debian") {
        write(www + path, "<?xml version=\"1.0\"?>\n<build os_name=\"Linux\" os_vendor=\"" +
                              vendor +
                              "\" "
                              "os_version=\"12\" os_arch=\"x86_64\" environment=\"\" " +
                              attributes +
                              ">\n<product id=\"p\"><release id=\"p-1\" "
                              "version=\"1\"/></product>\n" +
                              body + "</build>\n");
    }

    // A package element of file `name` with content `content` put in `dir`.
    std::string package(const std::string& dir, const std::string& name, const std::string& content,
                        const char* type = "deb") {
        write(www + dir + "/" + name, content);
        const std::string md5 = md5FileHex(www + dir + "/" + name);
        return "<package name=\"" + name.substr(0, name.find('_')) + "\" file=\"" + name +
               "\" version=\"1\" release=\"1\" arch=\"amd64\" md5=\"" + md5 + "\" size=\"" +
               std::to_string(content.size()) + "\" buildtime=\"1\" type=\"" + type + "\"/>";
    }

    ScratchDir scratch;
    std::string www;
    std::string target;
    std::unique_ptr<TestServer> server;
};

TEST_F(BuildCopy, DebianBuildCopiesPackagesHeadersAndAptIndexAtTheirServerPaths) {
    const std::string pkg = package("p/pool", "p-a_1-1_amd64.deb", "A");
    write(www + "p/pool/headers.gz", "h");
    write(www + "p/dists/s/main/binary-amd64/Packages.gz", "idx");
    // A package of size 0 is named but not fetched; it is not on the server.
    const std::string empty =
        "<package name=\"p-z\" file=\"p-z_1_amd64.deb\" version=\"1\" release=\"1\" "
        "arch=\"amd64\" md5=\"\" size=\"0\" buildtime=\"1\"/>";
    description("p/b.inf3",
                "build_dir=\"pool\" headers_file=\"headers.gz\" apt_source=\"p s main\"",
                "<component name=\"c\" description=\"d\">" + pkg + empty + "</component>");
    copy("p/b.inf3");
    EXPECT_EQ(copied(),
              (std::vector<std::string>{"p/b.inf3", "p/dists/s/main/binary-amd64/Packages.gz",
                                        "p/pool/headers.gz", "p/pool/p-a_1-1_amd64.deb"}));
    // An intact copy is not fetched again: the server may drop it meanwhile.
    std::filesystem::remove(www + "p/pool/p-a_1-1_amd64.deb");
    copy("p/b.inf3");
    EXPECT_EQ(yb::test::readFile(target + "p/pool/p-a_1-1_amd64.deb"), "A");
}

TEST_F(BuildCopy, AptReferenceOfOtherThanThreeWordsIsAWarningAndTheRestIsCopied) {
    for (const char* source : {"p s", "p s main extra"}) {
        std::filesystem::remove_all(target);
        const std::string pkg = package("p/pool", "p-a_1-1_amd64.deb", "A");
        description("p/b.inf3", std::string("build_dir=\"pool\" apt_source=\"") + source + "\"",
                    "<component name=\"c\" description=\"d\">" + pkg + "</component>");
        Log::early_buffer.str("");
        copy("p/b.inf3");
        EXPECT_EQ(copied(), (std::vector<std::string>{"p/b.inf3", "p/pool/p-a_1-1_amd64.deb"}));
        EXPECT_NE(logText().find(text("err_apt_reference")), std::string::npos) << source;
    }
}

// An update that fails leaves every file of the mirror as it was: a new build
// description naming a wrong MD5 for a package keeps the mirror's good copy
// and the old description, byte for byte, and nothing of the update stays.
TEST_F(BuildCopy, WrongChecksumLeavesEveryFileOfTheMirrorAsItWas) {
    const std::string good = package("p/pool", "p-a_1.sh", "A", "sh");
    description("p/b.inf3", "build_dir=\"pool\"",
                "<component name=\"c\" description=\"d\">" + good + "</component>");
    copy("p/b.inf3");
    const std::string oldDescription = yb::test::readFile(target + "p/b.inf3");

    // The new description names the sum of "B"; the server still has "A".
    std::string wrong = package("p/pool", "p-a_1.sh", "B", "sh");
    write(www + "p/pool/p-a_1.sh", "A");
    write(www + "p/pool/p-n_1.sh", "N");
    description("p/b.inf3", "build_dir=\"pool\"",
                "<component name=\"c\" description=\"d\">" +
                    package("p/pool", "p-n_1.sh", "N", "sh") + wrong + "</component>");
    const error e = caught([&] { copy("p/b.inf3"); });
    EXPECT_NE(e.get_messages().find(yb::test::catalogStem("err_mk5check")), std::string::npos)
        << e.get_messages();
    EXPECT_EQ(copied(), (std::vector<std::string>{"p/b.inf3", "p/pool/p-a_1.sh"}));
    EXPECT_EQ(yb::test::readFile(target + "p/pool/p-a_1.sh"), "A");
    EXPECT_EQ(yb::test::readFile(target + "p/b.inf3"), oldDescription);

    // A staging directory that a killed update left goes with the next
    // update, of whatever kind, and none of it takes a place in the mirror.
    write(target + ".yarrowby-staging/p/pool/p-old_1.sh", "left by a killed run");
    write(www + "p/pool/p-a_1.sh", "B");
    copy("p/b.inf3");
    EXPECT_EQ(copied(),
              (std::vector<std::string>{"p/b.inf3", "p/pool/p-a_1.sh", "p/pool/p-n_1.sh"}));
    EXPECT_EQ(yb::test::readFile(target + "p/pool/p-a_1.sh"), "B");
}

TEST_F(BuildCopy, NamesThatLeaveTheMirrorAreRefusedBeforeAnyOfThemIsWritten) {
    // A patch description and a FreeBSD index, each with a good name first.
    write(www + "patches/p.xml",
          "<patches><product><patch><package><file name=\"good\"/><file "
          "name=\"../../../escaped\"/></package></patch></product></patches>");
    write(www + "patches/good", "g");
    write(www + "bsd/10/distfiles/index", "ok.tgz\n../../../escaped.tgz\n");
    write(www + "bsd/10/distfiles/ok.tgz", "o");
    description(
        "bsd/b.inf3", "build_dir=\"10\"",
        "<component name=\"c\" description=\"d\"/><ports><archive filename=\"ports.tgz\"/></ports>",
        "FreeBSD");
    write(www + "bsd/10/ports.tgz", "p");
    struct Case {
        const char* what;
        std::function<void()> action;
    };
    for (const Case& c : std::vector<Case>{
             {"patch file", [&] { copy("bsd/b.inf3", {"patches/p.xml"}); }},
             {"index word", [&] { copy("bsd/b.inf3"); }},
         }) {
        std::filesystem::remove_all(target);
        const error e = caught(c.action);
        EXPECT_EQ(e.e_class, 1) << c.what;
        const auto files = copied();
        EXPECT_EQ(std::count(files.begin(), files.end(), "patches/good"), 0) << c.what;
        EXPECT_EQ(std::count(files.begin(), files.end(), "bsd/10/distfiles/ok.tgz"), 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists(scratch.path() + "/escaped")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(scratch.path() + "/escaped.tgz")) << c.what;
    }
}

TEST_F(BuildCopy, FreeBsdBuildCopiesWhatItsIndexesList) {
    description("bsd/b.inf3", "build_dir=\"10\"",
                "<updates updates_dir=\"10u\"/><component name=\"c\" description=\"d\">" +
                    package("bsd/10", "c_1.sh", "C", "sh") +
                    "</component><ports><archive filename=\"ports.tgz\"/></ports>",
                "FreeBSD");
    write(www + "bsd/10/ports.tgz", "p");
    write(www + "bsd/10/distfiles/index", "d1.tgz\td2.tgz\n");
    write(www + "bsd/10/distfiles/d1.tgz", "1");
    write(www + "bsd/10/distfiles/d2.tgz", "2");
    // No packages index below the build directory: a warning (an older
    // build), the updates index is not asked for, the distfiles stay.
    Log::early_buffer.str("");
    copy("bsd/b.inf3");
    EXPECT_EQ(copied(), (std::vector<std::string>{
                            "bsd/10/distfiles/d1.tgz", "bsd/10/distfiles/d2.tgz",
                            "bsd/10/distfiles/index", "bsd/10/ports.tgz", "bsd/b.inf3"}));
    EXPECT_NE(logText().find("Warning (mirror for old build?): "), std::string::npos);

    // With both packages indexes the build's packages are what they list.
    write(www + "bsd/10/packages/index", "a.tbz\n");
    write(www + "bsd/10/packages/a.tbz", "a");
    write(www + "bsd/10u/packages/index", "b.tbz\n");
    write(www + "bsd/10u/packages/b.tbz", "b");
    copy("bsd/b.inf3");
    const auto files = copied();
    for (const char* name : {"bsd/10/packages/a.tbz", "bsd/10u/packages/b.tbz"})
        EXPECT_EQ(std::count(files.begin(), files.end(), name), 1) << name;
    EXPECT_EQ(std::count(files.begin(), files.end(), "bsd/10/c_1.sh"), 0);

    // A missing distfiles index ends the copy.
    std::filesystem::remove(www + "bsd/10/distfiles/index");
    std::filesystem::remove(target + "bsd/10/distfiles/index");
    const error e = caught([&] { copy("bsd/b.inf3"); });
    EXPECT_NE(e.get_messages().find(text("err_mirror_distfiles")), std::string::npos);
}

// The lower-case hexadecimal SHA-256 of `content`.
std::string sha256(const std::string& content) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(content.data(), content.size(), digest, &length, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

// A primary list naming packages by (location, SHA-256 of the content).
std::string primaryList(const std::vector<std::pair<std::string, std::string>>& packages) {
    std::string text = "<metadata xmlns=\"http://linux.duke.edu/metadata/common\">";
    for (const auto& [href, content] : packages)
        text += "<package type=\"rpm\"><name>x</name><checksum type=\"sha256\" pkgid=\"YES\">" +
                sha256(content) + "</checksum><size package=\"" + std::to_string(content.size()) +
                "\"/><location href=\"" + href + "\"/></package>";
    return text + "</metadata>";
}

// repomd.xml of the yum repository `dir` of the served tree naming one
// metadata file `href` with `content`, whose SHA-256 it gives as `sum`.
void repodata(const std::string& www, const std::string& dir, const std::string& href,
              const std::string& content, const std::string& sum) {
    write(www + dir + "/repodata/repomd.xml",
          "<repomd><data type=\"primary\"><checksum type=\"sha256\">" + sum +
              "</checksum><location href=\"" + href + "\"/></data></repomd>");
    if (href.find("..") == std::string::npos) write(www + dir + "/" + href, content);
}

TEST_F(BuildCopy, YumMetadataIsWhatRepomdNamesCheckedAgainstItsSums) {
    const std::string empty = primaryList({});
    description("r/b.inf3", "build_dir=\"d\"",
                "<updates updates_dir=\"u\"/><thirdparty thirdparty_dir=\"t\"/>"
                "<component name=\"c\" description=\"d\">" +
                    package("r/d", "p-1-1.x86_64.rpm", "P", "rpm") + "</component>");
    repodata(www, "r/d", "repodata/1-primary.xml.gz", empty, sha256(empty));
    repodata(www, "r/t", "repodata/3-primary.xml.gz", empty, sha256(empty));
    // The updates directory has no metadata: a warning, and the third-party
    // directory after it is left out.
    Log::early_buffer.str("");
    copy("r/b.inf3");
    EXPECT_EQ(copied(), (std::vector<std::string>{"r/b.inf3", "r/d/p-1-1.x86_64.rpm",
                                                  "r/d/repodata/1-primary.xml.gz",
                                                  "r/d/repodata/repomd.xml"}));
    EXPECT_NE(logText().find("Warning: repomd not mirrored: "), std::string::npos);

    // A sum that does not match, and a location outside the mirror, end the copy.
    repodata(www, "r/u", "repodata/2-primary.xml.gz", empty + " ", sha256(empty));
    const error wrong = caught([&] { copy("r/b.inf3"); });
    EXPECT_NE(wrong.get_messages().find(yb::test::catalogStem("err_mk5check")), std::string::npos)
        << wrong.get_messages();
    EXPECT_FALSE(std::filesystem::exists(target + "r/u/repodata/2-primary.xml.gz"));
    EXPECT_FALSE(std::filesystem::exists(target + "r/u/repodata/repomd.xml"));
    repodata(www, "r/u", "../../../escaped.xml.gz", "", sha256(empty));
    EXPECT_EQ(caught([&] { copy("r/b.inf3"); }).e_class, 1);
    EXPECT_FALSE(std::filesystem::exists(scratch.path() + "/escaped.xml.gz"));
}

// The mirror's yum repository is what its metadata lists, every package
// included; an update that cannot be completed leaves the repository as it was,
// and nothing of it is left behind.
TEST_F(BuildCopy, YumRepositoryIsCopiedWholeOrKeptAsItWas) {
    description("r/b.inf3", "build_dir=\"d\"",
                "<component name=\"c\" description=\"d\">" +
                    package("r/d", "p-1-1.x86_64.rpm", "P", "rpm") + "</component>");
    // The metadata also lists a package that the description does not name.
    write(www + "r/d/o-1-1.x86_64.rpm", "O");
    const std::string first =
        primaryList({{"p-1-1.x86_64.rpm", "P"}, {"sub/o-1-1.x86_64.rpm", "O"}});
    write(www + "r/d/sub/o-1-1.x86_64.rpm", "O");
    repodata(www, "r/d", "repodata/1-primary.xml", first, sha256(first));
    // A staging directory that a killed run left goes.
    write(target + ".yarrowby-staging/r/d/repodata/repomd.xml", "left by a killed run");
    copy("r/b.inf3");
    EXPECT_EQ(copied(), (std::vector<std::string>{
                            "r/b.inf3", "r/d/p-1-1.x86_64.rpm", "r/d/repodata/1-primary.xml",
                            "r/d/repodata/repomd.xml", "r/d/sub/o-1-1.x86_64.rpm"}));
    const std::string repomd = yb::test::readFile(target + "r/d/repodata/repomd.xml");

    // The server's new metadata lists packages that cannot be copied whole.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> listed;  // (href, listed content)
        std::string served;  // what the server has of the new package, "" for nothing
        const char* key;     // the error's catalog key, or null for any error
    };
    const std::vector<Case> cases = {
        {"checksum differs",
         {{"p-1-1.x86_64.rpm", "P"}, {"n-2-1.x86_64.rpm", "N"}},
         "M",
         "err_mk5check"},
        {"package missing", {{"p-1-1.x86_64.rpm", "P"}, {"n-2-1.x86_64.rpm", "N"}}, "", nullptr},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(www + "r/d/n-2-1.x86_64.rpm");
        if (!c.served.empty()) write(www + "r/d/n-2-1.x86_64.rpm", c.served);
        const std::string second = primaryList(c.listed);
        repodata(www, "r/d", "repodata/2-primary.xml", second, sha256(second));
        const error e = caught([&] { copy("r/b.inf3"); });
        if (c.key) {
            EXPECT_NE(e.get_messages().find(yb::test::catalogStem(c.key)), std::string::npos)
                << c.what << ": " << e.get_messages();
        }
        EXPECT_EQ(yb::test::readFile(target + "r/d/repodata/repomd.xml"), repomd) << c.what;
        EXPECT_EQ(copied(), (std::vector<std::string>{
                                "r/b.inf3", "r/d/p-1-1.x86_64.rpm", "r/d/repodata/1-primary.xml",
                                "r/d/repodata/repomd.xml", "r/d/sub/o-1-1.x86_64.rpm"}))
            << c.what;
    }
    // Once the server is whole again the update goes through, and the
    // metadata that the old repomd.xml named and the new one does not goes.
    write(www + "r/d/n-2-1.x86_64.rpm", "N");
    copy("r/b.inf3");
    EXPECT_NE(yb::test::readFile(target + "r/d/repodata/repomd.xml"), repomd);
    EXPECT_EQ(yb::test::readFile(target + "r/d/n-2-1.x86_64.rpm"), "N");
    EXPECT_EQ(copied(),
              (std::vector<std::string>{"r/b.inf3", "r/d/n-2-1.x86_64.rpm", "r/d/p-1-1.x86_64.rpm",
                                        "r/d/repodata/2-primary.xml", "r/d/repodata/repomd.xml",
                                        "r/d/sub/o-1-1.x86_64.rpm"}));
}

TEST_F(BuildCopy, IncludesAndPatchFilesUntilAPatchWithoutPackage) {
    // An include listed first: its description and packages lie below the
    // including one's directory, and no APT index is copied, as the first
    // component has no packages.
    description("p/b.inf3", "build_dir=\"pool\" apt_source=\"p s main\"",
                "<include config=\"inc/i.inf3\"/><component name=\"c\" description=\"d\">" +
                    package("p/pool", "p-a_1-1_amd64.deb", "A") + "</component>");
    description("p/inc/i.inf3", "build_dir=\"ipool\"",
                "<component name=\"i\" description=\"d\">" +
                    package("p/inc/ipool", "i-a_1.sh", "I", "sh") + "</component>");
    write(www + "p/patches/a.xml",
          "<patches><product><patch><package><file name=\"f1\"/></package></patch>"
          "<patch><package><file name=\"sub/f2\"/></package></patch></product></patches>");
    write(www + "p/patches/f1", "1");
    write(www + "p/patches/sub/f2", "2");
    write(www + "p/patches/broken.xml", "<patches><product><patch/></product></patches>");
    write(www + "p/patches/other.xml", "<notpatches/>");
    copy("p/b.inf3", {"p/patches/a.xml"});
    EXPECT_EQ(copied(), (std::vector<std::string>{
                            "p/b.inf3", "p/inc/i.inf3", "p/inc/ipool/i-a_1.sh", "p/patches/a.xml",
                            "p/patches/f1", "p/patches/sub/f2", "p/pool/p-a_1-1_amd64.deb"}));
    const error internal = caught([&] {
        copy("p/b.inf3", {"p/patches/a.xml", "p/patches/broken.xml"});
    });
    EXPECT_EQ(internal.e_class, 3);
    EXPECT_NE(internal.get_messages().find("Mirror"), std::string::npos);
    const tinybind::err wrongRoot =
        caught<tinybind::err>([&] { copy("p/b.inf3", {"p/patches/other.xml"}); });
    EXPECT_EQ(wrongRoot.message, "Root element name not match");
    // A patch list nested past any real depth is refused unread.
    std::string deep = "<patches>";
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    write(www + "p/patches/deep.xml", deep);
    caught<tinybind::err>([&] { copy("p/b.inf3", {"p/patches/deep.xml"}); });
}

}  // namespace
