// The German message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillGermanConsoleMessages() {}
void Messages::messages_rep::fillGermanWebMessages() {}
void Messages::messages_rep::fillGermanErrorMessages() {}
