// The one way a value enters a shell command line: every file name, package name,
// address or other value the installer puts into a command goes through here.
#pragma once

#include <string>

// Returns `value` as one POSIX shell word that the shell reads back unchanged:
// the value in single quotes, each single quote inside written as '\''. The empty
// value becomes ''. Nothing between single quotes is special to the shell, so
// $(...), backquotes, globs and blanks in the value stay plain text.
std::string shellQuote(const std::string& value);
