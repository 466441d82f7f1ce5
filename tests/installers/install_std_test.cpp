// The shell-script back end: real scripts resolved with the solver and run
// with sh in the sandbox, each leaving a marker file.
#include "installers/install_std.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "installers/bootstrap_sequences.h"
#include "installers_test_support.h"
#include "packages/std_package.h"
#include "support/caught.h"
#include "support/sandbox.h"

namespace {

namespace fs = std::filesystem;
using yb::test::addComponent;
using yb::test::caught;
using yb::test::namesOf;
using Names = std::vector<std::string>;

class InstallStdTest : public yb::test::InstallerLogTest {
protected:
    // A script package that appends its name to /tmp/yb-sh/order, after
    // checking that what it needs is there; of kind 'b' (the product's own)
    // unless told otherwise.
    Package* script(const std::string& name, const std::vector<std::string>& needs = {},
                    char kind = 'b') {
        fs::create_directories("/tmp/yb-sh");
        // The StdPackage is built with placeholder values, and readInfo, called after setFileName,
        // takes the name and version from this file name; this is why resolveAll reports the
        // script as "yb-panel".
        const std::string file = "/tmp/yb-sh/" + name + "_v1.0_build1_os_debian_12_all.sh";
        std::ofstream out(file);
        out << "#!/bin/sh\nset -e\n";
        // Under set -e a failed grep -qx (an exact whole-line match) stops the script, so a script
        // run before what it needs fails.
        for (const auto& n : needs) out << "grep -qx " << n << " /tmp/yb-sh/order\n";
        out << "echo " << name << " >> /tmp/yb-sh/order\n";
        // Closed here so that the script is complete on disk before the package reads it.
        out.close();
        Package* p = repository.own(new StdPackage("placeholder", "0"));
        p->setFileName(file);
        p->readInfo();
        for (const auto& n : needs) p->addRequires(n.c_str());
        p->size = 600;
        p->setType(kind);
        repository.addPackage(p, nullptr);
        return p;
    }

    static std::string order() {
        std::ifstream in("/tmp/yb-sh/order");
        std::string text, line;
        while (std::getline(in, line)) text += line + " ";
        return text;
    }

    Repository repository;
    ComponentManager tree;
};

TEST_F(InstallStdTest, ResolvesAndRunsTheScriptsInDependencyOrder) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        BootstrapSequences::setRunner(
            [](const ComponentManager*, const std::string&) { return true; });
        Package* panel = script("yb-panel", {"yb-runtime"});
        script("yb-runtime", {"yb-libs"}, 'u');
        script("yb-libs", {}, 'u');
        Package* tool = script("yb-tool");
        addComponent(tree, "base", {panel, tool}, true);

        InstallStd installer(&repository, &tree, nullptr);
        // The checked selection comes first, then what the solver adds: yb-runtime, then yb-libs,
        // which yb-runtime needs.
        EXPECT_EQ(namesOf(installer.resolveAll()),
                  (Names{"yb-panel", "yb-tool", "yb-runtime", "yb-libs"}));
        // 1200 bytes of the product's own, 1200 of others: 1 + 1.
        EXPECT_EQ(installer.sizeKb, 2u);
        installer.install(false);
        // Scripts run in dependency order, deepest first, and yb-tool, which needs nothing, runs
        // after them.
        EXPECT_EQ(order(), "yb-libs yb-runtime yb-panel yb-tool ");
    });
}

TEST_F(InstallStdTest, EmptySelectionAndMissingTree) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([&] {
        // The only component is unchecked, so nothing is selected, no size is counted and the
        // solver is not started.
        addComponent(tree, "base", {script("yb-panel")}, false);
        {
            InstallStd installer(&repository, &tree, nullptr);
            EXPECT_TRUE(installer.resolveAll().empty());
            EXPECT_EQ(installer.sizeKb, 0u);
            EXPECT_EQ(logText().find("Determining the packages"), std::string::npos);
        }
        // Without a component tree, checkDiskSpace throws the null pointer error instead of
        // reading the tree.
        InstallStd withoutTree(&repository, nullptr, nullptr);
        error e = caught([&] { withoutTree.checkDiskSpace(); });
        EXPECT_NE(e.get_messages().find("Try of use NULL pointer: "), std::string::npos);
    });
}

}  // namespace
