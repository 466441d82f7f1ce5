// The report of the installation types that --installation-type can choose,
// per product of the loaded builds (--show-installation-types).
#pragma once

#include "common/checked_pointer.h"
#include "driver/reporter.h"

class ComponentManager;

class InstallationTypesReporter : public Reporter {
public:
    // The component manager stays the caller's.
    explicit InstallationTypesReporter(ComponentManager* components);
    ~InstallationTypesReporter() override;

    // Per product its types with their descriptions. Raises `error` (user)
    // when no product has installation types; nothing is written then.
    std::ostream& put(std::ostream& out) const override;

private:
    checked_pointer<ComponentManager> components;
};
