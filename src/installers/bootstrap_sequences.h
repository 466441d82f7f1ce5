// The way the installer reaches the per-component bootstrap actions that run
// around the installation of packages ("prep" before, "post" after). The
// actions, and the code that orders and runs them, belong to the bootstrapper
// of the micro-update layer above this one: it registers its runner here when
// the program starts, so the installer can run a sequence without depending on
// that layer.
#pragma once

#include <functional>
#include <string>

class ComponentManager;

namespace BootstrapSequences {

// The sequence names the installer runs (the bootstrapper's own vocabulary).
inline const std::string validate = "validate";
inline const std::string prep = "prep";
inline const std::string post = "post";

// Runs one sequence of the checked components' actions through its stages;
// true when every "execute" action succeeded.
using Runner = std::function<bool(const ComponentManager* manager, const std::string& sequence)>;

// Registers the runner for the rest of the process (an empty one clears it).
void setRunner(Runner runner);

// Runs `sequence` with the registered runner. Without one, a tree whose
// checked components have no actions succeeds at once (there is nothing to
// run), and one with actions is an internal error: skipping them would report
// a half-done installation as success. A null manager raises the null-pointer
// error of checked_pointer.
bool execute(const ComponentManager* manager, const std::string& sequence);

}  // namespace BootstrapSequences
