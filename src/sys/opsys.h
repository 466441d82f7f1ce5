// The operating system the installer runs on, detected once per process from
// uname, the distributions' release files and the container markers; every
// choice that depends on the system (builds, package manager, back end) asks it.
#pragma once

#include <memory>
#include <ostream>
#include <string>

class Opsys {
public:
    struct opsys_rep {
        std::string os_name;      // "Linux", "FreeBSD", "MacOS"
        std::string os_vendor;    // "Debian", "RedHat", "CentOS", "SuSE", "Ubuntu", ...
        std::string version;      // "5.0.4", "el5.5", "es10", "10.04", "7.2"
        std::string arch;         // as uname -m reports it
        std::string environment;  // "qx" in a container, "lycos", or empty
    };
    // A record filled by detection (uname, /etc/lsb-release, the release files,
    // /proc/self/status, /dev/hdv1), then by the non-empty overrides below.
    struct opsys_detect : opsys_rep {
        opsys_detect();
    };

    // The detected system, shared by the whole process; the first such handle
    // detects it (raising when detection fails, which leaves nothing stored,
    // so the next handle tries again). Make the first one before starting
    // other threads.
    Opsys();
    // A record of its own with exactly these values.
    Opsys(const std::string& name, const std::string& vendor, const std::string& version,
          const std::string& arch, const std::string& environment);

    const opsys_rep* operator->() const { return rep.get(); }
    const opsys_rep& operator*() const { return *rep; }

private:
    std::shared_ptr<const opsys_rep> rep;
};

// "vendor name version arch", then " under environment" when there is one.
std::ostream& operator<<(std::ostream& out, const Opsys::opsys_rep& system);

// Field overrides from the command line and the rc file; a non-empty value
// replaces what detection found. Set them before the first Opsys is made.
inline std::string opsysOverrideName;
inline std::string opsysOverrideVendor;
inline std::string opsysOverrideVersion;
inline std::string opsysOverrideArch;
inline std::string opsysOverrideEnvironment;
