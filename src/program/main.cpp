// The program's entry: the front ends of every layer, handed to the start-up.
#include <memory>

#include "driver/front_ends.h"
#include "driver/program.h"
#include "web/server/web_server_main.h"
#include "web/web_server_process.h"
#include "web/web_ui.h"
#include "wizard/text_ui.h"

int main(int argc, char** argv) {
    driver::FrontEnds frontEnds = driver::builtFrontEnds();
    frontEnds.console = driver::text_ui;
    // The web interface: the backend in this process, the web server in a
    // child that it starts once its socket exists.
    frontEnds.web = [] {
        driver::runWebInterface([] { return std::make_shared<WebServerProcess>(webServerMain); });
    };
    driver::runProgram(argc, argv, frontEnds);
}
