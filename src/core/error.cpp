// Rendering of errors: the bare messages and the user-facing report.
#include "core/error.h"

#include "core/messages.h"

// Delegates with all four numbers 0, so every class field starts as "undefined" and the first
// push_message fills them; the single empty part still exists.
error::error() : error(0, 0, 0, 0) {}

// parts(1) creates one empty string, which keeps the stack non-empty so append can use
// parts.back() before any push.
error::error(int eClass, int eRepeat, int eState, int eSupport)
    : parts(1), e_class(eClass), e_repeat(eRepeat), e_state(eState), e_support(eSupport) {}

error::~error() = default;

namespace {

// Only zeroes are overwritten, so the innermost layer that set a number wins: e_class 3 stays 3
// when a later push passes 4, while an e_state of 0 takes the pushed value.
void fillUndefined(error& e, int eClass, int eRepeat, int eState, int eSupport) {
    if (e.e_class == 0) e.e_class = eClass;
    if (e.e_repeat == 0) e.e_repeat = eRepeat;
    if (e.e_state == 0) e.e_state = eState;
    if (e.e_support == 0) e.e_support = eSupport;
}

}  // namespace

error& error::push_message(int eClass, int eRepeat, int eState, int eSupport) {
    parts.emplace_back();
    fillUndefined(*this, eClass, eRepeat, eState, eSupport);
    return *this;
}

error& error::push_front_message(int eClass, int eRepeat, int eState, int eSupport) {
    parts.emplace_front();
    fillUndefined(*this, eClass, eRepeat, eState, eSupport);
    return *this;
}

std::string error::get_messages() const {
    std::string text;
    // Walks from the back, so the newest part comes first; an error holding only its initial empty
    // part yields just "\n".
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        text += *part;
        text += '\n';
    }
    return text;
}

std::string error::get_report() const {
    std::string report = get_messages();
    // Texts follow in the order state, repeat, support; the state text has no leading newline
    // because the last message already ends with one. A 0 or unknown number adds nothing: e_state
    // 1, e_repeat 1, e_support 2 gives messages, stable text, "\n", maybe text.
    if (e_class == 2) return report;
    switch (e_state) {
        case 1:
            report += Messages::getMessage("error_sys_stable");
            break;
        case 2:
            report += Messages::getMessage("error_sys_unsure");
            break;
        case 3:
            report += Messages::getMessage("error_sys_broken");
            break;
        default:
            break;
    }
    if (e_repeat == 2) report += "\n" + Messages::getMessage("error_rep_again");
    switch (e_support) {
        case 1:
            report += "\n" + Messages::getMessage("error_supp_none");
            break;
        case 2:
            report += "\n" + Messages::getMessage("error_supp_maybe");
            break;
        case 3:
            report += "\n" + Messages::getMessage("error_supp_need");
            break;
        default:
            break;
    }
    return report;
}

const char* error::get_class_name() const {
    switch (e_class) {
        case 1:
            return "repository";
        case 2:
            return "user";
        case 3:
            return "internal";
        case 4:
            return "system";
        case 5:
            return "dependencies";
        case 6:
            return "packages";
        default:
            return "e_class broken";
    }
}

std::string internalErrorText(const char* file, int line) {
    return "An internal error occured in yarrowby, rev." + std::to_string(297274) + " " + file +
           ", line " + std::to_string(line);
}
