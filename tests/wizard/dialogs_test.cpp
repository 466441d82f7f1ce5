// The terminal helpers and the four questions in passing, fed typed lines
// through the console streams.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>

#include "console_streams.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "dialogs/dlg_maker.h"
#include "dialogs/simple_dialogs.h"
#include "wizard/console_questions.h"
#include "wizard/first_pages.h"
#include "wizard/text_dlg_maker.h"

using yb::test::ConsoleStreams;
using yb::test::text;

namespace {

// One line sequence for readChoice: an answer is either a number (letter stays 0) or a letter
// (number stays 0).
struct ChoiceCase {
    const char* typed;
    bool isNumber;
    int number;
    char letter;
    int invalidLines;  // lines refused before the answer
};

class ReadChoice : public ::testing::TestWithParam<ChoiceCase> {};

// readChoice('N') turns an empty line into the default N and upper-cases letters, so q comes back
// as Q; in "nn\np\n", nn is refused once before P.
TEST_P(ReadChoice, ReadsLettersNumbersAndRefusesTheRest) {
    const ChoiceCase& c = GetParam();
    ConsoleStreams console(c.typed);
    TextDialog dialog;
    const TextDialog::Choice choice = dialog.readChoice('N');
    EXPECT_EQ(choice.isNumber, c.isNumber);
    EXPECT_EQ(choice.number, c.number);
    EXPECT_EQ(choice.letter, c.letter);
    EXPECT_EQ(console.count(text("wizard_invalid_input")), c.invalidLines);
}

// Numbers take leading digits with an optional sign and leading space ("12abc" gives 12). In the
// last case the 20-digit line and 4294967297 (2^32 + 1, which would wrap to 1) are both refused
// before 5, making 2 refusals.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadChoice,
    ::testing::Values(ChoiceCase{"\n", false, 0, 'N', 0}, ChoiceCase{"n\n", false, 0, 'N', 0},
                      ChoiceCase{"q\n", false, 0, 'Q', 0}, ChoiceCase{"nn\np\n", false, 0, 'P', 1},
                      ChoiceCase{"12abc\n", true, 12, 0, 0}, ChoiceCase{" 7\n", true, 7, 0, 0},
                      ChoiceCase{"-3\n", true, -3, 0, 0},
                      // Refused, never wrapped into 32 bits: beyond long and beyond int.
                      ChoiceCase{"99999999999999999999\n4294967297\n5\n", true, 5, 0, 2}));

// ConsoleStreams turns clearing off, so the header is five line ends, the title, a rule of 79 '='
// and a blank line.
TEST(TextDialog, HeaderWithoutClearingIsFiveLineEndsTitleAndRule) {
    ConsoleStreams console("");
    TextDialog().printHeader("Title");
    EXPECT_EQ(console.out(), "\n\n\n\n\nTitle\n" + std::string(79, '=') + "\n\n");
}

// showMessage reads only one character, the q; the line end left behind is read next as an empty
// line, so readChoice returns the default N. The message text also goes into the mail log buffer.
TEST(TextDialog, MessageConsumesOneCharacterAndLogsItsText) {
    ConsoleStreams console("q\n");
    TextDialog dialog;
    dialog.showMessage("Something happened");
    EXPECT_EQ(console.out(), "\n\nSomething happened\n" + text("message_press_enter") + " ");
    EXPECT_NE(Log::mail_buffer.str().find("Something happened\n"), std::string::npos);
    // The line end after the q is what the next read gets.
    EXPECT_EQ(dialog.readChoice('N').letter, 'N');
}

// The default is shown masked, never in clear, and an empty entry returns it unchanged.
TEST(TextDialog, PasswordShowsStarsForItsDefaultAndTakesItForAnEmptyEntry) {
    ConsoleStreams console("\n");
    EXPECT_EQ(TextDialog().askPassword("Password", "abc"), "abc");
    EXPECT_EQ(console.out(), "Password [***]: ");
}

