// The installed-system sources against the real tools: rpm with its database
// in a private home inside the sandbox, dpkg-query on this machine's database
// (read only) and on crafted status files, and a stand-in pkg_info.
#include "packages/source_sys.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "command_output.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "quiet_stderr.h"
#include "support/caught.h"
#include "support/sandbox.h"
#include "sys/host_utils.h"
#include "sys/shell_quote.h"

using namespace yb::test;

namespace {

// Splits on newlines with getline, so a final newline adds no empty entry, and sorts so that the
// tools' output order does not matter.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Each package as name-version.arch (the stream form), sorted.
std::vector<std::string> printedPackages(const Repository& repository) {
    std::vector<std::string> out;
    for (const Package* p : repository.pkgList) {
        std::ostringstream text;
        text << *p;
        out.push_back(text.str());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Reads a whole file into a string; a file that cannot be opened gives an empty string.
std::string text(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives all of an error's messages as one text, so a test can look for a lower-level cause as well
// as the top message.
std::string errorText(const error& e) { return e.get_messages(); }

}  // namespace

// ---- RPM --------------------------------------------------------------------

// rpm keeps its database under the home directory here, which the sandbox
// hides: the packages are entered into a database of the test's own.
TEST(SourceSysRPMTest, BriefAndFullListsFromTheRpmDatabase) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            QuietStderr quiet;
            const std::string specs = YB_FIXTURES_DIR "/packages/rpm/";
            // Creates an empty database in the private home, so the first query reads a valid
            // database with nothing in it.
            run("rpm --initdb");
            {
                // An empty database gives an empty list rather than an error.
                Repository empty;
                SourceSysRPM source(&empty);
                empty.getBriefInfo();
                EXPECT_TRUE(empty.pkgList.empty());
            }

            // _topdir and _rpmdir put rpmbuild's tree and its output under /tmp, where the install
            // glob below finds them.
            const std::string build =
                "rpmbuild -bb --quiet --define '_topdir /tmp/build' --define '_rpmdir /tmp/rpms' ";
            run(build + shellQuote(specs + "yb-sample.spec") + " " +
                shellQuote(specs + "yb-minimal.spec") + " 2>&1");
            // yb-multi is built for two architectures so that two installed packages share a name:
            // four in all, with yb-sample and yb-minimal.
            for (const char* target : {"x86_64", "i686"})
                run(build + "--target " + target + " " + shellQuote(specs + "yb-multi.spec") +
                    " 2>&1");
            // --justdb only enters the packages into the database. --nodeps, --noscripts and
            // --ignorearch let both architectures and the packages' dependencies go in on any
            // host.
            run("rpm -i --justdb --nodeps --noscripts --ignorearch --replacefiles "
                "/tmp/rpms/*/*.rpm 2>&1");
            // rpm itself gives the expected list, in the name-[epoch:]version-release.arch form
            // that printing a Package produces. The epoch appears only when it is set.
            const std::vector<std::string> installed = sortedLines(
                run("rpm -qa --qf '%{NAME}-%|EPOCH?{%{EPOCH}:}|%{VERSION}-%{RELEASE}.%{ARCH}\\n'"));
            ASSERT_EQ(installed.size(), 4u);

            Repository repository;
            SourceSysRPM source(&repository);
            repository.getBriefInfo();
            EXPECT_EQ(printedPackages(repository), installed);
            // The brief pointers are copied so they can be compared with the packages that
            // getFullInfo puts in their place.
            const std::vector<Package*> brief = repository.pkgList;
            for (const Package* p : brief) {
                EXPECT_EQ(p->type, 's');
                EXPECT_EQ(p->source, &source);
                // Brief entries carry no dependencies; those arrive only with the full list.
                EXPECT_TRUE(p->requiresList.empty());
            }

            repository.getFullInfo();
            EXPECT_EQ(printedPackages(repository), installed);
            ASSERT_EQ(repository.pkgList.size(), brief.size());
            // The full load puts new Package objects in place of the brief ones, in the same order
            // and with the same name, architecture, type and source.
            for (std::size_t i = 0; i < brief.size(); ++i) {
                Package* p = repository.pkgList[i];
                EXPECT_NE(p, brief[i]);
                EXPECT_STREQ(p->name, brief[i]->name);
                EXPECT_STREQ(p->arch, brief[i]->arch);
                EXPECT_EQ(p->type, 's');
                EXPECT_EQ(p->source, &source);
            }
            Package* sample = repository.findInstalled("yb-sample");
            ASSERT_NE(sample, nullptr);
            std::vector<std::string> provides;
            // The provides hold both a file path and a virtual name from the spec.
            for (const Dependency* d : sample->providesList) provides.push_back(d->getName());
            EXPECT_NE(std::find(provides.begin(), provides.end(), "/usr/bin/yb-sample"),
                      provides.end());
            EXPECT_NE(std::find(provides.begin(), provides.end(), "yb-virtual"), provides.end());
            EXPECT_FALSE(sample->requiresList.empty());
            EXPECT_FALSE(sample->conflictsList.empty());
            EXPECT_FALSE(sample->obsoletesList.empty());

            // The rpm output stays in the cache file for later readers, and
            // a second full request does not run rpm again.
            struct stat st {};
            // lstat rather than stat, so a link in place of the cache would not pass as a regular
            // file. Group and others may read the file but not write it.
            ASSERT_EQ(::lstat(SourceSysRPM::cacheFile, &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 077, 044u);
            // The cache keeps rpm's output with an N: line for each package name.
            EXPECT_NE(text(SourceSysRPM::cacheFile).find("N:yb-multi\n"), std::string::npos);
            ::unlink(SourceSysRPM::cacheFile);
            // fullLoaded is already set, so this call returns without running rpm, and the deleted
            // cache file is not written again.
            repository.getFullInfo();
            EXPECT_NE(::access(SourceSysRPM::cacheFile, F_OK), 0);

            // A single installed yb-minimal gives its version. yb-multi, installed twice, gives an
            // empty string, and an unknown name throws.
            EXPECT_EQ(repository.getPkgVersionFromSystemDirectly("yb-minimal"), "0.1");
            EXPECT_EQ(repository.getPkgVersionFromSystemDirectly("yb-multi"), "");
            caught([&] { repository.getPkgVersionFromSystemDirectly("yb-absent"); });
            // A name holding shell syntax is not run by a shell: the marker file never appears.
            caught([&] { repository.getPkgVersionFromSystemDirectly("x; touch /tmp/pwned"); });
            EXPECT_NE(::access("/tmp/pwned", F_OK), 0);
        },
        {.privateHome = true});
}

// A link planted under the cache file's name is not followed, and rpm's
// failure is reported as the loss of the installed list it is.
TEST(SourceSysRPMTest, FailuresOfTheQueries) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            QuietStderr quiet;
            run("rpm --initdb");
            { std::ofstream("/tmp/victim") << "keep"; }
            // The link sits on the cache path before the first full query.
            ASSERT_EQ(::symlink("/tmp/victim", SourceSysRPM::cacheFile), 0);
            Repository repository;
            SourceSysRPM source(&repository);
            // The full query fails with err_rpm_info_full_read, class 4. The brief step had
            // already succeeded, so only fullLoaded stays false. The link's target keeps its text.
            error e = caught([&] { repository.getFullInfo(); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_rpm_info_full_read"));
            EXPECT_EQ(e.e_class, 4);
            EXPECT_TRUE(source.briefLoaded);
            EXPECT_FALSE(source.fullLoaded);
            EXPECT_EQ(text("/tmp/victim"), "keep");

            // A database rpm cannot open makes both queries fail.
            ::unlink(SourceSysRPM::cacheFile);
            // Replaces the private home's database with a file rpm cannot open.
            run("rm -rf ~/.rpmdb && mkdir ~/.rpmdb && echo junk > ~/.rpmdb/rpmdb.sqlite");
            Repository broken;
            SourceSysRPM failing(&broken);
            e = caught([&] { broken.getBriefInfo(); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_rpm_info_brief"));
            // getFull runs the brief step first, so its failure is reported as the brief error,
            // not the full one.
            e = caught([&] { failing.getFull(); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_rpm_info_brief"));
        },
        {.privateHome = true});
}

// ---- Debian -----------------------------------------------------------------

// This machine's own database, read only: the same packages and versions as
// dpkg-query reports.
TEST(SourceSysDebTest, ReadsThisMachinesDatabase) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        QuietStderr quiet;
        std::vector<std::string> expected;
        // dpkg-query prints each status before a bar. Only lines whose status begins with "install
        // ok" count, and the part after the bar is the expected printed form.
        for (const std::string& line : sortedLines(
                 run("dpkg-query --show "
                     "--showformat='${Status}|${Package}-${Version}.${Architecture}\\n'"))) {
            if (line.starts_with("install ok")) expected.push_back(line.substr(line.find('|') + 1));
        }
        // Cutting off the status prefix changes the order, so the list is sorted again.
        std::sort(expected.begin(), expected.end());
        ASSERT_FALSE(expected.empty());

        Repository repository;
        SourceSysDeb source(&repository);
        repository.getBriefInfo();
        EXPECT_EQ(printedPackages(repository), expected);
        Package* dpkg = repository.findInstalled("dpkg");
        ASSERT_NE(dpkg, nullptr);
        // Debian packages carry a DebVersion, so their comparisons follow Debian rules, and their
        // file name is name_installed.deb.
        EXPECT_NE(dynamic_cast<DebVersion*>(dpkg->getVersion()), nullptr);
        EXPECT_EQ(dpkg->getFileName(), "dpkg_installed.deb");
    });
}

namespace {

// One stanza of a crafted status file.
struct DebEntry {
    const char* name;
    const char* status;
    const char* version;
};

// Overwrites the status file with one stanza for each entry, all amd64 and separated by blank
// lines.
void writeStatus(const std::vector<DebEntry>& entries) {
    std::ofstream status("/var/lib/dpkg/status");
    for (const DebEntry& e : entries)
        status << "Package: " << e.name << "\nStatus: " << e.status
               << "\nArchitecture: amd64\nVersion: " << e.version
               << "\nMaintainer: nobody\nDescription: test\n\n";
}

// A tmpfs over /var/lib/dpkg lets the crafted status files take the database's place only inside
// the sandbox.
const SandboxOptions dpkgSandbox{.tmpfsDirs = {"/var/lib/dpkg"}};

}  // namespace

TEST(SourceSysDebTest, CraftedStatusFiles) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            QuietStderr quiet;
            // Only statuses whose first word is install are listed, so half-installed is kept
            // while deinstall and hold are dropped. The version text is printed whole, epoch and
            // every hyphen included.
            writeStatus({{"yb-full", "install ok installed", "1:2.7.8-1ubuntu2"},
                         {"yb-hyphen", "install ok installed", "2.0-rc1-3"},
                         {"yb-native", "install ok installed", "5.1"},
                         {"yb-half", "install ok half-installed", "1.0-1"},
                         {"yb-gone", "deinstall ok config-files", "1.0-1"},
                         {"yb-held", "hold ok installed", "1.0-1"}});
            Repository repository;
            SourceSysDeb source(&repository);
            repository.getBriefInfo();
            EXPECT_EQ(
                printedPackages(repository),
                (std::vector<std::string>{"yb-full-1:2.7.8-1ubuntu2.amd64", "yb-half-1.0-1.amd64",
                                          "yb-hyphen-2.0-rc1-3.amd64", "yb-native-5.1.amd64"}));

