// The tables of the translated languages as data, one function per language and
// table, each defined in that table's own file (<language>_console.cpp,
// <language>_web.cpp, <language>_errors.cpp). The list of translated
// languages hands them to the catalogue and to the tests.
#pragma once

#include <span>

#include "messages/message_row.h"

std::span<const MessageRow> germanConsoleRows();
std::span<const MessageRow> germanWebRows();
std::span<const MessageRow> germanErrorRows();
std::span<const MessageRow> spanishConsoleRows();
std::span<const MessageRow> spanishWebRows();
std::span<const MessageRow> spanishErrorRows();
std::span<const MessageRow> frenchConsoleRows();
std::span<const MessageRow> frenchWebRows();
std::span<const MessageRow> frenchErrorRows();
std::span<const MessageRow> italianConsoleRows();
std::span<const MessageRow> italianWebRows();
std::span<const MessageRow> italianErrorRows();
std::span<const MessageRow> japaneseConsoleRows();
std::span<const MessageRow> japaneseWebRows();
std::span<const MessageRow> japaneseErrorRows();
std::span<const MessageRow> dutchConsoleRows();
std::span<const MessageRow> dutchWebRows();
std::span<const MessageRow> dutchErrorRows();
std::span<const MessageRow> russianConsoleRows();
std::span<const MessageRow> russianWebRows();
std::span<const MessageRow> russianErrorRows();
std::span<const MessageRow> chineseSimplifiedConsoleRows();
std::span<const MessageRow> chineseSimplifiedWebRows();
std::span<const MessageRow> chineseSimplifiedErrorRows();
std::span<const MessageRow> chineseTraditionalConsoleRows();
std::span<const MessageRow> chineseTraditionalWebRows();
std::span<const MessageRow> chineseTraditionalErrorRows();
