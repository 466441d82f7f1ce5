// RPM headers read through librpm, checked against what `rpm -qp --qf` says of
// packages that rpmbuild makes here from the specs under fixtures.
#include "packages/rpm_package.h"

#include <gtest/gtest.h>
#include <rpm/rpmmacro.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "core/error.h"
#include "core/messages.h"
#include "sys/md5.h"
#include "sys/shell_quote.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::string printed(const Dependency* d) {
    std::ostringstream out;
    d->print(out);
    return out.str();
}

class RpmPackageTest : public testing::Test {
protected:
    // Builds both fixture packages into out, and the minimal one again into zero with
    // SOURCE_DATE_EPOCH=0 taken as the build time; that zero-time copy is one of the files that
    // must be refused. mkdtemp rewrites the pattern in place, and dir keeps the result.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/yb_rpm_test_XXXXXX";
        dir = mkdtemp(pattern);
        const std::string specs = YB_FIXTURES_DIR "/packages/rpm/";
        // Every value passed to the shell goes through shellQuote; "2>&1" sends rpmbuild's error
        // output into what run returns.
        std::string common = "rpmbuild -bb --quiet --define " + shellQuote("_topdir " + dir) +
                             " --define " + shellQuote("_dbpath " + dir + "/db") + " ";
        run(common + "--define " + shellQuote("_rpmdir " + dir + "/out") + " " +
            shellQuote(specs + "yb-sample.spec") + " " + shellQuote(specs + "yb-minimal.spec") +
            " 2>&1");
        run("SOURCE_DATE_EPOCH=0 " + common + "--define " + shellQuote("_rpmdir " + dir + "/zero") +
            " --define 'use_source_date_epoch_as_buildtime 1' " +
            shellQuote(specs + "yb-minimal.spec") + " 2>&1");
        // librpm opens its database for the keys it checks a package against:
        // this one in the test's folder, not the machine's (Debian's rpm keeps
        // it in the home directory). Defined as a command-line option is, so
        // that a later reading of rpm's configuration keeps it.
        const std::string database = "_dbpath " + dir + "/db";
        rpmDefineMacro(nullptr, database.c_str(), RMIL_CMDLINE);
        rpmDefineMacro(rpmCLIMacroContext, database.c_str(), RMIL_CMDLINE);
    }
    // Removes the builds and the database folder along with everything else made by the suite.
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static std::string sample() { return dir + "/out/noarch/yb-sample-1.2.3-4.el5.noarch.rpm"; }
    static std::string minimal() { return dir + "/out/noarch/yb-minimal-0.1-1.noarch.rpm"; }

    // Asks the rpm command, pointed at the test's own database folder, for the given --qf format
    // from a package file, and returns its output.
    static std::string query(const std::string& file, const std::string& format) {
        return run("rpm -qp --dbpath " + shellQuote(dir + "/db") + " --qf " + shellQuote(format) +
                   " " + shellQuote(file));
    }

    // Dependency texts of one group as rpm prints them, rpmlib() names left out.
    static std::vector<std::string> groupTexts(const std::string& file, const std::string& tag) {
        std::vector<std::string> texts;
        // Each line has the form "NAME|FLAGS|VERSION". For example, "foo|>=|1.2" becomes "foo >=
        // 1.2", while "/bin/sh||" has an empty version and becomes just "/bin/sh".
        for (const std::string& line :
             lines(query(file, "[%{" + tag + "NAME}|%{" + tag + "FLAGS:depflags}|%{" + tag +
                                   "VERSION}\\n]"))) {
            std::string name = line.substr(0, line.find('|'));
            std::string rest = line.substr(line.find('|') + 1);
            std::string flags = rest.substr(0, rest.find('|'));
            std::string version = rest.substr(rest.find('|') + 1);
            if (name.starts_with("rpmlib(")) continue;
            texts.push_back(version.empty() ? name : name + " " + flags + " " + version);
        }
        return texts;
    }

    // The name and version given here are placeholders: the test below expects readInfo to replace
    // them with the header's own.
    static std::unique_ptr<Package> read(const std::string& file) {
        std::unique_ptr<Package> p(Package::createFromFile("placeholder", "0", file));
        p->readInfo();
        return p;
    }

    static std::string dir;
};

std::string RpmPackageTest::dir;

