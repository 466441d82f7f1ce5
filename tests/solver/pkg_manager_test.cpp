// The solver's parts on their own, where a whole case cannot show them: the
// start of a resolution, the list and black-list rules, the comparisons, the
// statistics, the explanations and the report, and the fixed order of ties.
#include "solver/pkg_manager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "core/log.h"
#include "core/messages.h"
#include "packages/dependency.h"
#include "packages/rpm_package.h"
#include "solver_case.h"
#include "support/caught.h"

namespace {

using yb::test::caught;
using yb::test::printedPackage;

// A repository from the package sections of a case text.
class Fixture {
public:
    explicit Fixture(const std::string& text)
        : c(parse("[options]\narch: x86_64\n" + text + "\n[request]\nunused\n")), repo(c) {}

    Repository& repository() { return repo.repository; }
    const Package* get(const std::string& printed) const { return repo.find(printed); }

private:
    static yb::test::SolverCase parse(const std::string& text) {
        std::istringstream in(text);
        return yb::test::parseSolverCase("inline", in);
    }
    yb::test::SolverCase c;
    yb::test::CaseRepository repo;
};

class PkgManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Messages::init(); }
};

const char* const libVersions = R"([available]
N:app
V:1.0
L:1
A:x86_64
R:lib
R:tool
X:

N:lib
V:1.0
L:1
A:x86_64
X:

N:lib
V:2.0
L:1
A:x86_64
X:

N:lib
V:1.0
L:1
A:i686
X:

N:tool
V:1.0
L:1
A:x86_64
R:lib
X:

N:other
V:1.0
L:1
A:x86_64
X:
)";

TEST_F(PkgManagerTest, EmptyStartListFailsBeforeAnyPass) {
    Fixture f(libVersions);
    cpkgs_t list;
    PkgManager solver(f.repository(), list, {});
    solver.os_arch = "x86_64";
    const error e = caught([&] { solver.findNecessaryPackages(false); });
    EXPECT_EQ(e.get_messages(), "start packages list for resolver is empty\n");
    EXPECT_EQ(e.e_class, 3);
    EXPECT_EQ(e.e_support, 2);
    EXPECT_EQ(solver.getWork().passes, 0);
}

// The two failures of the passes. Starting from its last entry, a list whose
// tail package gets black-listed (here replaced by a newer package of its
// name that its own requirements call for) has no chance; a pass that
// restarts without banning anything new (a start package the repository does
// not hold) ends when the passes reach their limit, the number of packages in
// the repository.
TEST_F(PkgManagerTest, TheTwoFailureExitsOfThePasses) {
    Fixture f(std::string(libVersions) + R"(
N:foo
V:1.0
L:1
A:x86_64
R:bar
X:

N:bar
V:1.0
L:1
A:x86_64
R:foo >= 2.0
X:

N:foo
V:2.0
L:1
A:x86_64
X:
)");
    {
        cpkgs_t list{f.get("other-1.0-1.x86_64"), f.get("foo-1.0-1.x86_64")};
        PkgManager solver(f.repository(), list, {});
        solver.os_arch = "x86_64";
        const error e = caught([&] { solver.findNecessaryPackages(true); });
        EXPECT_EQ(e.get_messages(), formatMessage("err_deps_nochance") + "\n");
        EXPECT_EQ(std::vector<int>({e.e_class, e.e_repeat, e.e_state, e.e_support}),
                  std::vector<int>({5, 1, 1, 3}));
        EXPECT_EQ(solver.getWork().passes, 1);
    }
    {
        RPMPackage stray("stray", "1.0-1");
        stray.setType('u');
        stray.setArch("x86_64");
        stray.addRequires("missing");
        cpkgs_t list{&stray};
        PkgManager solver(f.repository(), list, {});
        solver.os_arch = "x86_64";
        const error e = caught([&] { solver.findNecessaryPackages(false); });
        EXPECT_EQ(e.get_messages(), formatMessage("err_bad_deps") + "\n");
        EXPECT_EQ(std::vector<int>({e.e_class, e.e_repeat, e.e_state, e.e_support}),
                  std::vector<int>({5, 1, 1, 3}));
        EXPECT_EQ(solver.getWork().passes, static_cast<long>(f.repository().pkgList.size()));
        EXPECT_EQ(list, cpkgs_t{&stray}) << "the list is the start list again";
    }
}

TEST_F(PkgManagerTest, ProviderChoiceNeedsTheSystemArchitecture) {
    Fixture f(libVersions);
    cpkgs_t list{f.get("app-1.0-1.x86_64")};
    PkgManager solver(f.repository(), list, {});
    const error e = caught([&] { solver.findNecessaryPackages(false); });
    EXPECT_EQ(e.parts.back(), "os_arch is not defined in packages resolver");
    EXPECT_EQ(e.e_class, 3);
}

