/*
 * Keeps the browser sessions of the web interface and decides, for each request, whether it is
 * served, sent to the login page or redirected. requireSession reads the Cookie header through
 * checkSession, which finds the session by its id, takes over the one id carried over a restart,
 * or makes a fresh session. A session that is not logged in can log in once with the one-time
 * secret in the query, and is otherwise shown the login page. At most one session is logged in at
 * a time, and currentSession points at the session of the request being handled.
 */
#include "web/server/sessions.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "sys/host_utils.h"
#include "web/protocol/web_server_notes.h"
#include "web/server/backend_requests.h"
#include "web/server/http_answers.h"
#include "web/server/login_page.h"
#include "web/server/request_origin.h"

// Sessions keyed by id. Map nodes keep their address while other entries come and go, which is
// what lets currentSession and the pointers handed out below stay valid.
std::map<std::string, WebSession> sessionTable;
WebSession* currentSession = nullptr;
// The one-time login secret. It is emptied on first use, and while it is empty no secret login is
// possible.
std::string webSecret;
// The id that may be taken over after a restart; it is cleared once adopted.
std::string adoptableSessionId;
bool secureCookies = false;

namespace {

// 24 letters out of 26 give about 112.8 bits of chance per id.
constexpr std::size_t idLength = 24;
constexpr std::size_t maxCookieValue = 5000;
constexpr std::size_t maxCookieName = 5001;

timeval now() {
    timeval time{};
    ::gettimeofday(&time, nullptr);
    return time;
}

bool before(const timeval& a, const timeval& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_usec < b.tv_usec;
}

// Looks at every byte even after a difference, so the time taken does not depend on where the
// first mismatch lies; only a difference in length returns early.
bool sameBytes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// At the limit it first tries to evict one session. The table stays full only when no session
// could be evicted because every session is logged in.
bool tableFull() {
    if (sessionTable.size() >= maxSessions) evictSession();
    return sessionTable.size() >= maxSessions;
}

}  // namespace

// Draws random bytes until there are 24 letters. A read interrupted by a signal is retried, and
// any other failure throws.
std::string drawSessionId() {
    std::string id;
    while (id.size() < idLength) {
        unsigned char bytes[32];
        const ssize_t n = ::getrandom(bytes, sizeof bytes, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw error(4, 1, 1, 3) << "Can't make a session id: " << std::strerror(errno);
        }
        // 234 = 9 * 26: dropping the bytes above it keeps every letter equally likely.
        for (ssize_t i = 0; i < n && id.size() < idLength; ++i)
            if (bytes[i] < 234) id += static_cast<char>('a' + bytes[i] % 26);
    }
    return id;
}

// The text after "sessionID=" in a Set-Cookie header: the id followed by its attributes. It is
// empty before the attributes when the session has no sessionID cookie.
std::string sessionCookie(const WebSession& session) {
    const auto id = session.cookies.find("sessionID");
    return (id == session.cookies.end() ? std::string() : id->second) +
           "; Path=/; HttpOnly; SameSite=Strict" + (secureCookies ? "; Secure" : "");
}

// Expiry is the time now plus the lifetime, so each use of the session moves the expiry forward.
void stampSession(WebSession& session) {
    session.expiry = now();
    session.expiry.tv_sec += sessionLifetimeSeconds;
}

// A live session has its expiry moved forward. An expired one loses its login but stays in the
// table until it is evicted.
bool isSessionAlive(WebSession& session) {
    if (before(now(), session.expiry)) {
        stampSession(session);
        return true;
    }
    session.loggedIn = false;
    return false;
}

// Logging one session in logs out every other one.
void activateSession(WebSession& session) {
    for (auto& [id, other] : sessionTable) other.loggedIn = false;
    session.loggedIn = true;
    stampSession(session);
}

