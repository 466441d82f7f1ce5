// The status server as a real detached process on TCP port 10108, inside a
// private network and IPC namespace, asked by a python client.
#include "driver/status_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

#include "core/lock.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "driver_test_support.h"
#include "support/sandbox.h"
#include "sys/options.h"

namespace {

using yb::test::eventually;
using yb::test::runPython;

// Sends argv[1] to the status server; with argv[2] "close" it then closes its
// sending side, as the protocol asks, with "keep" it never does.
const char* const client = R"(
import socket, sys, time
request, mode = sys.argv[1], sys.argv[2]
deadline = time.time() + 10
while True:
    try:
        s = socket.create_connection(('127.0.0.1', 10108))
        break
    except OSError:
        if time.time() > deadline:
            raise
        time.sleep(0.05)
s.settimeout(30)
s.sendall(request.encode())
if mode == 'close':
    s.shutdown(socket.SHUT_WR)
data = b''
while True:
    chunk = s.recv(4096)
    if not chunk:
        break
    data += chunk
sys.stdout.write(data.decode())
)";

std::string ask(const std::string& request, const char* mode = "close") {
    const yb::test::ProgramRun run = runPython(client, {request, mode});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

bool serverRunning() { return Lock::test(1) != 0; }

// The server takes its lock before it listens: clients are sent only once it listens.
void startServer(const std::string& cookie) {
    yb::test::testOptions().statusCookie = cookie;
    startStatusServer();
    ASSERT_TRUE(
        eventually([] { return serverRunning() && yb::test::listeningOn(statusServerPort); }));
}

void stopServer() {
    stopStatusServer();
    EXPECT_TRUE(eventually([] { return !serverRunning(); }));
}

std::string stageTitle(const char* key) { return Messages::getMessage(key); }

const std::string parseError = R"(<error text="error parse request" />)";

class StatusServerTest : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_F(StatusServerTest, AnswersTheProgressToAnyWellFormedRequestWithoutACookie) {
    YB_IN_SANDBOX([] {
        Progress().stage(3, 5);
        Progress().step("get", "Downloading \"a\" & b");
        startServer("");
        const std::string progress =
            R"(<progress><stage stage="3" stage_n="4" id="download" title=")" +
            stageTitle("progress_stage_download") +
            R"(" /><step step="1" step_n="5" id="get" title='Downloading &quot;a&quot; &amp; b' /></progress>)";
        EXPECT_EQ(ask("<status/>"), progress);
        EXPECT_EQ(ask(R"(<status cookie="anything"/>)"), progress);
        EXPECT_EQ(ask("<status"), parseError);
        EXPECT_EQ(ask(""), parseError);
        EXPECT_TRUE(serverRunning());
        stopServer();
    });
}

TEST_F(StatusServerTest, ARequiredCookieMustComeBackExactly) {
    YB_IN_SANDBOX([] {
        startServer("s3cret");
        const std::string missing = R"(<error text="not specified secure cookie in request" />)";
        // TinyXML's printer writes the apostrophe as an entity.
        const std::string wrong = R"(<error text="secure cookie don&apos;t match" />)";
        struct Case {
            std::string request;
            std::string answer;
        };
        const Case cases[] = {
            {"<status/>", missing},
            {R"(<?xml version="1.0" ?>)", missing},
            {R"(<status cookie="S3CRET"/>)", wrong},
            {R"(<status cookie="s3cret "/>)", wrong},
            {R"(<q cookie="s3cret"/>)",
             R"(<progress><stage stage="0" stage_n="0" id="" title="" />)"
             R"(<step step="0" step_n="0" id="" title="" /></progress>)"},
        };
        for (const Case& c : cases) EXPECT_EQ(ask(c.request), c.answer) << c.request;
        EXPECT_TRUE(serverRunning());

        // A second start keeps the server and hands it the newest cookie.
        Log::early_buffer.str("");
        const pid_t server = Lock::test(1);
        yb::test::testOptions().statusCookie = "fresh";
        startStatusServer();
        EXPECT_NE(
            Log::early_buffer.str().find("Server for reporting status is already running: pid=" +
                                         std::to_string(server) + "\n"),
            std::string::npos)
            << Log::early_buffer.str();
        EXPECT_EQ(Lock::test(1), server);
        EXPECT_EQ(ask(R"(<status cookie="s3cret"/>)"), wrong);
        EXPECT_NE(ask(R"(<status cookie="fresh"/>)").find("<progress>"), std::string::npos);
        stopServer();
    });
}

