// The catalogue of one language: the key-to-text map built from the English
// tables and those of the language, as the message tables of src/messages
// give them.
#pragma once

#include <map>
#include <mutex>
#include <span>
#include <string>

#include "core/messages.h"
#include "messages/message_row.h"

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

    // Assigns the rows of one table in order: a row replaces the text stored
    // under its key before, so a later table overrides an earlier one key by
    // key.
    void assign(std::span<const MessageRow> rows);
};
