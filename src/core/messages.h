// Message lookup by key: every text a user reads comes from the catalogue of the
// current language, filled from the tables under src/messages.
#pragma once

#include <boost/format.hpp>
#include <functional>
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
    // The English text of `key`, or null when no English table holds it. Looks
    // nothing up in the current language and logs nothing.
    static const std::string* findEnglishMessage(const char* key);
    // Builds the catalogue from the environment's locale if there is none yet.
    static void init();
};

namespace messages_detail {
// Called when the current language's text of `key` did not take the values fed
// to it: logs that once per key and language, and formats the English text
// instead (leniently, so that a caller's own slip still yields a text).
std::string formatFallback(const char* key, const std::string& text, const char* reason,
                           const std::function<void(boost::format&)>& feed);
}  // namespace messages_detail

// The catalogue text of `key` completed with printf-style arguments, in order.
// A translated text that does not take them (a slip in one translation) is
// replaced by the English text, and the slip is logged; a text that still does
// not fit (a key no table holds yet) yields its text as far as it goes. Never
// throws a format error in the middle of reporting another failure.
template <class... Args>
std::string formatMessage(const char* key, const Args&... args) {
    const std::string& text = Messages::getMessage(key);
    try {
        boost::format formatter(text);
        static_cast<void>((formatter % ... % args));
        return formatter.str();
    } catch (const boost::io::format_error& failure) {
        return messages_detail::formatFallback(key, text, failure.what(), [&](boost::format& f) {
            static_cast<void>((f % ... % args));
        });
    }
}
