// The Dutch error and setting-validation texts. Not written yet: every key shows its English text.
#include "core/messages_rep.h"
#include "messages/translated_tables.h"

std::span<const MessageRow> dutchErrorRows() { return {}; }

void Messages::messages_rep::fillDutchErrorMessages() { assignRows(texts, dutchErrorRows()); }
