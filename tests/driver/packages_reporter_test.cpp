// The packages report of a resolved installation: installs, upgrades and
// removals in text and XML.
#include "driver/packages_reporter.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "packages/package.h"
#include "report_test_support.h"

namespace {

using yb::test::written;
using yb::test::xmlDeclaration;

// Fixture that keeps its own Repository of made-up packages and renders a PackagesReporter over a
// chosen list, either as text or as XML, so that each test only builds packages and compares
// strings.
class PackagesReporterTest : public yb::test::ReportTest {
protected:
    // Makes a package of the given type letter, hands it to the repository, which owns it for the
    // fixture's lifetime, and registers it. The size goes in as its decimal string, so a 64-bit
    // size such as 5000000000 takes the same parsing path as sizes read from files. Its own
    // self-provide is added as a provide before the package is registered.
    Package* package(char type, const std::string& name, const std::string& version,
                     std::int64_t size = 0, const std::string& arch = "") {
        Package* p = repository.own(new Package(name, version));
        p->setType(type);
        // Read as build descriptions and header lists give it.
        p->setSize(std::to_string(size).c_str());
        // An empty arch is left unset, which the XML shows as arch="".
        if (!arch.empty()) p->setArch(arch);
        p->addProvideDependency(p->getSelfProvide()->clone());
        repository.addPackage(p, nullptr);
        return p;
    }
    // A fresh reporter is built for each call, and only the first part of what written() returns
    // is compared.
    std::string text(const cpkgs_t& list) {
        return written(PackagesReporter(list, &repository)).first;
    }
    std::string xml(const cpkgs_t& list) {
        // xml_output is a static switch that every Reporter shares, so it is set only around this
        // one rendering; left on, later text() calls in the same test would come out as XML.
        Reporter::xml_output = true;
        const std::string out = written(PackagesReporter(list, &repository)).first;
        Reporter::xml_output = false;
        return out;
    }

