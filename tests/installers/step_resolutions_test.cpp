// The reuse of the group-choosing resolutions within one package phase must
// not change what is installed together: on every solver case (conflicts,
// obsoletes and alternative providers among them) and on generated
// repositories, the phase makes the same groups, in the same order, with and
// without reuse.
#include "installers/step_resolutions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "components/component_manager.h"
#include "installers_test_support.h"
#include "solver/solver_case.h"
#include "support/sandbox.h"

namespace {

using Groups = std::vector<std::vector<std::string>>;

// The groups of the phase that installs the solver's result for the case's
// request; false when the case does not resolve.
bool groupsOf(const yb::test::SolverCase& c, bool reuse, Groups& groups) {
    yb::test::CaseRepository cases(c);
    cpkgs_t list;
    for (const auto& word : c.request) list.push_back(cases.find(word));
    PkgManager::options_t options;
    PkgManager solver(cases.repository, list, options);
    solver.os_arch = "x86_64";
    try {
        solver.findNecessaryPackages(false);
    } catch (const error&) {
        return false;
    }
    ComponentManager components;
    yb::test::RecordingInstaller installer(&cases.repository, &components, nullptr);
    installer.reuseResolutions = reuse;
    for (const Package* p : list)
        if (p->getType() != 's') installer.installList.push_back(p);
    try {
        installer.installPackages(installer.installList, false);
    } catch (const error& e) {
        installer.groups.push_back({"error: " + e.get_messages()});
    }
    groups = installer.groups;
    return true;
}

// A repository of `size` names with installed older versions, alternative
// providers of shared capabilities, conflicts and obsoletes, drawn from `seed`.
yb::test::SolverCase generated(unsigned seed, int size) {
    std::mt19937 random(seed);
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    auto pick = [&random](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    auto name = [](int i) { return "g" + std::to_string(i); };
    yb::test::SolverCase c;
    c.name = "generated " + std::to_string(seed);
    c.options["arch"] = "x86_64";
    std::string installed, available;
    for (int i = 0; i < size; ++i) {
        if (chance(30)) installed += "N:" + name(i) + "\nV:1.0\nL:1\nA:x86_64\nX:\n\n";
        std::string record = "N:" + name(i) + "\nV:2.0\nL:1\nA:x86_64\n";
        if (chance(40)) record += "P:cap" + std::to_string(i % 5) + "\n";
        for (int r = pick(3); r > 0; --r) {
            if (i + 1 < size && chance(70))
                record += "R:" + name(i + 1 + pick(size - i - 1)) + "\n";
            else
                record += "R:cap" + std::to_string(pick(5)) + "\n";
        }
        if (chance(10)) record += "C:" + name(pick(size)) + " < 2.0\n";
        if (chance(10) && i > 0) record += "O:" + name(pick(i)) + " < 2.0\n";
        available += record + "X:\n\n";
    }
    // Every capability has at least one provider.
    for (int k = 0; k < 5; ++k)
        available += "N:capbase" + std::to_string(k) + "\nV:1.0\nL:1\nA:x86_64\nP:cap" +
                     std::to_string(k) + "\nX:\n\n";
    if (!installed.empty()) c.packages.push_back({'s', installed});
    c.packages.push_back({'u', available});
    for (int r = 0; r < 3; ++r) c.request.push_back(name(pick(size / 3 + 1)) + "-2.0-1.x86_64");
    std::sort(c.request.begin(), c.request.end());
    c.request.erase(std::unique(c.request.begin(), c.request.end()), c.request.end());
    return c;
}

class StepResolutionsTest : public yb::test::InstallerLogTest {};

TEST_F(StepResolutionsTest, ReuseGivesTheSameGroupsAsNoReuse) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            std::vector<yb::test::SolverCase> cases;
            for (const auto& entry :
                 std::filesystem::directory_iterator(YB_FIXTURES_DIR "/solver")) {
                if (entry.path().extension() != ".case") continue;
                cases.push_back(yb::test::readSolverCase(entry.path().string()));
            }
            for (unsigned seed = 1; seed <= 60; ++seed) cases.push_back(generated(seed, 30));
            int compared = 0;
            for (const auto& c : cases) {
                Groups with, without;
                const bool resolved = groupsOf(c, true, with);
                ASSERT_EQ(groupsOf(c, false, without), resolved) << c.name;
                if (!resolved) continue;
                ++compared;
                EXPECT_EQ(with, without) << c.name;
            }
            EXPECT_GT(compared, 60);
        },
        {.privateHome = true});
}

}  // namespace
