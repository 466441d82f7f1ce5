/*
 * Tests reading a package's name, version and architecture from a script's file name of the form
 * name_vVERSION_buildBUILD_os_SYSTEM_ARCH.sh. A fixture makes a temporary directory for each test
 * and writes a tiny shell script under the given name. It creates a Package from that file and
 * calls readInfo. A name that lacks this form is refused with an error of class 1.
 */
#include "packages/std_package.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/error.h"
#include "core/messages.h"

namespace {

namespace fs = std::filesystem;

class StdPackageTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array; the
        // result is copied into dir before the array goes out of scope.
        char pattern[] = "/tmp/yb_std_test_XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<Package> read(const std::string& name) {
        std::string file = dir + "/" + name;
        std::ofstream(file) << "#!/bin/sh\nexit 0\n";
        // The name and version given at creation do not survive: readInfo takes both, and the
        // architecture, from the file name, as the checks on name and arch show.
        std::unique_ptr<Package> p(Package::createFromFile("placeholder", "0", file));
        p->readInfo();
        return p;
    }

    std::string dir;
};

TEST_F(StdPackageTest, FileNameGivesNameVersionAndArchitecture) {
    // The version is VERSION-BUILD, and the build part may itself hold a hyphen: build1-2 with
    // v9.5.0 gives 9.5.0-1-2.
    struct Case {
        const char* file;
        const char* name;
        const char* version;
        const char* arch;
    } cases[] = {
        {"sample-tools_v1.4.2_build0305_os_CentOS_5_i386.sh", "sample-tools", "1.4.2-0305", "i386"},
        // The architecture keeps its underscore.
        {"sample-tools_v1.4.2_build0305_os_CentOS_5_x86_64.sh", "sample-tools", "1.4.2-0305",
         "x86_64"},
        {"tavik_v9.5.0_build1-2_os_Ubuntu_10.04_x86_64.sh", "tavik", "9.5.0-1-2", "x86_64"},
        // A system name of three parts.
        {"tools_v1_build2_os_Red_Hat_5_i386.sh", "tools", "1-2", "i386"},
        {"tools_v1_build2_os_Red_Hat_5_x86_64.sh", "tools", "1-2", "x86_64"},
        // An architecture the table does not know is the last word.
        {"tools_v1_build2_os_Debian_12_riscv64.sh", "tools", "1-2", "riscv64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<Package> p = read(c.file);
        EXPECT_STREQ(p->name, c.name);
        EXPECT_STREQ(p->arch, c.arch);
        EXPECT_EQ(p->getVersion()->toString(), c.version);
        std::ostringstream provide;
        ASSERT_NE(p->getProvide(0), nullptr);
        p->getProvide(0)->print(provide);
        // The package's first provide is its own name at its exact version, printed as "name =
        // version".
        EXPECT_EQ(provide.str(), std::string(c.name) + " = " + p->getVersion()->toString());
        // The script written by read is a real non-empty file, so its checksum matches and its
        // size is above zero.
        EXPECT_TRUE(p->checkFileMd5());
        EXPECT_GT(p->size, 0);
    }
    std::unique_ptr<Package> p = read("sample-tools_v1.4.2_build0305_os_CentOS_5_i386.sh");
    EXPECT_EQ(p->getVersion()->getVersion(), "1.4.2");
    EXPECT_EQ(p->getVersion()->getRelease(), "0305");
}

TEST_F(StdPackageTest, OtherNamesAreRefused) {
    // This name lacks the _os_ part; the message is err_std_fn_not_match_re formatted with the
    // full path.
    std::string file = dir + "/sample-tools_v1.4.2_build0305_CentOS_5_i386.sh";
    std::ofstream(file) << "x";
    std::unique_ptr<Package> p(Package::createFromFile("placeholder", "0", file));
    try {
        p->readInfo();
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.e_class, 1);
        EXPECT_EQ(e.get_messages(), formatMessage("err_std_fn_not_match_re", file) + "\n");
    }
}

}  // namespace
