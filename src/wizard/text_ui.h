// The console run mode: the wizard of text pages that stands for the options
// of the batch mode and drives the same road, page by page, from the welcome
// to the installation.
#pragma once

namespace driver {

// Returns when the user quits on any page, when the host-name question is not
// answered yes, when there is nothing to install and after a successful
// installation. An error it does not recover from is raised.
void text_ui();

}  // namespace driver