TEST_F(StatusServerTest, StopsAfterReportingAFailedRunAndRemovesTheRecord) {
    YB_IN_SANDBOX([] {
        Progress().stage(2, 3);
        Progress().step("solve", "Resolving");
        Progress().fail("disk <full>");
        startServer("");
        EXPECT_EQ(
            ask("<status/>"),
            R"(<progress finished="true" failed="true"><error>disk &lt;full&gt;</error>)"
            R"(<stage stage="2" stage_n="4" id="resolv" title=")" +
                stageTitle("progress_stage_resolv") +
                R"(" /><step step="1" step_n="3" id="solve" title="Resolving" /></progress>)");
        EXPECT_TRUE(eventually([] { return !serverRunning(); }));
        ProgressSegment segment;
        EXPECT_EQ(segment.record().finished, 0);
        EXPECT_EQ(segment.record().stage, 0u);
    });
}

TEST_F(StatusServerTest, AClientThatNeverFinishesItsRequestIsAnsweredAnyway) {
    YB_IN_SANDBOX([] {
        startServer("");
        // Stops sending without closing: answered once the time bound passes.
        EXPECT_NE(ask("<status/>", "keep").find("<progress>"), std::string::npos);
        // As much as a request may be: answered at the size bound.
        EXPECT_EQ(ask(std::string(status_server::maxRequestSize, 'x'), "keep"), parseError);
        // The server still serves the next client.
        EXPECT_NE(ask("<status/>").find("<progress>"), std::string::npos);
        stopServer();
        // Nothing to stop any more: nothing happens.
        stopStatusServer();
    });
}

// Eight clients connect and send nothing (or hold their request open); a
// real query made after them is answered while they all still wait for
// theirs, which come once their time bound is over.
const char* const idleClients = R"(
import select, socket, sys, time
idle = []
for i in range(8):
    s = socket.create_connection(('127.0.0.1', 10108))
    if i % 2:
        s.sendall(b'<status')
    idle.append(s)
q = socket.create_connection(('127.0.0.1', 10108))
q.settimeout(30)
q.sendall(b'<status/>')
q.shutdown(socket.SHUT_WR)
data = b''
while True:
    chunk = q.recv(4096)
    if not chunk:
        break
    data += chunk
waiting = sum(1 for s in idle if not select.select([s], [], [], 0)[0])
sys.stdout.write('%d %s\n' % (waiting, data.decode()))
for s in idle:
    s.settimeout(30)
    answer = s.recv(4096)
    sys.stdout.write('idle answered: %s\n' % answer.decode())
)";

TEST_F(StatusServerTest, IdleClientsDoNotHoldUpTheOthers) {
    YB_IN_SANDBOX([] {
        startServer("");
        const yb::test::ProgramRun run = runPython(idleClients);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind("8 <progress>", 0), 0u) << run.out;
        std::size_t answered = 0;
        for (std::size_t at = 0; (at = run.out.find("idle answered: <", at)) != std::string::npos;
             ++at)
            ++answered;
        EXPECT_EQ(answered, 8u) << run.out;
        // A request nested deeper than any real one is refused unread.
        std::string deep;
        for (int i = 0; i < 20000; ++i) deep += "<a>";
        EXPECT_EQ(ask(deep), parseError);
        EXPECT_NE(ask("<status/>").find("<progress>"), std::string::npos);
        stopServer();
    });
}

volatile std::sig_atomic_t stopSeen = 0;
void onStop(int) { stopSeen = 1; }
void onRescue(int) {}

// A stop that came while the server served, before its wait began, ends that
// wait: held outside it, the signal comes in there. Should the wait miss it,
// another signal breaks it off after a long while, and the test fails.
TEST(StatusClients, AStopThatCameBeforeTheWaitEndsIt) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 5), 0);

    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    struct sigaction previousStop {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previousStop), 0);
    action.sa_handler = onRescue;
    struct sigaction previousRescue {};
    ASSERT_EQ(::sigaction(SIGUSR2, &action, &previousRescue), 0);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGUSR1);
    sigset_t waitMask;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &held, &waitMask), 0);
    stopSeen = 0;
    ::raise(SIGUSR1);
    ASSERT_EQ(stopSeen, 0);

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool freed = false;
    const pthread_t waiter = ::pthread_self();
    std::thread rescue([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, std::chrono::minutes(2), [&] { return done; })) return;
        freed = true;
        ::pthread_kill(waiter, SIGUSR2);
    });
    {
        status_server::StatusClients clients;
        clients.serveOnce(listener, &waitMask);
    }
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    rescue.join();
    EXPECT_FALSE(freed) << "the wait missed a stop that came before it";
    ::pthread_sigmask(SIG_SETMASK, &waitMask, nullptr);
    EXPECT_EQ(stopSeen, 1);
    ::sigaction(SIGUSR1, &previousStop, nullptr);
    ::sigaction(SIGUSR2, &previousRescue, nullptr);
    ::close(listener);
}

}  // namespace
