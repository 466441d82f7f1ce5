// Opening and closing failures of a C stream become errors naming the file.
#include "sys/file_handle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/messages.h"

namespace {

// The messages of the error `action` raises, after checking its classification.
template <class Action>
std::string failureOf(Action action) {
    try {
        action();
    } catch (const error& e) {
        EXPECT_EQ(std::vector<int>({e.e_class, e.e_repeat, e.e_state, e.e_support}),
                  std::vector<int>({4, 1, 1, 2}));
        return e.get_messages();
    }
    return "nothing raised";
}

std::string expected(const char* key, const char* path, int err) {
    return formatMessage(key, path, std::strerror(err)) + "\n";
}

TEST(FileHandle, OpenAndCloseFailures) {
    EXPECT_EQ(failureOf([] { FileHandle f("/no/such/file", "r"); }),
              expected("err_fileread1", "/no/such/file", ENOENT));
    EXPECT_EQ(failureOf([] { FileHandle f("/no/such/dir/file", "wb"); }),
              expected("err_filewrite1", "/no/such/dir/file", ENOENT));
    // /dev/full takes the buffered bytes only when they are flushed: at close.
    EXPECT_EQ(failureOf([] {
                  FileHandle f("/dev/full", "w");
                  std::fputs("x", f.file);
                  f.close();
              }),
              expected("err_filewrite2", "/dev/full", ENOSPC));
    FileHandle ok("/dev/null", "r");
    EXPECT_FALSE(ok.writing);
    ok.close();
    EXPECT_EQ(ok.file, nullptr);
    ok.close();
}

}  // namespace
