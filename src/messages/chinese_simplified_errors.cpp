// The Simplified Chinese error and setting-validation texts. Not written yet: every key shows its
// English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> chineseSimplifiedErrorRows() { return {}; }

void Messages::messages_rep::fillChineseSimplifiedErrorMessages() {
    assignRows(texts, chineseSimplifiedErrorRows());
}
