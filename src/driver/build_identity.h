// Which installer this is: shown by the banner and the version modes, and sent
// with the usage statistics.
#pragma once

#include "catalog/self_upgrade_check.h"

namespace build_identity {

// One version for the banner and for the self-upgrade's comparisons.
inline constexpr const char* version = SelfUpgrade::own_version;
inline constexpr const char* buildTime = "2011-01-18 17:44";
inline constexpr unsigned revision = 297274;

}  // namespace build_identity
