/*
 * Exercises the host helpers: text trimming and quoting, integer parsing, environment variables,
 * free-space arithmetic, reading zdn.conf, sending mail and the host name check. Pure text cases
 * run from tables of input and expected output. Anything that mounts, renames the host or writes
 * under /etc runs in the sandbox, so the machine itself is untouched. The SendMail and
 * CheckHostname fixtures prepare their surroundings in SetUp or in a static helper. Their tests
 * read results back from files the mail script writes, or from Log::mail_buffer.
 */
#include "sys/host_utils.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/error.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "core/temp_dir.h"
#include "support/caught.h"
#include "support/sandbox.h"

namespace {

// One table row: the text given and the text expected back.
struct TextCase {
    std::string input;
    std::string expected;
};

TEST(Trim, BothEndsOfEveryBlankKind) {
    const TextCase cases[] = {
        {" \f\n\r\t\vabc d\t\n", "abc d"}, {" \t\n ", ""}, {"", ""}, {"x", "x"}};
    // Each case goes through both the string-returning trim and the in-place trimCString, which
    // must agree; form feed and vertical tab count as blanks too.
    for (const auto& c : cases) {
        EXPECT_EQ(trim(c.input), c.expected);
        std::string buffer = c.input;
        trimCString(buffer.data());
        EXPECT_STREQ(buffer.c_str(), c.expected.c_str());
    }
    // A null pointer must be accepted without crashing.
    trimCString(nullptr);
}

TEST(TextHelpers, CaseSuffixAndVersion) {
    std::string mixed = "AbC-9";
    toLower(mixed);
    EXPECT_EQ(mixed, "abc-9");

    // A suffix longer than the text never matches, while an empty suffix matches any text, even an
    // empty one.
    EXPECT_FALSE(endsWith("abcd", ".inf3"));
    EXPECT_TRUE(endsWith("build.inf3", ".inf3"));
    EXPECT_TRUE(endsWith("build.inf3", ""));
    EXPECT_TRUE(endsWith("", ""));

    EXPECT_EQ(versionMajorMinor("10.4.3"), "10.4");
    EXPECT_EQ(versionMajorMinor("10.4"), "10.4");
    EXPECT_EQ(versionMajorMinor("10"), "10");
    EXPECT_EQ(versionMajorMinor("1.2.3.4"), "1.2");
}

TEST(Environment, SetReadAndUnset) {
    const char* name = "YB_HOST_UTILS_TEST_VARIABLE";
    // An unset variable reads as an empty string, the same as after unsetEnv.
    EXPECT_EQ(getEnv(name), "");
    setEnv(name, "one");
    // Setting again overwrites, so the second value, blank included, is what getEnv returns.
    setEnv(name, "two words");
    EXPECT_EQ(getEnv(name), "two words");
    unsetEnv(name);
    EXPECT_EQ(getEnv(name), "");
}

TEST(QuoteForHtml, EscapesForTheWebPages) {
    // In each case the result is wrapped in double quotes. Blanks become &nbsp;, while quotes and
    // backslashes get a backslash. Angle brackets and ampersands become entities. CRLF becomes
    // <br> followed by a backslash and n, and bytes above 127 pass through unchanged.
    const TextCase cases[] = {
        {"", "\"\""},
        {"a \"b\" \\ <c> & d", "\"a&nbsp;\\\"b\\\"&nbsp;\\\\&nbsp;&lt;c&gt;&nbsp;&amp;&nbsp;d\""},
        {"one\r\ntwo", "\"one<br>\\ntwo\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quoteForHtml(c.input), c.expected);
}

TEST(TextToHtml, LineBreaksOnly) {
    // Only line ends change: each CRLF or LF becomes <br /> plus a newline, and markup such as <b>
    // is left as it is.
    EXPECT_EQ(textToHtml("a<b>\r\nc\n"), "a<b><br />\nc<br />\n");
    EXPECT_EQ(textToHtml(""), "");
}

TEST(QuoteString, SettingsFileForm) {
    // Printable ASCII passes through inside quotes, and backslash and double quote get a
    // backslash. Tab, control bytes, DEL and bytes above 127 become a \x escape with two lowercase
    // hex digits. The NUL case is built with an explicit length so the string keeps its embedded
    // zero.
    const TextCase cases[] = {
        {"", "\"\""},
        {"plain text 1-2_3!~", "\"plain text 1-2_3!~\""},
        {"a\tb", "\"a\\x09b\""},
        {"\xe9", "\"\\xe9\""},
        {"back\\slash \"q\"", "\"back\\\\slash \\\"q\\\"\""},
        {std::string("\0\n\x7f", 3), "\"\\x00\\x0a\\x7f\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteString(c.input), c.expected);
        // quoteString and quotedString must give the same text for every case.
        EXPECT_EQ(quotedString(c.input), c.expected);
    }
}

struct IntegerCase {
    const char* text;
    long value;
};

TEST(ParseInteger, AcceptedTexts) {
    // A sign after digits ends the number, so 12-3 gives 12. A lone sign or empty text gives 0,
    // and the whole range of long is kept, from LONG_MIN to LONG_MAX.
    const IntegerCase cases[] = {{"0", 0},
                                 {"+5", 5},
                                 {"-12", -12},
                                 {"12-3", 12},
                                 {"-", 0},
                                 {"", 0},
                                 {"2147483648", 2147483648L},
                                 {"9223372036854775807", LONG_MAX},
                                 {"-9223372036854775808", LONG_MIN},
                                 {"007", 7}};
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

TEST(ParseInteger, RefusedTexts) {
    // A letter, blank, dot or hex prefix anywhere, and values just past either end of long, all
    // raise the same err_non_digit message.
    for (const char* text : {"1a", "1 2", "1.5", " 1", "0x10", "9223372036854775808",
                             "-9223372036854775809", "99999999999999999999999"}) {
        EXPECT_EQ(yb::test::caught([&] { parseInteger(text); }).get_messages(),
                  Messages::getMessage("err_non_digit") + "\n")
            << text;
    }
}

TEST(FreeKilobytes, SmallBlocksAreNotRoundedAway) {
    struct Case {
        uint64_t blockSize, blocks, kilobytes;
    };
    // Each expected value is blockSize times blocks divided by 1024, rounded down. One 512-byte
    // block gives 0, 1000 of them give 500, and 1536 times 2 gives 3. The last row's product,
    // 2^62, still fits in 64 bits.
    const Case cases[] = {{512, 1000, 500},
                          {512, 1, 0},
                          {1024, 7, 7},
                          {4096, 3, 12},
                          {2048, 5, 10},
                          {1536, 2, 3},
                          {4096, 1ull << 50, 1ull << 52}};
    for (const auto& c : cases)
        EXPECT_EQ(freeKilobytes(c.blockSize, c.blocks), c.kilobytes) << c.blockSize;
}

class FreeDiskSpace : public LogFixture {};

TEST_F(FreeDiskSpace, TmpfsOfKnownSize) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        const std::string dir = "/tmp/four-megabytes";
        std::filesystem::create_directories(dir);
        // A 4 MB tmpfs has a known free size of 4096 kilobytes.
        ASSERT_EQ(::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=4m"), 0);
        EXPECT_EQ(getFreeDiskSpace(dir), 4096u);
        writeFile(dir + "/one-megabyte", std::string(std::size_t{1024} * 1024, 'x'));
        // Writing 1 MB leaves 3072 kilobytes; a path to a file is accepted as well as a directory.
        EXPECT_EQ(getFreeDiskSpace(dir + "/one-megabyte"), 3072u);
    });
}

TEST_F(FreeDiskSpace, MissingPathGivesZeroAndAWarning) {
    // A missing path gives 0 rather than an error, and the log carries the err_get_free_space text
    // followed by the strerror text for ENOENT.
    EXPECT_EQ(getFreeDiskSpace("/nonexistent/yb/path"), 0u);
    EXPECT_NE(Log::mail_buffer.str().find(Messages::getMessage("err_get_free_space") +
                                          std::strerror(ENOENT)),
              std::string::npos);
}

TEST(ZdnConf, ReadsTheControlPanelConfiguration) {
    YB_REQUIRE_SANDBOX();
    // /etc/zdn gets its own tmpfs so zdn.conf can be written there; before that, any key reads as
    // empty.
    YB_IN_SANDBOX(
        [] {
            EXPECT_EQ(getZdnConfValue("PRODUCT_ROOT_D"), "");
            writeFile("/etc/zdn/zdn.conf",
                      "# Control panel paths\n"
                      "PRODUCT_ROOT_D\t/opt/tavik   # installation directory\n"
                      "  INDENTED /ignored\n"
                      "\tTABBED /ignored\n"
                      "INDENTED /second\n"
                      "PRODUCT_ROOT_D /later\n"
                      "NOVALUE\n"
                      "TRAILING  value with blanks  \n"
                      "#PRODUCT_ROOT_D /commented\n"
                      "LAST value");
            // The expected values show the parsing rules. A key must start its line, and the first
            // matching line wins. Leading blanks of the value are dropped, while trailing blanks
            // stay even before a # that ends the value. A line starting with # is ignored, a key
            // without a value reads as empty, and PRODUCT does not match PRODUCT_ROOT_D.
            EXPECT_EQ(getZdnConfValue("PRODUCT_ROOT_D"), "/opt/tavik   ");
            EXPECT_EQ(getZdnConfValue("INDENTED"), "/second");
            EXPECT_EQ(getZdnConfValue("TABBED"), "");
            EXPECT_EQ(getZdnConfValue("NOVALUE"), "");
            EXPECT_EQ(getZdnConfValue("TRAILING"), "value with blanks  ");
            EXPECT_EQ(getZdnConfValue("LAST"), "value");
            EXPECT_EQ(getZdnConfValue("PRODUCT"), "");
            EXPECT_EQ(getZdnConfValue("MISSING"), "");
        },
        {.tmpfsDirs = {"/etc/zdn"}});
}

// A stand-in for the mail command, which is not installed here: it records its
// arguments one per line and its input, then exits with $MAIL_STUB_EXIT.
class SendMail : public LogFixture {
protected:
    // Puts an executable mail script first on PATH so sendMail runs it. The script writes each
    // argument on its own line to args and copies standard input to body, unless MAIL_STUB_NO_READ
    // is set. It then exits with MAIL_STUB_EXIT, or 0 when that is unset.
    void SetUp() override {
        LogFixture::SetUp();
        writeFile(dir / "mail",
                  "#!/bin/sh\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$MAIL_STUB_DIR/args\"\n"
                  "[ -n \"$MAIL_STUB_NO_READ\" ] || cat > \"$MAIL_STUB_DIR/body\"\n"
                  "exit ${MAIL_STUB_EXIT:-0}\n");
        // Without execute permission the shell could not run the script.
        std::filesystem::permissions(dir / "mail", std::filesystem::perms::owner_all);
        // PATH is saved so TearDown can put it back.
        savedPath = getEnv("PATH");
        setEnv("PATH", dir.path() + ":" + savedPath);
        setEnv("MAIL_STUB_DIR", dir.path());
    }
    // Restores PATH and clears each variable the script reads, so one test's exit code or no-read
    // flag cannot reach the next test.
    void TearDown() override {
        setEnv("PATH", savedPath);
        unsetEnv("MAIL_STUB_DIR");
        unsetEnv("MAIL_STUB_EXIT");
        unsetEnv("MAIL_STUB_NO_READ");
        LogFixture::TearDown();
    }

    TempDir dir;
    std::string savedPath;
};

TEST_F(SendMail, AddressAndSubjectReachMailAsSingleArguments) {
    // The address carries a command after a semicolon and the subject carries $(id). Both must
    // arrive as single whole arguments, with no file created and nothing substituted.
    const std::string address = "admin@example.com; touch " + (dir / "injected");
    sendMail(address, "Installer's report $(id)", "line one\nline two\n");
    // Arguments arrive as -s, the subject, then the address, one per line.
    EXPECT_EQ(readFile(dir / "args"), "-s\nInstaller's report $(id)\n" + address + "\n");
    EXPECT_EQ(readFile(dir / "body"), "line one\nline two\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    // An exit status of 0 leaves no err_send_mail entry in the log.
    EXPECT_EQ(Log::mail_buffer.str().find(Messages::getMessage("err_send_mail")),
              std::string::npos);
}

TEST_F(SendMail, FailingMailIsLogged) {
    // A nonzero exit status must be logged with err_send_mail.
    setEnv("MAIL_STUB_EXIT", "3");
    sendMail("root", "subject", "body");
    EXPECT_NE(Log::mail_buffer.str().find(Messages::getMessage("err_send_mail") + "\n"),
              std::string::npos);
}

TEST_F(SendMail, MailThatStopsReadingDoesNotEndTheInstaller) {
    setEnv("MAIL_STUB_NO_READ", "1");
    // The script exits without reading a 4 MB body, far more than a pipe buffer holds, so writing
    // fails. The test expects this to be logged, with the process carrying on.
    sendMail("root", "subject", std::string(std::size_t{4} * 1024 * 1024, 'x'));
    EXPECT_NE(Log::mail_buffer.str().find(Messages::getMessage("err_send_mail")),
              std::string::npos);
}

// The host name check in private UTS and network namespaces, with a hosts file
// of our own naming the host.
class CheckHostname : public LogFixture {
protected:
    // Gives the process its own UTS namespace and host name, then bind-mounts a hosts file mapping
    // that name to `address` over /etc/hosts. An ASSERT failing here returns only from this
    // helper, not from the test.
    static void nameHost(const std::string& address) {
        ASSERT_EQ(::unshare(CLONE_NEWUTS), 0);
        const std::string name = "yb-check-host";
        ASSERT_EQ(::sethostname(name.c_str(), name.size()), 0);
        writeFile("/tmp/hosts", "127.0.0.1 localhost\n" + address + " " + name + "\n");
        ASSERT_EQ(::mount("/tmp/hosts", "/etc/hosts", nullptr, MS_BIND, nullptr), 0);
    }
    // Returns the messages of the error checkHostname raises, expecting error class 0, or an empty
    // string when the check passes.
    static std::string failure() {
        try {
            checkHostname();
        } catch (const error& e) {
            EXPECT_EQ(e.e_class, 0);
            return e.get_messages();
        }
        return "";
    }
};

TEST_F(CheckHostname, NameOfALocalAddressPasses) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        nameHost("127.0.1.1");
        EXPECT_EQ(failure(), "");
        EXPECT_NE(Log::mail_buffer.str().find("Checking hostname is sucessfull.\n"),
                  std::string::npos);
    });
}

TEST_F(CheckHostname, NameOfAnotherMachineFailsAtBind) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        nameHost("10.200.0.1");
        EXPECT_EQ(failure(), std::string("Can't bind to socket: ") + std::strerror(EADDRNOTAVAIL) +
                                 "\n(hostname='yb-check-host', ip=10.200.0.1)\n");
    });
}

