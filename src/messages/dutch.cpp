// The Dutch message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillDutchConsoleMessages() {}
void Messages::messages_rep::fillDutchWebMessages() {}
void Messages::messages_rep::fillDutchErrorMessages() {}
