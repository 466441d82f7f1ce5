// The solver's debug trail: a scope object that writes entry and exit lines of
// a solver operation, and the raise of the log's nesting marks around a trial
// resolution, so that a trial's lines stand under the line that started it.
#pragma once

#include <string>

class SolverTrace {
public:
    // Writes "DEBUG: function entry [name]" at level 3.
    explicit SolverTrace(std::string name);
    // Writes "DEBUG: function return [name]", or "DEBUG: function exception
    // [name]" while an exception leaves the scope.
    ~SolverTrace();
    SolverTrace(const SolverTrace&) = delete;
    SolverTrace& operator=(const SolverTrace&) = delete;

private:
    std::string name;
    int uncaught;
};

// Raises the log nesting depth by one for its lifetime; the depth is lowered
// again on every path out of the scope.
class TrialLogDepth {
public:
    TrialLogDepth();
    ~TrialLogDepth();
    TrialLogDepth(const TrialLogDepth&) = delete;
    TrialLogDepth& operator=(const TrialLogDepth&) = delete;
};
