// The ChineseSimplified message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillChineseSimplifiedConsoleMessages() {}
void Messages::messages_rep::fillChineseSimplifiedWebMessages() {}
void Messages::messages_rep::fillChineseSimplifiedErrorMessages() {}