// Gives the session a fresh id that no other session has; its old id no longer finds it. A session
// that is not in the table is left as it is.
void renewSessionId(WebSession& session) {
    const auto entry = std::find_if(sessionTable.begin(), sessionTable.end(),
                                    [&](const auto& pair) { return &pair.second == &session; });
    if (entry == sessionTable.end()) return;
    std::string id;
    do id = drawSessionId();
    while (sessionTable.count(id) != 0);
    // A node moved to its new key keeps the session's address, and with it
    // currentSession.
    auto node = sessionTable.extract(entry);
    node.key() = id;
    node.mapped().cookies["sessionID"] = id;
    sessionTable.insert(std::move(node));
}

// The victim is the session, among those not logged in, with the earliest expiry. The pointer is
// cleared first so that it never points at an erased entry.
void evictSession() {
    auto victim = sessionTable.end();
    for (auto it = sessionTable.begin(); it != sessionTable.end(); ++it) {
        if (it->second.loggedIn) continue;
        if (victim == sessionTable.end() || before(it->second.expiry, victim->second.expiry))
            victim = it;
    }
    if (victim == sessionTable.end()) return;
    if (currentSession == &victim->second) currentSession = nullptr;
    sessionTable.erase(victim);
}

// Returns 0 and sets `session`, or SessionTooMany and leaves `session` as it was.
int newSession(WebSession*& session) {
    if (tableFull()) return SessionTooMany;
    std::string id;
    do id = drawSessionId();
    while (sessionTable.count(id) != 0);
    WebSession& made = sessionTable[id];
    made.cookies = {{"sessionID", id}};
    made.loggedIn = false;
    stampSession(made);
    session = &made;
    return 0;
}

// The session is made under the id the browser sent and is logged in at once.
int adoptSession(WebSession*& session, const std::string& id) {
    if (tableFull()) return SessionTooMany;
    WebSession& made = sessionTable[id];
    made.cookies = {{"sessionID", id}};
    activateSession(made);
    session = &made;
    // The id that survived the restart is taken over once: a browser that
    // shows it again after this session has gone logs in as everyone else.
    adoptableSessionId.clear();
    return SessionAdopted;
}

// Parses "name=value; name=value". Blanks are skipped only before a name. A pair without '=', or a
// name or value that runs past its limit, makes the cookie bad, and a repeated name keeps its last
// value. Example: "a=1; sessionID=xyz" gives {a: 1, sessionID: xyz}.
int checkSession(const char* cookieHeader, WebSession*& session) {
    session = nullptr;
    // A request without cookies always gets a new session that is not logged in.
    if (cookieHeader == nullptr || *cookieHeader == '\0')
        return newSession(session) == 0 ? SessionNotLoggedIn : SessionTooMany;

    std::map<std::string, std::string> cookies;
    const char* p = cookieHeader;
    auto endOfValue = [](char c) { return c == '\0' || c == ';' || c == '\n' || c == '\r'; };
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        std::string name;
        while (*p != '=') {
            if (endOfValue(*p)) return SessionBadCookie;
            name += *p++;
            if (name.size() > maxCookieName) return SessionBadCookie;
        }
        ++p;
        std::string value;
        while (!endOfValue(*p)) {
            value += *p++;
            if (value.size() > maxCookieValue) return SessionBadCookie;
        }
        cookies[name] = value;
        if (*p != ';') break;
        ++p;
    }

    const auto id = cookies.find("sessionID");
    if (id == cookies.end()) return SessionBadCookie;
    const auto found = sessionTable.find(id->second);
    if (found == sessionTable.end()) {
        // Only an id that matches the adoptable one byte for byte is taken over; any other unknown
        // id is SessionUnknown.
        if (!adoptableSessionId.empty() && sameBytes(adoptableSessionId, id->second))
            return adoptSession(session, id->second);
        return SessionUnknown;
    }
    session = &found->second;
    // The browser's cookies replace the stored ones, and the sessionID among them equals the table
    // key.
    session->cookies = cookies;
    // Logged in and not expired; isSessionAlive also moves the expiry forward.
    return session->loggedIn && isSessionAlive(*session) ? SessionLoggedIn : SessionNotLoggedIn;
}

