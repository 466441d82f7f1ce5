// The French web texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> frenchWebRows() { return {}; }

void Messages::messages_rep::fillFrenchWebMessages() { assignRows(texts, frenchWebRows()); }
