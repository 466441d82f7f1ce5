// The one exception type of the installer: a stack of message parts that each
// layer may extend on the way up, and four numbers that classify the failure
// for the user-facing report.
#pragma once

#include <concepts>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

class error {
public:
    // The message stack; the back is the newest part. Never empty.
    std::deque<std::string> parts;
    // Classification; 0 means "undefined" in all four.
    int e_class;    // 1 repository, 2 user, 3 internal, 4 system, 5 dependencies, 6 packages
    int e_repeat;   // 1 none, 2 again
    int e_state;    // 1 stable, 2 unsure, 3 broken
    int e_support;  // 1 none, 2 maybe, 3 need
    // Marks attached by layers; 0 says the details are already in the log.
    std::set<int> marks;

    error();
    error(int eClass, int eRepeat, int eState, int eSupport);
    error(const error&) = default;
    error(error&&) = default;
    error& operator=(const error&) = default;
    error& operator=(error&&) = default;
    virtual ~error();

    // Starts a new newest part and fills the numbers that are still 0.
    error& push_message(int eClass, int eRepeat, int eState, int eSupport);
    // As push_message, but the new empty part becomes the oldest one; later
    // insertions still go to the newest part.
    error& push_front_message(int eClass, int eRepeat, int eState, int eSupport);

    // Every part, newest first, each followed by "\n".
    std::string get_messages() const;
    // The messages plus the catalogue texts that the numbers select, in the
    // current language; a user error (class 2) reports its messages alone.
    std::string get_report() const;
    // "repository", "user", ...; "e_class broken" for an unknown class.
    const char* get_class_name() const;

    // Appends text to the newest part.
    void append(const std::string& text) { parts.back() += text; }
};

// Appends the default-formatted text of `value` to the newest part. Works on
// temporaries too and keeps the derived type, so `throw http_error(...) << x`
// throws an http_error.
template <class E, class T>
requires std::derived_from<std::remove_cvref_t<E>, error> E && operator<<(E&& e, const T& value) {
    std::ostringstream text;
    text << value;
    e.append(text.str());
    return std::forward<E>(e);
}

// The text of a broken internal invariant; `file` and `line` are literals of
// the throw site.
std::string internalErrorText(const char* file, int line);
