// The answers file: the values the user gave to component settings, kept under
// the home directory for the next run. The settings manager writes it at the
// end of a run and the options read it back at the next start, so the format's
// writing side lives here beside its reader (Options::readSavedAnswers).
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// product id -> the product's (setting id, value) pairs in the order written.
using SavedAnswers = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// The home directory + "/.yarrowby/options.ini".
std::string savedAnswersPath();

// One section per product that has settings, in ascending byte-wise order of
// the product ids: "[id]", one line per setting (id, "=", the value in the
// quoted form of quoteString), then three empty lines. Raises `error` (1, 1,
// 1, 3) before writing anything when a product or setting id holds a line
// break or another control character.
void writeSavedAnswers(std::ostream& out, const SavedAnswers& answers);

// Replaces the answers file as a whole: the text goes to a new file of mode
// 0600 in the same directory (made with mode 0700 when missing), is flushed to
// disk and renamed over the old file, so a failed save never leaves half a
// file behind. Raises `error` (the old file then stays as it was).
void saveAnswersFile(const SavedAnswers& answers);
