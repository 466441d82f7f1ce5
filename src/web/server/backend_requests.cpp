/*
 * Carries the web pages' XML requests to the installer's backend over a page-side transport handle
 * and checks the answers. requestPageData is the main path: it sends a posted form's request or
 * the page's own request, or reads a local answer file named by the query. It then checks the
 * answer's root and status, redirects when needed, and returns the page's data element.
 * checkAnswerStatus and currentPageUrl check answers the same way but never raise.
 */
#include "web/server/backend_requests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstring>

#include "core/error.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "web/protocol/web_ui_transport.h"
#include "web/server/sessions.h"

namespace {

// The page side of the transport, opened on the first request.
WebUiTransport* pageHandle = nullptr;

// Every rejected answer and backend error is raised with this one error code; only the text
// differs.
error answerError(const std::string& text) { return std::move(error(4, 2, 1, 2) << text); }

const char* const unknownBackendError = "Unknown error occured in backend.";

// Whether a local answer file named by the query may be read: a relative name
// without a ".." component, so a query can never reach files elsewhere.
bool isSafeUnitName(const std::string& name) {
    // An empty name or an absolute path is refused outright.
    if (name.empty() || name[0] == '/') return false;
    std::size_t start = 0;
    // Uses <= so the part after the last '/' is also checked: for "x/.." the second pass compares
    // ".." and refuses. A name like "..." still passes, because only a part that is exactly ".."
    // is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Reads the answer file `name` (relative to the working folder) without
// following a symbolic link anywhere on its way, and only when it is a regular
// file: a link planted in the folder cannot lead the query elsewhere.
bool loadUnitFile(TiXmlDocument& document, const std::string& name) {
    // The walk starts from the working folder. Each step opens the next part relative to the
    // handle of the previous step and then closes that previous handle.
    int folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        const bool last = end == std::string::npos;
        const std::string part = name.substr(start, last ? std::string::npos : end - start);
        // Empty parts between slashes are skipped. An empty last part, as in "a/", reaches openat
        // as "", which fails, so the load fails.
        if (part.empty() && !last) {  // "a//b"
            start = end + 1;
            continue;
        }
        // Folders on the way are opened only as paths. The last part is opened for reading with
        // O_NONBLOCK, so that opening a FIFO does not wait for a writer. O_NOFOLLOW on every step
        // refuses a link at any level.
        const int flags =
            O_NOFOLLOW | O_CLOEXEC | (last ? O_RDONLY | O_NONBLOCK : O_PATH | O_DIRECTORY);
        const int next = ::openat(folder, part.c_str(), flags);
        ::close(folder);
        if (next < 0) return false;
        folder = next;
        if (last) break;
        start = end + 1;
    }
    struct stat status;
    std::string text;
    // Anything but a regular file, such as a folder or a device, is closed unread and reported as
    // not loaded.
    if (::fstat(folder, &status) == 0 && S_ISREG(status.st_mode)) {
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(folder, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(folder);
        // A read error counts as a failed load even when some bytes were read.
        if (n < 0) return false;
        // The result is the parser's verdict. A file that fails to parse may still have left nodes
        // in the document, which is why the caller clears it before falling back.
        return tinybind::parse(document, text);
    }
    ::close(folder);
    return false;
}

}  // namespace

std::string sendBackendRequest(const ProtocolDocument& request) {
    // Mode 0 opens nothing. The handle is made once and kept for the process, so every request
    // goes through the same transport object.
    if (pageHandle == nullptr) pageHandle = new WebUiTransport(0);
    return pageHandle->request(request.text());
}

bool checkAnswerStatus(const std::string& answer, std::string& errorText, std::string& status) {
    TiXmlDocument document;
    // The parse result is ignored. An unparsable answer shows up as a missing root element.
    tinybind::parse(document, answer);
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) {
        errorText = Messages::getMessage("web_err_pl_responce_no_root");
        return false;
    }
    if (root->ValueStr() != "yarrowby") {
        errorText = Messages::getMessage("web_err_pl_responce_wrong_root");
        return false;
    }
    const char* value = root->Attribute("status");
    if (value == nullptr) {
        errorText = Messages::getMessage("web_err_pl_responce_no_status");
        return false;
    }
    // The status is given back even when it is refused, so a caller can see "error" or another
    // value.
    status = value;
    if (status == "ok" || status == "warning" || status == "bad_values" || status == "bad_page")
        return true;
    const char* message = root->Attribute("error_message");
    // The backend's own error_message is used when present. Otherwise the fixed text is used.
    errorText = message ? message : unknownBackendError;
    return false;
}

