/*
 * Checks the MD5 helpers against known digests, against themselves when fed in pieces, and against
 * md5sum for files. md5OfText shows the call order the API needs: md5Init, any number of md5Update
 * calls, then md5HexDigest into a buffer. The file tests use both a caller's buffer and a null
 * buffer, where md5File allocates and the caller frees.
 */
#include "sys/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/temp_dir.h"

namespace {

std::string md5OfText(const std::string& text) {
    MD5Context context;
    md5Init(context);
    md5Update(context, text.data(), text.size());
    // 32 hex digits plus the terminating zero.
    char digest[33];
    return md5HexDigest(context, digest);
}

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, Rfc1321TestSuite) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, sum] : suite) EXPECT_EQ(md5OfText(text), sum) << text;
}

// Pieces of every size around the block and padding boundaries give the sum
// of the whole.
TEST(Md5, PiecewiseUpdatesMatchOneUpdate) {
    // A fixed seed, so each run hashes the same bytes.
    std::mt19937 random(7);
    std::string data(3000, '\0');
    for (char& c : data) c = static_cast<char>(random());
    // Lengths straddle 56, where padding spills into a second block, and the 64-byte block size;
    // piece sizes run from one byte to more than a block.
    for (size_t length : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 3000}) {
        const std::string whole = md5OfText(data.substr(0, length));
        for (size_t piece : {1, 3, 63, 64, 100}) {
            MD5Context context;
            md5Init(context);
            for (size_t at = 0; at < length; at += piece)
                md5Update(context, data.data() + at, std::min(piece, length - at));
            char digest[33];
            EXPECT_EQ(std::string(md5HexDigest(context, digest)), whole) << length << "/" << piece;
        }
    }
}

TEST(Md5, ContextIsWipedAfterTheDigest) {
    MD5Context context;
    md5Init(context);
    md5Update(context, "secret", 6);
    char digest[33];
    md5HexDigest(context, digest);
    // Every byte of the context must be zero after md5HexDigest, compared with a value-initialized
    // context.
    const MD5Context zero{};
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof context), 0);
}

TEST(Md5File, AgreesWithMd5sumForFilesOfManyPieces) {
    TempDir dir;
    std::mt19937 random(11);
    // Sizes 8192 and 8193 straddle 8192 bytes, and 1000003 makes a long file of many pieces.
    for (size_t size : {size_t{0}, size_t{8192}, size_t{8193}, size_t{1000003}}) {
        std::string data(size, '\0');
        for (char& c : data) c = static_cast<char>(random());
        const std::string path = dir / ("file-" + std::to_string(size));
        writeFile(path, data);

        // md5sum prints the digest first, so only its first 32 characters are read.
        std::string command = "md5sum " + path;
        FILE* tool = ::popen(command.c_str(), "r");
        ASSERT_NE(tool, nullptr);
        char expected[33] = "";
        ASSERT_EQ(std::fscanf(tool, "%32s", expected), 1);
        ::pclose(tool);

        char buffer[33];
        // Given a buffer, md5File fills it and returns that same pointer.
        EXPECT_EQ(md5File(path.c_str(), buffer), buffer);
        EXPECT_STREQ(buffer, expected) << size;
        // Given null, it returns memory the caller releases with free.
        char* allocated = md5File(path.c_str(), nullptr);
        ASSERT_NE(allocated, nullptr);
        EXPECT_STREQ(allocated, expected);
        std::free(allocated);
    }
}

TEST(Md5File, MissingFileGivesNull) {
    char buffer[33] = "untouched";
    // A file that cannot be opened gives null with either kind of buffer.
    EXPECT_EQ(md5File("/nonexistent/yb/file", buffer), nullptr);
    EXPECT_EQ(md5File("/nonexistent/yb/file", nullptr), nullptr);
}

// A file that opens but cannot be read gives no sum, not the sum of the part
// read before the error.
TEST(Md5File, ReadErrorGivesNull) {
    char buffer[33];
    // Opening / succeeds but reading it fails with EISDIR, left in errno; md5FileHex turns this
    // into an empty string.
    EXPECT_EQ(md5File("/", buffer), nullptr);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(md5FileHex("/"), "");
}

}  // namespace
