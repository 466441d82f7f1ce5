/*
 * Builds Html values through the private Trusted constructor from escaped text, catalog texts or a
 * formatted catalog text, so these functions and the literal constructor are the only ways a
 * string becomes markup.
 */
#include "web/server/html.h"

#include "core/messages.h"
#include "web/server/html_escape.h"

Html Html::text(const std::string& text) { return Html(Trusted{}, htmlEscape(text)); }

Html Html::message(const std::string& key) { return Html(Trusted{}, Messages::getMessage(key)); }

Html Html::message(const std::string& key, const Html& argument) {
    return Html(Trusted{}, formatMessage(key.c_str(), argument.str()));
}

Html Html::scriptString(const std::string& text) { return Html(Trusted{}, jsEscape(text)); }

Html Html::attributeScriptString(const std::string& text) {
    // Script escaping comes first because the browser decodes the attribute's character references
    // before the script reads the string.
    return Html(Trusted{}, htmlEscape(jsEscape(text)));
}

Html Html::urlValue(const std::string& text) { return Html(Trusted{}, urlEncode(text)); }

Html Html::href(const std::string& url) { return Html(Trusted{}, safeHref(url)); }
