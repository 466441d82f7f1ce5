// The proxy password leaves the argument strings (what a process listing
// shows) and stays in the program's own copy of the arguments.
#include "driver/argument_wipe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sys/options.h"

namespace {

TEST(ArgumentWipe, OverwritesEveryFormOfThePasswordAndKeepsACopy) {
    // The arguments in one block, as the kernel lays them out.
    const std::vector<std::string> given = {"yarrowby",
                                            "--proxy-user",
                                            "ann",
                                            "--proxy-password",
                                            "s3cret",
                                            "--proxy-pa=other",
                                            "--proxy-passw",
                                            "third",
                                            "--proxy-port",
                                            "3128",
                                            "--",
                                            "--proxy-password",
                                            "after-the-dashes"};
    // All arguments share one buffer with NUL separators, as in a real argv, so overwriting
    // through argv shows in block itself.
    std::string block;
    for (const auto& argument : given) block += argument + '\0';
    std::vector<char*> argv;
    // Each next argument starts one byte past the NUL of the current one.
    for (std::size_t at = 0; at < block.size(); at += std::strlen(&block[at]) + 1)
        argv.push_back(&block[at]);
    // A null pointer ends the list, as argv does.
    argv.push_back(nullptr);

    // The call replaces the program-wide copy of the arguments, so the old values are saved and
    // restored at the end.
    const int savedArgc = Options::programArgc;
    char** const savedArgv = Options::programArgv;
    hideProxyPasswordArgument(static_cast<int>(given.size()), argv.data());

    std::vector<std::string> shown;
    for (std::size_t i = 0; i < given.size(); ++i) shown.emplace_back(argv[i]);
    // Each password value becomes stars of the same length (s3cret, six stars), whether given
    // after the full name, after an abbreviation with '=', or as the next argument; --proxy-port
    // and everything after "--" are unchanged.
    const std::vector<std::string> expected = {"yarrowby",
                                               "--proxy-user",
                                               "ann",
                                               "--proxy-password",
                                               "******",
                                               "--proxy-pa=*****",
                                               "--proxy-passw",
                                               "*****",
                                               "--proxy-port",
                                               "3128",
                                               "--",
                                               "--proxy-password",
                                               "after-the-dashes"};
    EXPECT_EQ(shown, expected);
    // The secret is gone from the bytes themselves, not just from what the pointers show.
    EXPECT_EQ(block.find("s3cret"), std::string::npos);

    ASSERT_EQ(Options::programArgc, static_cast<int>(given.size()));
    std::vector<std::string> kept;
    // The kept copy is null-terminated and holds every argument unmasked.
    for (char** argument = Options::programArgv; *argument; ++argument)
        kept.emplace_back(*argument);
    EXPECT_EQ(kept, given) << "a restart still finds the password";
    Options::programArgc = savedArgc;
    Options::programArgv = savedArgv;
}

}  // namespace
