// Keeps the level-0 log lines that a test provokes on purpose off standard
// error, so that a test run shows only what went wrong.
#pragma once

#include "core/log.h"

class QuietStderr {
public:
    QuietStderr() : saved(Log::stderr_level) { Log::stderr_level = -1; }
    ~QuietStderr() { Log::stderr_level = saved; }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved;
};
