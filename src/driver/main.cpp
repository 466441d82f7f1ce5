// The program's entry: the front ends of every layer, handed to the start-up.
#include "driver/front_ends.h"
#include "driver/program.h"
#include "web/web_ui.h"

int main(int argc, char** argv) {
    driver::FrontEnds frontEnds = driver::builtFrontEnds();
    // The web interface's backend; the start of its web-server child plugs
    // in as the argument (none yet: the pages reach the socket directly).
    frontEnds.web = [] { driver::runWebInterface({}); };
    driver::runProgram(argc, argv, frontEnds);
}
