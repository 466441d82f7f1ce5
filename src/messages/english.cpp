// The English message tables: still empty, so every key shows its fallback text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillEnglishConsoleMessages() {}
void Messages::messages_rep::fillEnglishWebMessages() {}
void Messages::messages_rep::fillEnglishErrorMessages() {}
