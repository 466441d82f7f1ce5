// The Traditional Chinese web texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> chineseTraditionalWebRows() { return {}; }

void Messages::messages_rep::fillChineseTraditionalWebMessages() {
    assignRows(texts, chineseTraditionalWebRows());
}
