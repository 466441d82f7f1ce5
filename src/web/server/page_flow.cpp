/*
 * Runs the backend half of a page and draws a template page around it. visitBackend fills a
 * PageVisit from the posted form or the page's request, and answerBackendPage hands that visit to
 * the page's filler, then picks the error or warning box for "error_message".
 */
#include "web/server/page_flow.h"

#include "core/error.h"
#include "core/messages.h"
#include "web/server/sessions.h"

bool visitBackend(shttpd_arg* arg, const PageRequest& request, FormRequest form, PageVisit& visit) {
    if (!requireSession(arg)) return false;
    bool formRefused = false;
    try {
        visit.data =
            requestPageData(arg, visit.document, request.make(), visit.status, formRefused, form);
    } catch (const error& failure) {
        visit.data = nullptr;
        visit.failed = true;
        visit.error = failure.get_messages();
    }
    if (visit.status == "redirect" || visit.status == "bad_page") return false;
    if (formRefused) visit.warning = Html::message("web_bad_fields_values");
    return true;
}

PageRequest releasesListOfSession() {
    return PageRequest([] { return releasesListRequest(currentSession->cookies["sessionID"]); });
}

Html errorBox(const std::string& text) {
    return "    <div class=\"msg-error\">" + Html::text(text) + "</div>\n";
}

Html warningBox(const Html& warning) {
    return "    <div class=\"msg-warning\">" + warning + "</div>\n";
}

void answerBackendPage(shttpd_arg* arg, const std::string& templateName, const PageRequest& request,
                       FormRequest form, const PageFiller& fill) {
    PageVisit visit;
    if (!visitBackend(arg, request, form, visit)) return;
    PageParts parts;
    if (!fill(visit, parts)) return;
    // An error outranks a warning: at most one box is shown.
    if (!visit.error.empty())
        parts["error_message"] = errorBox(visit.error);
    else if (!visit.warning.empty())
        parts["error_message"] = warningBox(visit.warning);
    answerPage(arg, templateName, parts);
}
