// The URL table of the web-server child: one handler per page URI.
#pragma once

#include "web/server/shttpd.h"

// Registers the page URIs in the order of the table, each behind a guard that
// refuses a form (any POST), or a visit to cancel or clear, that does not come
// from a page of this server, and turns an error leaving the page into an
// internal-error answer.
void registerPages(shttpd_ctx* ctx);

// "/": the wizard's current page for a logged-in session (303), else what the
// session gate answers.
void rootPage(shttpd_arg* arg);

// The page handlers, one per URI.
void summaryPage(shttpd_arg* arg);
void preferencesPage(shttpd_arg* arg);
void productSelectionPage(shttpd_arg* arg);
void selectComponentsPage(shttpd_arg* arg);
void updateComponentsPage(shttpd_arg* arg);
void addComponentsPage(shttpd_arg* arg);
void componentSettingsPage(shttpd_arg* arg);
void installProgressPage(shttpd_arg* arg);
void percentagePage(shttpd_arg* arg);
void clearPage(shttpd_arg* arg);
void cancelPage(shttpd_arg* arg);
void logPage(shttpd_arg* arg);
void enabledProductIconPage(shttpd_arg* arg);
void disabledProductIconPage(shttpd_arg* arg);