void redirectToCurrentPage(shttpd_arg* arg) {
    shttpd_printf(arg, "HTTP/1.1 303 See Other\r\n");
    shttpd_printf(arg, "Location: %s\r\n\r\n", currentPageUrl());
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

// A 303 back to the current page that also sets the cookie, attributes included.
void redirectWithCookie(shttpd_arg* arg, const WebSession& session) {
    shttpd_printf(arg, "HTTP/1.1 303 See Other\r\n");
    shttpd_printf(arg, "Location: %s\r\n", currentPageUrl());
    shttpd_printf(arg, "Set-Cookie: sessionID=%s\r\n", sessionCookie(session).c_str());
    shttpd_printf(arg, "\r\n");
    arg->flags |= SHTTPD_END_OF_OUTPUT;
}

// A wrong or absent secret returns false and leaves the secret usable. On a match, the secret is
// spent and the id is renewed before the login and the redirect, so the cookie carries the new id.
bool checkSecret(WebSession& session, const char* query, shttpd_arg* arg) {
    if (webSecret.empty() || query == nullptr) return false;
    char secret[256];
    shttpd_get_var("secret", query, static_cast<int>(std::strlen(query)), secret, sizeof secret);
    if (secret[0] == '\0' || !sameBytes(secret, webSecret)) return false;
    webSecret.clear();
    // Nor in a later web server of this installer, nor in a newer one.
    webServerNotes().tokenSpent = true;
    renewSessionId(session);
    activateSession(session);
    redirectWithCookie(arg, session);
    return true;
}

// The language comes from the "locale" query variable, read into 20 bytes.
void applyQueryLocale(shttpd_arg* arg) {
    const char* query = shttpd_get_env(arg, "QUERY_STRING");
    if (query == nullptr) return;
    char locale[20];
    shttpd_get_var("locale", query, static_cast<int>(std::strlen(query)), locale, sizeof locale);
    // Only a language of the catalog: anything else is no language, and
    // would reach the log as it was sent.
    const std::string language = offeredLanguage(locale);
    if (!language.empty()) requestSetLocale(language);
}

// True only when the request belongs to a logged-in session and may be served. A POST whose body
// is still arriving returns false before any session is looked at.
bool requireSession(shttpd_arg* arg) {
    const char* method = shttpd_get_env(arg, "REQUEST_METHOD");
    if (method != nullptr && std::strcmp(method, "POST") == 0 &&
        (arg->flags & SHTTPD_MORE_POST_DATA) != 0)
        return false;

    switch (checkSession(shttpd_get_header(arg, "Cookie"), currentSession)) {
        case SessionLoggedIn:
            // A page of another origin (an image or a link on it) does not
            // switch the language of the administrator's interface.
            if (!isForeignRequest(arg)) applyQueryLocale(arg);
            return true;
        case SessionNotLoggedIn:
            break;
        case SessionUnknown:
        case SessionBadCookie:
            // An unknown or bad cookie is given a fresh session, which then goes on to the secret
            // or the login page.
            if (newSession(currentSession) != 0) {
                answerInternalError(arg, "Too many sessions.");
                return false;
            }
            break;
        case SessionTooMany:
            answerInternalError(arg, "Too many sessions.");
            return false;
        // The adopted session is already logged in. The redirect hands the browser its cookie with
        // the attributes.
        case SessionAdopted:
            redirectWithCookie(arg, *currentSession);
            return false;
        default:
            answerInternalError(arg, "Undefined result from checkSession() function.");
            return false;
    }
    if (checkSecret(*currentSession, shttpd_get_env(arg, "QUERY_STRING"), arg)) {
        // Logged in: a language picked on this browser's login form becomes
        // the installer's, as after a login by password; one in the link
        // comes last.
        if (!currentSession->loginLanguage.empty()) {
            requestSetLocale(currentSession->loginLanguage);
            currentSession->loginLanguage.clear();
        }
        applyQueryLocale(arg);
        // The redirect is already written, so the request ends here.
        return false;
    }
    // Every other session that is not logged in sees the login page.
    loginPage(arg, *currentSession);
    return false;
}
