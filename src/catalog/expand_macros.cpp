#include "catalog/expand_macros.h"

#include <map>
#include <mutex>

#include "core/messages.h"

namespace {

struct MacroTable {
    std::mutex mutex;
    std::string locale;  // the message locale the table was built for
    bool built = false;
    std::map<std::string, std::string> values;
};

MacroTable& table() {
    static MacroTable t;
    return t;
}

// "en_US.UTF-8" -> "en-US"; "C" stays "C".
std::string localeTag(const std::string& locale) {
    std::string tag = locale.substr(0, locale.find('.'));
    if (tag.size() > 3 && tag[2] == '_') tag[2] = '-';
    return tag;
}

}  // namespace

void expandMacros(std::string& text) {
    MacroTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const std::string& locale = Messages::getLocale();
    if (!t.built || t.locale != locale) {
        t.values = {{"LOCALE", localeTag(locale)}};
        t.locale = locale;
        t.built = true;
    }
    size_t position = 0;
    while (true) {
        size_t open = text.find('[', position);
        if (open == std::string::npos) return;
        size_t close = text.find(']', open);
        if (close == std::string::npos) return;
        auto macro = t.values.find(text.substr(open + 1, close - open - 1));
        if (macro == t.values.end()) {
            position = close;
            continue;
        }
        text.replace(open, close - open + 1, macro->second);
        // The search goes on from the last character of the inserted value; an
        // empty value at the very start of the text ends the expansion.
        position = open + macro->second.size() - 1;
    }
}
