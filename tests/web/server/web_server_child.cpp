// The web-server child on its own, for the tests: serves the given port (and
// certificate) as the installer's forked child does, so that a test can start
// it with PAM's test wrapper preloaded. Its backend (the tests' stand-in)
// listens at /tmp/yarrowby_webui_socket, inside the test's private /tmp.
//   yb_test_web_server PORT [CERTIFICATE]
// Its catalog is English, or with YB_TEST_LOCALE_FROM_ENVIRONMENT set, the
// one the locale variables choose, as the installer's child inherits it.
#include <cstdlib>
#include <string>

#include "core/messages.h"
#include "web/protocol/web_ui_transport.h"
#include "web/server/web_server_main.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (std::getenv("YB_TEST_LOCALE_FROM_ENVIRONMENT") == nullptr) Messages::setLocale("en_US");
    WebUiTransport::setSocketPath("/tmp/yarrowby_webui_socket");
    return webServerMain(std::atoi(argv[1]), argc > 2 ? argv[2] : "", nullptr);
}
