// The installers' solver run.
#include "installers/resolve_with_solver.h"

#include "core/error.h"
#include "solver/pkg_manager.h"
#include "sys/opsys.h"
#include "sys/options.h"

// The return value is in KB with each total truncated on its own: packages of 1536 and builds of
// 1536 give 1 + 1 = 2, not 3.
std::uint64_t resolveWithSolver(Repository& repository, cpkgs_t& list, bool blackListUnresolved,
                                bool reportProblems) {
    PkgManager::options_t options;
    options.mode = 1;
    options.upgradeSystemPackages = Options::instance().upgradeSystemPackages;
    PkgManager solver(repository, list, options);
    solver.os_arch = Opsys()->arch;
    try {
        if (blackListUnresolved) solver.blackListUnresolved();
        solver.findNecessaryPackages(false);
    } catch (error& e) {
        // With no recorded problems, or without reportProblems, the error passes through
        // unchanged.
        if (reportProblems && !solver.problems.empty()) {
            const std::string report = solver.getProblemsReport();
            // The report replaces the text of the newly pushed front part of the caught error
            // itself, so the bare rethrow below carries it to the caller.
            e.push_front_message(5, 1, 1, 3);
            e.parts.front() = report;
            e.marks.insert(0);
        }
        throw;
    }
    PkgManager::statistics_t statistics;
    solver.getStatistics(statistics);
    return static_cast<std::uint64_t>(statistics.packagesSize / 1024) +
           static_cast<std::uint64_t>(statistics.buildsSize / 1024);
}
