/*
 * Checks candidate values for the setting kinds that take typed input, and lets each of them
 * announce its kind to a ParamKindVisitor. Each validate returns whether the candidate is
 * acceptable: the path and password kinds write their own reason into validationMessage, the URL,
 * host, domain, e-mail, integer and float checks pass a message key to explainRefusal, and string
 * checks and float bounds refuse without a reason. The helpers in the anonymous namespaces hold
 * the shared pattern checks, compiling their patterns once as function statics.
 */
#include "settings/param_types.h"

#include <cstdint>
#include <filesystem>
#include <locale>
#include <ostream>
#include <sstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "settings/param_kind_visitor.h"
#include "sys/host_utils.h"
#include "sys/regexp.h"

namespace {

// The patterns below anchor with "^" and "$", which also match at line breaks;
// a value of several lines could pass on one good line and carry a second
// line into the files the values are written to, so such values never pass
// these checks.
bool matchesWhole(const Regexp& pattern, const std::string& text) {
    // Example: "a@b\nx" is refused before the pattern is tried.
    return text.find('\n') == std::string::npos && pattern.match(text.c_str());
}

// A byte count of the description: read strictly, kept to its low 32 bits.
std::uint32_t lengthBound(const std::string& text) {
    // Used for min-length and max-length, which are compared with the byte size of the candidate,
    // not its count of characters.
    return static_cast<std::uint32_t>(parseInteger(text));
}

// The number at the start of the text, read as a text stream reads a float,
// in the classic locale whatever the user's locale is.
bool readLeadingFloat(const std::string& text, float& number) {
    // Leading spaces are skipped and trailing text ignored: " 2.5kg" reads 2.5 and "kg" fails; the
    // classic locale makes "2,5" read as 2.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> number;
    return !in.fail();
}

// Two or more dot-separated labels of letters, digits and inner hyphens (and,
// as a backslash is an ordinary character inside brackets, backslashes).
bool isDomainName(const std::string& text) {
    static const Regexp hostPattern(
        "^[A-Za-z0-9]([A-Za-z0-9\\-]{0,61}[A-Za-z0-9]){0,1}"
        "(\\.[A-Za-z0-9]([A-Za-z0-9\\-]{0,61}[A-Za-z0-9]){0,1}){1,}$",
        false);
    // Example: "example.com" passes, while "localhost" fails because the pattern needs at least
    // one dot; each label holds at most 63 characters.
    if (text.size() > 255) return false;
    // Reverse-lookup names are refused even though they fit the pattern.
    if (text == "localhost.rev") return false;
    if (endsWith(text, ".in-addr.arpa")) return false;
    return matchesWhole(hostPattern, text);
}

}  // namespace

ParamPath::ParamPath(checked_pointer<YbComponent> component, const std::string& id, bool mustExist)
    : Param(component, id), mustExist(mustExist) {}

bool ParamPath::validate(const std::string& candidate) {
    static const char* const allowed = "^/[[:alnum:]_[:blank:]()\\/-]+$";
    // Cleared first, so a pass leaves no reason from an earlier refusal.
    validationMessage.clear();
    try {
        // An embedded NUL and any text that std::filesystem::path refuses to build both give
        // "param_path_not_valid".
        if (candidate.find('\0') != std::string::npos) throw std::invalid_argument("NUL");
        std::filesystem::path parsed(candidate);
        static_cast<void>(parsed);
    } catch (const std::exception&) {
        validationMessage = Messages::getMessage("param_path_not_valid");
        return false;
    }
    if (candidate.empty() || candidate[0] != '/') {
        validationMessage = Messages::getMessage("param_path_not_full");
        return false;
    }
    // An existing non-directory is refused before the character check; a path that does not exist
    // yet passes here.
    if (fileops::exists(candidate) && !fileops::is_directory(candidate)) {
        validationMessage = Messages::getMessage("param_path_not_directory");
        return false;
    }
    static const Regexp allowedPattern(allowed, false);
    // Only letters, digits, underscore, blanks, parentheses, slashes and hyphens pass, so
    // "/opt/app.d" is refused for its dot.
    if (!matchesWhole(allowedPattern, candidate)) {
        validationMessage = Messages::getMessage("param_path_contains_invalid_characters");
        Log(3) << "DEBUG: The regular expression " << allowed << std::endl
               << "       did not match the pattern " << candidate << std::endl;
        return false;
    }
    // Existence is required only when the description set exists to true or yes.
    if (mustExist && !fileops::exists(candidate)) {
        validationMessage = Messages::getMessage("param_path_not_exists");
        return false;
    }
    return true;
}

void ParamPath::assign(const std::string& accepted) {
    value = accepted;
    // Example: "/opt/app/" is stored as "/opt/app".
    fileops::strip_trailing_char(value, '/');
}

bool ParamUrl::validate(const std::string& candidate) {
    static const Regexp urlPattern("[[:alnum:]_]+://.+/.*", false);
    return explainRefusal(urlPattern.match(candidate.c_str()), "err_not_url");
}

namespace {

bool isHostname(const std::string& candidate) {
    // Domain names pass first; otherwise the same size and reverse-name limits apply before the
    // address form is tried, so "localhost" passes neither.
    if (isDomainName(candidate)) return true;
    if (candidate.size() > 255 || candidate == "localhost.rev" ||
        endsWith(candidate, ".in-addr.arpa"))
        return false;
    // Four groups of digits anywhere in the text.
    static const Regexp addressPattern("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+", false);
    return matchesWhole(addressPattern, candidate);
}

bool isEmail(const std::string& candidate) {
    try {
        // Exactly one "@" with text on both sides; an error raised by the pattern counts as a
        // refusal.
        static const Regexp emailPattern("^[^\\@]+@[^\\@]+$", false);
        return matchesWhole(emailPattern, candidate);
    } catch (const error&) {
        return false;
    }
}

}  // namespace

