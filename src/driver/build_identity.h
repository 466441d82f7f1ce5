// Which installer this is: shown by the banner and the version modes, and sent
// with the usage statistics.
#pragma once

namespace build_identity {

inline constexpr const char* version = "3.9.0";
inline constexpr const char* buildTime = "2011-01-18 17:44";
inline constexpr unsigned revision = 297274;

}  // namespace build_identity
