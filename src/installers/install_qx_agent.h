// The back end that installs inside a container of the container product, by
// handing the whole installation to the product's agent. Its operations come
// with the agent's client; the type stands here already because others must
// tell it apart: micro-updates, for one, apply a patch through it only when
// the product version that the patch was made for is the installed one.
#pragma once

#include "installers/installer.h"

class InstallQXAgent : public Installer {
public:
    using Installer::Installer;
};
