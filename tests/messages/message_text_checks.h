// What the message tests check of a text: its "%s" directives, values to fill
// them with, and its lines.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace yb::test {

// The number of "%s" directives, or -1 when the text holds any other '%'.
inline int directives(std::string_view text) {
    int count = 0;
    for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 2)) {
        if (at + 1 >= text.size() || text[at + 1] != 's') return -1;
        ++count;
    }
    return count;
}

// "<value1>" .. "<valueN>", to fill a text's directives with.
inline std::vector<std::string> sampleValues(int count) {
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) values.push_back("<value" + std::to_string(i + 1) + ">");
    return values;
}

// The text's lines, without their line ends; a last line break ends the last
// line rather than starting an empty one.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace yb::test
