// Markup on its way into a page. An `Html` is made only from the page's own
// literals, from the catalog's texts (which are the system's own markup), or
// by escaping a text for its place in the page; so a name, a value or an
// error text from the backend or the visitor cannot reach a page as markup by
// accident. What is shown as text is escaped where it becomes `Html`, once.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

class Html {
public:
    Html() = default;
    // A literal of the page's own markup or script.
    template <std::size_t N>
    Html(const char (&literal)[N]) : markup(literal, N - 1) {}  // NOLINT: implicit on purpose

    // A text shown as text, also inside an attribute value in either quotes.
    static Html text(const std::string& text);
    // The catalog's text for `key` in the current language.
    static Html message(const std::string& key);
    // The catalog's text for `key` with its directives filled by `argument`.
    static Html message(const std::string& key, const Html& argument);
    // A text inside a JavaScript string literal in either quotes, within a
    // script element.
    static Html scriptString(const std::string& text);
    // The same inside an event attribute: the script text escaped again for
    // the attribute.
    static Html attributeScriptString(const std::string& text);
    // A text as a value inside a URL's query.
    static Html urlValue(const std::string& text);
    // An address from the repository for an href: "#" unless it is an http,
    // https or ftp address or a relative one.
    static Html href(const std::string& url);

    const std::string& str() const { return markup; }
    bool empty() const { return markup.empty(); }
    std::size_t size() const { return markup.size(); }

    Html& operator+=(const Html& more) {
        markup += more.markup;
        return *this;
    }
    friend Html operator+(Html left, const Html& right) { return left += right; }
    friend bool operator==(const Html&, const Html&) = default;

private:
    struct Trusted {};
    Html(Trusted, std::string markup) : markup(std::move(markup)) {}
    std::string markup;
};

// For test messages and logs.
inline std::ostream& operator<<(std::ostream& out, const Html& html) { return out << html.str(); }
