// Helpers of the installer tests: the log kept in memory, packages made for a
// repository from the recipes of rpm_builder.h, and installers that expose the
// steps of the package phase or record the groups instead of running them.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "installers/installer.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/rpm_package.h"
#include "rpm_builder.h"
#include "support/file_text.h"
#include "support/program_arguments.h"
#include "sys/options.h"

namespace yb::test {

// An error's classification: class, repeat, state and support.
inline std::vector<int> classOf(const error& e) {
    return {e.e_class, e.e_repeat, e.e_state, e.e_support};
}

// Every level of the log kept in memory for the test to read, nothing on
// standard error (the failures the tests provoke would read as faults there).
class InstallerLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        useCommandLineWithoutArguments();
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

// Every file of `paths` (files, or directories walked whole; those missing
// are passed over) as its ownerAndMode and its content, to compare the
// system's configuration before and after a run.
inline std::map<std::string, std::string> fileStates(const std::vector<std::string>& paths) {
    std::map<std::string, std::string> states;
    auto add = [&](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        states[path] = ownerAndMode(path) + "\n" + content.str();
    };
    for (const std::string& path : paths) {
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) add(path);
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file() && !entry.is_symlink()) add(entry.path());
    }
    return states;
}

// Makes `path` a file that only root and the group adm may read (0640
// root:adm), as administrators keep files that hold passwords.
inline void restrictToAdm(const std::string& path) {
    if (::chown(path.c_str(), 0, 4) != 0 || ::chmod(path.c_str(), 0640) != 0)
        throw std::runtime_error("cannot restrict " + path);
}

// How a run that configured a package manager ends. Whichever it is, the
// system's files must end as they were, owners and modes included.
enum class RunEnd { Success, Failure, Cancel, Killed };

inline const char* nameOf(RunEnd end) {
    switch (end) {
        case RunEnd::Success:
            return "success";
        case RunEnd::Failure:
            return "failure";
        case RunEnd::Cancel:
            return "cancel";
        case RunEnd::Killed:
            return "kill -9, then the next run";
    }
    return "";
}

constexpr RunEnd allRunEnds[] = {RunEnd::Success, RunEnd::Failure, RunEnd::Cancel, RunEnd::Killed};

// A configured configurator; its destruction is the end of the run.
using Configured = std::shared_ptr<void>;

// One run: `configure` makes a configurator and configures it, `during` looks
// at the system while it lives, and the run ends as `end`: the run returns;
// a later step raises; the user cancels (the cancellation raised, and still
// in force while the configurator goes); or the process is killed (a child configures
// and ends with no destructor run, then the next run configures and ends).
inline void runEnding(RunEnd end, const std::function<Configured()>& configure,
                      const std::function<void()>& during) {
    switch (end) {
        case RunEnd::Success: {
            Configured configured = configure();
            during();
            break;
        }
        case RunEnd::Failure:
        case RunEnd::Cancel:
            try {
                Configured configured = configure();
                during();
                if (end == RunEnd::Cancel) {
                    // Ctrl+C, raised at the run's next check point.
                    requestInterrupt(SIGINT);
                    Progress::checkInterrupt();
                }
                throw error(4, 1, 1, 2) << "a later step of the run failed";
            } catch (const error&) {
            }
            resetInterrupt();
            break;
        case RunEnd::Killed: {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int status = 0;
                try {
                    // Kept alive until _exit: nothing is put back.
                    static Configured configured;
                    configured = configure();
                } catch (...) {
                    status = 1;
                }
                ::_exit(status);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            Configured next = configure();
            break;
        }
    }
}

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

// Each package of the list as "name version type", in order.
inline std::vector<std::string> described(const cpkgs_t& list) {
    std::vector<std::string> names;
    for (const Package* p : list)
        names.push_back(std::string(p->getName()) + " " + p->getVersion()->toString() + " " +
                        static_cast<char>(p->getType()));
    return names;
}

// How often `text` holds `part` (occurrences that do not overlap).
inline int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++n;
    return n;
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
