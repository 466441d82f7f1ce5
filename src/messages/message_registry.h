// Every key of the message catalogue: the table that holds it, the number of
// "%s" its callers feed, and which tables set it. The English tables, every
// translated table and the check over all of them are held to this list.
#pragma once

#include <span>
#include <string_view>

enum class MessageTable { console, web, errors };

enum class KeyScope {
    // Set by the English table and by every translated table, unless a
    // language names it among the keys it leaves to English.
    translated,
    // Set by the English table alone: every language shows the English text.
    englishOnly,
    // Set by the English table beyond the keys translated tables share; a
    // language sets it only when it names it among its own additions.
    supplement,
};

struct RegisteredKey {
    const char* key;
    MessageTable table;
    // How many "%s" the text holds: callers format it with exactly that many
    // values, in order.
    int directives;
    KeyScope scope;
};

std::span<const RegisteredKey> messageRegistry();

// The key's entry; null for a key the catalogue does not know.
const RegisteredKey* findRegisteredKey(std::string_view key);

const char* tableName(MessageTable table);
