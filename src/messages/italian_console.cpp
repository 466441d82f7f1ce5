// The Italian console texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> italianConsoleRows() { return {}; }

void Messages::messages_rep::fillItalianConsoleMessages() {
    assignRows(texts, italianConsoleRows());
}