    // Declared after the methods that use it; it owns every Package that package() makes.
    Repository repository;
};

// The list is given as a, b, c, yet installs (a, c) come before the upgrade (b). d shows as a
// removal because c obsoletes it and d is installed ('s'). "1:2.0-1" splits into version "1:2.0"
// and release "1", and bytes 60 is 10 + 30 + 20 from the three listed packages.
TEST_F(PackagesReporterTest, InstallsUpgradesAndRemovalsInThisOrder) {
    package('s', "b", "1.0");
    package('s', "d", "1.0");
    Package* c = package('u', "c", "1.0", 30);
    c->addObsoletes("d");
    const cpkgs_t list = {package('u', "a", "1:2.0-1", 10, "x86_64"), package('u', "b", "2.0", 20),
                          c};
    EXPECT_EQ(text(list),
              "  1. [I] a-1:2.0-1.x86_64\n"
              "  2. [I] c-1.0\n"
              "  3. [U] b-2.0\n"
              "  4. [R] d-1.0\n");
    EXPECT_EQ(xml(list),
              xmlDeclaration +
                  "<yarrowby status=\"ok\"><packages>"
                  "<system_packages install_num=\"2\" upgrade_num=\"1\" remove_num=\"1\" "
                  "bytes=\"60\">"
                  "<package action=\"install\" name=\"a\" version=\"1:2.0\" release=\"1\" "
                  "arch=\"x86_64\" size=\"10\" />"
                  "<package action=\"install\" name=\"c\" version=\"1.0\" release=\"\" arch=\"\" "
                  "size=\"30\" />"
                  "<package action=\"upgrade\" name=\"b\" version=\"2.0\" release=\"\" arch=\"\" "
                  "size=\"20\" />"
                  "<package action=\"remove\" name=\"d\" version=\"1.0\" release=\"\" arch=\"\" "
                  "size=\"0\" />"
                  "</system_packages>"
                  "<kernel_packages install_num=\"0\" bytes=\"0\" />"
                  "<build_packages install_num=\"0\" upgrade_num=\"0\" remove_num=\"0\" "
                  "bytes=\"0\" />"
                  "</packages></yarrowby>\n");
}

// Packages of type 'b' go only to build_packages. The text has no numbered lines and falls back to
// the no-packages message, while the XML counts both, sums 5000000000 + 1 without overflow, and
// lists tavik-base before tavik-core, not in list order.
TEST_F(PackagesReporterTest, BuildPackagesAreCountedButNotNumbered) {
    const std::int64_t large = 5'000'000'000;  // sizes and sums are 64-bit
    const cpkgs_t list = {package('b', "tavik-core", "10.0.0", large),
                          package('b', "tavik-base", "10.0.0", 1)};
    EXPECT_EQ(text(list), Messages::getMessage("packages_no_reqpackages") + "\n");
    EXPECT_EQ(xml(list),
              xmlDeclaration +
                  "<yarrowby status=\"ok\"><packages>"
                  "<system_packages install_num=\"0\" upgrade_num=\"0\" remove_num=\"0\" "
                  "bytes=\"0\" />"
                  "<kernel_packages install_num=\"0\" bytes=\"0\" />"
                  "<build_packages install_num=\"2\" upgrade_num=\"0\" remove_num=\"0\" "
                  "bytes=\"5000000001\">"
                  "<package action=\"install\" name=\"tavik-base\" version=\"10.0.0\" "
                  "release=\"\" arch=\"\" size=\"1\" />"
                  "<package action=\"install\" name=\"tavik-core\" version=\"10.0.0\" "
                  "release=\"\" arch=\"\" size=\"5000000000\" />"
                  "</build_packages></packages></yarrowby>\n");
}

// The installed kernel 5.0 makes 6.1 an upgrade ([U]) with the note in text. In XML it is counted
// under kernel_packages as install_num 1 with bytes 7, while its action stays "upgrade".
TEST_F(PackagesReporterTest, KernelUpgradeIsNotedAndCountedAsKernelInstall) {
    package('s', "kernel", "5.0");
    const cpkgs_t list = {package('u', "kernel", "6.1", 7)};
    EXPECT_EQ(text(list),
              "  1. [U] kernel-6.1\n"
              "Note: new kernel installation required\n");
    const std::string out = xml(list);
    EXPECT_NE(out.find("<kernel_packages install_num=\"1\" bytes=\"7\"><package "
                       "action=\"upgrade\" name=\"kernel\""),
              std::string::npos)
        << out;
}

// The 'd' package itself is never listed; only what it obsoletes is. old is obsoleted by two
// packages of the list (remover and second), so it appears twice. older is obsoleted by second but
// is itself listed as an upgrade.
TEST_F(PackagesReporterTest, DummiesShowWhatTheyRemove) {
    package('s', "old", "1.0");
    package('s', "older", "1.0");
    Package* remover = package('d', "dummy_obsoleter_old", "0.0");
    remover->addObsoletes("old");
    Package* second = package('u', "new", "1.0");
    second->addObsoletes("old");
    second->addObsoletes("older");
    // Obsoleted by two packages of the list: two lines. A package of the list
    // is never shown as removed.
    Package* kept = package('u', "older", "2.0");
    const cpkgs_t list = {remover, second, kept};
    EXPECT_EQ(text(list),
              "  1. [I] new-1.0\n"
              "  2. [U] older-2.0\n"
              "  3. [R] old-1.0\n"
              "  4. [R] old-1.0\n");
}

// An empty list gives the same message as a list of only build packages. In the 1000-entry list, "
// 1." is padded, while "999." and "1000." are written whole, with no truncation. Names start at
// p1000, so the 999th entry is p1998.
TEST_F(PackagesReporterTest, EmptyListAndNumbersWiderThanTheirField) {
    EXPECT_EQ(text({}), Messages::getMessage("packages_no_reqpackages") + "\n");
    cpkgs_t many;
    for (int i = 0; i < 1000; ++i)
        many.push_back(package('u', "p" + std::to_string(1000 + i), "1"));
    const std::string out = text(many);
    EXPECT_EQ(out.substr(0, 14), "  1. [I] p1000");
    EXPECT_NE(out.find("\n999. [I] p1998-1\n1000. [I] p1999-1\n"), std::string::npos);
}

}  // namespace
