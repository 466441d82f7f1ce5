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
// what that needs. A product whose release is installed already has no entry
// in the installation-types table: its types come from its loaded build
// description, and only the components that are not up to date get checked.
// A product that is neither in the table nor loaded, or a type the product
// does not have, raises the lookup error of the installation-types table.
void applyInstallationType(ComponentManager& manager, std::string typeName,
                           const std::string& productId);
