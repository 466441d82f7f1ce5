// Message lookup by key: every text a user reads comes from the catalogue of the
// current language, filled from the tables under src/messages.
#pragma once

#include <boost/format.hpp>
#include <string>
#include <utility>
#include <vector>

class Messages {
public:
    struct messages_rep;
    // (locale code, display name), the ten offered languages in a fixed order.
    using languages = std::vector<std::pair<std::string, std::string>>;

    // The text of `key` (never null) in the current language; a key no table
    // holds yields key + "_(non_localized)". The reference stays valid for the
    // life of the process, also across language switches, and lookups may run
    // in several threads while another switches the language.
    static const std::string& getMessage(const char* key);
    static const std::string& getMessage(const std::string& key) { return getMessage(key.c_str()); }
    // The locale name the current catalogue was built for ("en_US" when the
    // requested one was not supported).
    static const std::string& getLocale();
    // Switches to the catalogue for `name` ("de_DE", "de-DE", ...).
    static void setLocale(const std::string& name);
    static languages getLanguages();
    // Builds the catalogue from the environment's locale if there is none yet.
    static void init();
};

// The catalogue text of `key` completed with printf-style arguments, in order.
// A text whose placeholders do not match the arguments (a slip in one
// translation, or a key no table holds yet) still yields its text instead of
// an exception in the middle of reporting another failure.
template <class... Args>
std::string formatMessage(const char* key, const Args&... args) {
    boost::format text;
    text.exceptions(boost::io::no_error_bits);
    text.parse(Messages::getMessage(key));
    static_cast<void>((text % ... % args));
    return text.str();
}
