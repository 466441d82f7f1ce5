// One build of a release (or of an add-on) for one operating system, and the
// ordered builds of a release with the choice of the one that fits this system.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sys/opsys.h"

class Release;
class BuildInfFile;

class Build {
public:
    // `deprecated` is the catalogue's attribute text: exactly "true" deprecates.
    Build(const std::shared_ptr<Release>& parent, std::string os_name, std::string os_vendor,
          std::string os_version, std::string os_arch, std::string os_release_name,
          std::string environment, std::string config, const std::string& deprecated);

    // "build for <name> <vendor> <version> <arch>[ under <environment>][ (<config>)]".
    std::ostream& print(std::ostream& out) const;

    // Attaches the build to `release` (an add-on's build to the release it fits).
    void setParent(const std::shared_ptr<Release>& release);
    // The release the build belongs to; null for an add-on's build that was never
    // attached, or when nobody holds the release any more. The release owns its
    // builds, so the link back is weak: a strong one would keep every release
    // and its builds alive for ever.
    std::shared_ptr<Release> getParent() const { return parent.lock(); }

    bool fitsOpsys(const Opsys& os) const;
    bool isOsVersionCompatible(const std::string& version) const;
    bool isArchCompatible(const std::string& arch) const;

    std::string os_name;
    std::string os_vendor;
    std::string os_version;
    std::string os_arch;
    std::string os_release_name;
    std::string parameters_file;
    std::string environment;
    // Path of the build description in the repository.
    std::string config;
    // Directory of the product or add-on description that lists the build.
    std::string directory;
    bool deprecated;
    std::vector<std::string> patches;
    std::weak_ptr<Release> parent;
    // The build description once the build loader has read it.
    std::shared_ptr<BuildInfFile> buildInfFile;
};

std::ostream& operator<<(std::ostream& out, const Build& build);

// The builds of a release or add-on in the order they were added.
class BuildList : public std::vector<std::shared_ptr<Build>> {
public:
    using std::vector<std::shared_ptr<Build>>::vector;

    // The first fitting build, replaced by any later fitting one whose OS version
    // and environment equal the system's exactly; null when none fits.
    std::shared_ptr<Build> getBestBuild(const Opsys& os) const;
    // The first build whose config, after its last '/', is `name`; null when none.
    std::shared_ptr<Build> findByConfigName(const std::string& name) const;
};
