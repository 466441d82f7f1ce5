/*
 * Describes one build and picks builds for the running system. fitsOpsys needs an exact vendor and
 * OS name and then applies a vendor-specific version rule and a widening rule for 32-bit x86
 * architectures. getBestBuild filters a BuildList through fitsOpsys, preferring an exact version
 * and environment match. findByConfigName looks a build up by the last path part of its config.
 */
#include "catalog/build.h"

#include <algorithm>
#include <utility>

#include "catalog/release.h"
#include "core/log.h"

Build::Build(const std::shared_ptr<Release>& parent, std::string os_name, std::string os_vendor,
             std::string os_version, std::string os_arch, std::string os_release_name,
             std::string environment, std::string config, const std::string& deprecated)
    : os_name(std::move(os_name)),
      os_vendor(std::move(os_vendor)),
      os_version(std::move(os_version)),
      os_arch(std::move(os_arch)),
      os_release_name(std::move(os_release_name)),
      environment(std::move(environment)),
      config(std::move(config)),
      deprecated(deprecated == "true"),
      parent(parent) {}

std::ostream& Build::print(std::ostream& out) const {
    out << "build for " << os_name << " " << os_vendor << " " << os_version << " " << os_arch;
    if (!environment.empty()) out << " under " << environment;
    if (!config.empty()) out << " (" << config << ")";
    return out;
}

std::ostream& operator<<(std::ostream& out, const Build& build) { return build.print(out); }

void Build::setParent(const std::shared_ptr<Release>& release) {
    // The old parent is logged only while something still holds it; the weak link is replaced
    // either way.
    if (auto old = parent.lock()) {
        Log(3) << "DEBUG: Build (addon?) " << *this << " change parent from " << *old << " to "
               << *release << "\n";
    }
    parent = release;
}

bool Build::fitsOpsys(const Opsys& os) const {
    return os_vendor == os->os_vendor && os_name == os->os_name &&
           isOsVersionCompatible(os->version) && isArchCompatible(os->arch);
}

namespace {

// The text up to the first `c`, or the whole text when `c` is absent. Example: before("7.9.2009",
// '.') is "7".
std::string before(const std::string& text, char c) { return text.substr(0, text.find(c)); }

}  // namespace

bool Build::isOsVersionCompatible(const std::string& version) const {
    if (os_version == version) return true;
    if (os_vendor == "Debian") {
        // Only the common prefix is compared. Example: "10" against "10.13" gives n = 2 and a
        // match, and "1" against "10" gives n = 1 and also a match.
        size_t n = std::min(os_version.size(), version.size());
        return os_version.compare(0, n, version, 0, n) == 0;
    }
    if (os_vendor == "CentOS" || os_vendor == "FreeBSD" || os_vendor == "RedHat" ||
        os_vendor == "CloudLinux") {
        // Only the major version counts: a "7.4" build fits a "7.9" system.
        return before(os_version, '.') == before(version, '.');
    }
    // Only the part before the first '-' is compared.
    if (os_vendor == "Microsoft") return before(os_version, '-') == before(version, '-');
    // Every other vendor needs the exact version text.
    return false;
}

bool Build::isArchCompatible(const std::string& arch) const {
    if (os_arch == arch) return true;
    // An i686 system takes i586, i486 and i386 builds, and an i586 system takes i486 and i386
    // builds. Nothing else widens, so an x86_64 system takes only an x86_64 build.
    if (arch == "i686") return os_arch == "i586" || os_arch == "i486" || os_arch == "i386";
    if (arch == "i586") return os_arch == "i486" || os_arch == "i386";
    return false;
}

std::shared_ptr<Build> BuildList::getBestBuild(const Opsys& os) const {
    Log(3) << "DEBUG: BuildList::getBestBuild for " << *os << "\n";
    std::shared_ptr<Build> choice;
    for (const auto& build : *this) {
        if (!build->fitsOpsys(os)) {
            Log(3) << "DEBUG: " << static_cast<const void*>(build.get()) << " is not compatible\n";
            continue;
        }
        // Each exact match replaces the current choice, so the last exact match wins over earlier
        // ones. Example: for a 7.9 system, fitting builds 7.4, 7.9 and 7.9 in that order give the
        // second 7.9 build.
        if (!choice ||
            (build->os_version == os->version && build->environment == os->environment)) {
            choice = build;
        }
    }
    return choice;
}

std::shared_ptr<Build> BuildList::findByConfigName(const std::string& name) const {
    for (const auto& build : *this) {
        // Example: config "builds/centos7.inf3" has the base "centos7.inf3"; a config without '/'
        // is its own base.
        size_t slash = build->config.rfind('/');
        std::string base =
            slash == std::string::npos ? build->config : build->config.substr(slash + 1);
        if (base == name) return build;
    }
    return nullptr;
}
