// The solver against real rpm: tiny RPMs built by rpmbuild, some installed in
// a private RPM database, the others offered in a directory. The solver's
// result for a product's start packages must pass `rpm -U --test`, where the
// start packages alone do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/messages.h"
#include "driver/driver_test_support.h"
#include "installers/rpm_builder.h"
#include "packages/repository.h"
#include "packages/source_sys.h"
#include "solver/pkg_manager.h"
#include "sources/source_directory.h"
#include "support/sandbox.h"

namespace {

using yb::test::RpmRecipe;
using yb::test::RpmSet;

// `rpm -U --test` on the files: its exit status and what it said.
yb::test::ProgramRun rpmTest(const std::vector<std::string>& files) {
    std::vector<std::string> argv = {"/usr/bin/rpm", "-U", "--test"};
    argv.insert(argv.end(), files.begin(), files.end());
    return yb::test::runProgram(argv, yb::test::cleanEnvironment());
}

std::string printed(const Package* p) {
    std::ostringstream out;
    out << p->name << "-" << p->getVersion()->toString();
    return out.str();
}

TEST(SolverRpm, ResultInstallsCleanly) {
    YB_REQUIRE_SANDBOX();
    Messages::init();
    // The server as it is: a library with a program that needs its old
    // interface, a tool that a new one replaces, a widget the product cannot
    // live with, and a mail server.
    const RpmSet installed({
        {.name = "libfoo", .version = "1.0", .provides = {"libfoo.so.1"}},
        {.name = "app", .version = "1.0", .requires_ = {"libfoo.so.1"}},
        {.name = "oldtool", .version = "1.0"},
        {.name = "widget", .version = "1.0"},
        {.name = "sendmail", .version = "8.0", .provides = {"mta"}},
    });
    // What the sources offer, the product's two packages among them.
    const RpmSet offered({
        {.name = "libfoo", .version = "2.0", .provides = {"libfoo.so.2"}},
        {.name = "app", .version = "2.0", .requires_ = {"libfoo.so.2"}},
        {.name = "newtool", .version = "1.0", .provides = {"tool"}, .obsoletes = {"oldtool"}},
        {.name = "widget", .version = "2.0"},
        {.name = "postfix", .version = "3.0", .provides = {"mta"}},
        {.name = "httpd", .version = "2.4", .provides = {"httpd-server"}},
        {.name = "lighttpd", .version = "1.4", .provides = {"httpd-server"}},
        {.name = "product-core",
         .version = "1.0",
         .requires_ = {"libfoo.so.2", "mta", "tool"},
         .conflicts = {"widget < 2.0"}},
        {.name = "product-web", .version = "1.0", .requires_ = {"product-core", "httpd-server"}},
    });

    YB_IN_SANDBOX(
        [&] {
            std::vector<std::string> installedFiles;
            for (const auto& entry : std::filesystem::directory_iterator(installed.dir()))
                if (entry.path().extension() == ".rpm") installedFiles.push_back(entry.path());
            yb::test::rpmInstall(installedFiles);

            Repository repository;
            SourceSysRPM system(&repository);
            SourceDirectory directory(&repository, offered.dir());
            repository.getFullInfo();
            repository.resolveRequires();

            cpkgs_t list;
            for (Package* p : repository.pkgList) {
                if (std::string(p->name).rfind("product-", 0) != 0) continue;
                p->setType('b');
                list.push_back(p);
            }
            ASSERT_EQ(list.size(), 2u);
            std::vector<std::string> startFiles;
            for (const Package* p : list) startFiles.push_back(p->getFileName());

            PkgManager solver(repository, list, {});
            solver.os_arch = "x86_64";
            solver.findNecessaryPackages(false);

            std::vector<std::string> result, files;
            for (const Package* p : list) {
                result.push_back(printed(p) + "~" + static_cast<char>(p->type));
                if (p->type != 's') files.push_back(p->getFileName());
            }
            std::sort(result.begin(), result.end());
            EXPECT_EQ(result, (std::vector<std::string>{
                                  "app-2.0-1~u", "httpd-2.4-1~u", "libfoo-2.0-1~u",
                                  "newtool-1.0-1~u", "product-core-1.0-1~b", "product-web-1.0-1~b",
                                  "sendmail-8.0-1~s", "widget-2.0-1~u"}));

            const yb::test::ProgramRun check = rpmTest(files);
            EXPECT_EQ(check.status, 0) << check.out << check.err;
            // Without what the solver added, rpm refuses.
            EXPECT_NE(rpmTest(startFiles).status, 0);
        },
        yb::test::rpmSandbox());
}

}  // namespace
