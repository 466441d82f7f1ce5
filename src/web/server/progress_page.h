// The installation progress pages: the page with one row per product and the
// console text, and the JSON answer that its script polls once a second.
#pragma once

#include <string>

#include "web/server/http_answers.h"
#include "web/server/shttpd.h"

class TiXmlElement;

void renderProgressRows(const TiXmlElement* products, PageParts& parts);
void renderProgressRow(const TiXmlElement* product, PageParts& parts);
void takeConsoleContent(const TiXmlElement* console, PageParts& parts);
// The JSON text of a get_progress_delta answer's elements, from `first` on:
// [[product entries], [console object]].
std::string percentageJson(const TiXmlElement* first);
// Whether `text` is one complete JSON string literal.
bool isJsonString(const std::string& text);
