// Escaping of the texts that the pages put into HTML and scripts: names,
// descriptions, values and error texts from the backend or the user are shown
// as text, never run as markup or code.
#pragma once

#include <string>

// For HTML text and for attribute values in double or single quotes:
// & < > " ' become character references.
std::string htmlEscape(const std::string& text);
// For the inside of a JavaScript string literal in either quotes, within a
// <script> element or an event attribute: backslash, both quotes, line ends,
// other control characters and < > & become escapes.
std::string jsEscape(const std::string& text);
// For the inside of a JSON string: backslash, quote and control characters
// escaped as JSON requires; < > & as \u escapes so that the text can also
// stand inside a page.
std::string jsonEscape(const std::string& text);
// For a value inside a URL's query: every byte but letters, digits and -._~
// as %XX.
std::string urlEncode(const std::string& text);
// An address from the repository for an href: HTML-escaped when it is an
// http, https or ftp address (or a relative one without a scheme), "#"
// otherwise, so that a "javascript:" address never runs.
std::string safeHref(const std::string& url);
