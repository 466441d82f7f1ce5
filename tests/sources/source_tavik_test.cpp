// The product repository's directories of a build: the sources the build's
// description makes, the packages of their header lists, the downloads with
// MD5 sums against the sample repository served over HTTP, and the sources
// of the build descriptions' own packages.
#include "sources/source_tavik.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "packages/deb_package.h"
#include "packages/repository.h"
#include "packages/std_package.h"
#include "sources/source_config.h"
#include "sources_test_support.h"
#include "support/caught.h"
#include "support/download_support.h"
#include "support/test_server.h"
#include "sys/downloader.h"

namespace {

namespace fs = std::filesystem;
using yb::test::catalogStem;
using yb::test::caught;
using yb::test::LoadedBuild;
using yb::test::sampleRepo;
using yb::test::TestServer;

// Description paths relative to the sample repository. The CentOS build yields rpm packages from
// header lists, and the FreeBSD build yields a shell-script package and ports archives.
const char* const kCentos = "tavik/rpm/10.0.0-centos-7-x86_64.inf3";
const char* const kFreebsd = "tavik/freebsd/10.0.0-freebsd-13-amd64.inf3";

// Prints each package followed by its type character, e.g. "tavik-core-10.0.0-1.x86_64 b". Checks
// therefore cover both the package and the kind of source that entered it.
std::vector<std::string> names(const Repository& repository) {
    std::vector<std::string> result;
    for (const Package* p : repository.pkgList) {
        std::ostringstream text;
        text << *p << " " << static_cast<char>(p->getType());
        result.push_back(text.str());
    }
    return result;
}

std::string printed(const Source& source) {
    std::ostringstream text;
    text << source;
    return text.str();
}

// Writes the text gzip-compressed, the form header lists take. The length is cast to unsigned
// because gzwrite takes that type.
void writeGzip(const std::string& path, const std::string& text) {
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
    gzclose(file);
}

// A header-list record with version 1.0 and release 1 fixed; it ends with "X:", as the readers
// require.
std::string record(const std::string& name) {
    return "F:" + name + "-1.0-1.x86_64.rpm\nN:" + name + "\nV:1.0\nL:1\nA:x86_64\nX:\n";
}

class SourceTavikTest : public yb::test::SourcesTest {
protected:
    // A fetcher for the URL that stores downloads under target in the scratch directory. Each call
    // makes a new fetcher.
    FileFetcher fetcherFor(const std::string& url) {
        return FileFetcher(SourceUrl(url), scratch.path() + "/target");
    }

