#include "web/server/login_page.h"

#include <pwd.h>
#include <unistd.h>

#include <any>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/error.h"
#include "core/messages.h"
#include "sys/host_utils.h"
#include "web/server/backend_requests.h"
#include "web/server/html_escape.h"
#include "web/server/http_answers.h"
#include "web/server/login_throttle.h"
#include "web/server/password_check.h"
#include "web/server/sessions.h"

namespace {

// The login name and the locale are short; they are cut to 19 characters and
// trimmed as the form always did.
std::string shortField(shttpd_arg* arg, const char* name) {
    char value[20];
    shttpd_get_var(name, arg->in.buf, arg->in.num_bytes, value, sizeof value);
    trimCString(value);
    return value;
}

// The password reaches PAM exactly as typed, blanks and length included.
std::string passwordField(shttpd_arg* arg) {
    std::vector<char> value(static_cast<std::size_t>(arg->in.num_bytes) + 1);
    shttpd_get_var("password", arg->in.buf, arg->in.num_bytes, value.data(),
                   static_cast<int>(value.size()));
    return value.data();
}

std::string languageOf(const std::string& locale) { return locale.substr(0, locale.find('.')); }

// The outcome of the PAM check, filled away from the polling thread.
struct PasswordCheck {
    bool accepted = false;
    std::unique_ptr<error> failure;
};

// The head of every answer of the page: the status, the type and the
// session's cookie (its id as it stands after the login, when there was one).
void writeLoginHead(shttpd_arg* arg, const WebSession& session) {
    shttpd_printf(arg, "HTTP/1.1 200 OK\r\n");
    shttpd_printf(arg, "Content-Type: text/html\r\n");
    shttpd_printf(arg, "Set-Cookie: sessionID=%s\r\n", sessionCookie(session).c_str());
    shttpd_printf(arg, "\r\n\r\n");
}

}  // namespace

Html languageSelector(bool submitOnChange) {
    const Messages::languages languages = Messages::getLanguages();
    if (languages.empty()) return Html();
    Html out = "<select name=\"login_locale\"";
    if (submitOnChange) out += " onChange=\"submit()\"";
    out += ">\n";
    const std::string current = currentLanguage();
    for (const auto& [code, name] : languages) {
        out += "        <option value=\"" + Html::text(code) + "\"";
        if (code == current) out += " selected";
        out += ">" + Html::text(name) + "</option>\n";
    }
    return out + "    </select>";
}

std::string currentUserName() {
    const uid_t uid = ::getuid();
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        throw error(4, 1, 1, 3) << "Can't get user info for pid=" << uid;
    return found->pw_name;
}

bool isCurrentUser(const std::string& login) { return login == currentUserName(); }

std::string currentLanguage() {
    const std::string language = languageOf(Messages::getLocale());
    // Without a locale of its own (a service, LANG=C) the catalog shows English.
    if (language.empty() || language == "C" || language == "POSIX") return "en_US";
    return language;
}

std::string offeredLanguage(const std::string& requested) {
    const std::string language = languageOf(requested);
    for (const auto& [code, name] : Messages::getLanguages())
        if (code == language) return code;
    return "";
}

void loginPage(shttpd_arg* arg, WebSession& session) {
    // The language this browser chose on the form is its login page's alone:
    // whoever has not logged in changes the language for nobody else.
    std::optional<Messages::TemporaryLocale> shown;
    if (!session.loginLanguage.empty()) shown.emplace(session.loginLanguage);
    PageParts parts;
    parts["language_selector"] = languageSelector(true);
    parts["current_login"] = Html::text(currentUserName());

    const char* method = shttpd_get_env(arg, "REQUEST_METHOD");
    if (method == nullptr || std::strcmp(method, "POST") != 0) {
        writeLoginHead(arg, session);
        answerPage(arg, "login.html", parts, false);
        return;
    }

    // A language the catalog does not offer is no choice at all.
    const std::string locale = offeredLanguage(shortField(arg, "login_locale"));
    const std::string login = shortField(arg, "login");
    const std::string password = passwordField(arg);
    // An empty password never logs in, whatever PAM would say of it (an
    // account without a password, a module with nullok): PAM is not asked.
    if (!login.empty() && !password.empty() && isCurrentUser(login)) {
        auto* check = std::any_cast<std::shared_ptr<PasswordCheck>>(&shttpd_request_state(arg));
        if (check == nullptr) {
            const char* address = shttpd_get_env(arg, "REMOTE_ADDR");
            const std::string client = address != nullptr ? address : "";
            const auto wait =
                LoginThrottle::ofLoginPage().admit(client, LoginThrottle::Clock::now());
            if (wait.count() > 0) {
                answerRetryLater(arg, wait.count());
                return;
            }
            auto result = std::make_shared<PasswordCheck>();
            shttpd_request_state(arg) = result;
            shttpd_run_aside(arg, [result, login, password, client] {
                bool checked = false;
                try {
                    result->accepted = passwordCheck(login, password);
                    checked = true;
                } catch (const error& failure) {
                    result->failure = std::make_unique<error>(failure);
                } catch (...) {
                    // Shown as a refused login when the handler is called again.
                }
                LoginThrottle::ofLoginPage().finish(client, result->accepted,
                                                    checked && !result->accepted,
                                                    LoginThrottle::Clock::now());
            });
            return;
        }
        const PasswordCheck& result = **check;
        if (result.failure) throw error(*result.failure);
        if (result.accepted) {
            // Logged in: the chosen language becomes the installer's own.
            shown.reset();
            session.loginLanguage.clear();
            if (!locale.empty()) requestSetLocale(locale);
            renewSessionId(session);
            activateSession(session);
            writeLoginHead(arg, session);
            answerRefreshToSummary(arg);
            return;
        }
    }

    writeLoginHead(arg, session);
    parts["current_login"] = Html::text(login);
    parts["current_password"] = "";
    if (locale.empty() || locale == currentLanguage()) {
        answerPage(arg, "login_failed.html", parts, false);
        return;
    }
    // The password is not written back into the page in the new language:
    // a password never reaches a web page.
    session.loginLanguage = locale;
    shown.reset();
    shown.emplace(locale);
    parts["language_selector"] = languageSelector(true);
    answerPage(arg, "login.html", parts, false);
}
