// The origin of the packages that the build descriptions list (component,
// bootstrapper, update and third-party packages): the build loader adds them
// through it while it loads the builds, so they are in the repository from
// then on; when the repository reads the full package information, the
// product directories' own header lists take their place.
#pragma once

#include "packages/source.h"

class SourceConfig : public Source {
public:
    explicit SourceConfig(Repository* repository) : Source(repository) {}

    // Adds the package with this source as its origin; the repository's answer
    // (false: not taken). The package stays the caller's.
    bool addPackage(Package* package);

    void downloadPackage(const Package*) override {}

protected:
    void doGetBrief() override {}
    // Withdraws every package of this source from the repository.
    void doGetFull() override { removePackages(); }
};