    yb::test::ScratchDir scratch;
    Repository repository;
};

TEST_F(SourceTavikTest, BuildDirectoryPackagesComeFromItsHeaderListOverHttp) {
    TestServer server(TestServer::Kind::Http, {.root = sampleRepo()});
    LoadedBuild loaded("tavik", "10.0.0", kCentos);
    FileFetcher fetcher = fetcherFor(server.url());
    SourceDistTavik source(&repository, fetcher, loaded.build);
    // The directory URL is the server URL joined with the build's directory from the description.
    EXPECT_EQ(source.getDirectoryUrl(), server.url() + "tavik/rpm/10.0.0/centos7/");
    EXPECT_EQ(printed(source), "TavikSource_b_tavik-10.0.0");
    EXPECT_EQ(source.getKind(), 'b');
    EXPECT_TRUE(source.isRemote());
    EXPECT_TRUE(source.portsArchives.empty());
    // The run's fetcher keeps its own offset.
    EXPECT_EQ(fetcher.subdirsOffset, "");

    // The brief read adds nothing; this source's packages come only from the full read of the
    // header list.
    source.getBrief();
    EXPECT_TRUE(repository.pkgList.empty());
    source.getFull();
    EXPECT_EQ(names(repository), (std::vector<std::string>{"tavik-base-10.0.0-1.x86_64 b",
                                                           "tavik-core-10.0.0-1.x86_64 b",
                                                           "tavik-web-10.0.0-1.x86_64 b"}));
    const std::string log = logText();
    EXPECT_NE(log.find("Use package source " + server.url() + "tavik/rpm/10.0.0/centos7/\n"),
              std::string::npos);
    EXPECT_NE(log.find("Get full packages info from headers.\n"), std::string::npos);
}

TEST_F(SourceTavikTest, DownloadsAreCheckedAgainstTheirMd5AndReused) {
    TestServer server(TestServer::Kind::Http, {.root = sampleRepo()});
    LoadedBuild loaded("tavik", "10.0.0", kCentos);
    // Kind 'u' reads the updates directory. Its header list has only tavik-core, at release 2.
    SourceTavik updates(&repository, fetcherFor(server.url()), loaded.build, 'u');
    EXPECT_EQ(printed(updates), "TavikSource_u_tavik-10.0.0");
    updates.getFull();
    ASSERT_EQ(names(repository), (std::vector<std::string>{"tavik-core-10.0.0-2.x86_64 u"}));
    Package* core = repository.pkgList[0];
    // The download lands under target at the same relative path as on the server, and the
    // package's file name becomes that local path. The content is compared byte for byte with the
    // sample file.
    repository.downloadPackages({core});
    const std::string local =
        scratch.path() + "/target/tavik/rpm/10.0.0/centos7-updates/tavik-core-10.0.0-2.x86_64.rpm";
    EXPECT_EQ(core->getFileName(), local);
    EXPECT_EQ(
        yb::test::readFile(local),
        yb::test::readFile(sampleRepo() +
                           "/tavik/rpm/10.0.0/centos7-updates/tavik-core-10.0.0-2.x86_64.rpm"));
    // A copy with the right sum is not fetched again.
    const size_t requests = server.requests().size();
    // Resetting the bare file name makes downloadPackage look again. The local copy exists with a
    // matching sum, so the server's request count does not change.
    core->setFileName("tavik-core-10.0.0-2.x86_64.rpm");
    updates.downloadPackage(core);
    EXPECT_EQ(server.requests().size(), requests);

    // A sum that does not match the file is refused.
    core->setFileName("tavik-core-10.0.0-2.x86_64.rpm");
    // With this sum the existing local copy no longer matches, and the download is refused with
    // err_mk5check.
    core->md5.parse("0123456789abcdef0123456789abcdef");
    error e = caught([&] { updates.downloadPackage(core); });
    EXPECT_NE(e.get_messages().find(catalogStem("err_mk5check")), std::string::npos);
}

TEST_F(SourceTavikTest, OnlyRpmAndShellScriptPackagesWithASizeAreDownloaded) {
    LoadedBuild loaded("tavik", "10.0.0", kCentos);
    // The fetcher's URL is never contacted. The script package has size 0 and the deb package is
    // passed over, so each keeps its file name.
    SourceTavik source(&repository, fetcherFor("http://127.0.0.1:9/"), loaded.build, 'b');
    StdPackage empty("tavik-core", "10.0.0-1001");
    empty.setFileName("tavik-core_v10.0.0_build1001_os_FreeBSD_13_amd64.sh");
    source.downloadPackage(&empty);  // size 0: nothing is fetched
    EXPECT_EQ(empty.getFileName(), "tavik-core_v10.0.0_build1001_os_FreeBSD_13_amd64.sh");
    EXPECT_NE(logText().find("Warning: SourceTavik::downloadPackage: getFileSize is 0 for "
                             "tavik-core, skip from downloading!\n"),
              std::string::npos);
    // A deb package is left alone even with a nonzero size; its file name stays as set.
    DebPackage deb("tavik-core", new DebVersion("10.0.0-1"));
    deb.size = 100;
    deb.setFileName("tavik-core_10.0.0-1_amd64.deb");
    source.downloadPackage(&deb);  // apt's business
    EXPECT_EQ(deb.getFileName(), "tavik-core_10.0.0-1_amd64.deb");
}

TEST_F(SourceTavikTest, ShellScriptPackagesAndPortsArchivesOfTheFreebsdBuild) {
    LoadedBuild loaded("tavik", "10.0.0", kFreebsd);
    FileFetcher fetcher = fetcherFor(sampleRepo());
    SourceDistTavik dist(&repository, fetcher, loaded.build);
    // Between the description's directory and build_dir stands a '/'.
    EXPECT_EQ(dist.portsArchives,
              (std::vector<std::string>{"tavik/freebsd/10.0.0/ports-tavik-10.0.0.tgz",
                                        "tavik/freebsd/10.0.0/ports-thirdparty.tgz"}));
    // The full read of the FreeBSD build gives a single package, a StdPackage.
    dist.getFull();
    ASSERT_EQ(repository.pkgList.size(), 1u);
    Package* script = repository.pkgList[0];
    EXPECT_NE(dynamic_cast<StdPackage*>(script), nullptr);
    // With a local fetcher, the file name becomes the script's path inside the sample repository
    // itself.
    dist.downloadPackage(script);
    EXPECT_EQ(
        script->getFileName(),
        sampleRepo() + "/tavik/freebsd/10.0.0/tavik-core_v10.0.0_build1001_os_FreeBSD_13_amd64.sh");

    // The updates section names no header list: nothing to read.
    SourceTavik updates(&repository, fetcher, loaded.build, 'u');
    // Clears the log buffer, so the check below sees only what the updates read logs.
    Log::early_buffer.str("");
    updates.getFull();
    EXPECT_EQ(repository.pkgList.size(), 1u);
    EXPECT_EQ(logText(), "Get full packages info from headers.\n");
}

TEST_F(SourceTavikTest, KindsAndDirectoriesTheDescriptionDoesNotHaveAreInternalErrors) {
    LoadedBuild loaded("tavik", "10.0.0", kCentos);
    FileFetcher fetcher = fetcherFor(sampleRepo());
    // Kind 'x' is not a known kind, and the CentOS description has no directory for 't'. Both fail
    // in the constructor as internal errors, and no source stays registered with the repository.
    error other = caught([&] { SourceTavik(&repository, fetcher, loaded.build, 'x'); });
    EXPECT_EQ(other.e_class, 3);
    EXPECT_NE(other.get_messages().find(" SourceTavik, line 57."), std::string::npos);
    error none = caught([&] { SourceTavik(&repository, fetcher, loaded.build, 't'); });
    EXPECT_NE(none.get_messages().find(" SourceTavik, line 61."), std::string::npos);
    EXPECT_TRUE(repository.sources.empty());
}

class HeaderListTest : public SourceTavikTest {
protected:
    // A local repository whose build directory holds `headers.gz` as written
    // by `write`.
    void SetUp() override {
        SourceTavikTest::SetUp();
        root = scratch.path() + "/repo";
        fs::create_directories(root + "/p/pool");
        std::ofstream(root + "/p/build.inf3")
            << R"(<build os_name="Linux" os_vendor="CentOS" os_version="7" os_arch="x86_64" environment="" )"
               R"(build_dir="pool" headers_file="headers.gz"><product id="p"><release )"
               R"(id="p-1" name="P" version="1.0"/></product><component name="c" description="C">)"
               R"(<package name="one" file="one-1.0-1.x86_64.rpm" version="1.0" release="1" )"
               R"(arch="x86_64" md5="900150983cd24fb0d6963f7d28e17f72" buildtime="1" )"
               R"(size="1"/></component></build>)";
        // The description names build_dir "pool" and headers_file "headers.gz"; the build's
        // directory is "p" under root.
        loaded = std::make_unique<LoadedBuild>("p", "1.0", "p/build.inf3", "p", root);
    }
    // The header list sits at root, then the build's directory p, then build_dir pool.
    std::string headers() const { return root + "/p/pool/headers.gz"; }

