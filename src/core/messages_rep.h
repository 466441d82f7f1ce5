// The catalogue of one language: the key-to-text map that the message tables of
// src/messages fill, one member function per language and kind of table.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "core/messages.h"

struct Messages::messages_rep {
    // Builds the catalogue for a locale name: the English tables, then those of
    // the named language when it is one of the supported names.
    explicit messages_rep(const std::string& localeName);

    // The text of `key`; a missing key gets its fallback text stored and logged
    // once. Safe from several threads; the reference stays valid as long as the
    // catalogue lives (the catalogues of Messages live until the process ends).
    const std::string& getMessage(const char* key);
    // The text of `key`, or null; stores nothing.
    const std::string* findMessage(const char* key);

    std::map<std::string, std::string> texts;
    std::string locale;
    // Guards `texts` once the catalogue is shared: a lookup of a missing key
    // inserts into it.
    std::mutex textsMutex;

    // Table fills: each assigns its (key, text) pairs into `texts`, replacing
    // what an earlier table stored under the same key.
    void fillEnglishConsoleMessages();
    void fillEnglishWebMessages();
    void fillEnglishErrorMessages();
    void fillGermanConsoleMessages();
    void fillGermanWebMessages();
    void fillGermanErrorMessages();
    void fillSpanishConsoleMessages();
    void fillSpanishWebMessages();
    void fillSpanishErrorMessages();
    void fillFrenchConsoleMessages();
    void fillFrenchWebMessages();
    void fillFrenchErrorMessages();
    void fillItalianConsoleMessages();
    void fillItalianWebMessages();
    void fillItalianErrorMessages();
    void fillJapaneseConsoleMessages();
    void fillJapaneseWebMessages();
    void fillJapaneseErrorMessages();
    void fillDutchConsoleMessages();
    void fillDutchWebMessages();
    void fillDutchErrorMessages();
    void fillRussianConsoleMessages();
    void fillRussianWebMessages();
    void fillRussianErrorMessages();
    void fillChineseSimplifiedConsoleMessages();
    void fillChineseSimplifiedWebMessages();
    void fillChineseSimplifiedErrorMessages();
    void fillChineseTraditionalConsoleMessages();
    void fillChineseTraditionalWebMessages();
    void fillChineseTraditionalErrorMessages();
};
