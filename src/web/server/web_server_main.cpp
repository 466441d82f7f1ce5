#include "web/server/web_server_main.h"

#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/error.h"
#include "sys/host_utils.h"
#include "sys/opsys.h"
#include "web/protocol/secret_variables.h"
#include "web/protocol/web_server_notes.h"
#include "web/server/http_answers.h"
#include "web/server/pages.h"
#include "web/server/request_origin.h"
#include "web/server/sessions.h"
#include "web/server/shttpd.h"
#include "web/server/static_resources.h"

std::vector<std::string> serverArguments(int port, const std::string& certificate) {
    std::vector<std::string> arguments = {"yarrowby", "-ports", std::to_string(port)};
    if (!certificate.empty()) {
        arguments[2] += "s";
        arguments.push_back("-ssl_cert");
        arguments.push_back(certificate);
    }
    return arguments;
}

void takeWebSecret() {
    const std::string secret = getEnv(webSecretVariable);
    const std::string sessionId = getEnv(sessionIdVariable);
    unsetEnv(webSecretVariable);
    unsetEnv(sessionIdVariable);
    if (!secret.empty()) webSecret = secret;
    if (!sessionId.empty()) adoptableSessionId = sessionId;
}

void reapChildren(int signalNumber) {
    if (signalNumber != SIGCHLD) return;
    const int saved = errno;
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    errno = saved;
}

int webServerMain(int port, const std::string& certificate, volatile bool* stop) {
    // First of all: no command that the server runs may see the token or
    // the session id.
    takeWebSecret();
    std::signal(SIGPIPE, SIG_IGN);
    // The summary page names the system; it is detected (by running uname)
    // before the reaper below is in place, which would otherwise take the
    // command's exit status from the command runner. A failure is shown where
    // the page asks again.
    try {
        Opsys();
    } catch (const error&) {
    }
    struct sigaction reaper {};
    reaper.sa_handler = reapChildren;
    reaper.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&reaper.sa_mask);
    ::sigaction(SIGCHLD, &reaper, nullptr);
    secureCookies = !certificate.empty();
    setServerPort(port);

    // The strings live as long as the server; the vector of pointers is the
    // argument vector with its terminating null entry.
    const std::vector<std::string> arguments = serverArguments(port, certificate);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    shttpd_ctx* ctx = shttpd_init(static_cast<int>(arguments.size()), argv.data());

    registerPages(ctx);
    registerStaticResources(ctx);

    webServerNotes().serving = true;
    while (stop == nullptr || !*stop) shttpd_poll(ctx, 1000);
    shttpd_fini(ctx);
    return 0;
}
