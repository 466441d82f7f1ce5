// The component record and its package-kind tests.
#include "packages/component.h"

#include "core/error.h"
#include "core/messages.h"
#include "packages/deb_package.h"
#include "packages/pkg_package.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"

// Copies the four given values; component1 and legacy start false and every list starts empty.
Component::Component(const std::string& name, const std::string& description,
                     const std::string& environment, const std::vector<Names>& keyPackageSets)
    : name(name),
      description(description),
      environment(environment),
      keyPackageSets(keyPackageSets) {}

Component::~Component() = default;

// All four kind tests go through here. Only an empty buildPackages throws; a null first entry is
// returned as it is.
const Package* Component::firstPackage() const {
    if (buildPackages.empty()) throw error(1, 1, 1, 3) << formatMessage("err_empty_comp", name);
    return buildPackages.front();
}

bool Component::isStdPackage() const {
    // A dynamic_cast of a null pointer yields null, so a null first entry gives false; the other
    // three tests work the same way.
    return dynamic_cast<const StdPackage*>(firstPackage()) != nullptr;
}

bool Component::isPkgPackage() const {
    return dynamic_cast<const PkgPackage*>(firstPackage()) != nullptr;
}

bool Component::isDebPackage() const {
    return dynamic_cast<const DebPackage*>(firstPackage()) != nullptr;
}

bool Component::isRPMPackage() const {
    return dynamic_cast<const RPMPackage*>(firstPackage()) != nullptr;
}
