// The translated languages: the locale name that selects each, its three tables
// and where its key set differs from the keys translated tables share. One
// list for the catalogue's tests and for anything that walks every language.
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
