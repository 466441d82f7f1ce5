// Process-wide switches that belong to the front ends above this layer but are
// set while the options are read (command line and rc file). They live here so
// that the options can set them without reaching up; the report writers and the
// console pages read them in place.
#pragma once

#include <string>

// The report writers write XML instead of text (the report writers' own
// `Reporter::xml_output` is this flag). False until --enable-xml-output.
extern bool reportXmlOutput;

// Put by the XML report in front of its status value ("ok", "error", "busy"):
// "install_" for the installing commands, "query_" for the status query.
extern std::string reportStatusPrefix;

// The console pages print blank lines instead of clearing the screen.
extern bool noClearScreen;
