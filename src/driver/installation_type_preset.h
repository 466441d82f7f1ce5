// The installation type chosen for a product: the components it names are
// checked in the run's component tree. The batch command line and the web
// interface add to what is checked; the console wizard's installation-types
// page sets the product's selection anew.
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

// The installation type `typeName` (its exact name) chosen for product
// `productId` on the console wizard's installation-types page: the product's
// components are unchecked first. "Full" then checks all of them, "Custom"
// those of the product's first type (all of them when it names none), any
// other type those it names. Returns true for "Custom": the user then picks
// the product's components on the components page. Raises the lookup error of
// the installation-types table for a product or type it does not hold.
bool applyConsoleInstallationType(ComponentManager& manager, const std::string& typeName,
                                  const std::string& productId);
