// The web backend's socket: framing, the backend's waits and refusals, the page
// side's reading, and the socket's private folder, over the real socket
// inside a private /tmp.
#include "web/protocol/web_ui_transport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <thread>

#include "backend_client.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "support/caught.h"
#include "support/handshake.h"
#include "support/sandbox.h"

using namespace std::chrono_literals;
using yb::test::BackendClient;
using yb::test::caught;

namespace {

// Where the page-side tests' stand-in backend listens.
const char* const standInPath = "/tmp/yarrowby_webui_socket";

TiXmlDocument answerDocument(const std::string& status) {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    auto* root = new TiXmlElement("yarrowby");
    root->SetAttribute("status", status);
    document.LinkEndChild(root);
    return document;
}

std::string printed(const TiXmlDocument& document) {
    std::ostringstream text;
    text << document;
    return text.str();
}

// A one-connection server at the socket's name that answers with `answer`
// (raw bytes) after reading the request, or closes at once.
void fakeBackend(const std::string& answer) {
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, standInPath);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 1), 0);
    std::thread([listening, answer] {
        const int fd = ::accept(listening, nullptr, nullptr);
        char buffer[256];
        static_cast<void>(::read(fd, buffer, sizeof buffer));
        if (!answer.empty()) static_cast<void>(::write(fd, answer.data(), answer.size()));
        ::close(fd);
        ::close(listening);
    }).detach();
}

}  // namespace

TEST(WebFrame, CompletenessAndPayload) {
    struct Case {
        std::string buffer;
        bool complete;
        std::string payload;
    } cases[] = {
        {"12\nabcdefghijkl", true, "abcdefghijkl"},
        {"12\nabcdefghijk", false, "abcdefghijk"},  // one byte still to come
        {"12", false, ""},                          // digits without their line feed
        {"0\n", true, ""},                          // an empty request is whole
        {"5\n123456", false, "123456"},             // more than announced never completes
        {"  3\nxyz", true, "xyz"},                  // leading white space is skipped
        {"\n3\nxyz", true, "xyz"},
        {"abc\nxyz", false, "xyz"},                  // no length: not a message
        {"99999999999999999999999\nx", false, "x"},  // a length beyond any size
        {"3xabc", true, "abc"},                      // any one byte separates the length
    };
    for (const Case& c : cases) {
        EXPECT_EQ(webframe::isComplete(c.buffer), c.complete) << c.buffer;
        EXPECT_EQ(webframe::payload(c.buffer), c.payload) << c.buffer;
    }
    EXPECT_EQ(webframe::frame("abc"), "3\nabc");
    EXPECT_EQ(webframe::frame(""), "0\n");
}

class WebUiTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        YB_REQUIRE_SANDBOX();
        Messages::init();
        // The transport's complaints go to the log, not to the test's output.
        Log::stderr_level = -1;
    }
};

TEST_F(WebUiTransportTest, ServesRequestsSentInRandomPiecesOnePerConnection) {
    YB_IN_SANDBOX([] {
        WebUiTransport backend(1);
        struct stat made;
        ASSERT_EQ(::lstat(WebUiTransport::socketPath().c_str(), &made), 0);
        EXPECT_TRUE(S_ISSOCK(made.st_mode));
        EXPECT_EQ(made.st_mode & 077, 0u) << "the socket is its owner's only";
        EXPECT_EQ(made.st_uid, ::geteuid());

        std::mt19937 random(7);
        std::vector<std::string> payloads = {"", "x", "<request/>"};
        for (int i = 0; i < 40; ++i) {
            std::string payload(std::uniform_int_distribution<int>(0, 3000)(random), ' ');
            for (char& c : payload)
                c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            payloads.push_back(payload);
        }
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            auto client = std::async(std::launch::async, [&, i] {
                BackendClient peer(static_cast<unsigned>(i));
                return peer.exchange(payloads[i]);
            });
            backend.waitCommand();
            ASSERT_EQ(backend.getCommand(), payloads[i]) << "request " << i;
            backend.sendAnswer(answerDocument("ok"));
            EXPECT_EQ(client.get(), printed(answerDocument("ok")));
        }
    });
}

