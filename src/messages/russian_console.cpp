// The Russian console texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> russianConsoleRows() { return {}; }

void Messages::messages_rep::fillRussianConsoleMessages() {
    assignRows(texts, russianConsoleRows());
}
