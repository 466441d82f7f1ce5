// The one way a page of the web server shows the backend's data: the session
// check, the posted form or the page's own request, the redirect that a saved
// form or a page the wizard has left calls for, and, for the pages drawn from
// a template, the error or warning box above the page's own parts.
#pragma once

#include <tinyxml.h>

#include <functional>
#include <string>

#include "web/protocol/protocol_document.h"
#include "web/server/backend_requests.h"
#include "web/server/html.h"
#include "web/server/http_answers.h"
#include "web/server/shttpd.h"

// The request of a page, made once the session is known: a bare command, or
// a maker for a request that carries more.
class PageRequest {
public:
    PageRequest(WebCommand command)  // NOLINT: a bare command is the usual request
        : make([command] { return ProtocolDocument::request(command); }) {}
    explicit PageRequest(std::function<ProtocolDocument()> maker) : make(std::move(maker)) {}
    std::function<ProtocolDocument()> make;
};

// The releases list naming the session of the visit (see releasesListRequest).
PageRequest releasesListOfSession();

// What one visit of a page got from the backend.
struct PageVisit {
    TiXmlDocument document;
    // The first element under the answer's root; null without one, and when
    // the request failed.
    const TiXmlElement* data = nullptr;
    // The answer's status ("ok", "warning", "bad_values", a self-upgrade
    // status, ...); "" when the request failed before an answer was read.
    std::string status;
    // The request failed; `error` says why, as the backend or the transport
    // wrote it (plain text).
    bool failed = false;
    std::string error;
    // What the warning box shows; a refused form starts it with the catalog's
    // note, and the page may add to it.
    Html warning;
};

// The first half of every page that asks the backend: false when the answer
// is already written (no session: the login page; a saved form or a page the
// wizard has left: a redirect), and the page then writes nothing. Otherwise
// `visit` holds the answer, or the failure, of the posted form (a POST with
// `form`) or else of `request`.
bool visitBackend(shttpd_arg* arg, const PageRequest& request, FormRequest form, PageVisit& visit);

// Fills the page's parts from the visit; false when it wrote the answer
// itself.
using PageFiller = std::function<bool(PageVisit& visit, PageParts& parts)>;

// A whole page drawn from the template `templateName`: visitBackend, then
// `fill`, then "error_message" set to the error box (the error shown as
// text) or else the warning box, then the template.
void answerBackendPage(shttpd_arg* arg, const std::string& templateName, const PageRequest& request,
                       FormRequest form, const PageFiller& fill);

// The box of a failure: the text shown as text.
Html errorBox(const std::string& text);
// The box of a warning.
Html warningBox(const Html& warning);
