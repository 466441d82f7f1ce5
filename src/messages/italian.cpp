// The Italian message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillItalianConsoleMessages() {}
void Messages::messages_rep::fillItalianWebMessages() {}
void Messages::messages_rep::fillItalianErrorMessages() {}
