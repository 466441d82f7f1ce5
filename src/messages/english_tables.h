// The English tables as data: the base of every catalogue, which core assigns
// before the tables of the chosen language. The tests walk them too, to hold
// every text to what its callers feed it.
#pragma once

#include <span>

#include "messages/message_row.h"

std::span<const MessageRow> englishConsoleRows();
std::span<const MessageRow> englishWebRows();
std::span<const MessageRow> englishErrorRows();
