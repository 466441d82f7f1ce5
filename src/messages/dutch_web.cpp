// The Dutch web texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> dutchWebRows() { return {}; }

void Messages::messages_rep::fillDutchWebMessages() { assignRows(texts, dutchWebRows()); }
