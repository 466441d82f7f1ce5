// The systems the tests' sample builds are made for, as the system detection
// would describe them.
#pragma once

#include "sys/opsys.h"

namespace yb::test {

// Debian 12 on x86_64: the system of the sample repository's Debian builds.
inline const Opsys debian12("Linux", "Debian", "12", "x86_64", "");

}  // namespace yb::test
