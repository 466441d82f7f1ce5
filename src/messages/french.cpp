// The French message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillFrenchConsoleMessages() {}
void Messages::messages_rep::fillFrenchWebMessages() {}
void Messages::messages_rep::fillFrenchErrorMessages() {}