// Traced: the empty line is refused (no default), secret then secreT mismatch once, and secret
// twice matches, giving 3 prompts and 2 retypes; the typed password itself is never written.
TEST(TextDialog, PasswordWithoutDefaultMustBeGivenTwiceAlike) {
    ConsoleStreams console("\nsecret\nsecreT\nsecret\nsecret\n");
    EXPECT_EQ(TextDialog().askPassword("Password", ""), "secret");
    EXPECT_EQ(console.count("Password: "), 3);
    EXPECT_EQ(console.count(text("err_passwds_missmatch") + "\n"), 1);
    EXPECT_EQ(console.count(text("retype_password")), 2);
    EXPECT_EQ(console.out().find("secret"), std::string::npos);
}

// Standard input at a fresh pseudo-terminal (which echoes), and standard
// output through a buffer that keeps what was written while the terminal
// would have echoed the user's typing. The typed lines still come from the
// console streams made before it.
class EchoWatch : public std::streambuf {
public:
    // The pty slave replaces descriptor 0, so tcgetattr on standard input sees a real terminal
    // mode (echo on when fresh). std::cin still reads ConsoleStreams' buffer, because its rdbuf
    // was replaced rather than the descriptor.
    EchoWatch() {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("cannot open a pseudo-terminal");
        savedStdin = ::dup(STDIN_FILENO);
        ::dup2(slave, STDIN_FILENO);
        // No put area is ever set, so every character written to cout goes through overflow, one
        // at a time, while the echo state is checked.
        savedOut = std::cout.rdbuf(this);
    }
    // Undoes the constructor in reverse: cout first, then descriptor 0 from the saved duplicate,
    // then closes both pty ends.
    ~EchoWatch() override {
        std::cout.rdbuf(savedOut);
        ::dup2(savedStdin, STDIN_FILENO);
        ::close(savedStdin);
        ::close(slave);
        ::close(master);
    }
    EchoWatch(const EchoWatch&) = delete;
    EchoWatch& operator=(const EchoWatch&) = delete;

    // Reads the mode of descriptor 0, which is the pty slave while an EchoWatch exists.
    static bool echoing() {
        termios mode{};
        return ::tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
    }

    std::string written;
    std::string writtenWhileEchoing;

protected:
    // End-of-file needs no flushing here; every other character is kept, and kept again if the
    // terminal echoes at that moment.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        written += traits_type::to_char_type(c);
        if (echoing()) writtenWhileEchoing += traits_type::to_char_type(c);
        return c;
    }

private:
    // -1 marks a descriptor that was never opened.
    int master = -1;
    int slave = -1;
    int savedStdin = -1;
    std::streambuf* savedOut = nullptr;
};

// Third case traced: one and two mismatch, three answers the password prompt, and the end of input
// at the retype prompt raises the lost-user error; echo must be back on after it too.
TEST(TextDialog, PasswordPromptsAreWrittenWithTheEchoAlreadyOffAndItComesBackOnEveryWayOut) {
    struct Case {
        const char* typed;
        const char* defaultValue;
        bool lost;  // ends with the end of input
    };
    const Case cases[] = {
        {"secret\nsecret\n", "", false},
        {"\n", "abc", false},
        // A mismatch, then Ctrl+D at the retype prompt.
        {"one\ntwo\nthree\n", "", true},
    };
    for (const Case& c : cases) {
        ConsoleStreams console(c.typed);
        EchoWatch terminal;
        ASSERT_TRUE(EchoWatch::echoing());
        bool lost = false;
        try {
            TextDialog().askPassword("Password", c.defaultValue);
        } catch (const error& e) {
            lost = e.get_messages() == text("err_user_lost") + "\n";
        }
        EXPECT_EQ(lost, c.lost) << c.typed;
        EXPECT_NE(terminal.written.find("Password"), std::string::npos) << c.typed;
        // A fast typist's first characters would show beside any of these.
        EXPECT_EQ(terminal.writtenWhileEchoing, "") << c.typed;
        EXPECT_TRUE(EchoWatch::echoing()) << c.typed;
    }
}

