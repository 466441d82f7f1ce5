/*
 * Turns arbitrary text into forms that stay inert in HTML, script strings, JSON strings, URL
 * queries and href values, each by a byte-wise pass that replaces the characters special in that
 * place. jsEscape and jsonEscape share one pass that differs only in how a single quote is
 * written. safeHref rejects addresses with any scheme but http, https or ftp before escaping the
 * rest with htmlEscape.
 */
#include "web/server/html_escape.h"

#include <cctype>
#include <cstdio>

namespace {

std::string unicodeEscape(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", c);
    return text;
}

}  // namespace

std::string htmlEscape(const std::string& text) {
    std::string out;
    // The reservation is only a lower bound; every replaced character makes the output longer.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// The text as the inside of a JavaScript string (or, without `singleQuote`, a
// JSON string, where a single quote stands as it is).
std::string scriptStringEscape(const std::string& text, bool singleQuote) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                if (singleQuote)
                    out += "\\'";
                else
                    out += c;
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // These are escaped so that text such as "</script>" cannot close the script element
            // around the string.
            case '<':
            case '>':
            case '&':
                out += unicodeEscape(byte);
                break;
            default:
                // Bytes of 0x80 and above, such as the parts of UTF-8 sequences, pass through
                // unchanged; only ASCII control characters and DEL are escaped.
                if (byte < 0x20 || byte == 0x7f)
                    out += unicodeEscape(byte);
                else
                    out += c;
        }
    }
    return out;
}

}  // namespace

std::string jsEscape(const std::string& text) { return scriptStringEscape(text, true); }

std::string jsonEscape(const std::string& text) { return scriptStringEscape(text, false); }

std::string urlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // For example a space becomes %20 and a UTF-8 "é" becomes %C3%A9.
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

std::string safeHref(const std::string& url) {
    // A colon counts as a scheme's end only before any / ? or #: "javascript:x" and "mailto:x"
    // give "#", while "./a:b" and "page?t=1:2" are relative and kept.
    const std::size_t colon = url.find(':');
    const std::size_t slash = url.find_first_of("/?#");
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
        std::string scheme = url.substr(0, colon);
        // Schemes are compared in lower case, so "HTTPS:" passes as well.
        for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme != "http" && scheme != "https" && scheme != "ftp") return "#";
    }
    return htmlEscape(url);
}