TEST_F(RpmPackageTest, HeaderAgreesWithRpmQuery) {
    ASSERT_TRUE(fs::exists(sample()));
    std::unique_ptr<Package> p = read(sample());

    std::vector<std::string> fields = lines(
        query(sample(), "%{NAME}\\n%{EPOCH}\\n%{VERSION}-%{RELEASE}\\n%{ARCH}\\n%{BUILDTIME}\\n"));
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(std::string(p->name), fields[0]);
    ASSERT_TRUE(p->getVersion()->hasEpoch());
    EXPECT_EQ(std::to_string(p->getVersion()->getEpoch()), fields[1]);
    EXPECT_EQ(p->getVersion()->getVersion() + "-" + p->getVersion()->getRelease(), fields[2]);
    EXPECT_EQ(std::string(p->arch), fields[3]);
    EXPECT_EQ(std::to_string(p->getBuildTime()), fields[4]);

    std::vector<std::string> required;
    // getRequire returns null past the last entry, which ends the loop; the same holds for the
    // other groups.
    for (unsigned i = 0; Dependency* d = p->getRequire(i); ++i) required.push_back(printed(d));
    EXPECT_EQ(required, groupTexts(sample(), "REQUIRE"));
    EXPECT_NE(dynamic_cast<DependencyFile*>(p->getRequire(0)), nullptr);  // /bin/sh

    std::vector<std::string> conflicts;
    for (unsigned i = 0; Dependency* d = p->getConflict(i); ++i) conflicts.push_back(printed(d));
    EXPECT_EQ(conflicts, groupTexts(sample(), "CONFLICT"));
    EXPECT_NE(dynamic_cast<DependencyFile*>(p->getConflict(0)), nullptr);  // /usr/bin/yb-conflict

    std::vector<std::string> obsoletes;
    for (unsigned i = 0; Dependency* d = p->getObsolete(i); ++i) {
        EXPECT_NE(dynamic_cast<DependencyLogical*>(d), nullptr);
        obsoletes.push_back(printed(d));
    }
    EXPECT_EQ(obsoletes, groupTexts(sample(), "OBSOLETE"));

    // Provides: the logical ones in header order, then one file entry per file.
    std::vector<std::string> provideTexts = groupTexts(sample(), "PROVIDE");
    // The logical provides come first; i then carries on past them into the file entries.
    unsigned i = 0;
    for (; i < provideTexts.size(); ++i) {
        ASSERT_NE(p->getProvide(i), nullptr);
        EXPECT_NE(dynamic_cast<DependencyLogical*>(p->getProvide(i)), nullptr);
        EXPECT_EQ(printed(p->getProvide(i)), provideTexts[i]);
    }
    // One line per file: "path|mode|digest|link target".
    std::vector<std::string> files =
        lines(query(sample(), "[%{FILENAMES}|%{FILEMODES}|%{FILEDIGESTS}|%{FILELINKTOS}\\n]"));
    ASSERT_EQ(files.size(), 8u);
    bool sawLongPath = false;
    for (const std::string& line : files) {
        SCOPED_TRACE(line);
        std::vector<std::string> f;
        std::istringstream in(line);
        for (std::string part; std::getline(in, part, '|');) f.push_back(part);
        // getline yields nothing after a final '|', so "d|16877||" splits into three parts; resize
        // pads the missing fields with empty strings.
        f.resize(4);
        auto* file = dynamic_cast<DependencyFile*>(p->getProvide(i++));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->getName(), f[0]);
        EXPECT_EQ(std::to_string(file->getMode()), f[1]);
        // A symlink stores its target and no MD5. A regular file stores the first 32 characters of
        // rpm's digest. An entry with neither is expected to be a directory with an empty value.
        if (!f[3].empty()) {
            EXPECT_EQ(file->getMd5OrLink(), f[3]);  // link target
            EXPECT_EQ(file->getMd5(), nullptr);
        } else if (!f[2].empty()) {
            EXPECT_EQ(file->getMd5OrLink(), f[2].substr(0, 32));  // digest, first half
        } else {
            EXPECT_TRUE(file->isDirectory());
            EXPECT_EQ(file->getMd5OrLink(), "");
        }
        // At least one path longer than 127 characters must appear among the files.
        sawLongPath = sawLongPath || f[0].size() > 127;
    }
    EXPECT_TRUE(sawLongPath);
    // The last file entry closes the provides list.
    EXPECT_EQ(p->getProvide(i), nullptr);

    // The package file's own MD5 and size.
    char sum[33];
    ASSERT_NE(md5File(sample().c_str(), sum), nullptr);
    EXPECT_EQ(p->md5.toString(), sum);
    EXPECT_EQ(p->size, static_cast<std::int64_t>(fs::file_size(sample())));
}

// With no epoch, no requires and no files, the only provide left is the package's own "name =
// version-release".
TEST_F(RpmPackageTest, PackageWithoutRequiresOrFiles) {
    std::unique_ptr<Package> p = read(minimal());
    EXPECT_STREQ(p->name, "yb-minimal");
    EXPECT_FALSE(p->getVersion()->hasEpoch());
    EXPECT_EQ(p->getVersion()->toString(), "0.1-1");
    EXPECT_EQ(p->getRequire(0), nullptr);
    ASSERT_NE(p->getProvide(0), nullptr);
    EXPECT_EQ(printed(p->getProvide(0)), "yb-minimal = 0.1-1");
    EXPECT_EQ(p->getProvide(1), nullptr);
}

// Three files must fail the same way: the zero-build-time package, a plain-text file and a path
// that does not exist. Each raises error class 4, support 2, with the err_pkgread message naming
// the file.
TEST_F(RpmPackageTest, UnreadablePackagesAreRefused) {
    std::string zero = dir + "/zero/noarch/yb-minimal-0.1-1.noarch.rpm";
    std::string notRpm = dir + "/not-an-package.rpm";
    run("printf 'plain text' > " + shellQuote(notRpm));
    for (const std::string& file : {zero, notRpm, dir + "/missing.rpm"}) {
        SCOPED_TRACE(file);
        // The capture only keeps librpm's output off the terminal; GetCapturedStderr must be
        // called to end it.
        testing::internal::CaptureStderr();  // librpm's own complaint
        try {
            read(file);
            ADD_FAILURE() << "no error";
        } catch (const error& e) {
            EXPECT_EQ(e.e_class, 4);
            EXPECT_EQ(e.e_support, 2);
            EXPECT_EQ(e.get_messages(), formatMessage("err_pkgread", file) + "\n");
        }
        testing::internal::GetCapturedStderr();
    }

    // An RPMPackage built without a file cannot be read, and reading it raises the internal error
    // the test expects.
    RPMPackage unnamed("x", "1");
    try {
        unnamed.readInfo();
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.get_messages(), internalErrorText("RPMPackage", 415) + "\n");
    }
}

}  // namespace
