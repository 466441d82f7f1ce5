// The login page: the account that runs the installer logs in with its system
// password (checked through PAM), choosing the interface language.
#pragma once

#include <string>

#include "web/server/html.h"
#include "web/server/shttpd.h"

struct WebSession;

// Writes the whole answer for a session that is not logged in: the form on a
// GET; on a POST the login (then, under a new session id, a refresh to the
// summary), the form again in a newly chosen language, or the form with the
// bad-login error. The PAM check, which may wait seconds after a wrong
// password, is put aside (shttpd_run_aside): the page is called again with
// its result.
void loginPage(shttpd_arg* arg, WebSession& session);
// The <select name="login_locale"> of the offered languages, the current one
// selected; empty when there are none.
Html languageSelector(bool submitOnChange);
// The catalog's code of the language its texts are in: "en_US" for the C and
// POSIX locales, else the locale up to its first '.'.
std::string currentLanguage();
// The catalog's code of the language that `requested` names (a locale code
// such as "de_DE", with or without its ".UTF-8"); "" when it names none of the
// offered languages.
std::string offeredLanguage(const std::string& requested);
// True when `login` is exactly the name of the account running this process.
bool isCurrentUser(const std::string& login);
// The name of the process's real user; raises `error` when it has no entry.
std::string currentUserName();
