// What a shell command prints on its standard output, for tests that compare
// with the package tools or make packages with them; a test failure when the
// command does not exit with 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

inline std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << command;
        return output;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}