TEST_F(PkgManagerTest, AppendKeepsOneEntryPerNameVersionAndArchitecture) {
    Fixture f(libVersions);
    const Package* lib1 = f.get("lib-1.0-1.x86_64");
    const Package* lib1i = f.get("lib-1.0-1.i686");
    const Package* lib2 = f.get("lib-2.0-1.x86_64");
    cpkgs_t list{f.get("app-1.0-1.x86_64")};
    PkgManager solver(f.repository(), list, {});
    solver.os_arch = "x86_64";

    EXPECT_TRUE(solver.appendNecessaryPackage(lib1, true));
    EXPECT_TRUE(solver.hasMarkedPackage(lib1));
    EXPECT_FALSE(solver.appendNecessaryPackage(lib1, true));   // the same object
    EXPECT_TRUE(solver.appendNecessaryPackage(lib1i, false));  // another architecture stays
    EXPECT_EQ(list.size(), 3u);

    // A copy of a listed package is not appended; asked for unmarked, it
    // takes the listed entry's mark away.
    Package copy("lib", "1.0-1");
    copy.setArch("x86_64");
    copy.setType('u');
    EXPECT_FALSE(solver.appendNecessaryPackage(&copy, false));
    EXPECT_FALSE(solver.hasMarkedPackage(lib1));

    // A newer version bans a listed older one (with every copy of it) and
    // spoils the pass; each older entry in turn, whatever its architecture.
    EXPECT_THROW(solver.appendNecessaryPackage(lib2, false), PkgManager::unhappy);
    EXPECT_TRUE(solver.isBlack(lib1, true));
    EXPECT_FALSE(solver.isBlack(lib1i, true));
    EXPECT_THROW(solver.appendNecessaryPackage(lib2, false), PkgManager::unhappy);
    EXPECT_TRUE(solver.isBlack(lib1i, true));
    // Banned already: no further restart, the newer one is listed beside them.
    EXPECT_TRUE(solver.appendNecessaryPackage(lib2, false));
    EXPECT_EQ(list.back(), lib2);
}

TEST_F(PkgManagerTest, BlackListingSpreadsToWhatOnlyBlackPackagesSatisfy) {
    Fixture f(libVersions);
    const Package* app = f.get("app-1.0-1.x86_64");
    const Package* tool = f.get("tool-1.0-1.x86_64");
    const Package* libs[] = {f.get("lib-1.0-1.x86_64"), f.get("lib-2.0-1.x86_64"),
                             f.get("lib-1.0-1.i686")};
    auto reason = std::make_shared<ReasonClash>(libs[0], libs[1]);

    cpkgs_t list{f.get("other-1.0-1.x86_64")};
    PkgManager solver(f.repository(), list, {});
    solver.os_arch = "x86_64";
    // While some lib is not black, app and tool keep a provider.
    EXPECT_THROW(solver.appendBlackPackage(libs[0], reason), PkgManager::unhappy);
    EXPECT_THROW(solver.appendBlackPackage(libs[1], reason), PkgManager::unhappy);
    EXPECT_FALSE(solver.isBlack(app, true) || solver.isBlack(tool, true));
    // Black already: nothing happens, no restart.
    solver.appendBlackPackage(libs[1], reason);
    // The last one takes both requirers along, each with its own requirement.
    EXPECT_THROW(solver.appendBlackPackage(libs[2], reason), PkgManager::unhappy);
    for (const Package* p : {app, tool}) {
        ASSERT_TRUE(solver.blackList.count(p));
        const auto* why = dynamic_cast<const ReasonUnresolved*>(solver.blackList.at(p).get());
        ASSERT_NE(why, nullptr);
        EXPECT_EQ(why->dependency->getOwner(), p);
        EXPECT_EQ(why->dependency->getName(), "lib");
    }

    // A requested package reached that way fails the resolution.
    cpkgs_t appList{app};
    PkgManager requested(f.repository(), appList, {});
    requested.blackList = {{libs[0], reason}, {libs[1], reason}};
    const error e = caught([&] { requested.appendBlackPackage(libs[2], reason); });
    EXPECT_EQ(e.parts.back(), formatMessage("err_deps_resolve_build", printedPackage(app)));
    EXPECT_EQ(e.e_class, 5);
    EXPECT_TRUE(requested.isBlack(app, true));
    EXPECT_FALSE(requested.problems.empty());
}

