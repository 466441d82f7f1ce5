// The batch run mode: every command option of the command line runs here. The
// mode walks the road that every front end takes (catalogue, chosen releases,
// component tree, package-manager configuration, installed states), answers
// the information commands on that road, and hands an installation to the
// installation run.
#pragma once

namespace driver {

class InstallationRun;

// From the start of the mode to the component tree with every component's
// installed state, on `run`. An information command writes its report on
// standard output and ends the process with success from here (the package
// manager's configuration put back first); the installation commands return.
// Raises what the road raises; a product that needs a newer installer
// restarts the process with one.
void loadComponentTree(InstallationRun& run);

// The mode: the road to the component tree, then the installation run.
void batch();

}  // namespace driver
