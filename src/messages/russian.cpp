// The Russian message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillRussianConsoleMessages() {}
void Messages::messages_rep::fillRussianWebMessages() {}
void Messages::messages_rep::fillRussianErrorMessages() {}
