// The reports over the product catalogue: the releases it offers
// (--show-all-releases, --show-releases, and --check-updates in its updates
// form) and, for the selected releases, the systems they have builds for
// (--show-os-list).
#pragma once

#include "common/checked_pointer.h"
#include "driver/reporter.h"

class BuildManager;

class ReleasesReporter : public Reporter {
public:
    // The catalogue stays the caller's; `mode` 1 is the updates form, any
    // other value the plain list.
    ReleasesReporter(BuildManager* catalogue, int mode);
    ~ReleasesReporter() override;

    // An empty catalogue is a status report of its own. The text form lists
    // every release; the XML form the releases of the selected products (all
    // of them when no product is selected) with what installing them would
    // do, and in the updates form only those that bring something new.
    // Raises the release's error for an update mode that is invalid, or that
    // was not computed when the updates form asks for it.
    std::ostream& put(std::ostream& out) const override;

private:
    checked_pointer<BuildManager> catalogue;
    int mode;
};

class OSListReporter : public Reporter {
public:
    explicit OSListReporter(BuildManager* catalogue);
    ~OSListReporter() override;

    // One line per build of every selected release: "<vendor><version>: "
    // right-aligned in 15 columns, then the file name of its build
    // description. There is no XML form: it raises "err_src_xmlblist".
    std::ostream& put(std::ostream& out) const override;

private:
    checked_pointer<BuildManager> catalogue;
};
