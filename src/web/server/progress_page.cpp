/*
 * Builds the installation progress page and the JSON that its script polls, both from the
 * backend's answer to a progress command. installProgressPage walks the answer's sibling elements:
 * each "products" element adds one table row per product to the "products_status" part, and each
 * "console" element adds its text to "console_content". percentagePage turns a delta answer into a
 * list of product entries followed by a console object. A product's state is always the "status"
 * attribute of its last "progress" child.
 */
#include "web/server/progress_page.h"

#include <tinyxml.h>

#include <cctype>

#include "core/error.h"
#include "core/messages.h"
#include "web/server/backend_requests.h"
#include "web/server/html_escape.h"
#include "web/server/page_flow.h"
#include "web/server/pages.h"

namespace {

// Returns the value of the first text node among the direct children, or an empty string when
// there is none, so an element holding only other elements reads as empty.
std::string firstText(const TiXmlElement* element) {
    for (const TiXmlNode* node = element->FirstChild(); node != nullptr; node = node->NextSibling())
        if (node->ToText() != nullptr) return node->ValueStr();
    return "";
}

// Tells an element with no text child apart from one whose first text is empty; percentageJson
// uses this to leave the console list empty.
bool hasText(const TiXmlElement* element) {
    for (const TiXmlNode* node = element->FirstChild(); node != nullptr; node = node->NextSibling())
        if (node->ToText() != nullptr) return true;
    return false;
}

// Walks every "progress" child and keeps the last, which holds the latest state; returns null when
// the product has none.
const TiXmlElement* lastProgress(const TiXmlElement* product) {
    const TiXmlElement* last = nullptr;
    for (const TiXmlElement* p = product->FirstChildElement("progress"); p != nullptr;
         p = p->NextSiblingElement("progress"))
        last = p;
    return last;
}

// One state note. The id is the product id plus `suffix` (e.g. "42_waiting"), so the page script
// can show or hide each note later; the note is hidden unless `shown`. `end` closes the span, with
// a line break after some notes.
Html stateElement(const std::string& id, const Html& cssClass, const Html& suffix, bool shown,
                  const Html& text, const Html& end) {
    return "<span class=\"" + cssClass + "\" id=\"" + Html::text(id) + suffix + "\"" +
           (shown ? Html() : Html(" style=\"display: none\"")) + " >" + text + end;
}

// The progress bar, with the id "<id>_progress" and shown only while `shown`. It starts with 0%
// filled and 100% empty, and the filled images start hidden; the "_filled_part" and "_empty_part"
// cells and the image ids are the hooks the script uses to change the widths and images.
Html gauge(const std::string& id, bool shown) {
    const Html i = Html::text(id);
    auto image = [&](const Html& file, const Html& name, bool hidden, const Html& alt) {
        return "<img src=\"images/gauge/" + file + "\" id=\"" + i + name + "\"" +
               (hidden ? Html(" style=\"display: none\"") : Html()) + " alt=\"" + alt + "\"" +
               " />";
    };
    return "<table class=\"gauge\" id=\"" + i + "_progress\"" +
           (shown ? Html() : Html(" style=\"display: none\"")) +
           " width=\"100%\" cellspacing=\"0\"><tr><td>" +
           image("begin-empty.gif", "_start_image_empty", false, "") +
           image("begin-filled.gif", "_start_image_filled", true, "") +
           "</td><td class=\"bar-filled\" width=\"0%\" id=\"" + i + "_filled_part\">" +
           image("empty.gif", "_empty_half1", false, "0% completed") +
           image("fill.gif", "_filled_half1", true, "0% completed") +
           "</td><td class=\"bar-empty\" width=\"100%\" id=\"" + i + "_empty_part\">" +
           image("empty.gif", "_empty_half2", false, "100% to go") +
           image("fill.gif", "_filled_half2", true, "100% to go") + "</td><td>" +
           image("end-empty.gif", "_end_image_empty", false, "") +
           image("end-filled.gif", "_end_image_filled", true, "") + "</td></tr></table>";
}

// The console text of get_progress is HTML with line breaks: everything but
// the breaks is shown as text.
Html consoleHtml(const std::string& text) {
    // Example: "a<br />b" becomes text("a"), a real "<br />", then text("b"). Text with no break
    // is one escaped piece, and empty text gives an escaped empty string.
    Html html;
    const std::string lineBreak = "<br />";
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(lineBreak, from)) != std::string::npos;
         from = at + lineBreak.size())
        html += Html::text(text.substr(from, at - from)) + "<br />";
    return html + Html::text(text.substr(from));
}

}  // namespace