TEST(TextDialog, FileNameMustExistOnlyWhenTypedAndAsked) {
    {
        ConsoleStreams console("http://tmp\n/no/such/dir\n/tmp\n");
        EXPECT_EQ(TextDialog().askFileName("Path", "/x", true), "/tmp");
        EXPECT_EQ(console.count(text("wizard_no_such_file") + "\n"), 2);
        EXPECT_EQ(console.count("Path [/x]: "), 3);
    }
    {
        ConsoleStreams console("\n");
        EXPECT_EQ(TextDialog().askFileName("Path", "/no/such/default", true), "/no/such/default");
    }
    {
        ConsoleStreams console("/not/yet/made\n");
        EXPECT_EQ(TextDialog().askFileName("Path", "", false), "/not/yet/made");
    }
}

// localhost has no inner dot and is refused once; a dotted name and an address are taken, and an
// empty line with an empty default returns "".
TEST(TextDialog, HostNameNeedsAnInnerDotOrAnAddress) {
    ConsoleStreams console("localhost\nproxy.example.com\n10.0.0.1\n\n");
    TextDialog dialog;
    EXPECT_EQ(dialog.askHostName("Host", ""), "proxy.example.com");
    EXPECT_EQ(console.count(text("err_not_hostname") + "\n"), 1);
    EXPECT_EQ(dialog.askHostName("Host", ""), "10.0.0.1");
    EXPECT_EQ(dialog.askHostName("Host", ""), "");
}

// Traced: the empty line gives the default 3128, then 8080. 80a, " 80" (a leading space, which
// readChoice would accept) and 4294967297 are refused, and -1 is taken: 3 refusals, and one prompt
// for each of the 6 lines.
TEST(TextDialog, IntegerAcceptsDigitsAndSignsWithinThirtyTwoBits) {
    ConsoleStreams console("\n8080\n80a\n 80\n4294967297\n-1\n");
    TextDialog dialog;
    EXPECT_EQ(dialog.askInteger("Port", 3128), 3128);
    EXPECT_EQ(dialog.askInteger("Port", 3128), 8080);
    // "80a", " 80" and a value beyond 32 bits are refused, never wrapped.
    EXPECT_EQ(dialog.askInteger("Port", 3128), -1);
    EXPECT_EQ(console.count(text("wizard_invalid_input") + "\n"), 3);
    EXPECT_EQ(console.count("Port [3128]: "), 6);
}

// Without a default the prompt has no brackets, and an empty line reads as 0.
TEST(TextDialog, IntegerWithoutDefaultShowsNoneAndReadsAnEmptyLineAsZero) {
    ConsoleStreams console("\n");
    EXPECT_EQ(TextDialog().askInteger("Port"), 0);
    EXPECT_EQ(console.out(), "Port: ");
}

// Every read of standard input the pages and questions make.
std::vector<std::function<void(TextDialog&)>> everyRead() {
    // Ten reads: the dialog's own six plus the three questions and the prompt, which build their
    // own dialogs; each test below runs every entry on a fresh dialog.
    return {
        [](TextDialog& d) { d.readChoice('N'); },
        [](TextDialog& d) { d.showMessage("m"); },
        [](TextDialog& d) { d.askString("s", "default"); },
        [](TextDialog& d) { d.askPassword("p", "default"); },
        [](TextDialog& d) { d.askFileName("f", "", false); },
        [](TextDialog& d) { d.askHostName("h", ""); },
        [](TextDialog& d) { d.askInteger("i", 1); },
        [](TextDialog&) { TextDlgYesNo("q").show(); },
        [](TextDialog&) { TextDlgStrongYesNo("q").show(); },
        [](TextDialog&) { TextDlgPrompt("q", "d").show(); },
    };
}

// Empty input makes every read throw the same error: class 4, repeat 2, and the err_user_lost
// text.
TEST(TextDialog, EndOfInputAtEveryReadIsTheLostUserError) {
    const auto reads = everyRead();
    for (std::size_t i = 0; i < reads.size(); ++i) {
        ConsoleStreams console("");
        TextDialog dialog;
        try {
            reads[i](dialog);
            ADD_FAILURE() << "read " << i << " returned";
        } catch (const error& e) {
            EXPECT_EQ(e.e_class, 4) << i;
            EXPECT_EQ(e.e_repeat, 2) << i;
            EXPECT_EQ(e.get_messages(), text("err_user_lost") + "\n") << i;
        }
    }
}

