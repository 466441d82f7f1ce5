// The secrets that let a browser into the web interface without a login, and
// how they travel between processes. The one-time access token is made by the
// service launch and handed to the web-interface copy through the environment
// variable WEB_SECRET; the browser session to take over after a restart is
// handed on in YB_WEB_UI_SESSION_ID. The web-mode copy takes both out of its
// environment at once and keeps them in memory (sys/private_variables.h): only
// its web-server child and the installer that replaces it after a
// self-upgrade get them, so that no command it runs (sh, apt-get, dpkg) does.
#pragma once

#include <string>

#include "web/protocol/secret_variables.h"

// Makes a token of 20 lower-case letters from the system's cryptographic
// random source, exports it as WEB_SECRET and returns it. Raises `error` when
// the random source fails.
std::string generateWebSecret();
// Moves WEB_SECRET and YB_WEB_UI_SESSION_ID, when they hold a value, from this
// process's environment into memory.
void holdWebSecret();
// The token moved there ("" when none).
std::string heldWebSecret();
// Replaces a held token by a new one that nobody was given: a token once used
// opens nothing again, while the installer that takes it over still starts as
// the web-interface copy that it is. Raises `error` as generateWebSecret.
void retireWebSecret();

// The browser session that the next web server takes over: the id the pages
// last named, "" for none. Safe from any thread.
void keepSessionId(const std::string& id);
std::string keptSessionId();
