// gzip reading in the process: compressed and plain files, and data that does
// not decompress.
#include "sources/gzip_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "core/error.h"
#include "support/caught.h"
#include "support/download_support.h"

namespace {

using yb::test::caught;

class GzipFileTest : public ::testing::Test {
protected:
    // Writes `text` through zlib to the same "data.gz" in the scratch directory on every call,
    // overwriting the previous data, and returns that path.
    std::string gzip(const std::string& text) {
        const std::string path = dir.path() + "/data.gz";
        gzFile file = gzopen(path.c_str(), "wb");
        gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
        gzclose(file);
        return path;
    }
    yb::test::ScratchDir dir;
};

TEST_F(GzipFileTest, CompressedAndPlainFilesReadAlike) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(readGzipFile(gzip(text)), text);
    const std::string plain = dir.path() + "/plain.txt";
    std::ofstream(plain) << text;
    EXPECT_EQ(readGzipFile(plain), text);

    // GzipFile exposes its data as a FILE* stream. Reading only the first line and then calling
    // check() must not throw, so stopping early does not count as an error.
    GzipFile file(gzip("F:a\nX:\n"));
    char line[16];
    ASSERT_NE(std::fgets(line, sizeof line, file.stream()), nullptr);
    EXPECT_STREQ(line, "F:a\n");
    file.check();
}

TEST_F(GzipFileTest, CutOrDamagedDataIsAnError) {
    std::string text(100000, 'x');
    // Putting a letter at every seventh position, from 'a' at 0 to 'h' at 7, keeps the data from
    // compressing to almost nothing. The compressed file then stays longer than 240 bytes, which
    // the damaged variants below rely on.
    for (size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 26);
    const std::string path = gzip(text);
    const std::string whole = yb::test::readFile(path);
    // Two damaged forms: the first half of the file alone, and the file with bytes 40 to 239
    // overwritten by 0xff at the same length.
    for (const std::string& bad :
         {whole.substr(0, whole.size() / 2),
          whole.substr(0, 40) + std::string(200, '\xff') + whole.substr(240)}) {
        std::ofstream(path, std::ios::trunc | std::ios::binary) << bad;
        error e = caught([&] { readGzipFile(path); });
        EXPECT_EQ(e.e_class, 4);
        EXPECT_NE(e.get_messages().find("Cannot decompress " + path), std::string::npos);

        // Through the stream, damage shows no error while reading. The reader simply sees EOF, and
        // only check() afterwards reports the failure.
        GzipFile stream(path);
        while (std::fgetc(stream.stream()) != EOF) {
        }
        EXPECT_THROW(stream.check(), error);
    }
}

// A small file may unpack to far more than it is: a bounded reader gives the
// data up to its bound and fails past it, as for data that does not unpack.
TEST_F(GzipFileTest, DataPastTheBoundIsAnError) {
    const std::string path = gzip(std::string(5000, 'z'));
    // The limit is inclusive: 5000 bytes of data under a limit of 5000 read completely, and read()
    // returns 0 at the end.
    GzipFile exact(path, 5000);
    char buffer[8192];
    std::size_t total = 0;
    for (std::size_t n; (n = exact.read(buffer, sizeof buffer)) > 0;) total += n;
    EXPECT_EQ(total, 5000u);

    // One byte under the data's size, the stream again just ends at EOF, and check() reports that
    // the data is over the limit, naming the file and the limit.
    GzipFile bounded(path, 4999);
    while (std::fgetc(bounded.stream()) != EOF) {
    }
    const error e = caught([&] { bounded.check(); });
    EXPECT_EQ(e.get_messages(), "Cannot decompress " + path +
                                    ": it unpacks to more than the limit of 4999 bytes for a "
                                    "document\n");
}

TEST_F(GzipFileTest, AMissingFileNamesItsReason) {
    // The constructor itself throws for a file that does not exist, and the message carries the
    // system's reason.
    error e = caught([&] { GzipFile(dir.path() + "/absent.gz"); });
    EXPECT_NE(e.get_messages().find("No such file or directory"), std::string::npos);
}

}  // namespace