TEST_F(CheckHostname, PortTakenOnTheAddressFails) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        nameHost("127.0.1.1");
        int holder = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(33333);
        ::inet_pton(AF_INET, "127.0.1.1", &address.sin_addr);
        ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(failure(), std::string("Can't bind to socket: ") + std::strerror(EADDRINUSE) +
                                 "\n(hostname='yb-check-host', ip=127.0.1.1)\n");
        ::close(holder);
    });
}

TEST_F(CheckHostname, UnresolvableName) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        nameHost("127.0.1.1");
        // Drops the host's line from the hosts file after naming the host, so the name no longer
        // resolves.
        writeFile("/tmp/hosts", "127.0.0.1 localhost\n");
        EXPECT_EQ(failure(), "Can't get IP address for yb-check-host\n");
    });
}

}  // namespace

namespace {

TEST(FileHasLine, TrimmedLinesCompared) {
    TempDir dir;
    const std::string path = dir / "sources.list";
    // Both the file line and the wanted text are trimmed before comparing. So the indented CRLF
    // line matches a tab-and-newline padded search, and the blank line matches an empty text. The
    // last line has no newline.
    writeFile(path, "deb http://a stable main\n  deb http://b stable main  \r\n\n" +
                        std::string(5000, 'x') + "\nlast");
    EXPECT_TRUE(fileHasLine(path.c_str(), "deb http://a stable main"));
    EXPECT_TRUE(fileHasLine(path.c_str(), "\t deb http://b stable main \n"));
    EXPECT_TRUE(fileHasLine(path.c_str(), "last"));
    EXPECT_TRUE(fileHasLine(path.c_str(), ""));
    EXPECT_FALSE(fileHasLine(path.c_str(), "deb http://a"));
    // A long line is seen in pieces of at most 4095 characters.
    EXPECT_TRUE(fileHasLine(path.c_str(), std::string(4095, 'x').c_str()));
    // The 5000-character line splits into 4095 plus 905 characters, so the 905-character tail
    // matches but 904 does not.
    EXPECT_TRUE(fileHasLine(path.c_str(), std::string(905, 'x').c_str()));
    EXPECT_FALSE(fileHasLine(path.c_str(), std::string(904, 'x').c_str()));
}

TEST(FileHasLine, MissingFileRaisesTheReadError) {
    // A missing file raises err_fileread1 with the path and the ENOENT text, the same message
    // FileHandle gives.
    EXPECT_EQ(yb::test::caught([] { fileHasLine("/nonexistent/yb/file", "x"); }).get_messages(),
              formatMessage("err_fileread1", "/nonexistent/yb/file", std::strerror(ENOENT)) + "\n");
}

}  // namespace
