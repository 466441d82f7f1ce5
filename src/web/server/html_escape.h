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
