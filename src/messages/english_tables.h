// The English tables as data. The fill operations of the catalogue walk them;
// the tests walk them too, to hold every text to what its callers feed it.
#pragma once

#include <span>

#include "messages/message_row.h"

std::span<const MessageRow> englishConsoleRows();
std::span<const MessageRow> englishWebRows();
std::span<const MessageRow> englishErrorRows();