bool isJsonString(const std::string& text) {
    // A string literal needs at least its two quotes, so "\"\"" is the shortest text that passes.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A raw control character or an unescaped quote inside the quotes ends the check.
        if (c < 0x20 || c == '"') return false;
        if (c != '\\') continue;
        // A backslash that is the last character inside the quotes would escape the closing quote.
        if (i + 2 >= text.size()) return false;
        const char next = text[++i];
        if (next == 'u') {
            // The four hex digits must all lie before the closing quote, that is at indices i+1 to
            // i+4 with i+4 at most size-2.
            if (i + 4 >= text.size() - 1) return false;
            for (int k = 1; k <= 4; ++k)
                if (!std::isxdigit(static_cast<unsigned char>(text[i + k]))) return false;
            i += 4;
        } else if (std::string("\"\\/bfnrt").find(next) == std::string::npos) {
            return false;
        }
    }
    return true;
}

// Skips a product without id, name, action or version, or without any child element, or whose last
// progress has no status. Each row gets all five indicators, and only the one that matches the
// state is visible.
void renderProgressRow(const TiXmlElement* product, PageParts& parts) {
    const char* id = product->Attribute("id");
    const char* name = product->Attribute("name");
    const char* action = product->Attribute("action");
    const char* version = product->Attribute("version");
    if (!id || !name || !action || !version || product->FirstChildElement() == nullptr) return;
    const TiXmlElement* progress = lastProgress(product);
    const char* stateText = progress ? progress->Attribute("status") : nullptr;
    if (stateText == nullptr) return;
    const std::string state = stateText;
    // Any action other than "install" is shown with the upgrade wording.
    const bool install = std::string(action) == "install";
    const Html done = Html::message(install ? "web_progress_installed" : "web_progress_upgraded");

    Html row =
        "      <tr>\n        <th><div class=\"product\"  style=\"background-image: "
        "url('/get_enabled_product_icon?prod_id=" +
        Html::urlValue(id) + "');\">" + Html::text(name) + " <span class=\"status\">" +
        Html::message(install ? "web_progress_install" : "web_progress_upgrade") + " v. " +
        Html::text(version) + "</span></div></th>\n                <td>";
    row += stateElement(id, "note-wait", "_waiting", state == "waiting",
                        Html::message("web_progress_waiting"), "</span>");
    row += stateElement(id, "note-ok", "_ok", state == "completed", done, "</span>");
    // A failed product gets its own note, never the done note.
    row += stateElement(id, "note-error", "_error", state == "failed",
                        Html::message("web_progress_failed"), "</span>\n");
    row += stateElement(id, "note-wait", "_inprogress", state == "started",
                        Html::message("web_inprogress"), "</span>\n");
    // The gauge, rather than a note, stands for "in_progress".
    row += gauge(id, state == "in_progress");
    // Any one product that is waiting or in progress hides the successor part. Later rows never
    // clear it, so it stays hidden for the whole page.
    if (state == "waiting" || state == "in_progress")
        parts["successor_visibility"] = "style=\"display:none\"";
    row += "</td>\n      </tr>\n";
    // Rows are appended in the order of the product elements.
    parts["products_status"] += row;
}

