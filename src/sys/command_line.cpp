/*
 * Renders a CommandLine as shell text for logs and messages. shellWord leaves a word bare when
 * isPlain accepts every character and otherwise uses shellQuote; text() writes each assignment as
 * its name and '=' followed by the shellWord of the value, then the words separated by spaces.
 */
#include "sys/command_line.h"

#include <string_view>

#include "sys/shell_quote.h"

namespace {

bool isPlain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("%+,-./:=@_").find(c) != std::string_view::npos;
}

}  // namespace

std::string shellWord(const std::string& word) {
    // A bare empty word would vanish from the command text, so it is quoted.
    if (word.empty()) return shellQuote(word);
    for (char c : word) {
        if (!isPlain(c)) return shellQuote(word);
    }
    return word;
}

std::string CommandLine::text() const {
    std::string text;
    for (const std::string& assignment : environment) {
        const std::size_t equals = assignment.find('=');
        // Without '=', find gives npos and npos + 1 wraps to 0, so the whole assignment goes
        // through shellWord.
        text += assignment.substr(0, equals + 1) + shellWord(assignment.substr(equals + 1)) + " ";
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) text += ' ';
        // A first word with '=' would be read as an assignment.
        text += i == 0 && words[i].find('=') != std::string::npos ? shellQuote(words[i])
                                                                  : shellWord(words[i]);
    }
    return text;
}

const std::string& CommandLine::program() const {
    // The static empty string keeps the returned reference valid when there are no words.
    static const std::string none;
    return words.empty() ? none : words.front();
}
