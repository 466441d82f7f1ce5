/*
 * Maps each page URI to its handler, wrapped in the guarded template, and registers them all with
 * shttpd. The guard checks the request's origin before the handler runs and turns a thrown error
 * into an answer, so page handlers may throw.
 */
#include "web/server/pages.h"

#include <cstring>
#include <exception>

#include "core/error.h"
#include "web/server/html_escape.h"
#include "web/server/http_answers.h"
#include "web/server/request_origin.h"
#include "web/server/sessions.h"

namespace {

void reportFailure(shttpd_arg* arg, const std::string& text) {
    // With nothing written yet, a whole internal-error answer can still be sent. Otherwise the
    // headers are already out, so the escaped error is appended to the page and the output is
    // ended.
    if (arg->out.num_bytes == 0) {
        answerInternalError(arg, text);
        return;
    }
    // The page had begun: its error still reaches the browser.
    shttpd_printf(arg, "<div class=\"msg-error\">%s</div>", htmlEscape(text).c_str());
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

// A missing REQUEST_METHOD counts as not POST.
bool isPost(shttpd_arg* arg) {
    const char* method = shttpd_get_env(arg, "REQUEST_METHOD");
    return method != nullptr && std::strcmp(method, "POST") == 0;
}

// Every page; `changesState` for the pages whose visit itself changes what
// the backend does. Those visits, and every form sent, must come from a page
// of this server.
template <void (*Page)(shttpd_arg*), bool changesState = false>
void guarded(shttpd_arg* arg) {
    // Any POST, and any visit to a page marked changesState, coming from another origin is refused
    // before the page runs.
    if ((changesState || isPost(arg)) && !isSameOriginRequest(arg)) {
        answerForeignRequest(arg);
        return;
    }
    try {
        Page(arg);
    } catch (const error& failure) {
        reportFailure(arg, failure.get_messages());
    } catch (const std::exception& failure) {
        reportFailure(arg, failure.what());
    }
}

struct PageEntry {
    const char* uri;
    shttpd_callback_t handler;
};

// The second template argument, true, marks clear and cancel, whose mere visit changes state.
constexpr PageEntry pageTable[] = {
    {"/", guarded<rootPage>},
    {"/summary.html", guarded<summaryPage>},
    {"/preferences.html", guarded<preferencesPage>},
    {"/iup.html", guarded<productSelectionPage>},
    {"/select_components.html", guarded<selectComponentsPage>},
    {"/update_components.html", guarded<updateComponentsPage>},
    {"/add_components.html", guarded<addComponentsPage>},
    {"/cp.html", guarded<componentSettingsPage>},
    {"/install_progress.html", guarded<installProgressPage>},
    {"/percentage.html", guarded<percentagePage>},
    {"/clear.html", guarded<clearPage, true>},
    {"/cancel.html", guarded<cancelPage, true>},
    {"/log.html", guarded<logPage>},
    {"/get_enabled_product_icon", guarded<enabledProductIconPage>},
    {"/get_disabled_product_icon", guarded<disabledProductIconPage>},
};

}  // namespace

void registerPages(shttpd_ctx* ctx) {
    for (const PageEntry& page : pageTable)
        shttpd_register_uri(ctx, page.uri, page.handler, nullptr);
}

void rootPage(shttpd_arg* arg) {
    if (requireSession(arg)) redirectToCurrentPage(arg);
}