// Ctrl+C fails a waiting read as the end of input does; it is the
// cancellation all the same, at "(press Enter to continue)" too, else the
// user would be told of a Ctrl+D never pressed.
TEST(TextDialog, CtrlCAtEveryReadIsTheCancelNotTheLostUser) {
    // The interrupt is requested before the read starts; the read must report user_canceled, and
    // the flag must still be set afterwards. resetInterrupt clears it for the next entry.
    const auto reads = everyRead();
    for (std::size_t i = 0; i < reads.size(); ++i) {
        ConsoleStreams console("");
        TextDialog dialog;
        requestInterrupt(SIGINT);
        try {
            reads[i](dialog);
            ADD_FAILURE() << "read " << i << " returned";
        } catch (const error& e) {
            EXPECT_EQ(e.get_messages(), text("user_canceled") + "\n") << i;
        }
        EXPECT_TRUE(isInterrupted()) << i;
        resetInterrupt();
    }
}

// The Ctrl+C that comes after the prompt is written but before the read of the
// terminal begins: the read must not wait for a line that nobody will type.
// Standard input is a silent pseudo-terminal; should a read wait all the same,
// a line typed after a long while frees it, and the test fails.
TEST(TextDialog, CtrlCJustBeforeTheReadOfTheTerminalEndsItAtOnce) {
    // Without ConsoleStreams, std::cin reads descriptor 0 itself, here a pty slave that nobody
    // writes to, so any read that really waits blocks.
    Messages::init();
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const int savedStdin = ::dup(STDIN_FILENO);
    ::dup2(slave, STDIN_FILENO);
    std::ostringstream written;
    std::streambuf* const savedOut = std::cout.rdbuf(written.rdbuf());
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool freed = false;
    // The rescue thread waits up to two minutes for done. If the loop is not finished by then, a
    // read is stuck, so it writes newlines to the master to free that read and the ones after it,
    // and sets freed so the test fails instead of hanging.
    std::thread rescue([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, std::chrono::minutes(2), [&] { return done; })) return;
        freed = true;
        for (int i = 0; i < 40; ++i) (void)!::write(master, "\n", 1);
    });
    const auto reads = everyRead();
    for (std::size_t i = 0; i < reads.size(); ++i) {
        TextDialog dialog;
        requestInterrupt(SIGINT);
        try {
            reads[i](dialog);
            ADD_FAILURE() << "read " << i << " returned";
        } catch (const error& e) {
            EXPECT_EQ(e.get_messages(), text("user_canceled") + "\n") << i;
        }
        resetInterrupt();
    }
    {
        // done is set under the mutex so that the wait's predicate sees it; only then is the
        // thread woken.
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    rescue.join();
    EXPECT_FALSE(freed) << "a read waited for a line after the Ctrl+C";
    // Restores cout, clears the failure state that the failed reads left on std::cin, then puts
    // the old descriptor 0 back.
    std::cout.rdbuf(savedOut);
    std::cin.clear();
    ::dup2(savedStdin, STDIN_FILENO);
    ::close(savedStdin);
    ::close(slave);
    ::close(master);
}

// Traced: the first empty line gives listed-only, and the second empty line answers the wait for
// Enter before the question is shown again; yes is invalid input and is read again without the
// question; y gives YES.
TEST(SimpleDialogs, YesNoAsksAgainAfterAnEmptyLineAndAWord) {
    ConsoleStreams console("\n\nyes\ny\n");
    TextDlgMaker maker;
    auto question = maker.makeYesNo("Go on?");
    EXPECT_EQ(question->show(), Dialog::YES);
    // The empty line: listed-only, a wait for Enter, the question again. The
    // word: invalid input, read again without the question.
    EXPECT_EQ(console.count("\nGo on?\n\n" + text("yesno_bottom")), 2);
    EXPECT_EQ(console.count(text("wizard_listed_only")), 1);
    EXPECT_EQ(console.count(text("message_press_enter")), 1);
    EXPECT_EQ(console.count(text("wizard_invalid_input")), 1);
}

