// The installation type chosen for a product outside the console wizard (the
// batch command line, the web interface): the components it names are checked
// in the run's component tree.
#pragma once

#include <string>

class ComponentManager;

// Checks the components of product `productId` that the installation type
// `typeName` (any case) names; never unchecks. "Full" checks every component
// of every loaded product. "Custom" checks the components of the product's
// first type, or, when its build declares no types, its base component and
// what that needs. A product or type that is not in the table raises the
// lookup error of the installation-types table.
void applyInstallationType(ComponentManager& manager, std::string typeName,
                           const std::string& productId);
