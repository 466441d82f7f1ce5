#include "sys/regexp.h"

#include <boost/cregex.hpp>

#include "core/error.h"
#include "core/messages.h"

struct Regexp::regexp_rep {
    regexp_rep() = default;
    ~regexp_rep() {
        if (compiled) boost::regfreeA(&compiledPattern);
    }
    regexp_rep(const regexp_rep&) = delete;
    regexp_rep& operator=(const regexp_rep&) = delete;

    bool hasSubexpressions = false;
    bool compiled = false;
    boost::regex_tA compiledPattern{};
};

Regexp::Regexp(const char* pattern, bool subexpressions) : sharedRep(new regexp_rep) {
    int flags = boost::REG_EXTENDED | boost::REG_NEWLINE;
    if (!subexpressions) flags |= boost::REG_NOSUB;
    sharedRep->hasSubexpressions = subexpressions;
    int result = boost::regcompA(&sharedRep->compiledPattern, pattern, flags);
    if (result != 0) {
        char reason[4096] = "";
        boost::regerrorA(result, &sharedRep->compiledPattern, reason, sizeof reason);
        throw error(0, 1, 1, 2) << formatMessage("err_bad_regexp", pattern, reason);
    }
    sharedRep->compiled = true;
}

bool Regexp::match(const char* text) const {
    if (text == nullptr) throw error(3, 1, 1, 3) << Messages::getMessage("err_bad_match_arg");
    int result = boost::regexecA(&sharedRep->compiledPattern, text, 0, nullptr, 0);
    if (result == boost::REG_ESPACE)
        throw error(0, 1, 1, 2) << Messages::getMessage("err_regexp_nomem");
    return result == 0;
}

bool Regexp::matchSub(const std::string& text) {
    if (!sharedRep->hasSubexpressions)
        throw error(3, 1, 1, 3) << Messages::getMessage("err_bad_subexpr2");
    subMatches.clear();
    std::vector<boost::regmatch_t> positions(sharedRep->compiledPattern.re_nsub + 1);
    int result = boost::regexecA(&sharedRep->compiledPattern, text.c_str(), positions.size(),
                                 positions.data(), 0);
    if (result == boost::REG_ESPACE)
        throw error(0, 1, 1, 3) << Messages::getMessage("err_regexp_nomem2");
    if (result != 0) return false;
    for (const auto& position : positions) {
        if (position.rm_so < 0 || position.rm_eo < position.rm_so)
            subMatches.emplace_back();
        else
            subMatches.push_back(text.substr(static_cast<size_t>(position.rm_so),
                                             static_cast<size_t>(position.rm_eo - position.rm_so)));
    }
    return true;
}

int Regexp::getNumSubexpr() const {
    if (!sharedRep->hasSubexpressions)
        throw error(3, 1, 1, 3) << Messages::getMessage("err_bad_subexpr");
    return static_cast<int>(sharedRep->compiledPattern.re_nsub) + 1;
}

std::string Regexp::getMatch(int n) const {
    if (!sharedRep->hasSubexpressions)
        throw error(3, 1, 1, 3) << Messages::getMessage("err_bad_submatch");
    if (subMatches.empty()) throw error(3, 1, 1, 3) << Messages::getMessage("err_badmatch");
    if (n < 0 || static_cast<size_t>(n) >= subMatches.size())
        throw error(3, 1, 1, 3) << internalErrorText("Regexp", 79);
    return subMatches[static_cast<size_t>(n)];
}

bool matchAnyRegexp(const std::list<Regexp>& patterns, const std::string& text) {
    for (const Regexp& pattern : patterns)
        if (pattern.match(text.c_str())) return true;
    return false;
}
