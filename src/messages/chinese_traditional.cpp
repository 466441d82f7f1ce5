// The ChineseTraditional message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillChineseTraditionalConsoleMessages() {}
void Messages::messages_rep::fillChineseTraditionalWebMessages() {}
void Messages::messages_rep::fillChineseTraditionalErrorMessages() {}
