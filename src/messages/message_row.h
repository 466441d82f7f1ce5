// A message table as data: the rows of (key, text) that one table-filling
// operation of the catalogue walks in order.
#pragma once

#include <map>
#include <span>
#include <string>

struct MessageRow {
    const char* key;
    const char* text;
};

// Assigns the rows in order. A row replaces the text already stored under its
// key, so a later table overrides an earlier one key by key.
inline void assignRows(std::map<std::string, std::string>& texts,
                       std::span<const MessageRow> rows) {
    for (const MessageRow& row : rows) texts.insert_or_assign(row.key, row.text);
}
