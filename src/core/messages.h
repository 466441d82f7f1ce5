// Message lookup by key: every text a user reads comes from the catalogue of the
// current language, filled from the tables under src/messages.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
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

    // For its life the catalogue for `name` is the current one; the catalogue
    // that was current before comes back when it goes. For one answer in a
    // language that is not made the process's own.
    class TemporaryLocale {
    public:
        explicit TemporaryLocale(const std::string& name);
        ~TemporaryLocale();
        TemporaryLocale(const TemporaryLocale&) = delete;
        TemporaryLocale& operator=(const TemporaryLocale&) = delete;

    private:
        messages_rep* previous;
    };
};

namespace messages_detail {
// One value completing a catalogue text, kept as the formatter reads it:
// integers as the widest integer of their signedness, floating values as
// double, characters as characters, and texts as texts. The formatter itself
// lives in messages.cpp, so that the files that report something do not each
// compile it.
class Argument {
public:
    enum class Kind { Signed, Unsigned, Floating, Character, Text };

    template <class T>
    Argument(const T& value) {  // NOLINT: converts every argument of formatMessage
        using V = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<V, char> || std::is_same_v<V, signed char> ||
                      std::is_same_v<V, unsigned char>) {
            kind = Kind::Character;
            character = static_cast<char>(value);
        } else if constexpr (std::is_same_v<V, bool>) {
            kind = Kind::Signed;
            signedValue = value ? 1 : 0;
        } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
            kind = Kind::Signed;
            signedValue = value;
        } else if constexpr (std::is_integral_v<V>) {
            kind = Kind::Unsigned;
            unsignedValue = value;
        } else if constexpr (std::is_enum_v<V>) {
            kind = Kind::Signed;
            signedValue = static_cast<long long>(value);
        } else if constexpr (std::is_floating_point_v<V>) {
            kind = Kind::Floating;
            floatingValue = static_cast<double>(value);
        } else if constexpr (std::is_array_v<V>) {
            static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>,
                          "a message argument is a number, a character or a text");
            kind = Kind::Text;
            text = value;
        } else if constexpr (std::is_pointer_v<V>) {
            static_assert(std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, char>,
                          "a message argument is a number, a character or a text");
            kind = Kind::Text;
            if (value) text = value;
        } else {
            static_assert(std::is_convertible_v<const V&, std::string_view>,
                          "a message argument is a number, a character or a text");
            kind = Kind::Text;
            text = std::string_view(value);
        }
    }

    Kind kind = Kind::Text;
    long long signedValue = 0;
    unsigned long long unsignedValue = 0;
    double floatingValue = 0;
    char character = 0;
    std::string text;
};

// The catalogue text of `key` completed with `count` arguments.
std::string formatMessage(const char* key, const Argument* arguments, std::size_t count);
}  // namespace messages_detail

// The catalogue text of `key` completed with printf-style arguments, in order.
// A translated text that does not take them (a slip in one translation) is
// replaced by the English text, and the slip is logged; a text that still does
// not fit (a key no table holds yet) yields its text as far as it goes. Never
// throws a format error in the middle of reporting another failure.
template <class... Args>
std::string formatMessage(const char* key, const Args&... args) {
    const std::array<messages_detail::Argument, sizeof...(Args)> arguments{
        messages_detail::Argument(args)...};
    return messages_detail::formatMessage(key, arguments.data(), arguments.size());
}
