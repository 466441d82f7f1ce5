// The environment variables that carry a secret from one installer process to
// the next: the web interface's access token and the browser session that a
// new web server takes over. They are taken out of the environment at
// start-up and kept here, so that no command the installer runs (sh, apt-get,
// dpkg) sees them; only the process that takes them over gets them, in the
// environment given to it alone: the installer that replaces this one
// (SelfUpgrade::restart) and the web-server child.
#pragma once

#include <string>
#include <vector>

// Moves the variable, when it is set, from the environment into the store
// (an empty value is not kept).
void takePrivateVariable(const char* name);
// The kept value, "" when none.
std::string privateVariable(const char* name);
// Keeps `value` under `name`; an empty value removes it. Never touches the
// environment. Safe from any thread.
void setPrivateVariable(const char* name, const std::string& value);
// "NAME=value" for every kept variable, in name order: what a program that
// takes them over finds in its environment.
std::vector<std::string> privateVariables();
