// The program's entry: the front ends of every layer, handed to the start-up.
#include "driver/front_ends.h"
#include "driver/program.h"
#include "wizard/text_ui.h"

int main(int argc, char** argv) {
    driver::FrontEnds frontEnds = driver::builtFrontEnds();
    frontEnds.console = driver::text_ui;
    driver::runProgram(argc, argv, frontEnds);
}
