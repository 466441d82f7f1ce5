// The Spanish message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillSpanishConsoleMessages() {}
void Messages::messages_rep::fillSpanishWebMessages() {}
void Messages::messages_rep::fillSpanishErrorMessages() {}
