// The main of every test program: the program takes its private namespaces
// (see isolateTestProgram) before GoogleTest runs anything.
#include <gtest/gtest.h>

#include "support/sandbox.h"

int main(int argc, char** argv) {
    yb::test::isolateTestProgram();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
