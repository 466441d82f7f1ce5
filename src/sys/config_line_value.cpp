// Refusing control characters in values written into configuration lines.
#include "sys/config_line_value.h"

#include <cstdio>

#include "core/error.h"

namespace {

bool isControl(char c) {
    // The unsigned cast keeps bytes from 0x80 up, such as UTF-8 sequences, from counting as
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::string shown(const std::string& value) {
    std::string text;
    for (char c : value) {
        if (!isControl(c)) {
            text += c;
            continue;
        }
        // "\x" plus two hex digits and a NUL need 5 bytes; a newline, for example, is shown as
        // \x0a.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
        text += escaped;
    }
    return text;
}

}  // namespace

bool hasControlCharacter(std::string_view value) {
    for (char c : value)
        if (isControl(c)) return true;
    return false;
}

void requireConfigLineValue(const std::string& value, const std::string& what) {
    if (!hasControlCharacter(value)) return;
    throw error(1, 1, 1, 3) << "The products source gives a value with a line break or another "
                               "control character for the "
                            << what << ": \"" << shown(value) << "\"";
}
