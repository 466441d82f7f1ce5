// The web-server child on its own, for the tests: serves the given port (and
// certificate) as the installer's forked child does, so that a test can start
// it with PAM's test wrapper preloaded.
//   yb_test_web_server PORT [CERTIFICATE]
#include <cstdlib>
#include <string>

#include "core/messages.h"
#include "web/server/web_server_main.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Messages::setLocale("en_US");
    return webServerMain(std::atoi(argv[1]), argc > 2 ? argv[2] : "", nullptr);
}
