// Helpers of the installer tests: the log kept in memory, packages made for a
// repository from the recipes of rpm_builder.h, and installers that expose the
// steps of the package phase or record the groups instead of running them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/installer.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/rpm_package.h"
#include "rpm_builder.h"
#include "sys/options.h"

namespace yb::test {

// Every level of the log kept in memory for the test to read, nothing on
// standard error (the failures the tests provoke would read as faults there).
class InstallerLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The options are built from a command line without arguments.
        static char program[] = "yarrowby";
        static char* arguments[] = {program, nullptr};
        if (!Options::programArgv) {
            Options::programArgc = 1;
            Options::programArgv = arguments;
        }
        Messages::init();
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        Log::stream = std::make_unique<std::ostringstream>();
        Log::file_level = 3;
        Log::stderr_level = -1;
        Log::depth = 0;
    }
    void TearDown() override {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        Log::stream.reset();
        Log::file_level = 2;
    }

    // Everything logged since SetUp or the last clearLog.
    static std::string logText() {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        return static_cast<std::ostringstream&>(*Log::stream).str();
    }
    static void clearLog() {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        static_cast<std::ostringstream&>(*Log::stream).str("");
    }
};

// A package of the recipe's name, version and relations (itself among its
// provides, as in an RPM header), of the given kind, owned and listed by the
// repository. Its file name is `file` when given.
inline Package* addRecipe(Repository& repository, const RpmRecipe& recipe, char kind,
                          const std::string& file = "") {
    const std::string version = recipe.version + "-" + recipe.release;
    Package* p = repository.own(new RPMPackage(recipe.name, version));
    p->setArch("noarch");
    p->addProvides((recipe.name + " = " + version).c_str());
    for (const auto& d : recipe.requires_) p->addRequires(d.c_str());
    for (const auto& d : recipe.provides) p->addProvides(d.c_str());
    for (const auto& d : recipe.obsoletes) p->addObsoletes(d.c_str());
    for (const auto& d : recipe.conflicts) p->addConflicts(d.c_str());
    p->setType(kind);
    p->setFileName(file.empty() ? recipe.fileName() : file);
    repository.addPackage(p, nullptr);
    return p;
}

// A root component of a Tavik 10 build for Debian 12 with these build (and
// bootstrapper) packages, checked or not.
inline std::shared_ptr<YbComponent> addComponent(ComponentManager& tree, const std::string& name,
                                                 std::vector<Package*> packages, bool checked,
                                                 std::vector<Package*> bootstrapper = {}) {
    static const auto release =
        std::make_shared<Release>(nullptr, "tavik-10", "Tavik 10", "10.0.0", "1.0");
    static const auto build = std::make_shared<Build>(release, "Linux", "Debian", "12", "x86_64",
                                                      "bookworm", "", "tavik/10.inf3", "false");
    auto component =
        std::make_shared<YbComponent>(build, name, name, "", std::vector<Component::Names>{});
    component->status = YbComponent::Install;
    component->checked = checked;
    component->buildPackages = std::move(packages);
    component->bootstrapperPackages = std::move(bootstrapper);
    tree.roots.push_back(component);
    return component;
}

// The name of every package, in order.
inline std::vector<std::string> namesOf(const cpkgs_t& list) {
    std::vector<std::string> names;
    for (const Package* p : list) names.push_back(std::string(p->name));
    return names;
}

// An installer whose resolution is the list the test sets, with the steps of
// the package phase open to the test.
class TestInstaller : public Installer {
public:
    using Installer::Installer;
    const cpkgs_t& resolveAll() override { return installList; }
    void checkDiskSpace() override {}
    using Installer::prepareInstallStep;
    using Installer::reuseResolutions;
    using Installer::runRpmTransaction;
    using Installer::updateSystemRepository;
};

// An installer that records each group instead of installing it; a group
// holding the package named `failOn` fails with an error.
class RecordingInstaller : public TestInstaller {
public:
    using TestInstaller::TestInstaller;
    void installGroup(const cpkgs_t& group) override {
        groups.push_back(namesOf(group));
        for (const Package* p : group)
            if (p->name == failOn) throw error(4, 1, 3, 3) << "group failed";
    }
    std::vector<std::vector<std::string>> groups;
    std::string failOn;
};

}  // namespace yb::test
