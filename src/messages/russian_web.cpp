// The Russian web texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> russianWebRows() { return {}; }

void Messages::messages_rep::fillRussianWebMessages() { assignRows(texts, russianWebRows()); }