TEST_F(WebUiTransportTest, RequestCompletesOnlyWithItsLastByte) {
    YB_IN_SANDBOX([] {
        WebUiTransport backend(1);
        BackendClient peer;
        const int fd = peer.connectSocket();
        peer.sendChunked(fd, "12\nabcdefghijk", 3);
        auto waiting = std::async(std::launch::async, [&] { backend.waitCommand(); });
        EXPECT_EQ(waiting.wait_for(300ms), std::future_status::timeout);
        ASSERT_EQ(::write(fd, "l", 1), 1);
        waiting.get();
        EXPECT_EQ(backend.getCommand(), "abcdefghijkl");
        ::close(fd);
    });
}

TEST_F(WebUiTransportTest, MoreBytesThanAnnouncedWaitUntilTheTimeOut) {
    YB_IN_SANDBOX([] {
        WebUiTransport backend(1, 400ms);
        BackendClient peer;
        const int fd = peer.connectSocket();
        peer.sendChunked(fd, "5\n123456");
        EXPECT_THROW(backend.waitCommand(), WebUiTransport::timeout);
        ::close(fd);
    });
}

TEST_F(WebUiTransportTest, PeerThatHangsUpEarlyIsDroppedAndTheNextOneServed) {
    YB_IN_SANDBOX([] {
        WebUiTransport backend(1, 5s);
        BackendClient peer;
        const int early = peer.connectSocket();
        peer.sendChunked(early, "40\nnot all");
        auto next = std::async(std::launch::async, [&] {
            ::close(early);
            return BackendClient(3).exchange("<request/>");
        });
        backend.waitCommand();
        EXPECT_EQ(backend.getCommand(), "<request/>");
        backend.sendAnswer(answerDocument("ok"));
        EXPECT_EQ(next.get(), printed(answerDocument("ok")));
    });
}

TEST_F(WebUiTransportTest, SecondAnswerOnlyWarnsAndAVanishedPeerDoesNotKill) {
    YB_IN_SANDBOX([] {
        WebUiTransport backend(1);
        BackendClient peer;
        int fd = peer.connectSocket();
        peer.sendChunked(fd, "2\nab");
        backend.waitCommand();
        ::close(fd);  // gone before its answer: the write must not raise SIGPIPE
        backend.sendAnswer(answerDocument("ok"));
        Log::early_buffer.str("");
        backend.sendAnswer(answerDocument("error"));
        EXPECT_NE(
            Log::early_buffer.str().find("Warning: XML answer is already sent (try to send '"),
            std::string::npos)
            << Log::early_buffer.str();
    });
}

TEST_F(WebUiTransportTest, CancelDuringTheWaitIsRaisedAsUserCanceled) {
    YB_IN_SANDBOX([] {
        struct sigaction action {};
        action.sa_handler = [](int) {};
        ::sigaction(SIGUSR1, &action, nullptr);
        WebUiTransport backend(1);
        const pthread_t waiter = ::pthread_self();
        const pid_t waiterId = ::gettid();
        // The cancel comes once the wait has begun: a signal that came
        // before would find no wait to interrupt.
        std::thread canceller([waiter, waiterId] {
            if (!yb::test::eventually(
                    [&] { return yb::test::sleepsIn(waiterId, yb::test::waitingCalls()); }, 60))
                ADD_FAILURE() << "the wait for a request did not begin";
            requestInterrupt(0);
            ::pthread_kill(waiter, SIGUSR1);
        });
        const error e = caught([&] { backend.waitCommand(); });
        canceller.join();
        EXPECT_EQ(e.get_messages(), Messages::getMessage("user_canceled") + "\n");
        resetInterrupt();
    });
}

