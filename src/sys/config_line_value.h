// The one check of a value that goes into a line of a system configuration
// file (an APT source line, a yum or zypper repository file, make.conf, a
// supfile). Such values often come from a products source; a line break in one
// would add lines of the server's choosing to the file, so a value with a line
// break or any other control character is refused before anything is written.
#pragma once

#include <string>
#include <string_view>

// True when `value` holds a byte below 0x20 (line breaks and tabs included)
// or DEL (0x7f).
bool hasControlCharacter(std::string_view value);

// Raises `error` (1, 1, 1, 3) when `value` holds a control character (see
// hasControlCharacter). The text names `what` (for instance "APT source line")
// and shows the value with each control character written as \xHH, so the
// message itself stays on one line.
void requireConfigLineValue(const std::string& value, const std::string& what);
