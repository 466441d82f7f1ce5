// The reports about additional package sources: the kinds of source this
// system accepts (--show-additional-source-types) and the sources the options
// hold (--show-additional-sources).
#pragma once

#include <vector>

#include "common/checked_pointer.h"
#include "driver/reporter.h"
#include "sys/options.h"

class AddSourceTypesReporter : public Reporter {
public:
    AddSourceTypesReporter();
    ~AddSourceTypesReporter() override;
    // Both kinds ("repomd", "directory") on RPM systems, none on FreeBSD,
    // Mac OS, Debian and Ubuntu.
    std::ostream& put(std::ostream& out) const override;
};

class AddSourcesReporter : public Reporter {
public:
    // The list stays the caller's; a null list fails in put().
    explicit AddSourcesReporter(const std::vector<Options::AdditionalSource>* sources);
    ~AddSourcesReporter() override;
    // Type, priority and URL of each source; user names and passwords are
    // never shown.
    std::ostream& put(std::ostream& out) const override;

private:
    checked_pointer<const std::vector<Options::AdditionalSource>> sources;
};
