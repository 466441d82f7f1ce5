// The macros that catalogue texts and setting defaults may hold: a name between
// "[" and "]" that the installer replaces by its value (today only [LOCALE], the
// language of the messages as a web address expects it, such as en-US).
#pragma once

#include <string>

// Replaces, in place, every known macro of `text`, brackets included; unknown
// names stay as written.
void expandMacros(std::string& text);
