#include "web/server/pages.h"

#include <exception>

#include "core/error.h"
#include "web/server/html_escape.h"
#include "web/server/http_answers.h"
#include "web/server/sessions.h"

namespace {

void reportFailure(shttpd_arg* arg, const std::string& text) {
    if (arg->out.num_bytes == 0) {
        answerInternalError(arg, text);
        return;
    }
    // The page had begun: its error still reaches the browser.
    shttpd_printf(arg, "<div class=\"msg-error\">%s</div>", htmlEscape(text).c_str());
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

template <void (*Page)(shttpd_arg*)>
void guarded(shttpd_arg* arg) {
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
    {"/clear.html", guarded<clearPage>},
    {"/cancel.html", guarded<cancelPage>},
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
