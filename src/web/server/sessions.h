// The browser sessions of the web-server child. A session is named by 24
// random lower-case letters carried in the cookie "sessionID"; at most 32 are
// kept, and only one is logged in at a time. A login, by password or by the
// one-time token, gives the session a new id, so that an id known before the
// login (one planted in the browser) never reaches a logged-in page. Every
// page but the two product icons passes the gate requireSession first: cancel
// and clear change what the backend does, so they too run only for the
// logged-in session.
#pragma once

#include <sys/time.h>

#include <map>
#include <string>

#include "web/server/shttpd.h"

struct WebSession {
    // The cookies of the session's latest request; always holds "sessionID".
    std::map<std::string, std::string> cookies;
    bool loggedIn = false;
    timeval expiry{};
    // The language chosen on this browser's login form, in which its login
    // page is shown; empty: the installer's own.
    std::string loginLanguage;
};

enum SessionCheck {
    SessionLoggedIn = 0,
    SessionUnknown = 2,
    SessionNotLoggedIn = 3,
    SessionBadCookie = 4,
    SessionTooMany = 5,
    SessionAdopted = 6,
};

inline constexpr std::size_t maxSessions = 32;
inline constexpr long sessionLifetimeSeconds = 3600;

// Session id -> session, in byte order of the ids.
extern std::map<std::string, WebSession> sessionTable;
// The session of the request being served.
extern WebSession* currentSession;
// The one-time access token; empty once used or when none was given.
extern std::string webSecret;
// The id of the browser session that this server takes over, logged in, the
// first time a browser shows it (after a restart of the server or of the
// installer); empty once taken over or when none was given.
extern std::string adoptableSessionId;
// Whether the server speaks HTTPS: the cookie is then sent over TLS only.
extern bool secureCookies;

// True when the page may go on. Otherwise the whole answer is written: the
// login page, a redirect that sets the cookie, or an error page.
bool requireSession(shttpd_arg* arg);
// Finds or makes the session of a Cookie header (null: none).
int checkSession(const char* cookieHeader, WebSession*& session);
// A fresh session, not logged in; 0 or SessionTooMany.
int newSession(WebSession*& session);
// A session named `id`, logged in; SessionAdopted or SessionTooMany.
int adoptSession(WebSession*& session, const std::string& id);
// Makes `session` the only logged-in one, expiring an hour from now.
void activateSession(WebSession& session);
// Gives `session` (an entry of the table) a new id; the old one names no
// session any more. The session stays where it is in memory.
void renewSessionId(WebSession& session);
// Removes the not-logged-in session that expires first (ties: smallest id).
void evictSession();
void stampSession(WebSession& session);
// True (with a fresh stamp) while the session has not expired; otherwise it
// is logged out.
bool isSessionAlive(WebSession& session);
// Logs the session in when the query holds the one-time token, and then
// writes the redirect.
bool checkSecret(WebSession& session, const char* query, shttpd_arg* arg);
// 303 to the current page, setting the session's cookie.
void redirectWithCookie(shttpd_arg* arg, const WebSession& session);
// 303 to the wizard's current page.
void redirectToCurrentPage(shttpd_arg* arg);
// Applies the query variable "locale" through requestSetLocale.
void applyQueryLocale(shttpd_arg* arg);

// The value of a Set-Cookie header for the session: the id, Path=/, HttpOnly,
// SameSite=Strict, and Secure when the server speaks HTTPS.
std::string sessionCookie(const WebSession& session);
// 24 lower-case letters from the system's cryptographic random source.
std::string drawSessionId();
