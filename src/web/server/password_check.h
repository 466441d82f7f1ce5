// The password check of the web login, through the system's PAM stack.
#pragma once

#include <string>

// True when PAM authenticates `login` with `password`, through the service
// "system-auth", "common-auth" or "other", whichever /etc/pam.d has first.
// Raises `error` when PAM cannot be started.
bool passwordCheck(const std::string& login, const std::string& password);
// The service passwordCheck uses on this system.
std::string pamServiceName();
