// Entry and exit lines of solver operations and the trial nesting depth.
#include "solver/solver_trace.h"

#include <exception>

bool solverDebugLogged() {
    return Log::file_level >= 3 || Log::stderr_level >= 3 || Log::mail_level >= 3;
}

void SolverTrace::enter() { Log(3) << "DEBUG: function entry [" << *name << "]\n"; }

SolverTrace::~SolverTrace() {
    if (!name) return;
    try {
        if (std::uncaught_exceptions() > uncaught)
            Log(3) << "DEBUG: function exception [" << *name << "]\n";
        else
            Log(3) << "DEBUG: function return [" << *name << "]\n";
    } catch (...) {
        // A trace line is not worth a terminate().
    }
}

TrialLogDepth::TrialLogDepth() { ++Log::depth; }

TrialLogDepth::~TrialLogDepth() { --Log::depth; }
