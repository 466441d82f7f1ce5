// Entry and exit lines of solver operations and the trial nesting depth.
#include "solver/solver_trace.h"

#include <exception>
#include <utility>

#include "core/log.h"

SolverTrace::SolverTrace(std::string name)
    : name(std::move(name)), uncaught(std::uncaught_exceptions()) {
    Log(3) << "DEBUG: function entry [" << this->name << "]\n";
}

SolverTrace::~SolverTrace() {
    try {
        if (std::uncaught_exceptions() > uncaught)
            Log(3) << "DEBUG: function exception [" << name << "]\n";
        else
            Log(3) << "DEBUG: function return [" << name << "]\n";
    } catch (...) {
        // A trace line is not worth a terminate().
    }
}

TrialLogDepth::TrialLogDepth() { ++Log::depth; }

TrialLogDepth::~TrialLogDepth() { --Log::depth; }
