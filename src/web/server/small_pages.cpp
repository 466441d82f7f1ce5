/*
 * Serves the pages that each send one backend command: the installation log as a plain-text
 * download, cancel and clear, which then refresh to the summary or redirect, and the product
 * icons, which fetch a Base64 GIF from the backend and fall back to an embedded default image.
 * firstText and decodeBase64 turn the XML answer into bytes. The icon pages build their request by
 * hand and call requestPageData directly, while the other pages go through visitBackend.
 */
#include "web/server/small_pages.h"

#include <tinyxml.h>

#include <cstring>

#include "core/error.h"
#include "web/server/backend_requests.h"
#include "web/server/embedded_files.h"
#include "web/server/http_answers.h"
#include "web/server/page_flow.h"
#include "web/server/pages.h"
#include "web/server/sessions.h"

namespace {

// Only the first text child counts; an element with only child elements, or with no children,
// gives an empty string.
std::string firstText(const TiXmlElement* element) {
    for (const TiXmlNode* node = element->FirstChild(); node != nullptr; node = node->NextSibling())
        if (node->ToText() != nullptr) return node->ValueStr();
    return "";
}

void answerRefreshPage(shttpd_arg* arg) {
    answerHtmlHeader(arg);
    answerRefreshToSummary(arg);
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// Reads four alphabet values per round, and a round that ends early emits only the bytes its
// values complete. Example: "TWE=" gives T=19, W=22 and E=4, then "=" ends the round with count 3,
// so the bytes are 77 and 97 ("Ma"); a lone trailing value (count 1) adds nothing.
std::string decodeBase64(const std::string& text) {
    std::string bytes;
    std::size_t at = 0;
    for (;;) {
        int group[4];
        int count = 0;
        bool ended = false;
        while (count < 4) {
            // The end of the text or the first "=" stops all decoding, even in the middle of a
            // group.
            if (at >= text.size() || text[at] == '=') {
                ended = true;
                break;
            }
            const int value = base64Value(text[at++]);
            if (value >= 0) group[count++] = value;
        }
        if (count >= 2) bytes += static_cast<char>((group[0] << 2) | (group[1] >> 4));
        if (count >= 3) bytes += static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2));
        if (count == 4) bytes += static_cast<char>(((group[2] & 3) << 6) | group[3]);
        // After a full group the loop goes on only when neither the end nor padding was met.
        if (ended || count < 4) return bytes;
    }
}

void logPage(shttpd_arg* arg) {
    PageVisit visit;
    const PageRequest request([] {
        ProtocolDocument log = ProtocolDocument::request(WebCommand::GetLog);
        log.command().SetAttribute("size", "1000000");
        return log;
    });
    // When visitBackend returns false, the handler writes nothing more.
    if (!visitBackend(arg, request, nullptr, visit)) return;
    if (visit.failed) {
        answerText(arg, visit.error.data(), static_cast<int>(visit.error.size()));
        return;
    }
    std::string log;
    // Only the first "log" element among the data siblings is used; without one the download is
    // empty.
    for (const TiXmlElement* element = visit.data; element != nullptr;
         element = element->NextSiblingElement())
        if (element->ValueStr() == "log") {
            log = firstText(element);
            break;
        }
    // An empty log is still a (empty) download, never an answer without a head.
    answerAttachmentHeader(arg, installationLogFileName, "text/plain");
    writeBlock(arg, log.data(), static_cast<int>(log.size()));
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

// Cancel and clear change what the backend does: they run only for the
// logged-in session, and their errors are not shown.
void cancelPage(shttpd_arg* arg) {
    PageVisit visit;
    if (!visitBackend(arg, WebCommand::Cancel, nullptr, visit)) return;
    // Only an "ok" status leads to the summary refresh; any other status calls
    // redirectToCurrentPage.
    if (visit.status == "ok")
        answerRefreshPage(arg);
    else
        redirectToCurrentPage(arg);
}

void clearPage(shttpd_arg* arg) {
    PageVisit visit;
    if (!visitBackend(arg, WebCommand::Clear, nullptr, visit)) return;
    // Clear refreshes to the summary whatever status came back.
    answerRefreshPage(arg);
}

void sendDefaultProductIcon(shttpd_arg* arg, bool enabled) {
    const EmbeddedFile* icon =
        findEmbeddedFile(enabled ? "static/images/icon_default_product.gif"
                                 : "static/images/icon_default_product_disabled.gif");
    answerGif(arg, icon->data, static_cast<int>(icon->size));
}

void productIconPage(shttpd_arg* arg, bool enabled) {
    const char* query = shttpd_get_env(arg, "QUERY_STRING");
    // prod_id is cut to 1023 bytes plus the terminator; a missing or empty one gets the default
    // icon without a backend call.
    char productId[1024] = "";
    if (query != nullptr)
        shttpd_get_var("prod_id", query, static_cast<int>(std::strlen(query)), productId,
                       sizeof productId);
    if (productId[0] == '\0') {
        sendDefaultProductIcon(arg, enabled);
        return;
    }
    // The icons, alone of all pages, pass no session gate.
    ProtocolDocument request = ProtocolDocument::request(WebCommand::GetProductIcon);
    request.command().SetAttribute("prod_id", productId);
    request.command().SetAttribute("enabled", enabled ? "true" : "false");
    std::string status;
    bool formRefused = false;
    TiXmlDocument document;
    const TiXmlElement* answer = nullptr;
    // A thrown error is treated like a missing answer, so the default icon is sent.
    try {
        answer = requestPageData(arg, document, request, status, formRefused, nullptr);
    } catch (const error&) {
        answer = nullptr;
    }
    // On "bad_page" the handler returns without writing an icon.
    if (status == "bad_page") return;
    if (answer == nullptr || status != "ok") {
        sendDefaultProductIcon(arg, enabled);
        return;
    }
    // The answer element's text is Base64-decoded and sent as the GIF body.
    const std::string bytes = decodeBase64(firstText(answer));
    answerGif(arg, bytes.data(), static_cast<int>(bytes.size()));
}

void enabledProductIconPage(shttpd_arg* arg) { productIconPage(arg, true); }
void disabledProductIconPage(shttpd_arg* arg) { productIconPage(arg, false); }