            // The direct query gives the epoch and upstream part, with the revision after the last
            // hyphen removed: 2.0-rc1-3 gives 2.0-rc1. Half-installed and config-files entries
            // give an empty string.
            struct {
                const char* name;
                const char* version;
            } versions[] = {{"yb-full", "1:2.7.8"},
                            {"yb-hyphen", "2.0-rc1"},
                            {"yb-native", "5.1"},
                            {"yb-half", ""},
                            {"yb-gone", ""}};
            for (const auto& v : versions)
                EXPECT_EQ(repository.getPkgVersionFromSystemDirectly(v.name), v.version) << v.name;
            // An unknown name throws, and a name with shell syntax runs nothing.
            caught([&] { repository.getPkgVersionFromSystemDirectly("yb-unknown"); });
            caught(
                [&] { repository.getPkgVersionFromSystemDirectly("yb-full; touch /tmp/pwned"); });
            EXPECT_NE(::access("/tmp/pwned", F_OK), 0);
        },
        dpkgSandbox);
}

// Nothing installed is an empty list; a database dpkg-query cannot read is an
// error that says so.
TEST(SourceSysDebTest, EmptyAndUnreadableDatabases) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            QuietStderr quiet;
            // Only a deinstalled entry: the list is empty, yet briefLoaded is set, so an empty
            // system counts as loaded.
            writeStatus({{"yb-gone", "deinstall ok config-files", "1.0-1"}});
            Repository repository;
            SourceSysDeb source(&repository);
            repository.getBriefInfo();
            EXPECT_TRUE(repository.pkgList.empty());
            EXPECT_TRUE(source.briefLoaded);

            { std::ofstream("/var/lib/dpkg/status") << "garbage\n"; }
            Repository broken;
            SourceSysDeb failing(&broken);
            // Class 4, with err_deb_info_brief on top and the command failure among the messages.
            // briefLoaded stays false, so a later call tries again.
            error e = caught([&] { broken.getBriefInfo(); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_deb_info_brief"));
            EXPECT_NE(errorText(e).find("dpkg-query command failed"), std::string::npos);
            EXPECT_EQ(e.e_class, 4);
            EXPECT_FALSE(failing.briefLoaded);
        },
        dpkgSandbox);
}

