// The check of values written into configuration-file lines: every control
// byte is refused, the text of the refusal stays on one line.
#include "sys/config_line_value.h"

#include <gtest/gtest.h>

#include <string>

#include "support/caught.h"

namespace {

TEST(ConfigLineValue, RefusesEveryControlByteAndNothingElse) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string value = "debian " + std::string(1, static_cast<char>(byte)) + " all";
        const bool control = byte < 0x20 || byte == 0x7f;
        EXPECT_EQ(hasControlCharacter(value), control) << byte;
        if (!control) {
            EXPECT_NO_THROW(requireConfigLineValue(value, "APT source line")) << byte;
        }
    }
    EXPECT_FALSE(hasControlCharacter(""));
    EXPECT_FALSE(hasControlCharacter("d\xc3\xa9p\xc3\xb4t main"));
}

TEST(ConfigLineValue, TheRefusalNamesTheValueOnOneLine) {
    const error e = yb::test::caught([] {
        requireConfigLineValue("tavik all\r\ndeb http://x/ evil main\t\x7f", "supfile line");
    });
    EXPECT_EQ(e.get_messages(),
              "The products source gives a value with a line break or another control character "
              "for the supfile line: \"tavik all\\x0d\\x0adeb http://x/ evil main\\x09\\x7f\"\n");
}

}  // namespace
