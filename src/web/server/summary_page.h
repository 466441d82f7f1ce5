// The start page: the products with their installed versions, upgrades and
// updates, the three actions the release list allows, and the screens of a
// self-upgrade of the installer.
#pragma once

#include <string>

#include "web/server/html.h"

class TiXmlElement;

// Bits of the actions the release list allows.
inline constexpr unsigned actionInstallUpgrade = 1;
inline constexpr unsigned actionUpdateComponents = 2;
inline constexpr unsigned actionAddComponents = 4;

// The rows of every "product" child of `products`, appended to `rows`.
void renderSummaryProducts(const TiXmlElement* products, Html& rows, unsigned& actions);
// The row of one product (none when it lacks a name, or a release of it lacks
// an id, action or version); ORs the actions it allows into `actions`.
void renderSummaryProductRow(const TiXmlElement* product, Html& rows, unsigned& actions);