// ---- FreeBSD ----------------------------------------------------------------

TEST(SourceSysPkgTest, SplitsFreeBsdPackageNames) {
    Repository repository;
    SourceSysPkg source(&repository);
    // Each name splits at its last hyphen. After the version, _N is the revision and ,N the epoch,
    // and a missing part gives 0. A name with no hyphen is all version, and an underscore before
    // the last hyphen belongs to the name, as in a_b.
    struct {
        const char* name;
        const char* version;
        unsigned long epoch;
        unsigned long long revision;
    } cases[] = {
        {"perl-5.8.9_3", "5.8.9", 0, 3},  {"pkg-config-0.23_1,1", "0.23", 1, 1},
        {"gettext-0.17", "0.17", 0, 0},   {"foo-1.0,2", "1.0", 2, 0},
        {"noversion", "noversion", 0, 0}, {"a_b-1.2_10", "1.2", 0, 10},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        // The outputs start at 99, so a zero result shows they were written.
        unsigned long epoch = 99;
        unsigned long long revision = 99;
        const char* start = source.split_version(c.name, &end, &epoch, &revision);
        EXPECT_EQ(std::string(start, end), c.version) << c.name;
        EXPECT_EQ(epoch, c.epoch) << c.name;
        EXPECT_EQ(revision, c.revision) << c.name;
    }
    // Null output pointers are accepted. The returned pointer runs to the name's end, revision
    // included.
    EXPECT_STREQ(source.split_version("x-1_2", nullptr, nullptr, nullptr), "1_2");
}

