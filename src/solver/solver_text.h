// Printed forms of the package model for the solver's log lines, trace names
// and message arguments.
#pragma once

#include <sstream>
#include <string>

#include "packages/package.h"

// The text that the stream operator of `value` writes.
template <class T>
std::string toText(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The package's file name, made from its name and version when it has none.
// Setting that default is the only change the solver makes to a package.
inline const std::string& fileNameOf(const Package* p) { return p->getFileName(); }
