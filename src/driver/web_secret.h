// The one-time access token of the web interface: made by the service launch,
// handed to the web-interface copy through the environment variable
// WEB_SECRET, and read (and removed) there by the web server. The web-mode
// copy takes it out of its environment at once and holds it in memory for its
// web server, so that no command it runs (sh, apt-get, dpkg) sees it.
#pragma once

#include <string>

inline constexpr const char* webSecretVariable = "WEB_SECRET";

// Makes a token of 20 lower-case letters from the system's cryptographic
// random source, exports it as WEB_SECRET and returns it. Raises `error` when
// the random source fails.
std::string generateWebSecret();
// Moves WEB_SECRET, when it holds a value, from this process's environment
// into memory.
void holdWebSecret();
// The token moved there ("" when none).
const std::string& heldWebSecret();
