// Pages whose handlers are still to come: they pass the session gate and say
// that the page is not available yet.
#include "web/server/http_answers.h"
#include "web/server/pages.h"
#include "web/server/sessions.h"

namespace {

void notYetAvailable(shttpd_arg* arg) {
    if (!requireSession(arg)) return;
    answerInternalError(arg, "This page is not available in this version of the installer.");
}

}  // namespace

void preferencesPage(shttpd_arg* arg) { notYetAvailable(arg); }
void installProgressPage(shttpd_arg* arg) { notYetAvailable(arg); }
void percentagePage(shttpd_arg* arg) { notYetAvailable(arg); }
void clearPage(shttpd_arg* arg) { notYetAvailable(arg); }
void cancelPage(shttpd_arg* arg) { notYetAvailable(arg); }
void logPage(shttpd_arg* arg) { notYetAvailable(arg); }
void enabledProductIconPage(shttpd_arg* arg) { notYetAvailable(arg); }
void disabledProductIconPage(shttpd_arg* arg) { notYetAvailable(arg); }
