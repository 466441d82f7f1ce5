// The translated languages: the locale name that selects each, its three tables
// and where its key set differs from the keys translated tables share. One
// list for the catalogue's tests and for anything that walks every language.
//
// Writing a language: its rows go into the kRows arrays of its three files
// (<language>_console.cpp, _web.cpp, _errors.cpp), which already return them
// and fill the catalogue; each text holds the "%s" count that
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
    // The exact locale name that selects the language.
    const char* locale;
    std::span<const MessageRow> (*console)();
    std::span<const MessageRow> (*web)();
    std::span<const MessageRow> (*errors)();
    // Keys that translated tables share but this language leaves to English.
    std::span<const char* const> leftToEnglish;
    // Keys beyond the shared ones that this language translates.
    std::span<const char* const> additions;
};

// The nine languages, in the order of the catalogue's language list.
std::span<const TranslatedLanguage> translatedLanguages();
