// The installer's regular expressions: POSIX extended patterns, compiled once
// and shared between copies, matched plainly or with sub-matches.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

class Regexp {
public:
    struct regexp_rep;

    // Compiles `pattern` (REG_EXTENDED | REG_NEWLINE, plus REG_NOSUB unless
    // `subexpressions`). Raises `error` (0, 1, 1, 2) "err_bad_regexp" with the
    // pattern and the library's reason when it does not compile.
    Regexp(const char* pattern, bool subexpressions);

    // Whether the pattern matches anywhere in `text`; stores nothing. Raises
    // "err_bad_match_arg" for a null text.
    bool match(const char* text) const;
    // Only for patterns with sub-expressions: matches and stores the whole
    // match and each sub-match (empty when it took no part); after a failed
    // match nothing is stored.
    bool matchSub(const std::string& text);
    // The number of sub-expressions + 1; only with sub-expressions.
    int getNumSubexpr() const;
    // The n-th stored sub-match (0: the whole match). An index outside the
    // stored ones raises an internal error.
    std::string getMatch(int n) const;

private:
    std::shared_ptr<regexp_rep> sharedRep;
    std::vector<std::string> subMatches;
};

// True when any pattern of the list matches `text` (false for an empty list).
bool matchAnyRegexp(const std::list<Regexp>& patterns, const std::string& text);