TEST_F(PkgManagerTest, ComparisonsOfArchitecturesAndKinds) {
    EXPECT_TRUE(PkgManager::isSameArchFamily("i386", "i686"));
    EXPECT_TRUE(PkgManager::isSameArchFamily("x86_64", "x86_64"));
    EXPECT_FALSE(PkgManager::isSameArchFamily("i686", "x86_64"));
    EXPECT_FALSE(PkgManager::isSameArchFamily("i386", "ia64"));

    Fixture f(libVersions);
    cpkgs_t list{f.get("app-1.0-1.x86_64")};
    PkgManager solver(f.repository(), list, {});
    auto pkg = [](const char* arch, char kind) {
        auto p = std::make_unique<Package>("x", "1.0-1");
        p->setArch(arch);
        p->setType(kind);
        return p;
    };
    struct Row {
        const char* osArch;
        const char* a;
        const char* b;
        int expected;
    } rows[] = {
        {"i386", "i686", "i386", 1},       {"x86_64", "i386", "i586", -1},
        {"x86_64", "x86_64", "i686", 1},   {"powerpc", "ppc64", "noarch", 0},
        {"x86_64", "noarch", "noarch", 0},
    };
    for (const Row& row : rows) {
        solver.os_arch = row.osArch;
        const auto a = pkg(row.a, 'u');
        const auto b = pkg(row.b, 'u');
        EXPECT_EQ(solver.compareArchFamily(a.get(), b.get()), row.expected)
            << row.osArch << " " << row.a << " " << row.b;
    }
    EXPECT_EQ(solver.compareKind(pkg("x86_64", 's').get(), pkg("x86_64", 'u').get()), 1);
    EXPECT_EQ(solver.compareKind(pkg("x86_64", 't').get(), pkg("x86_64", 'r').get()), -1);
    EXPECT_EQ(solver.compareKind(pkg("x86_64", 'n').get(), pkg("x86_64", 'n').get()), 0);
    const error e =
        caught([&] { solver.compareKind(pkg("x86_64", 'u').get(), pkg("x86_64", 'd').get()); });
    EXPECT_EQ(e.e_class, 3);
    EXPECT_NE(e.parts.back().find("An internal error occured in yarrowby, rev."),
              std::string::npos);
}

TEST_F(PkgManagerTest, DeferredListKeepsOneEntryPerDependencyKey) {
    Fixture f(libVersions);
    cpkgs_t list{f.get("app-1.0-1.x86_64")};
    PkgManager solver(f.repository(), list, {});
    DependencyLogical low("mta >= 1", nullptr);
    DependencyLogical high("mta >= 2", nullptr);
    DependencyLogical other("webserver", nullptr);
    solver.addToDeferredList(&low, false);
    solver.addToDeferredList(&high, true);
    solver.addToDeferredList(&other, true);
    ASSERT_EQ(solver.defferedList.size(), 2u);
    EXPECT_EQ(solver.defferedList.front().dep, &low);
    EXPECT_EQ(solver.defferedList.back().dep, &other);
}

