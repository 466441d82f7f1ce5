// The Traditional Chinese console texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> chineseTraditionalConsoleRows() { return {}; }

void Messages::messages_rep::fillChineseTraditionalConsoleMessages() {
    assignRows(texts, chineseTraditionalConsoleRows());
}