TEST_F(WebUiTransportTest, TheSocketLivesInAFolderOfItsOwnThatNobodyCanTakeFirst) {
    YB_IN_SANDBOX([] {
        // What another local user could put at a fixed name under /tmp keeps
        // nothing from starting, and is neither used nor removed.
        std::filesystem::create_symlink("/etc/passwd", "/tmp/yarrowby_webui_socket");
        std::filesystem::create_directory("/tmp/yarrowby_webui.taken");
        ASSERT_EQ(::chown("/tmp/yarrowby_webui.taken", 4242, 4242), 0);
        std::string first;
        {
            WebUiTransport backend(1);
            first = WebUiTransport::socketPath();
            const std::filesystem::path folder = std::filesystem::path(first).parent_path();
            EXPECT_EQ(std::filesystem::path(first).filename(), "yarrowby_webui_socket");
            EXPECT_EQ(folder.parent_path(), "/tmp");
            EXPECT_EQ(folder.filename().string().rfind("yarrowby_webui.", 0), 0u) << first;
            struct stat made;
            ASSERT_EQ(::lstat(folder.c_str(), &made), 0);
            EXPECT_TRUE(S_ISDIR(made.st_mode));
            EXPECT_EQ(made.st_mode & 0777, 0700u) << "nobody else reaches into the folder";
            EXPECT_EQ(made.st_uid, ::geteuid());
            EXPECT_TRUE(std::filesystem::is_socket(first));
        }
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(first).parent_path()))
            << "the socket and its folder are removed at the end";
        EXPECT_EQ(WebUiTransport::socketPath(), "");
        EXPECT_TRUE(std::filesystem::is_symlink("/tmp/yarrowby_webui_socket"));
        EXPECT_TRUE(std::filesystem::exists("/tmp/yarrowby_webui.taken"));

        // Each start has a new folder; before the process is replaced by a
        // newer installer, the socket and its folder go at once.
        WebUiTransport again(1);
        const std::string second = WebUiTransport::socketPath();
        EXPECT_NE(second, first);
        again.closeSocket();
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(second).parent_path()));
        EXPECT_EQ(WebUiTransport::socketPath(), "");
    });
}

TEST_F(WebUiTransportTest, PageSideReadsAfterTheFirstLineFeedAndReportsFailures) {
    YB_IN_SANDBOX([] {
        WebUiTransport page(0);
        // No backend named, then none listening where it is named.
        for (const char* named : {"", standInPath}) {
            WebUiTransport::setSocketPath(named);
            const error absent = caught([&] { page.request("<request/>"); });
            EXPECT_EQ(absent.get_messages(),
                      std::string("Can't connect to backend: ") + std::strerror(ENOENT) + "\n");
            EXPECT_EQ(absent.e_class, 4);
        }

        // A length prefix that disagrees with what follows is not checked.
        fakeBackend("99\n<yarrowby status=\"ok\" />");
        EXPECT_EQ(page.request("<request/>"), "<yarrowby status=\"ok\" />");
        std::filesystem::remove(standInPath);

        // A backend that closes without a word.
        fakeBackend("");
        const error silent = caught([&] { page.request("<request/>"); });
        EXPECT_EQ(silent.e_class, 3);
        EXPECT_NE(silent.get_messages().find("An internal error occured in yarrowby"),
                  std::string::npos);
        std::filesystem::remove(standInPath);
        WebUiTransport::setSocketPath("");
    });
}

TEST_F(WebUiTransportTest, ForkedPageSideTalksToTheBackendSide) {
    YB_IN_SANDBOX([] {
        WebUiTransport backend(1);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        // As the web-server child does: forked after the backend side was made,
        // it shares the inherited object and connects anew for the request.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            WebUiTransport handle(0);
            const std::string answer =
                handle.request("<request><command value=\"get_current_page\"/></request>");
            static_cast<void>(::write(pipe[1], answer.data(), answer.size()));
            ::_exit(WebUiTransport::use_count == 2 ? 0 : 1);
        }
        ::close(pipe[1]);
        backend.waitCommand();
        EXPECT_EQ(backend.getCommand(), "<request><command value=\"get_current_page\"/></request>");
        backend.sendAnswer(answerDocument("bad_page"));
        EXPECT_EQ(BackendClient::readToEnd(pipe[0]), printed(answerDocument("bad_page")));
        ::close(pipe[0]);
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(std::filesystem::is_socket(WebUiTransport::socketPath()))
            << "the child's end leaves the socket";
    });
}
