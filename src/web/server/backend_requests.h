// How the pages talk to the installer's web backend: one XML request per
// connection, the answer's root and status checked, "bad_page" followed to
// the wizard's current page, and the language switched on both sides.
#pragma once

#include <string>

#include "web/server/shttpd.h"

class TiXmlDocument;
class TiXmlElement;
class WebUiTransport;

// The first line of every request the pages build.
inline constexpr const char* requestXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n";

// Sends `request` through the module's handle (made on first use, page side)
// and returns the answer. Transport errors pass to the caller.
std::string sendBackendRequest(WebUiTransport*& handle, const std::string& request);

// True when the answer may be used: root "yarrowby" with the status "ok",
// "warning", "bad_values" or "bad_page". Otherwise `errorText` says why.
// `status` gets the status attribute when there is one. Never raises.
bool checkAnswerStatus(const std::string& answer, std::string& errorText, std::string& status);

// Reads the posted form, builds the page's request, sends it and leaves the
// backend's answer in `answer`.
using FormHandler = void (*)(shttpd_arg* arg, std::string& answer);

// The data of a page visit: on a POST with a form handler, the form's answer
// ("ok" answers the browser with a redirect to the current page, `status`
// becomes "redirect" and the result is null; "bad_values" sets `notice`);
// otherwise the answer to `request`. A "bad_page" answer redirects the
// browser and yields null; the self-upgrade statuses yield null. Otherwise
// the first child element of the answer's root (null when it has none).
// Raises `error` (4, 2, 1, 2) for an unusable answer or the backend's error.
TiXmlElement* requestPageData(shttpd_arg* arg, TiXmlDocument& document, const std::string& request,
                              std::string& status, std::string& notice, FormHandler formHandler);

// The request for the releases list, naming the browser's session: the
// backend keeps its id, so that a restarted web server (or the installer that
// replaces this one) takes the session over.
std::string releasesListRequest(const std::string& sessionId);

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