    std::string root;
    std::unique_ptr<LoadedBuild> loaded;
};

TEST_F(HeaderListTest, BlanksBetweenPackagesAreSkipped) {
    // Blank lines, spaces and tabs around records are skipped.
    writeGzip(headers(), "\n  " + record("one") + "\n\n \t" + record("two") + "\n");
    SourceTavik source(&repository, fetcherFor(root), loaded->build, 'b');
    source.getFull();
    EXPECT_EQ(names(repository),
              (std::vector<std::string>{"one-1.0-1.x86_64 b", "two-1.0-1.x86_64 b"}));
}

TEST_F(HeaderListTest, AMalformedPackageKeepsTheOnesBeforeIt) {
    // The third record lacks its "X:" line. The error carries only err_prodpkg_read, while the log
    // names the header file, and the two earlier packages remain.
    writeGzip(headers(), record("one") + record("two") + "F:three.rpm\nN:three\nV:1\n");
    SourceTavik source(&repository, fetcherFor(root), loaded->build, 'b');
    error e = caught([&] { source.getFull(); });
    EXPECT_EQ(e.e_class, 1);
    EXPECT_EQ(e.e_support, 3);
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_prodpkg_read") + "\n");
    EXPECT_NE(logText().find("Error: Unable to process " + headers() + ": "), std::string::npos);
    EXPECT_EQ(names(repository),
              (std::vector<std::string>{"one-1.0-1.x86_64 b", "two-1.0-1.x86_64 b"}));
}

TEST_F(HeaderListTest, DataThatDoesNotDecompressIsNotTakenForABadRecord) {
    writeGzip(headers(), record("one") + record("two"));
    const std::string whole = yb::test::readFile(headers());
    // Cutting the last 12 bytes leaves the gzip stream without its end. The failure is reported as
    // a decompression error naming the file, not as a bad record.
    std::ofstream(headers(), std::ios::trunc) << whole.substr(0, whole.size() - 12);
    SourceTavik source(&repository, fetcherFor(root), loaded->build, 'b');
    error e = caught([&] { source.getFull(); });
    EXPECT_NE(e.get_messages().find("Cannot decompress " + headers()), std::string::npos)
        << e.get_messages();
}

// A header list is a document, read whole: neither what is downloaded nor
// what it unpacks to may pass the bound of documents, which is far below the
// bound of files of unknown size.
TEST_F(HeaderListTest, NoHeaderListPassesTheBoundOfDocuments) {
    const std::string limit = std::to_string(Downloader::documentLimit);
    // documentLimit must lie below fileLimit, or these checks could not show that the smaller
    // bound applies.
    ASSERT_LT(Downloader::documentLimit, Downloader::fileLimit);
    {
        // A server whose header list never ends.
        TestServer server(TestServer::Kind::Http, {.root = root, .misbehave = {"endless:.gz"}});
        writeGzip(headers(), record("one"));
        SourceTavik source(&repository, fetcherFor(server.url()), loaded->build, 'b');
        const error e = caught([&] { source.getFull(); });
        EXPECT_NE(e.get_messages().find("larger than the limit of " + limit + " bytes"),
                  std::string::npos)
            << e.get_messages();
        // After the refused download, no file is left under target: neither headers.gz nor any
        // other regular file.
        EXPECT_FALSE(fs::exists(scratch.path() + "/target/p/pool/headers.gz"));
        for (const auto& entry : fs::recursive_directory_iterator(scratch.path() + "/target"))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
    // A small list that unpacks to more than the bound.
    writeGzip(headers(), std::string(Downloader::documentLimit, '\n') + record("one"));
    SourceTavik source(&repository, fetcherFor(root), loaded->build, 'b');
    const error e = caught([&] { source.getFull(); });
    EXPECT_NE(e.get_messages().find("more than the limit of " + limit + " bytes"),
              std::string::npos)
        << e.get_messages();
    EXPECT_TRUE(repository.pkgList.empty());
}

TEST_F(HeaderListTest, AMissingHeaderListIsTheFetchersError) {
    // No headers.gz is written, so the fetcher reports the missing file with err_misfile.
    SourceTavik source(&repository, fetcherFor(root), loaded->build, 'b');
    error e = caught([&] { source.getFull(); });
    EXPECT_NE(e.get_messages().find(catalogStem("err_misfile")), std::string::npos);
}

TEST(SourceConfigTest, HoldsTheDescriptionsPackagesUntilTheFullRead) {
    Repository repository;
    Package core("tavik-core", "10.0.0-1");
    Package web("tavik-web", "10.0.0-1");
    SourceConfig config(&repository);
    // addPackage returns false for a package already held and sets the package's source to the
    // config. The brief read enters both packages, and the repository's full read removes them and
    // leaves core with type 'z'.
    EXPECT_TRUE(config.addPackage(&core));
    EXPECT_TRUE(config.addPackage(&web));
    EXPECT_FALSE(config.addPackage(&core));
    EXPECT_EQ(core.source, &config);
    config.getBrief();
    EXPECT_EQ(repository.pkgList.size(), 2u);
    repository.getFullInfo();
    EXPECT_TRUE(repository.pkgList.empty());
    EXPECT_EQ(core.getType(), 'z');
}

}  // namespace
