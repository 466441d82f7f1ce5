// The report of what a resolved installation would do to the system's
// packages (--show-packages, and the console wizard's packages page): the
// packages installed, upgraded and removed, with the sizes to download.
#pragma once

#include "common/checked_pointer.h"
#include "driver/reporter.h"
#include "packages/repository.h"

class PackagesReporter : public Reporter {
public:
    // The list (the installer's resolution) and the repository stay the
    // caller's and must live while the report is written.
    PackagesReporter(const cpkgs_t& packages, Repository* repository);
    ~PackagesReporter() override;

    // Installs, upgrades and removals, each sorted by name. The text form
    // numbers the packages the user has to care about (not the products' own
    // build packages) and notes a new kernel; the XML form groups them as
    // system, kernel and build packages with counts and 64-bit byte sums.
    std::ostream& put(std::ostream& out) const override;

private:
    const cpkgs_t& packages;
    checked_pointer<Repository> repository;
};
