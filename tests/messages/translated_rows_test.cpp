// Every row whose text a translated language gives word for word, read from
// tests/fixtures/messages/translated_rows.txt, against that language's tables.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "messages/translated_languages.h"

namespace {

// One usable fixture line. `line` is its number in the file, counting comment and blank lines from
// 1, and is used only in failure messages.
struct GivenRow {
    int line;
    std::string locale;
    std::string key;
    std::string text;
};

// The escapes of the fixture: \n, \t and \\.
std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash as the last character is kept as it is. After any other backslash, n and t
        // become a line feed and a tab, and every other character stands for itself. So "a\tb"
        // becomes a, tab, b, and "\q" becomes "q".
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

std::vector<GivenRow> givenRows() {
    // If the file cannot be opened, the first getline fails and no rows come back, which the test
    // stops on.
    std::ifstream file(YB_FIXTURES_DIR "/messages/translated_rows.txt", std::ios::binary);
    std::vector<GivenRow> rows;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        // Only the first two tabs split the line. Later tabs belong to the text: "xx\tk\ta\tb"
        // gives key "k" and text "a<tab>b".
        const size_t first = line.find('\t');
        const size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            ADD_FAILURE() << "line " << number << " is not locale, key and text";
            continue;
        }
        rows.push_back({number, line.substr(0, first), line.substr(first + 1, second - first - 1),
                        unescaped(line.substr(second + 1))});
    }
    return rows;
}

std::optional<std::string> textOf(const TranslatedLanguage& language, const std::string& key) {
    // Console, then web, then errors. The first match wins, so a key found in two tables yields
    // its console text.
    for (auto rows : {language.console(), language.web(), language.errors()})
        for (const MessageRow& row : rows)
            if (key == row.key) return std::string(row.text);
    return std::nullopt;
}

TEST(TranslatedRows, EveryRowItsLanguageGivesWordForWordReadsExactlySo) {
    const std::vector<GivenRow> rows = givenRows();
    ASSERT_FALSE(rows.empty()) << "missing fixture";
    std::map<std::string, int> perLanguage;
    for (const GivenRow& row : rows) {
        const TranslatedLanguage* language = nullptr;
        // The last language with the row's locale is taken.
        for (const TranslatedLanguage& candidate : translatedLanguages())
            if (row.locale == candidate.locale) language = &candidate;
        if (!language) {
            ADD_FAILURE() << "line " << row.line << ": no language for " << row.locale;
            continue;
        }
        // A row is counted before its key is looked up, so rows of missing keys still count toward
        // the more-than-20 rule below.
        ++perLanguage[language->name];
        const std::optional<std::string> text = textOf(*language, row.key);
        if (!text) {
            ADD_FAILURE() << language->name << " has no row " << row.key;
            continue;
        }
        EXPECT_EQ(*text, row.text)
            << language->name << " " << row.key << " (fixture line " << row.line << ")";
    }
    // Each language gives some rows word for word, so none may be missing here.
    for (const TranslatedLanguage& language : translatedLanguages())
        EXPECT_GT(perLanguage[language.name], 20) << language.name;
}

}  // namespace
