// The lowest installer version that a catalogue or build description demands.
// Its readers hand each root element to the check; when this installer is too
// old the check raises NeedSelfUpgrade, which the front ends catch to fetch and
// run a newer installer (the rest of the self-upgrade builds on these values).
#pragma once

#include <string>

class TiXmlElement;

namespace SelfUpgrade {

// Raised when this installer is older than a file requires. Deliberately not an
// `error`, so that handlers of `error` let it pass.
struct NeedSelfUpgrade {};

// The requirement recorded by the last check that found one: the version, and
// the directory of the installer binaries on the update server.
extern std::string required_version;
extern std::string binary_directory;

// This installer's own version.
inline constexpr const char* own_version = "3.9.0";

// Reads the first `required_yarrowby` child of `root` (nothing to do when there
// is none or its version is empty) and raises NeedSelfUpgrade when own_version
// is older than the required one. An `error` inside (a version that cannot be
// read) gets "err_self_upgrade_failed" pushed onto it and passes on.
void check_required_YB_version(const TiXmlElement* root);

}  // namespace SelfUpgrade