TiXmlElement* requestPageData(shttpd_arg* arg, TiXmlDocument& document,
                              const ProtocolDocument& request, std::string& status,
                              bool& formRefused, FormRequest formRequest) {
    const char* method = shttpd_get_env(arg, "REQUEST_METHOD");
    const bool post = method != nullptr && std::strcmp(method, "POST") == 0;
    // A GET, or a page without a form request, takes the other branch even if it has a form.
    if (formRequest != nullptr && post) {
        const std::string answer = sendBackendRequest(formRequest(arg));
        std::string errorText;
        // An answer with status "error" is raised here with its message. So after this line the
        // status is one of the four accepted values.
        if (!checkAnswerStatus(answer, errorText, status)) throw answerError(errorText);
        if (status == "ok") {
            redirectToCurrentPage(arg);
            status = "redirect";
            return nullptr;
        }
        // A "bad_page" or "warning" answer leaves formRefused false. The answer is then checked
        // again below like any other answer.
        formRefused = status == "bad_values";
        tinybind::parse(document, answer);
    } else {
        bool loaded = false;
        const char* query = shttpd_get_env(arg, "QUERY_STRING");
        if (query != nullptr) {
            char unit[256];
            // Reads the "unit" variable into a 256-byte buffer. A name that is refused or that
            // fails to load falls back to the backend request.
            shttpd_get_var("unit", query, static_cast<int>(std::strlen(query)), unit, sizeof unit);
            if (unit[0] != '\0' && isSafeUnitName(unit)) loaded = loadUnitFile(document, unit);
        }
        if (!loaded) {
            // Drops any nodes that a failed file parse left behind before the backend's answer is
            // parsed into the same document.
            document.Clear();
            tinybind::parse(document, sendBackendRequest(request));
        }
    }

    TiXmlElement* root = document.RootElement();
    if (root == nullptr) throw answerError(Messages::getMessage("web_err_pl_responce_no_root"));
    if (root->ValueStr() != "yarrowby")
        throw answerError(Messages::getMessage("web_err_pl_responce_wrong_root"));
    const char* value = root->Attribute("status");
    if (value == nullptr) throw answerError(Messages::getMessage("web_err_pl_responce_no_status"));
    status = value;
    // Only these three statuses give data. The element may still be null when the root has no
    // child element.
    if (status == "ok" || status == "warning" || status == "bad_values")
        return root->FirstChildElement();
    if (status == "error") {
        const char* message = root->Attribute("error_message");
        throw answerError(message ? message : unknownBackendError);
    }
    // "bad_page" sends the browser a redirect. Every other status, such as the self-upgrade ones,
    // gives null with no redirect.
    if (status == "bad_page") redirectToCurrentPage(arg);
    return nullptr;
}

const char* pageUrlOf(const std::string& pageId) {
    if (pageId == "releases") return "/summary.html";
    if (pageId == "components") return "/select_components.html";
    if (pageId == "params") return "/cp.html";
    if (pageId == "installation") return "/install_progress.html";
    if (pageId == "update_components") return "/update_components.html";
    // An unknown page id falls back to the summary page, the same as a missing one.
    return "/summary.html";
}

const char* currentPageUrl() {
    const std::string answer =
        sendBackendRequest(ProtocolDocument::request(WebCommand::GetCurrentPage));
    TiXmlDocument document;
    tinybind::parse(document, answer);
    const TiXmlElement* root = document.RootElement();
    // Any unusable answer gives the summary page instead of raising. For example, a status of
    // "warning" also leads to "/summary.html", because only "ok" is accepted.
    if (root == nullptr || root->ValueStr() != "yarrowby") return "/summary.html";
    const char* status = root->Attribute("status");
    if (status == nullptr || std::strcmp(status, "ok") != 0) return "/summary.html";
    const TiXmlElement* page = root->FirstChildElement("page");
    if (page == nullptr || page->Attribute("id") == nullptr) return "/summary.html";
    return pageUrlOf(page->Attribute("id"));
}

ProtocolDocument releasesListRequest(const std::string& sessionId) {
    ProtocolDocument request = ProtocolDocument::request(WebCommand::GetReleasesList);
    request.command().SetAttribute("session_id", sessionId);
    return request;
}

void requestSetLocale(const std::string& locale) {
    ProtocolDocument request = ProtocolDocument::request(WebCommand::SetLocale);
    appendElement(request.root(), "locale")->SetAttribute("name", locale);
    // The web server's catalog is switched on both paths, so the page language follows the user
    // even when the backend cannot be reached; the error still reaches the caller.
    try {
        sendBackendRequest(request);
    } catch (const error&) {
        // The page's own catalog still follows the user's choice.
        Messages::setLocale(locale);
        throw;
    }
    Messages::setLocale(locale);
}

std::string getElementDescription(const TiXmlElement* element) {
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // Only the first "description" child is looked at. If it has no text node the result is
        // "", even when a later description has text.
        if (child->ValueStr() != "description") continue;
        for (const TiXmlNode* node = child->FirstChild(); node != nullptr;
             node = node->NextSibling())
            if (node->ToText() != nullptr) return node->ValueStr();
        return "";
    }
    return "";
}
