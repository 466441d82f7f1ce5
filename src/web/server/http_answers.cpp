/*
 * Writes HTTP answers into the shttpd_arg output buffer: status and header lines through
 * shttpd_printf, raw bodies copied by writeBlock, and pages rendered from embedded templates by
 * renderTemplate. In a template, {name} stands for a catalog text and {@name} for an Html value
 * the caller supplies. answerPage lays each page into the layout template at its {@page} slot.
 * Functions that end an answer set SHTTPD_END_OF_OUTPUT; answerHtmlHeader and
 * answerAttachmentHeader write only a header and leave the body and that flag to the caller.
 */
#include "web/server/http_answers.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "core/error.h"
#include "core/messages.h"
#include "web/server/embedded_files.h"
#include "web/server/html_escape.h"

namespace {

// answerText passes lengthLine false, so plain-text answers carry no Content-length; the other
// callers here announce the length.
void answerBlock(shttpd_arg* arg, const char* contentType, const void* block, int length,
                 bool lengthLine) {
    shttpd_printf(arg, "HTTP/1.1 200 OK\r\n");
    shttpd_printf(arg, "Content-Type: %s\r\n", contentType);
    if (lengthLine) shttpd_printf(arg, "Content-length: %d\r\n", length);
    shttpd_printf(arg, "\r\n");
    writeBlock(arg, block, length);
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

// Longest placeholder name looked at; a brace followed by more name bytes than this is copied as
// literal text.
constexpr std::size_t maxPlaceholderName = 48;

// Every page is laid into one layout, which holds the document's head; the
// page's template takes the place of the slot.
constexpr const char* layoutTemplate = "templates/layout.html";
constexpr const char* layoutPageSlot = "{@page}";

}  // namespace

// Copies the whole block or nothing: when fewer than `length` bytes of room remain, output is
// marked ended and 0 is returned, otherwise `length`.
int writeBlock(shttpd_arg* arg, const void* block, int length) {
    if (arg->out.len - arg->out.num_bytes < length) {
        arg->flags |= SHTTPD_END_OF_OUTPUT;
        return 0;
    }
    std::memcpy(arg->out.buf + arg->out.num_bytes, block, static_cast<std::size_t>(length));
    arg->out.num_bytes += length;
    return length;
}

void answerHtmlHeader(shttpd_arg* arg) {
    shttpd_printf(arg, "HTTP/1.1 200 OK\r\n");
    shttpd_printf(arg, "Content-Type: %s\r\n", "text/html");
    shttpd_printf(arg, "\r\n");
}

void answerText(shttpd_arg* arg, const void* block, int length) {
    answerBlock(arg, "text/plain", block, length, false);
}
void answerJavascript(shttpd_arg* arg, const void* block, int length) {
    answerBlock(arg, "text/javascript", block, length, true);
}
void answerCss(shttpd_arg* arg, const void* block, int length) {
    answerBlock(arg, "text/css", block, length, true);
}
void answerPng(shttpd_arg* arg, const void* block, int length) {
    answerBlock(arg, "image/png", block, length, true);
}
void answerGif(shttpd_arg* arg, const void* block, int length) {
    answerBlock(arg, "image/gif", block, length, true);
}

void answerAttachmentHeader(shttpd_arg* arg, const char* fileName, const char* contentType) {
    shttpd_printf(arg, "HTTP/1.1 200 OK\r\n");
    shttpd_printf(arg, "Content-Type: %s\r\n", contentType);
    shttpd_printf(arg, "Content-Disposition: attachment; filename=%s\r\n", fileName);
    shttpd_printf(arg, "\r\n");
}

void answerInternalError(shttpd_arg* arg, const std::string& message) {
    shttpd_printf(arg, "HTTP/1.1 200 OK\r\n");
    // The page has no head of its own that names the encoding of the
    // translated texts it shows.
    shttpd_printf(arg, "Content-Type: text/html; charset=UTF-8\r\n");
    shttpd_printf(arg, "\r\n\r\n");
    shttpd_printf(arg, "<html>\r\n");
    // Both the caption and the message are escaped, so the message is shown as text and never read
    // as markup.
    shttpd_printf(arg, "<head><title>%s</title></head>\r\n",
                  htmlEscape(Messages::getMessage("web_caption")).c_str());
    shttpd_printf(arg, "<body>\r\n");
    shttpd_printf(arg, "Internal error occured:<br>\r\n");
    shttpd_printf(arg, "%s<br>\r\n", htmlEscape(message).c_str());
    shttpd_printf(arg, "<hr>\r\n");
    shttpd_printf(arg, "</body></html>\r\n");
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

void answerRetryLater(shttpd_arg* arg, long long seconds) {
    shttpd_printf(arg, "HTTP/1.1 429 Too Many Requests\r\n");
    shttpd_printf(arg, "Content-Type: text/plain\r\n");
    shttpd_printf(arg, "Retry-After: %lld\r\n", seconds);
    shttpd_printf(arg, "\r\n");
    shttpd_printf(arg, "Too Many Requests\n");
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

void answerRefreshToSummary(shttpd_arg* arg) {
    shttpd_printf(arg, "<html>\r\n");
    shttpd_printf(arg, "<head>\r\n");
    // A refresh after 0 seconds sends the browser straight on to /summary.html.
    shttpd_printf(arg, "<meta http-equiv=\"refresh\" content=\"0; url=%s\">", "/summary.html");
    shttpd_printf(arg, "</head><body>\r\n");
    shttpd_printf(arg, "</body></html>\r\n");
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

// String literals convert to Html implicitly and catalog texts are taken as markup, so operator+
// joins the pieces without escaping them.
Html selfUpgradeRefresh() {
    return "<p style=\"text-align: center;\">" + Html::message("web_selfupgrade_autorefresh1") +
           "<a href=\"/\">" + Html::message("web_selfupgrade_autorefresh2") + "</a>" +
           Html::message("web_selfupgrade_autorefresh3") + "</p>\n";
}

// Copies the template into the output buffer, replacing each {name} with the catalog's text and
// each {@name} with the matching entry of parts, or with nothing when parts lacks it. Returns the
// bytes written and stops quietly once the buffer is full.
int renderTemplate(shttpd_arg* arg, const char* block, int length, const PageParts& parts) {
    int written = 0;
    auto room = [&] { return arg->out.len - arg->out.num_bytes; };
    auto put = [&](char c) {
        arg->out.buf[arg->out.num_bytes++] = c;
        ++written;
    };
    int i = 0;
    while (i < length && room() > 0) {
        if (block[i] != '{') {
            put(block[i++]);
            continue;
        }
        // "{@page_title}" is dynamic and its name starts after the '@'; "{web_caption}" is not,
        // and its name starts right after the brace.
        const bool dynamic = i + 1 < length && block[i + 1] == '@';
        const int nameStart = i + (dynamic ? 2 : 1);
        int j = nameStart;
        // The name ends at '}', at whitespace, or after maxPlaceholderName bytes.
        while (j < length && block[j] != '}' &&
               !std::isspace(static_cast<unsigned char>(block[j])) &&
               static_cast<std::size_t>(j - nameStart) < maxPlaceholderName)
            ++j;
        // With no '}' where the name stops, as in "{ x}", only the brace is copied and scanning
        // resumes at the next byte, so the rest comes out as plain text.
        if (j >= length || block[j] != '}') {
            put(block[i++]);
            continue;
        }
        const std::string name(block + nameStart, static_cast<std::size_t>(j - nameStart));
        const std::string* value = nullptr;
        if (dynamic) {
            const auto found = parts.find(name);
            if (found != parts.end()) value = &found->second.str();
        } else {
            // A name without '@' is always looked up in the catalog, whatever it contains.
            value = &Messages::getMessage(name);
        }
        // A value is copied byte by byte until room runs out, so near the end of the buffer it may
        // be cut off partway.
        if (value != nullptr)
            for (std::size_t k = 0; k < value->size() && room() > 0; ++k) put((*value)[k]);
        i = j + 1;
    }
    return written;
}

void answerPage(shttpd_arg* arg, const std::string& templateName, const PageParts& parts,
                bool withHeader) {
    // The page and the layout both come from the embedded files; a missing one, or a layout
    // without the slot, raises the same internal error.
    const EmbeddedFile* page = findEmbeddedFile("templates/" + templateName);
    const EmbeddedFile* layout = findEmbeddedFile(layoutTemplate);
    if (page == nullptr || layout == nullptr)
        throw error(3, 1, 1, 3) << internalErrorText("http_answers", 151);
    const std::string_view frame(reinterpret_cast<const char*>(layout->data), layout->size);
    const std::size_t slot = frame.find(layoutPageSlot);
    if (slot == std::string_view::npos)
        throw error(3, 1, 1, 3) << internalErrorText("http_answers", 151);
    // The layout's own parts: the page's title, the catalog's caption unless
    // the page names its own.
    PageParts layoutParts;
    // The layout sees only page_title and meta_refresh from parts; any other {@name} in the layout
    // renders as nothing.
    const auto title = parts.find("page_title");
    layoutParts["page_title"] = title != parts.end() ? title->second : Html::message("web_caption");
    if (const auto refresh = parts.find("meta_refresh"); refresh != parts.end())
        layoutParts["meta_refresh"] = refresh->second;

    // With withHeader false the caller has already written, or will write, the status line and
    // headers.
    if (withHeader) answerHtmlHeader(arg);
    const std::string_view after = frame.substr(slot + std::strlen(layoutPageSlot));
    // Output order is the layout up to the slot, then the page with the caller's parts, then the
    // layout after the slot's seven characters "{@page}".
    renderTemplate(arg, frame.data(), static_cast<int>(slot), layoutParts);
    renderTemplate(arg, reinterpret_cast<const char*>(page->data), static_cast<int>(page->size),
                   parts);
    renderTemplate(arg, after.data(), static_cast<int>(after.size()), layoutParts);
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}