TEST(SourceSysPkgTest, ReadsPkgInfoThroughItsStandIn) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        QuietStderr quiet;
        // The fixture directory goes first on PATH so that its pkg_info runs. The two variables
        // name the listing it prints and the file where it writes its arguments.
        setEnv("PATH", YB_FIXTURES_DIR "/packages/bin:" + getEnv("PATH"));
        setEnv("YB_PKG_INFO_LIST", "/tmp/pkg_info.txt");
        setEnv("YB_PKG_INFO_ARGS", "/tmp/pkg_info.args");
        {
            // Each listing line is name-version and then a description. lonely-1.0 has no
            // description, and nodash has no hyphen.
            std::ofstream("/tmp/pkg_info.txt")
                << "perl-5.8.9_3        Practical Extraction and Report Language\n"
                   "pkg-config-0.23_1,1 A utility to retrieve information about libraries\n"
                   "gettext-0.17 GNU gettext package\n"
                   "apache-2.2.17_1,1 Version 2.2.x of Apache web server\n"
                   "lonely-1.0\n"
                   "nodash x\n";
        }
        Repository repository;
        SourceSysPkg source(&repository);
        repository.getBriefInfo();
        std::vector<std::string> got;
        for (const Package* p : repository.pkgList) {
            EXPECT_EQ(p->type, 's');
            EXPECT_EQ(p->source, &source);
            // toString prints epoch:version-revision, with a revision of 0 shown. nodash becomes
            // an empty name whose version is nodash-0.
            got.push_back(std::string(p->name) + " " + p->getVersion()->toString());
        }
        EXPECT_EQ(got,
                  (std::vector<std::string>{"perl 5.8.9-3", "pkg-config 1:0.23-1", "gettext 0.17-0",
                                            "apache 1:2.2.17-1", "lonely 1.0-0", " nodash-0"}));
        // pkg_info was run with no arguments, so the args file holds only its newline.
        EXPECT_EQ(text("/tmp/pkg_info.args"), "\n");
        EXPECT_EQ(repository.getPkgVersionFromSystemDirectly("perl"), "");

        // After an installation the list is read again.
        std::ofstream("/tmp/pkg_info.txt") << "perl-5.10.1 Perl\n";
        // reread drops this source's packages and reads the listing again. The remover dummy from
        // addRemoverFor stays first, with version 0.0.
        Package* dummy = repository.addRemoverFor("perl");
        source.reread();
        got.clear();
        for (const Package* p : repository.pkgList)
            got.push_back(std::string(p->name) + " " + p->getVersion()->toString());
        EXPECT_EQ(got,
                  (std::vector<std::string>{std::string(dummy->name) + " 0.0", "perl 5.10.1-0"}));

        // A missing pkg_info is no empty system.
        setEnv("PATH", "/nonexistent");
        Repository other;
        SourceSysPkg missing(&other);
        // With no pkg_info on PATH the brief load throws err_pkg_info_brief rather than leaving an
        // empty list.
        error e = caught([&] { other.getBriefInfo(); });
        EXPECT_EQ(e.parts.back(), Messages::getMessage("err_pkg_info_brief"));
    });
}
