// The answers the page handlers of the web-server child write into the
// server's output buffer: the status and header lines of each kind of answer,
// the internal-error page, the refresh pages and the template renderer that
// fills a built-in page with catalog texts and the page's dynamic parts.
#pragma once

#include <map>
#include <string>

#include "web/server/html.h"
#include "web/server/shttpd.h"

// A page's dynamic parts: placeholder name -> markup. A name not set renders
// empty.
using PageParts = std::map<std::string, Html>;

// Appends `length` bytes when the free room of the output buffer holds them all
// and returns `length`; otherwise copies nothing, ends the answer and returns 0.
int writeBlock(shttpd_arg* arg, const void* block, int length);

// "HTTP/1.1 200 OK" with the content type; the caller writes the body and ends
// the answer.
void answerHtmlHeader(shttpd_arg* arg);
// Complete answers: headers (with the length line, except for plain text),
// the block, the end of the answer.
void answerText(shttpd_arg* arg, const void* block, int length);
void answerJavascript(shttpd_arg* arg, const void* block, int length);
void answerCss(shttpd_arg* arg, const void* block, int length);
void answerPng(shttpd_arg* arg, const void* block, int length);
void answerGif(shttpd_arg* arg, const void* block, int length);
// Headers of a download named `fileName`; the caller writes the body and ends
// the answer.
void answerAttachmentHeader(shttpd_arg* arg, const char* fileName, const char* contentType);

// A complete plain page that shows `message` (HTML-escaped) as an internal
// error, titled with the catalog's web_caption.
void answerInternalError(shttpd_arg* arg, const std::string& message);
// A complete "429 Too Many Requests" answer that asks the client to come back
// after `seconds`.
void answerRetryLater(shttpd_arg* arg, long long seconds);
// The body of a page that sends the browser to "/summary.html" at once; ends
// the answer. The caller has written the status line and headers.
void answerRefreshToSummary(shttpd_arg* arg);
// The paragraph shown while the installer restarts itself.
Html selfUpgradeRefresh();

// Copies the template into the output buffer, replacing "{key}" by the
// catalog text of key and "{@name}" by parts[name]; a brace not followed by a
// name of at most 48 non-blank characters and a closing brace is copied as it
// is. Stops where the buffer is full. Returns the number of bytes written.
int renderTemplate(shttpd_arg* arg, const char* block, int length, const PageParts& parts);
// The embedded template "templates/<templateName>" laid into the layout
// template (which holds the document's head and titles the page with the part
// "page_title", else the catalog's web_caption) and rendered after the HTTP
// header (unless the caller wrote its own head), then the end of the answer.
void answerPage(shttpd_arg* arg, const std::string& templateName, const PageParts& parts,
                bool withHeader = true);
