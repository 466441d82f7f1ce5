// Splitting one-line option and attribute values into lists of words.
#pragma once

#include <string>
#include <vector>

// Items separated by commas, blanks around them dropped. An item may be
// double-quoted (\" inside gives a quote; text after the closing quote up to
// the next comma is ignored; a missing closing quote ends the item at the end
// of the text). Raises `error` (0, 0, 0, 0) "err_csv_no_quote" when a bare item
// is followed by anything but blanks and a comma.
std::vector<std::string> splitCommaSeparated(const std::string& text);

// Words separated by white space, with shell-like quoting: '...' taken as it
// stands, "..." with a backslash taking the next character literally. A
// missing closing quote ends the word at the end of the line. Raises `error`
// (0, 1, 1, 2) "err_spsepval" with the line when a closing quote is followed
// directly by another character.
std::vector<std::string> splitSpaceSeparated(const std::string& line);
