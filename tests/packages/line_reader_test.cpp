#include "packages/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lines read without their line feeds come out whole and in order, whether
// they lie in the stream's buffer or run past its end, with characters read
// and pushed back between them, an empty line, a NUL inside a line and a
// last line without a line feed.
TEST(PackageLineReader, LinesComeWholeWhereverTheBufferEnds) {
    using namespace std::string_literals;
    const std::vector<std::string> lines = {
        "F:a.rpm", "",   "N:a", "R:a line longer than the stream's whole buffer",
        "P:x\0y"s, "X:", "last"};
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    text.pop_back();

    // Buffers of a few sizes put the buffer's end at different places.
    for (std::size_t size : {4, 7, 16, 4096}) {
        SCOPED_TRACE(size);
        std::unique_ptr<FILE, int (*)(FILE*)> stream(fmemopen(text.data(), text.size(), "r"),
                                                     &std::fclose);
        ASSERT_NE(stream, nullptr);
        std::vector<char> buffer(size);
        ASSERT_EQ(std::setvbuf(stream.get(), buffer.data(), _IOFBF, size), 0);
        LineReader reader(stream.get());
        for (const std::string& expected : lines) {
            // A peek, as the package reader makes before some lines.
            const int c = std::fgetc(stream.get());
            ASSERT_EQ(c, static_cast<unsigned char>(expected.empty() ? '\n' : expected[0]));
            std::ungetc(c, stream.get());
            const char* line = reader.nextInPlace();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(std::string(line, reader.length()), expected);
            EXPECT_EQ(line[reader.length()], '\0');
        }
        EXPECT_EQ(reader.nextInPlace(), nullptr);
    }
}

}  // namespace
