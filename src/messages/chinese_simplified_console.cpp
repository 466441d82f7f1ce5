// The Simplified Chinese console texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> chineseSimplifiedConsoleRows() { return {}; }

void Messages::messages_rep::fillChineseSimplifiedConsoleMessages() {
    assignRows(texts, chineseSimplifiedConsoleRows());
}
