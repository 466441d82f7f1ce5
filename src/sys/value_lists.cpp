#include "sys/value_lists.h"

#include <cctype>

#include "core/error.h"
#include "core/messages.h"

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void skipSpace(const std::string& text, size_t& at) {
    while (at < text.size() && isSpace(text[at])) ++at;
}

}  // namespace

std::vector<std::string> splitCommaSeparated(const std::string& text) {
    std::vector<std::string> items;
    size_t at = 0;
    for (;;) {
        skipSpace(text, at);
        if (at >= text.size()) return items;
        std::string item;
        if (text[at] == '"') {
            ++at;
            while (at < text.size()) {
                if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '"') {
                    item += '"';
                    at += 2;
                } else if (text[at] == '"') {
                    ++at;
                    break;
                } else {
                    item += text[at++];
                }
            }
            items.push_back(item);
            size_t comma = text.find(',', at);
            if (comma == std::string::npos) return items;
            at = comma + 1;
            continue;
        }
        // The first character belongs to the item whatever it is, so an empty
        // item (",b") reads as the comma followed by what comes next.
        item += text[at++];
        while (at < text.size() && !isSpace(text[at]) && text[at] != ',') item += text[at++];
        items.push_back(item);
        skipSpace(text, at);
        if (at >= text.size()) return items;
        if (text[at] != ',') throw error() << Messages::getMessage("err_csv_no_quote");
        ++at;
    }
}

std::vector<std::string> splitSpaceSeparated(const std::string& line) {
    std::vector<std::string> items;
    size_t at = 0;
    for (;;) {
        skipSpace(line, at);
        if (at >= line.size()) return items;
        std::string item;
        const char kind = line[at];
        bool closed = false;
        if (kind == '\'' || kind == '"') {
            ++at;
            while (at < line.size()) {
                char c = line[at];
                if (c == kind) {
                    closed = true;
                    ++at;
                    break;
                }
                if (kind == '"' && c == '\\') {
                    if (at + 1 < line.size()) item += line[at + 1];
                    at += 2;
                    continue;
                }
                item += c;
                ++at;
            }
            if (closed && at < line.size() && !isSpace(line[at]))
                throw error(0, 1, 1, 2) << formatMessage("err_spsepval", line);
        } else {
            while (at < line.size() && !isSpace(line[at])) item += line[at++];
        }
        items.push_back(item);
    }
}
