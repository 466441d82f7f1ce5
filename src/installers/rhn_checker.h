// Whether this Red Hat system is registered with Red Hat Network, so that
// up2date can fetch packages, and whether it is new enough (Enterprise Linux
// 5 or later) that yum takes up2date's place. The configurator choice asks it.
#pragma once

#include "sys/opsys.h"

class RHNChecker {
public:
    static constexpr const char* systemIdFile = "/etc/sysconfig/rhn/systemid";

    // Checks `os` (the detected system by default); never raises.
    explicit RHNChecker(const Opsys& os = Opsys());

    // Registered, and the version is "el" followed by a digit above 4.
    bool useYum() const;

    bool registered = false;

private:
    Opsys os;
};
