// A command run without a shell: the program and its arguments, each handed to
// the program as one word whatever it holds, with environment assignments for
// that program alone. Lists of any length the system accepts for a direct call
// (package names by the thousand) reach the program whole, and no word can
// ever be read as shell syntax.
#pragma once

#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine() = default;
    // The program (looked up in PATH unless it holds a '/') and its first
    // arguments.
    CommandLine(std::initializer_list<std::string> words) : words(words) {}

    // Appends one argument.
    CommandLine& operator<<(std::string word) {
        words.push_back(std::move(word));
        return *this;
    }
    // Appends every argument of `more`.
    CommandLine& append(const std::vector<std::string>& more) {
        words.insert(words.end(), more.begin(), more.end());
        return *this;
    }

    // The command as a shell would run it, for the log and for messages: the
    // assignments, then the words, each written bare when it holds only
    // characters that are plain to the shell and single-quoted otherwise.
    std::string text() const;
    // The program's name, for error texts.
    const std::string& program() const;

    // "NAME=value" entries added to the installer's environment (replacing a
    // variable of the same name) for this command only.
    std::vector<std::string> environment;
    // The program, then its arguments.
    std::vector<std::string> words;
};

// A word written for the shell: bare when every character is a letter, a digit
// or one of "%+,-./:=@_" (and the word is not empty), else as shellQuote makes it.
std::string shellWord(const std::string& word);
