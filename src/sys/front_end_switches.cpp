// Storage of the process-wide front-end switches.
#include "sys/front_end_switches.h"

bool reportXmlOutput = false;
std::string reportStatusPrefix;
bool noClearScreen = false;