TEST(SimpleDialogs, YesNoTakesNInEitherCase) {
    ConsoleStreams console("n\n");
    EXPECT_EQ(TextDlgYesNo("Go on?").show(), Dialog::NO);
}

// Same shape as the language tests' cases: typed input, expected result, and the number of
// refusals.
struct DialogStrongCase {
    const char* typed;
    int result;
    int refusals;
};

class StrongYesNo : public ::testing::TestWithParam<DialogStrongCase> {};

// The question is written once, and each refusal writes listed-only and then the prompt again, so
// the prompt count is refusals + 1; in the last case yes, YES and y make 3.
TEST_P(StrongYesNo, OnlyTheWordYesAsTypedIsYes) {
    ConsoleStreams console(GetParam().typed);
    auto question = TextDlgMaker().makeStrongYesNo("Really?");
    EXPECT_EQ(question->show(), GetParam().result);
    EXPECT_EQ(console.count("\nReally?\n"), 1);
    EXPECT_EQ(console.count(text("wizard_listed_only") + "\n"), GetParam().refusals);
    EXPECT_EQ(console.count(text("strong_yesno_bottom") + " [N]: "), GetParam().refusals + 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, StrongYesNo,
                         ::testing::Values(DialogStrongCase{"\n", Dialog::NO, 0},
                                           DialogStrongCase{"No\n", Dialog::NO, 0},
                                           DialogStrongCase{"n\n", Dialog::NO, 0},
                                           DialogStrongCase{"Yes\n", Dialog::YES, 0},
                                           DialogStrongCase{"yes\nYES\ny\nYes\n", Dialog::YES, 3}));

// The back ends' questions reach the terminal as strong yes/no questions.
TEST(ConsoleQuestions, AreStrongYesNoQuestionsOnTheTerminal) {
    // Each call is one question: Yes gives true; in the second, yes is refused once and no gives
    // false.
    ConsoleStreams console("Yes\nyes\nno\n");
    ConsoleQuestions questions;
    EXPECT_EQ(questions.strongYesNo("Keep the tree?"), std::optional<bool>(true));
    EXPECT_EQ(questions.strongYesNo("Keep the tree?"), std::optional<bool>(false));
    EXPECT_EQ(console.count("\nKeep the tree?\n"), 2);
    EXPECT_EQ(console.count(text("wizard_listed_only") + "\n"), 1);
}

TEST(SimpleDialogs, MessageIsDoneAfterEnter) {
    ConsoleStreams console("\n");
    auto message = TextDlgMaker().makeMessage("Read this");
    EXPECT_EQ(message->show(), Dialog::DONE);
}

// answer stays empty until shown. An empty line copies the default into it, a typed line is stored
// with its spaces kept, and defaultValue never changes.
TEST(SimpleDialogs, PromptKeepsItsDefaultAndStoresAnswersUnchanged) {
    ConsoleStreams console("\n  two words \n");
    std::unique_ptr<DlgMaker> maker = createTextDlgMaker();
    auto prompt = maker->makePrompt("Name", "default");
    EXPECT_EQ(prompt->answer, "");
    EXPECT_EQ(prompt->show(), Dialog::DONE);
    EXPECT_EQ(prompt->answer, "default");
    EXPECT_EQ(prompt->show(), Dialog::DONE);
    EXPECT_EQ(prompt->answer, "  two words ");
    EXPECT_EQ(prompt->defaultValue, "default");
    EXPECT_EQ(console.count("Name [default]: "), 2);
}

TEST(DlgMaker, OneFactoryMakesThePagesAndTheQuestions) {
    TextDlgMaker maker;
    EXPECT_NE(maker.makeStrongYesNo("Keep?"), nullptr);
    ConsoleStreams console("");
    auto source = maker.makeSource("mirror.example.com/products", "/var/cache/products");
    // Normalised as soon as it is made, before it is shown.
    EXPECT_EQ(source->source.url, "http://mirror.example.com/products/");
    EXPECT_EQ(source->targetDir, "/var/cache/products");
}

}  // namespace
