// Debian package files read through dpkg, checked against `dpkg-deb -f` on
// packages that dpkg-deb builds here.
#include "packages/deb_package.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "command_output.h"
#include "core/error.h"
#include "core/messages.h"
#include "quiet_stderr.h"
#include "sys/shell_quote.h"

namespace {

namespace fs = std::filesystem;

class DebPackageTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable array;
        // each test gets its own directory, which TearDown removes with everything in it.
        char pattern[] = "/tmp/yb_deb_test_XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Builds a package from control fields; returns its path.
    std::string build(const std::string& fileName, const std::string& control) {
        // The counter gives every build in one test its own root directory, so a build never picks
        // up the control file of an earlier one.
        fs::path root = fs::path(dir) / ("root-" + std::to_string(count++));
        fs::create_directories(root / "DEBIAN");
        fs::create_directories(root / "usr/share/doc/sample");
        // Each ofstream is a temporary that closes at the end of its statement, so both files are
        // complete before dpkg-deb reads them.
        std::ofstream(root / "DEBIAN/control") << control;
        std::ofstream(root / "usr/share/doc/sample/README") << "sample\n";
        std::string file = dir + "/" + fileName;
        // --nocheck lets a control file without an Architecture field be built. The output is
        // discarded, but run still fails the test if dpkg-deb exits nonzero.
        run("dpkg-deb --nocheck --root-owner-group --build " + shellQuote(root.string()) + " " +
            shellQuote(file) + " >/dev/null 2>&1");
        return file;
    }

    std::string dir;
    int count = 0;
};

TEST_F(DebPackageTest, ControlFieldsAgreeWithDpkgDeb) {
    // A file name that would run a command if it reached the shell unquoted.
    std::string file = build("it's $(touch injected) sample_1.deb",
                             "Package: vello-sample\nVersion: 1:2.3-4\nArchitecture: all\n"
                             "Maintainer: Vellomark <dev@example.com>\nDescription: sample\n");
    // readInfo replaces the name and version given here with the fields read from the file, which
    // is what the comparison with dpkg-deb below relies on.
    std::unique_ptr<Package> p(Package::createFromFile("placeholder", "0", file));
    p->readInfo();
    EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));

    std::string fields = run("dpkg-deb -f " + shellQuote(file) + " Package Version Architecture");
    EXPECT_EQ(fields, "Package: " + std::string(p->name) + "\nVersion: " +
                          p->getVersion()->toString() + "\nArchitecture: " + p->arch + "\n");

    auto* version = dynamic_cast<DebVersion*>(p->getVersion());
    ASSERT_NE(version, nullptr);
    // "1:2.3-4" splits into epoch 1, upstream version "2.3" and release "4".
    EXPECT_EQ(version->getEpoch(), 1u);
    EXPECT_EQ(version->getVersion(), "2.3");
    EXPECT_EQ(version->getRelease(), "4");
    EXPECT_STREQ(p->arch, "all");
    EXPECT_EQ(p->getRequire(0), nullptr);
    EXPECT_EQ(p->getProvide(0), nullptr);
    EXPECT_EQ(p->size, static_cast<std::int64_t>(fs::file_size(file)));
    EXPECT_TRUE(p->checkFileMd5());
}

TEST_F(DebPackageTest, MissingArchitectureKeepsTheOldOne) {
    std::string file = build("noarch.deb", "Package: vello-noarch\nVersion: 0.9~beta1\n");
    std::unique_ptr<Package> p(Package::createFromFile("placeholder", "0", file));
    // This arch is what remains after readInfo, because the control file built above has no
    // Architecture field.
    p->setArch("amd64");
    p->readInfo();
    EXPECT_STREQ(p->name, "vello-noarch");
    EXPECT_STREQ(p->arch, "amd64");
    // The tilde makes "0.9~beta1" sort before "0.9" under Debian version ordering.
    EXPECT_TRUE(*p->getVersion() < DebVersion("0.9"));
}

TEST_F(DebPackageTest, DpkgFailureGetsTheReadError) {
    std::string file = dir + "/broken.deb";
    std::ofstream(file) << "not an archive";
    std::unique_ptr<Package> p(Package::createFromFile("broken", "1", file));
    QuietStderr quiet;  // dpkg's complaint goes to the log
    try {
        p->readInfo();
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        // A file that is not an archive gives class 4, with the err_pkgread message for its path
        // as the last part and at least one part before it.
        EXPECT_EQ(e.e_class, 4);
        EXPECT_EQ(e.parts.back(), formatMessage("err_pkgread", file));
        EXPECT_GE(e.parts.size(), 2u);
    }
}

}  // namespace
