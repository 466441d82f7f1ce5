// The translated languages: the locale name that selects each, the name the
// language list offers, its three tables and where its key set differs from
// the keys translated tables share. The one list that the catalogue reads
// (core/messages.cpp) and that the tests walk.
//
// Writing a language: its rows go into the kRows arrays of its three files
// (<language>_console.cpp, _web.cpp, _errors.cpp), which already return them
// to the catalogue through this list; each text holds the "%s" count that
// message_registry.cpp gives its key, in the English order. A language that
// leaves a shared key to English, or translates a key beyond the shared ones,
// names it in its entry below. tests/messages/translations_test.cpp then holds
// every text to its key set, its directives and the pages' rules, and names
// any key whose language is given with other blanks at its edges.
#pragma once

#include <span>

#include "messages/message_row.h"

struct TranslatedLanguage {
    const char* name;
    // The exact locale name that selects the language; the language list
    // offers it without its ".UTF-8".
    const char* locale;
    // The language's name in the language list of the login page.
    const char* offeredName;
    std::span<const MessageRow> (*console)();
    std::span<const MessageRow> (*web)();
    std::span<const MessageRow> (*errors)();
    // Keys that translated tables share but this language leaves to English.
    std::span<const char* const> leftToEnglish = {};
    // Keys beyond the shared ones that this language translates.
    std::span<const char* const> additions = {};
};

// The nine languages, in the order of the catalogue's language list (after
// English, whose tables are the base of every catalogue).
std::span<const TranslatedLanguage> translatedLanguages();