TEST_F(PkgManagerTest, RpmOwnCapabilitiesCountAsResolved) {
    Fixture f(libVersions);
    cpkgs_t list{f.get("app-1.0-1.x86_64")};
    PkgManager solver(f.repository(), list, {});
    solver.os_arch = "x86_64";
    DependencyLogical rpmlib("rpmlib(PayloadIsXz) <= 5.2-1", nullptr);
    EXPECT_TRUE(solver.selectBestResolvers(&rpmlib, false, 1, false));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(PkgManagerTest, StatisticsCountNewUpgradedAndRemovers) {
    Fixture f(R"([installed]
N:old
V:1.0
L:1
A:x86_64
X:

[build]
N:fresh
V:1.0
L:1
A:x86_64
s:1000
X:

[available]
N:old
V:2.0
L:1
A:x86_64
s:500
X:
)");
    Package remover("dummy_obsoleter_x", "0.0");
    remover.setType('d');
    remover.addObsoletes("x");
    Package idle("dummy_requirer_y", "1.2.3");
    idle.setType('d');
    cpkgs_t list{f.get("fresh-1.0-1.x86_64"), f.get("old-2.0-1.x86_64"), f.get("old-1.0-1.x86_64"),
                 &remover, &idle};
    PkgManager solver(f.repository(), list, {});
    PkgManager::statistics_t s;
    solver.getStatistics(s);
    EXPECT_EQ(s.newBuilds, 1);
    EXPECT_EQ(s.upgradedPackages, 1);
    EXPECT_EQ(s.newPackages, 0);
    EXPECT_EQ(s.removedPackages, 1);
    EXPECT_EQ(s.totalNew, 1);
    EXPECT_EQ(s.totalUpgraded, 1);
    EXPECT_EQ(s.totalRemoved, 1);
    EXPECT_EQ(s.buildsSize, 1000);
    EXPECT_EQ(s.totalSize, 1500);
}

TEST_F(PkgManagerTest, NewerNonBlackPackageAndRequiresOnly) {
    Fixture f(libVersions);
    const Package* lib1 = f.get("lib-1.0-1.x86_64");
    const Package* lib2 = f.get("lib-2.0-1.x86_64");
    cpkgs_t list{f.get("app-1.0-1.x86_64")};
    PkgManager solver(f.repository(), list, {});
    EXPECT_EQ(solver.findNewerNonBlackPackage(lib1), lib2);
    EXPECT_EQ(solver.findNewerNonBlackPackage(lib2), nullptr);
    solver.blackList[lib2] = std::make_shared<ReasonClash>(lib2, lib1);
    EXPECT_EQ(solver.findNewerNonBlackPackage(lib1), nullptr);

    // app needs lib and tool: it does not depend on lib alone.
    EXPECT_FALSE(solver.requiresOnly(f.get("app-1.0-1.x86_64"), lib1));
    EXPECT_FALSE(solver.requiresOnly(f.get("tool-1.0-1.x86_64"), f.get("app-1.0-1.x86_64")));
}

// Explaining a failure looks reasons up: a package that merely resolves the
// failed requirement is not black-listed by being explained.
TEST_F(PkgManagerTest, ExplainingBlackListsNothing) {
    Fixture f(libVersions);
    const Package* tool = f.get("tool-1.0-1.x86_64");
    cpkgs_t list{tool};
    PkgManager solver(f.repository(), list, {});
    solver.blackList[tool] = std::make_shared<ReasonUnresolved>(tool->getRequire(0));
    std::set<const Package*> visited;
    solver.explainProblem(tool, visited);
    EXPECT_EQ(solver.blackList.size(), 1u);
    EXPECT_FALSE(solver.isBlack(f.get("lib-2.0-1.x86_64"), true));
    EXPECT_EQ(visited.size(), 4u);  // tool and the three lib packages
    ASSERT_EQ(solver.problems.size(), 1u);
    EXPECT_EQ(solver.problems[0], formatMessage("err_dep_from_pkg_unresolved", printedPackage(tool),
                                                std::string("lib")));
}

TEST_F(PkgManagerTest, ReportShowsThreeProblemsAndPointsToTheLog) {
    Fixture f(libVersions);
    cpkgs_t list{f.get("app-1.0-1.x86_64")};
    PkgManager solver(f.repository(), list, {});
    const std::string head = "\n\n" + Messages::getMessage("deps_report_head") + "\n";
    EXPECT_EQ(solver.getProblemsReport(), head);

    solver.problems = {"one"};
    EXPECT_EQ(solver.getProblemsReport(), head + "one\n");
    solver.problems = {"one", "two\n", "three"};
    EXPECT_EQ(solver.getProblemsReport(), head + "1) one\n2) two\n\n3) three\n");
    solver.problems.push_back("four");
    EXPECT_EQ(solver.getProblemsReport(),
              head + "1) one\n2) two\n\n3) three\n" +
                  formatMessage("deps_long_report", Log::get_file_name()) + "\n");
}

// Ties that nothing else separates go to the package the repository lists
// first, wherever the two objects live in memory.
TEST_F(PkgManagerTest, LastTieBreakFollowsTheRepositoryOrder) {
    auto make = [](const char* name) {
        auto p = std::make_unique<Package>(name, "1.0-1");
        p->setArch("x86_64");
        p->setType('u');
        p->addProvides("smtp-daemon");
        return p;
    };
    auto first = make("zeta-mail");
    auto second = make("alpha-mail");
    // The one at the higher address is listed first.
    if (first.get() < second.get()) std::swap(first, second);
    Package app("app", "1.0-1");
    app.setArch("x86_64");
    app.setType('u');
    app.addRequires("smtp-daemon");
    Repository repository;
    repository.addPackage(&app, nullptr);
    repository.addPackage(first.get(), nullptr);
    repository.addPackage(second.get(), nullptr);
    repository.resolveRequires();

    cpkgs_t list{&app};
    PkgManager solver(repository, list, {});
    solver.os_arch = "x86_64";
    solver.level = 5;
    solver.findNecessaryPackages(false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], first.get());
}

// The process-wide tables may be filled from one thread while another
// resolves.
TEST_F(PkgManagerTest, PreferredNamesFromAnotherThread) {
    std::thread loader([] {
        for (int i = 0; i < 2000; ++i) PkgManager::addPreferredPackage("pref-" + std::to_string(i));
    });
    for (int i = 0; i < 2000; ++i) PkgManager::isPreferredPackage("pref-1999");
    loader.join();
    EXPECT_TRUE(PkgManager::isPreferredPackage("pref-1999"));
    EXPECT_FALSE(PkgManager::isPreferredPackage("pref-2000"));
}

}  // namespace
