// The maker's shell-script packages (".sh"): name, version, build, operating
// system and architecture are written into the file name.
#pragma once

#include <string>

#include "packages/package.h"

class StdPackage : public Package {
public:
    using Package::Package;
    ~StdPackage() override;

    // Decodes the file name, DIR/NAME_vVERSION_buildBUILD_os_OS_VER_ARCH.sh,
    // into name, version-build and architecture, provides itself, and reads
    // the file's MD5, size and time. A name that does not fit throws
    // "err_std_fn_not_match_re".
    void readInfo() override;
};
