// The program's entry: the front ends of every layer, handed to the start-up.
#include "driver/front_ends.h"
#include "driver/program.h"

int main(int argc, char** argv) { driver::runProgram(argc, argv, driver::builtFrontEnds()); }
