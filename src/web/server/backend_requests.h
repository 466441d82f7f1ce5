// How the pages talk to the installer's web backend: one XML request per
// connection, the answer's root and status checked, "bad_page" followed to
// the wizard's current page, and the language switched on both sides.
#pragma once

#include <string>

#include "web/protocol/protocol_document.h"
#include "web/server/shttpd.h"

class TiXmlDocument;
class TiXmlElement;

// Sends `request` through the page side of the transport (opened on first
// use) and returns the answer. Transport errors pass to the caller.
std::string sendBackendRequest(const ProtocolDocument& request);

// True when the answer may be used: root "yarrowby" with the status "ok",
// "warning", "bad_values" or "bad_page". Otherwise `errorText` says why.
// `status` gets the status attribute when there is one. Never raises.
bool checkAnswerStatus(const std::string& answer, std::string& errorText, std::string& status);

// The request of a page's posted form.
using FormRequest = ProtocolDocument (*)(shttpd_arg* arg);

// The data of a page visit: on a POST with a form request, the form's answer
// ("ok" answers the browser with a redirect to the current page, `status`
// becomes "redirect" and the result is null; "bad_values" sets `formRefused`);
// otherwise the answer to `request`. A "bad_page" answer redirects the
// browser and yields null; the self-upgrade statuses yield null. Otherwise
// the first child element of the answer's root (null when it has none).
// Raises `error` (4, 2, 1, 2) for an unusable answer or the backend's error.
TiXmlElement* requestPageData(shttpd_arg* arg, TiXmlDocument& document,
                              const ProtocolDocument& request, std::string& status,
                              bool& formRefused, FormRequest formRequest);

// The request for the releases list, naming the browser's session: the
// backend keeps its id, so that a restarted web server (or the installer that
// replaces this one) takes the session over.
ProtocolDocument releasesListRequest(const std::string& sessionId);

// The URL of the wizard's current page; "/summary.html" for anything but a
// usable answer naming a known page.
const char* currentPageUrl();

// Tells the backend the new locale (its answer is not examined) and switches
// the web server's own catalog to it.
void requestSetLocale(const std::string& locale);

// The text of the element's first "description" child, or "".
std::string getElementDescription(const TiXmlElement* element);

// The URL of a page id of the wizard ("releases", "params", ...).
const char* pageUrlOf(const std::string& pageId);
