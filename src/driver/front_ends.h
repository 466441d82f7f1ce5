// The front ends that main hands a run to, one per run mode. The console
// wizard and the web interface live in the layers above this one, so the
// program's entry (src/program/main.cpp) plugs them in; a front end that is
// not part of the program yet ends the run with an error that says so.
#pragma once

#include <functional>

namespace driver {

struct FrontEnds {
    std::function<void()> console;  // run mode 0, the console wizard
    std::function<void()> batch;    // run mode 1, the batch command line
    std::function<void()> web;      // run mode 2, the web interface
    std::function<void()> mirror;   // run mode 3, the repository mirror
};

// The front ends this layer offers (the batch), with stand-ins for those still
// missing; main plugs in the console wizard.
FrontEnds builtFrontEnds();

}  // namespace driver
