// The Japanese message tables. Not translated yet: every key shows its English text.
#include "core/messages_rep.h"

void Messages::messages_rep::fillJapaneseConsoleMessages() {}
void Messages::messages_rep::fillJapaneseWebMessages() {}
void Messages::messages_rep::fillJapaneseErrorMessages() {}
