// The command line the installer's options are read from in a test process.
#pragma once

#include "sys/options.h"

namespace yb::test {

// Gives the options a command line of the program's name alone, unless the
// test process has set one already; the options are read from it on their
// first use.
inline void useCommandLineWithoutArguments() {
    static char program[] = "yarrowby";
    static char* argv[] = {program, nullptr};
    if (!Options::programArgv) {
        Options::programArgc = 1;
        Options::programArgv = argv;
    }
}

}  // namespace yb::test