bool ParamHostname::validate(const std::string& candidate) {
    return explainRefusal(isHostname(candidate), "err_not_hostname");
}

bool ParamDomain::validate(const std::string& candidate) {
    return explainRefusal(isDomainName(candidate), "err_not_domain");
}

bool ParamEmail::validate(const std::string& candidate) {
    return explainRefusal(isEmail(candidate), "err_not_email");
}

ParamInteger::ParamInteger(checked_pointer<YbComponent> component, const std::string& id,
                           const std::string& min, const std::string& max)
    : Param(component, id), min(min), max(max) {}

bool ParamInteger::validate(const std::string& candidate) {
    // `min` and `max` are kept for the front ends to show, not applied.
    bool number = true;
    try {
        // Validity rests wholly on parseInteger accepting the text; an error it raises becomes the
        // "err_non_digit" refusal.
        parseInteger(candidate);
    } catch (const error&) {
        number = false;
    }
    return explainRefusal(number, "err_non_digit");
}

ParamFloat::ParamFloat(checked_pointer<YbComponent> component, const std::string& id,
                       const std::string& min, const std::string& max)
    : Param(component, id), min(min), max(max) {}

bool ParamFloat::validate(const std::string& candidate) {
    static const Regexp numberPattern("[-+]?([0-9]+(\\.[0-9]*)?|[0-9]*\\.[0-9]+)([eE][-+]?[0-9]+)?",
                                      false);
    float number = 0;
    // The pattern only needs a number somewhere in the text, while readLeadingFloat needs one at
    // the start: "x1" passes the pattern but fails the read.
    if (!explainRefusal(
            numberPattern.match(candidate.c_str()) && readLeadingFloat(candidate, number),
            "err_not_float_number"))
        return false;
    // A number beyond a bound is still a number: the catalog has no reason
    // for that, the description's own error text tells it.
    float bound = 0;
    // A bound that cannot be read refuses every value. Example: min "0" and candidate "-1" read
    // -1, and 0 > -1 refuses it.
    if (!min.empty() && (!readLeadingFloat(min, bound) || bound > number)) return false;
    if (!max.empty() && (!readLeadingFloat(max, bound) || number > bound)) return false;
    return true;
}

ParamString::ParamString(checked_pointer<YbComponent> component, const std::string& id,
                         const std::string& minLength, const std::string& maxLength,
                         const std::string& regex)
    : Param(component, id), minLength(minLength), maxLength(maxLength), regex(regex) {}

bool ParamString::validate(const std::string& candidate) {
    try {
        if (!minLength.empty() && candidate.size() < lengthBound(minLength)) return false;
        if (!maxLength.empty() && candidate.size() > lengthBound(maxLength)) return false;
        // The description's pattern is compiled on every call and gets no anchors from this code,
        // so it may match only part of the candidate.
        if (!regex.empty() && !Regexp(regex.c_str(), false).match(candidate.c_str())) return false;
        return true;
    } catch (const error&) {
        return false;
    }
}

ParamPassword::ParamPassword(checked_pointer<YbComponent> component, const std::string& id,
                             const std::string& minLength, const std::string& maxLength,
                             const std::string& regex, const std::string& validateWithLogin)
    : Param(component, id),
      minLength(minLength),
      maxLength(maxLength),
      regex(regex),
      validateWithLogin(validateWithLogin) {}

bool ParamPassword::validate(const std::string& candidate) {
    validationMessage.clear();
    try {
        if (!minLength.empty() && candidate.size() < lengthBound(minLength)) {
            // The message quotes the bound as written in the description.
            validationMessage = formatMessage("param_password_too_short", minLength);
            return false;
        }
        if (!maxLength.empty() && candidate.size() > lengthBound(maxLength)) {
            validationMessage = formatMessage("param_password_too_long", maxLength);
            return false;
        }
        if (!regex.empty() && !Regexp(regex.c_str(), false).match(candidate.c_str())) {
            validationMessage = Messages::getMessage("param_password_contains_invalid_characters");
            return false;
        }
        return true;
    } catch (const error&) {
        // An error from a bound or the pattern gives a general refusal message.
        validationMessage = Messages::getMessage("param_password_validation_failed");
        return false;
    }
}

// Each kind calls the visitor member for its own type; the fallbacks to base kinds happen inside
// the visitor, not here.
void ParamPath::accept(ParamKindVisitor& visitor) const { visitor.visitPath(*this); }
void ParamUrl::accept(ParamKindVisitor& visitor) const { visitor.visitUrl(*this); }
void ParamHostname::accept(ParamKindVisitor& visitor) const { visitor.visitHostname(*this); }
void ParamDomain::accept(ParamKindVisitor& visitor) const { visitor.visitDomain(*this); }
void ParamEmail::accept(ParamKindVisitor& visitor) const { visitor.visitEmail(*this); }
void ParamInteger::accept(ParamKindVisitor& visitor) const { visitor.visitInteger(*this); }
void ParamFloat::accept(ParamKindVisitor& visitor) const { visitor.visitFloat(*this); }
void ParamString::accept(ParamKindVisitor& visitor) const { visitor.visitString(*this); }
void ParamPassword::accept(ParamKindVisitor& visitor) const { visitor.visitPassword(*this); }