// Only "product" children count. Other elements under "products" are passed over.
void renderProgressRows(const TiXmlElement* products, PageParts& parts) {
    for (const TiXmlElement* product = products->FirstChildElement("product"); product != nullptr;
         product = product->NextSiblingElement("product"))
        renderProgressRow(product, parts);
}

void takeConsoleContent(const TiXmlElement* console, PageParts& parts) {
    // Appends, so several console elements are joined in order.
    parts["console_content"] += consoleHtml(firstText(console));
}

// Example: a products element with one started product and a console element give [[{ "prodId":
// "7", "status": "started" }], [{ "output": "..." }]]. A product lacking id or status adds no
// entry, and the percentage is added, as a string, only when its attribute is present.
std::string percentageJson(const TiXmlElement* first) {
    std::string json = "[";
    for (const TiXmlElement* element = first; element != nullptr;
         element = element->NextSiblingElement()) {
        if (element->ValueStr() == "products") {
            json += "[";
            bool any = false;
            for (const TiXmlElement* product = element->FirstChildElement("product");
                 product != nullptr; product = product->NextSiblingElement("product")) {
                const char* id = product->Attribute("id");
                const TiXmlElement* progress = lastProgress(product);
                const char* status = progress ? progress->Attribute("status") : nullptr;
                if (id == nullptr || status == nullptr) continue;
                // Separators stand only between entries, so the list stays valid JSON.
                if (any) json += ", ";
                any = true;
                json += "{ \"prodId\": \"" + jsonEscape(id) + "\", \"status\": \"" +
                        jsonEscape(status) + "\" ";
                if (const char* percentage = progress->Attribute("percentage"))
                    json += ", \"percentage\": \"" + jsonEscape(percentage) + "\"";
                json += "}";
            }
            json += "]";
        } else if (element->ValueStr() == "console") {
            // The comma goes before the console list, so with products first the result is [[…],
            // […]].
            json += ", [";
            if (hasText(element)) {
                const std::string text = firstText(element);
                // The backend sends one quoted string; anything else is sent as text.
                json += "{ \"output\": " +
                        (isJsonString(text) ? text : "\"" + jsonEscape(text) + "\"") + "}";
            }
            json += "]";
        }
    }
    return json + "]";
}

// The page is built inside the backend visit; the callback always returns true.
void installProgressPage(shttpd_arg* arg) {
    answerBackendPage(arg, "install_progress.html", WebCommand::GetProgress, nullptr,
                      [](PageVisit& visit, PageParts& parts) {
                          parts["page_title"] = "Vellomark Products Installer";
                          // With no answer data, the page gets only its title. The caption and
                          // rows are left out.
                          if (visit.data == nullptr) return true;
                          parts["progress_caption"] = Html::message("web_progress_caption");
                          // Products and console may come in any order, and elements of other
                          // names are skipped.
                          for (const TiXmlElement* element = visit.data; element != nullptr;
                               element = element->NextSiblingElement()) {
                              if (element->ValueStr() == "products")
                                  renderProgressRows(element, parts);
                              else if (element->ValueStr() == "console")
                                  takeConsoleContent(element, parts);
                          }
                          return true;
                      });
}

void percentagePage(shttpd_arg* arg) {
    PageVisit visit;
    // A redirect already written is the whole answer.
    if (!visitBackend(arg, WebCommand::GetProgressDelta, nullptr, visit)) return;
    // The JSON goes out as text/plain, with headers that keep every poll from being answered out
    // of a cache.
    shttpd_printf(
        arg,
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nPragma: No-cache\r\nCache-Control: "
        "post-check=0, pre-check=0, no-store, no-cache, must-revalidate, post-check=0, "
        "pre-check=0\r\n\r\n");
    const std::string json = percentageJson(visit.data);
    writeBlock(arg, json.data(), static_cast<int>(json.size()));
    // Marks the answer as complete. Nothing more is written for this request.
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}
