// The solver run shared by the back ends that install package files.
#pragma once

#include <cstdint>

#include "packages/repository.h"

// Completes `list` in place with everything its packages need, with a solver
// set up as the installers set it up (mode 1, --upgrade-system-packages, the
// detected architecture). With `blackListUnresolved` the packages with an
// unresolved requirement are black-listed first; with `reportProblems` an
// error of the solver gets the solver's problems report as its oldest message
// part (and mark 0: the details are in the log). Returns the space the
// result's packages of kinds 'u' and 'b' need, in KB, each total divided on
// its own. Solver errors pass through.
std::uint64_t resolveWithSolver(Repository& repository, cpkgs_t& list, bool blackListUnresolved,
                                bool reportProblems);
