// The solver's debug trail: a scope object that writes entry and exit lines of
// a solver operation, debug lines that cost nothing while no log sink takes
// them, and the raise of the log's nesting marks around a trial resolution, so
// that a trial's lines stand under the line that started it.
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "core/log.h"

// Whether a level-3 (debug) line reaches any sink of the log.
bool solverDebugLogged();

class SolverTrace {
public:
    // Writes "DEBUG: function entry [name]" at level 3, the name made of the
    // pieces' printed forms. Nothing is formatted while debug lines go nowhere.
    template <class... Pieces>
    explicit SolverTrace(const Pieces&... pieces) : uncaught(std::uncaught_exceptions()) {
        if (!solverDebugLogged()) return;
        std::ostringstream text;
        (text << ... << pieces);
        name = text.str();
        enter();
    }
    // Writes "DEBUG: function return [name]", or "DEBUG: function exception
    // [name]" while an exception leaves the scope.
    ~SolverTrace();
    SolverTrace(const SolverTrace&) = delete;
    SolverTrace& operator=(const SolverTrace&) = delete;

private:
    void enter();

    std::optional<std::string> name;
    int uncaught;
};

// One level-3 statement of the solver; when no sink takes debug lines, no log
// statement is made and nothing is formatted.
class DebugLog {
public:
    DebugLog() {
        if (solverDebugLogged()) log.emplace(3);
    }
    template <class T>
    DebugLog& operator<<(const T& value) {
        if (log) *log << value;
        return *this;
    }
    DebugLog& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
        if (log) *log << manipulator;
        return *this;
    }

private:
    std::optional<Log> log;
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
