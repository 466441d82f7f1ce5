// The container-agent back end against the tests' agent (qx_test_agent.py), a
// child process over real pipes: the packet channel, the client's handshake and
// answer checks, the template lists and checks, package information and the
// installation request.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "components/tree_fixture.h"
#include "core/caught.h"
#include "core/interrupt.h"
#include "core/progress.h"
#include "installers/install_qx_agent.h"
#include "installers/qx_agent_client.h"
#include "installers/qx_agent_configurator.h"
#include "installers/qx_packet_gate.h"
#include "packages/deb_package.h"
#include "packages/rpm_package.h"
#include "sources/source_manager.h"
#include "support/exec_image.h"
#include "support/handshake.h"
#include "support/sandbox.h"
#include "sys/opsys.h"

namespace {

using yb::test::caught;

// The tests' agent, started over two pipes; ended and reaped with the object.
class TestAgent {
public:
    // `scenario` is the JSON text of the agent's answers.
    explicit TestAgent(const std::string& scenario, const std::string& dir = "/tmp") {
        // Both files live in dir: the agent reads its answers from the scenario file and records
        // each request it gets in the record file. The record is emptied here so an earlier
        // agent's requests are not read back.
        scenarioPath = dir + "/qx-scenario.json";
        recordPath = dir + "/qx-requests";
        std::ofstream(scenarioPath) << scenario;
        std::ofstream(recordPath, std::ios::trunc).close();
        int request[2], answer[2];
        // O_CLOEXEC keeps the pipes out of other children. The dup2 calls below give descriptors 0
        // and 1 without that flag, so only the agent's standard input and output survive its exec.
        if (::pipe2(request, O_CLOEXEC) != 0 || ::pipe2(answer, O_CLOEXEC) != 0) std::abort();
        // Prepared in the parent, so the child does nothing between fork and exec but move the two
        // descriptors.
        const yb::test::ExecImage agent(
            {"/usr/bin/python3", YB_SOURCE_DIR "/tests/installers/qx_test_agent.py", scenarioPath,
             recordPath},
            yb::test::ExecImage::currentEnvironmentWith({}));
        pid = ::fork();
        // In the child, the request pipe's read end becomes standard input and the answer pipe's
        // write end becomes standard output.
        if (pid == 0) {
            ::dup2(request[0], 0);
            ::dup2(answer[1], 1);
            agent.exec();
        }
        ::close(request[0]);
        ::close(answer[1]);
        // The parent keeps only its own ends: it reads answers from answerFd and writes requests
        // to requestFd.
        answerFd = answer[0];
        requestFd = request[1];
    }
    // Closes only the descriptors not yet handed to a gate (those are -1), then ends the agent and
    // reaps it.
    ~TestAgent() {
        if (answerFd >= 0) ::close(answerFd);
        if (requestFd >= 0) ::close(requestFd);
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }

    // Hands both descriptors to a channel, once.
    QXAgentClient::GateOpener opener() {
        // Both fields are set to -1 once the gate holds the descriptors, so the destructor does
        // not close them under the gate. A second call would build a gate on -1.
        return [this] {
            auto gate = std::make_unique<qx::PacketGateImpl>(answerFd, requestFd);
            answerFd = requestFd = -1;
            return gate;
        };
    }

    // The requests the agent received, in order.
    std::vector<std::string> requests() const {
        // The recorded requests are separated by NUL bytes, so getline splits on '\0'.
        std::ifstream in(recordPath, std::ios::binary);
        std::vector<std::string> out;
        std::string one;
        while (std::getline(in, one, '\0')) out.push_back(one);
        return out;
    }

    pid_t pid = -1;
    int answerFd = -1;
    int requestFd = -1;
    std::string scenarioPath, recordPath;
};

// The first `data` child's element name and the packet's id of a request.
std::string idOf(const std::string& request) {
    TiXmlDocument doc;
    doc.Parse(request.c_str());
    return doc.FirstChildElement("packet")->Attribute("id");
}

// A deadline that no test reaches.
qx::PacketGate::Clock::time_point later() {
    return qx::PacketGate::Clock::now() + std::chrono::minutes(1);
}

// A channel over a pipe whose write end the test keeps.
struct PipeChannel {
    // The test plays the agent: it writes answers to answer[1] and reads requests from request[0],
    // while the gate reads answer[0] and writes request[1].
    PipeChannel() {
        int answer[2], request[2];
        if (::pipe2(answer, O_CLOEXEC) != 0 || ::pipe2(request, O_CLOEXEC) != 0) std::abort();
        agentWrites = answer[1];
        agentReads = request[0];
        gate = std::make_unique<qx::PacketGateImpl>(answer[0], request[1]);
    }
    // agentWrites is -1 when a test has already closed it.
    ~PipeChannel() {
        if (agentWrites >= 0) ::close(agentWrites);
        ::close(agentReads);
    }
    void agentSends(const std::string& bytes) const {
        ASSERT_EQ(::write(agentWrites, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    int agentWrites = -1;
    int agentReads = -1;
    std::unique_ptr<qx::PacketGateImpl> gate;
};

// receive returns the text up to each NUL, whether a read brings several messages, part of one, or
// one longer than a read.
TEST(QXPacketGate, MessagesAreCutAtTheirNulWhateverTheReads) {
    PipeChannel channel;
    // Two messages in one read, then one longer than a read, then an empty one.
    channel.agentSends(std::string("first\0second\0", 13));
    EXPECT_EQ(channel.gate->receive(later()), "first");
    EXPECT_EQ(channel.gate->receive(later()), "second");
    const std::string longText(250, 'x');
    // Two NULs follow the text: the second ends an empty message.
    channel.agentSends(longText + std::string(1, '\0') + std::string(1, '\0'));
    EXPECT_EQ(channel.gate->receive(later()), longText);
    EXPECT_EQ(channel.gate->receive(later()), "");

    // A message whose NUL comes later is returned only once it has come,
    // sent while the reader waits for it.
    channel.agentSends("half");
    // The id of this reading thread, so the helper thread can see when it is blocked in a waiting
    // call and send the rest only while receive waits.
    const auto reader = static_cast<pid_t>(::syscall(SYS_gettid));
    std::thread late([&] {
        EXPECT_TRUE(yb::test::eventually(
            [reader] { return yb::test::sleepsIn(reader, yb::test::waitingCalls()); }, 120));
        channel.agentSends(std::string("way\0", 4));
    });
    // The two pieces 'half' and 'way' are joined into one message.
    EXPECT_EQ(channel.gate->receive(later()), "halfway");
    late.join();

    // The agent closing its end before a NUL is a broken pipe.
    channel.agentSends("cut off");
    ::close(channel.agentWrites);
    // Marked closed so the channel's destructor does not close it again.
    channel.agentWrites = -1;
    try {
        channel.gate->receive(later());
        FAIL() << "no error";
    } catch (const qx::IOError& e) {
        // End of input before a NUL is reported as an IOError with EPIPE, and the text 'read: '
        // followed by its strerror.
        EXPECT_EQ(e.error_number, EPIPE);
        EXPECT_EQ(std::string(e.what()), std::string("read: ") + std::strerror(EPIPE));
    }
}

// Each send writes its text followed by one NUL: the empty text gives 1 byte and '<packet/>\n'
// gives 10 plus 1, 12 bytes in all.
TEST(QXPacketGate, SendWritesTheTextAndOneNul) {
    PipeChannel channel;
    channel.gate->send("", later());
    channel.gate->send("<packet/>\n", later());
    char bytes[32] = {};
    ASSERT_EQ(::read(channel.agentReads, bytes, sizeof bytes), 12);
    EXPECT_EQ(std::string(bytes, 12), std::string("\0<packet/>\n\0", 12));
}

// A request larger than the pipe holds is written as the agent takes it in;
// an agent that stops reading is given up at the deadline, or when the wait
// is told to stop, instead of holding the installer forever.
TEST(QXPacketGate, LargeRequestWaitsForTheAgentWithinItsLimits) {
    // 1024 × 1024 bytes of 'x', the request that outgrows the pipe.
    const std::string large(std::size_t{1024} * 1024, 'x');
    {
        PipeChannel channel;
        std::string got;
        // Reads in 64 KiB blocks until the text and its NUL have come or the pipe ends.
        std::thread agent([&] {
            char block[65536];
            ssize_t n;
            while (got.size() < large.size() + 1 &&
                   (n = ::read(channel.agentReads, block, sizeof block)) > 0)
                got.append(block, static_cast<std::size_t>(n));
        });
        channel.gate->send(large, later());
        agent.join();
        EXPECT_EQ(got, large + std::string(1, '\0'));
    }
    // stop is the gate's stopWaiting check and limit the time from now to the deadline. With no
    // check, the 300 ms deadline ends the send with ETIMEDOUT. A check that answers true ends it
    // with ECANCELED, long before its 10-minute deadline.
    struct Case {
        std::function<bool()> stop;
        qx::PacketGate::Clock::duration limit;
        int why;
    };
    const Case cases[] = {
        {nullptr, std::chrono::milliseconds(300), ETIMEDOUT},
        {[] { return true; }, std::chrono::minutes(10), ECANCELED},
    };
    for (const Case& c : cases) {
        PipeChannel channel;  // the agent never reads
        channel.gate->stopWaiting = c.stop;
        const auto start = std::chrono::steady_clock::now();
        try {
            channel.gate->send(large, qx::PacketGate::Clock::now() + c.limit);
            ADD_FAILURE() << "no error";
        } catch (const qx::IOError& e) {
            EXPECT_EQ(e.error_number, c.why);
        }
        // Neither case may come near the 10-minute deadline.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    }
}

TEST(QXPacketGate, MissingLinkDeviceIsAnOSError) {
    // Runs only where the link device is absent; create then raises an OSError with ENOENT from
    // its open.
    if (::access(qx::linkDevicePath, F_OK) == 0) GTEST_SKIP() << "this host has the link device";
    try {
        qx::PacketGate::create(10);
        FAIL() << "no error";
    } catch (const qx::OSError& e) {
        EXPECT_EQ(e.error_number, ENOENT);
        EXPECT_EQ(std::string(e.what()), std::string("open: ") + std::strerror(ENOENT));
    }
}

// Client tests run in a sandbox, where the detected system can be a container.
class QXAgentClientTest : public yb::test::TreeFixture {
public:
    // Every client test is skipped without the sandbox, before the tree fixture is set up.
    void SetUp() override {
        YB_REQUIRE_SANDBOX();
        TreeFixture::SetUp();
    }

    // Makes the detected system a container and writes its information file. The client sends the
    // file's first word, 4711, as <veid> in container requests.
    static void inContainer() {
        opsysOverrideEnvironment = "qx";
        std::ofstream("/tmp/veinfo") << "  4711 3 running\n";
    }

    // The client gets the agent's descriptors through the opener, and the information file that
    // inContainer writes.
    static std::unique_ptr<QXAgentClient> connect(
        TestAgent& agent, QXAgentClient::TimeLimits limits = QXAgentClient::TimeLimits()) {
        return std::make_unique<QXAgentClient>(agent.opener(), "/tmp/veinfo", limits);
    }

    // A checked component of the sample product with templates and packages.
    std::shared_ptr<YbComponent> withTemplates(const std::string& name,
                                               const std::vector<std::string>& templates,
                                               bool checked = true) {
        auto c = component(name);
        c->nimboTemplates = templates;
        c->checked = checked;
        return c;
    }
};

// Without inContainer the system is not a container. The client never calls the opener, stays
// unconnected, logs this and cannot use templates.
TEST_F(QXAgentClientTest, OutsideAContainerNothingIsOpened) {
    YB_IN_SANDBOX([this] {
        bool opened = false;
        QXAgentClient client(
            [&] {
                opened = true;
                return std::unique_ptr<qx::PacketGate>();
            },
            "/tmp/veinfo");
        EXPECT_FALSE(opened);
        EXPECT_FALSE(client.isConnected());
        EXPECT_NE(logText().find("QXAgentClient(): You are not under Quaxelora."),
                  std::string::npos);
        ComponentManager tree;
        EXPECT_FALSE(client.canUseTemplates(&tree, nullptr));
    });
}

TEST_F(QXAgentClientTest, HandshakeAndRequestIds) {
    YB_IN_SANDBOX([this] {
        inContainer();
        // The agent answers with version 4.2.1, one node record and an empty container list.
        TestAgent agent(R"js({"version": "4.2.1",
            "node": [{"name": ".tavik-base", "type": "rpm", "distributive": ".debian-12-x86_64"}],
            "vps": []})js");
        auto client = connect(agent);
        EXPECT_TRUE(client->isConnected());
        std::vector<QXAgentClient::QXADataPackage> node, vps;
        // true lists the node's templates, false the container's.
        EXPECT_TRUE(client->list(true, node));
        EXPECT_TRUE(client->list(false, vps));
        ASSERT_EQ(node.size(), 1u);
        // A leading dot marks a template, in the name and in the distributive.
        EXPECT_EQ(node[0].name, "tavik-base");
        EXPECT_EQ(node[0].type, "nimbotemplate");
        EXPECT_EQ(node[0].distributive, "debian-12-x86_64");

        const auto requests = agent.requests();
        // The requests are the version question sent when connecting, then the node list, then the
        // container list.
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[0],
                  "<packet id=\"0\" version=\"3.0.3\"><data><system><get_version />"
                  "</system></data></packet>\n");
        // Ids count up from 0 with each request.
        EXPECT_EQ(idOf(requests[1]), "1");
        // The container's list names the container (the first word of its
        // information file); the node's does not.
        EXPECT_EQ(requests[1].find("<veid>"), std::string::npos);
        EXPECT_NE(requests[2].find("<target>pkgm</target><data><pkgm><list><veid>4711</veid>"
                                   "<options><type>apps</type></options>"),
                  std::string::npos);
        const std::string log = logText();
        EXPECT_NE(log.find("Vellomark Containers were detected. Trying to connect to "
                           "QXAgent...done\nConnected to QXAgent successfully."),
                  std::string::npos);
        EXPECT_NE(log.find("QXAgent version: 4.2.1\nUse agent protocol version: 3.0.3\n"),
                  std::string::npos);
    });
}

// The greeting is the agent's answer to the version question sent while connecting. Each case
// gives whether the client ends connected, which message the constructor raises, and what is
// logged.
TEST_F(QXAgentClientTest, GreetingsThatConnectOrNot) {
    struct Case {
        const char* scenario;
        bool connected;
        const char* error;  // key raised by the constructor, or ""
        const char* logged;
        // The greeting's wait; only the silent agent's case shortens it.
        std::chrono::milliseconds wait{std::chrono::seconds(60)};  // for the greeting
    };
    const Case cases[] = {
        // The version answer's error still connects, with an empty version.
        {R"js({"script": ["<packet><data><system><error><code>7</code><message>no</message></error></system></data></packet>"]})js",
         true, "", "ERROR: QXAgent error code: 7\n"},
        {R"js({"greeting": "<packet><data/></packet>"})js", false, "err_qxag_emptydta",
         "Error: 'data' tag is emtpy in QXA answer"},
        {R"js({"greeting": "<packet><data><system><error><code>3</code><message>busy</message></error></system></data></packet>"})js",
         false, "err_qxag_error", "QXAgent error code: 3\n"},
        {R"js({"greeting": "<Packet><data/></Packet>"})js", false, "err_qxag_unknans",
         "Error: Root element is not 'packet'"},
        // No greeting within the wait: a failed connection, not a dead process.
        {R"js({"greeting": null})js", false, "",
         "failed\nError during connect to QXAgent:: read: ", std::chrono::milliseconds(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        YB_IN_SANDBOX([&] {
            inContainer();
            TestAgent agent(c.scenario);
            if (*c.error) {
                // Only the first member of TimeLimits is given: the greeting's wait.
                const error e = caught([&] { connect(agent, {c.wait}); });
                EXPECT_EQ(e.get_messages(), Messages::getMessage(c.error) + "\n");
                EXPECT_EQ(e.e_class, 4);
            } else {
                auto client = connect(agent, {c.wait});
                EXPECT_EQ(client->isConnected(), c.connected);
            }
            // Each case's log line is checked whether or not the constructor raised.
            EXPECT_NE(logText().find(c.logged), std::string::npos) << logText();
        });
    }
}

// An agent that breaks the protocol while it greets or answers: the wait for
// a message ends at its time limit however the bytes come, a message without
// end is cut off at the channel's bound, and a NUL inside the text ends the
// message there. Each case ends with the failed connection or the answer's
// error, at the wait in question: the agent's version answer is in the
// channel before the client asks, so only the wait of the case can run out.
TEST_F(QXAgentClientTest, MessagesThatNeverComeWholeAreGivenUpInTime) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    // The reasons the channel gives in the logged or raised text: a wait that ran out, or a
    // message over the channel's bound.
    const std::string timedOut = std::string("read: ") + std::strerror(ETIMEDOUT);
    const std::string tooLong = std::string("read: ") + std::strerror(EMSGSIZE);
    // Agent scripts: stall sends the start of a packet and stops; trickle keeps sending small
    // pieces with pauses; endless sends without end. nulInside puts a NUL in the middle, so the
    // message ends at '<packet><data><sys'.
    const std::string stall = R"js({"parts": ["<packet><data><sys"], "then": "stall"})js";
    const std::string trickle = R"js({"parts": ["<packet>"], "pause": 0.05, "then": "trickle"})js";
    const std::string endless = R"js({"then": "endless"})js";
    const std::string nulInside =
        R"js({"parts": ["<packet><data><sys\u0000tem><ready/></system></data></packet>\u0000"]})js";
    enum class At { Greeting, Answer, Installation };
    // The limit of a wait that is seen to run out, and the one of every other
    // wait, which would outlast any test: it only ends a client that hangs.
    const milliseconds quick(300);
    const seconds others(600);
    struct Case {
        std::string sent;
        At at;
        const char* key;  // raised, or "" for a client left unconnected
        std::string why;  // the channel's reason
    };
    // At the greeting, the connection fails without raising, except for the cut message, whose
    // text does not parse. At a later answer, each case raises, with the channel's reason where it
    // has one.
    const Case cases[] = {
        {stall, At::Greeting, "", timedOut},
        {trickle, At::Greeting, "", timedOut},
        {endless, At::Greeting, "", tooLong},
        {nulInside, At::Greeting, "err_qxag_parseans", ""},
        {stall, At::Answer, "err_qxag_recvans", timedOut},
        {trickle, At::Answer, "err_qxag_recvans", timedOut},
        {endless, At::Answer, "err_qxag_recvans", tooLong},
        {nulInside, At::Answer, "err_qxag_parseans", ""},
        {stall, At::Installation, "err_qxag_recvans", timedOut},
    };
    const std::string version =
        R"js("<packet><data><system><version>4</version></system></data></packet>")js";
    YB_IN_SANDBOX([&] {
        inContainer();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sent + " at " + std::to_string(static_cast<int>(c.at)));
            clearLog();
            const bool greeting = c.at == At::Greeting;
            // Removed so the wait below sees the marker of this case's agent, not a leftover.
            std::filesystem::remove("/tmp/qx-sent");
            // For a greeting case the bytes are the greeting itself. Otherwise the script puts the
            // version answer out ahead of the question, marks /tmp/qx-sent once it is sent, and
            // then sends the case's bytes.
            TestAgent agent(greeting ? R"js({"greeting": )js" + c.sent + "}"
                                     : R"js({"script": [)js" + version + ", " + c.sent +
                                           R"js(], "ahead": 1, "sent": "/tmp/qx-sent"})js");
            if (!greeting) {
                // Waits until the version answer is in the channel, so the greeting's wait cannot
                // be the one that runs out.
                ASSERT_TRUE(yb::test::eventually(
                    [] { return std::filesystem::exists("/tmp/qx-sent"); }, 120));
            }
            // Only the timed-out cases get the short limit. The others keep 600 s, so their end
            // can come only from the bound or the parse.
            const milliseconds limit = c.why == timedOut ? quick : milliseconds(others);
            // All waits start at 600 s; then the one this case is about gets limit.
            QXAgentClient::TimeLimits limits{others, others, others};
            (greeting             ? limits.greeting
             : c.at == At::Answer ? limits.answer
                                  : limits.installation) = limit;
            const auto start = std::chrono::steady_clock::now();
            bool raised = false;
            error e;
            try {
                auto client = connect(agent, limits);
                if (c.at == At::Greeting) {
                    EXPECT_FALSE(client->isConnected());
                } else if (c.at == At::Answer) {
                    std::vector<QXAgentClient::QXADataPackage> out;
                    client->list(true, out);
                } else {
                    ComponentManager tree;
                    client->install(&repository, &tree);
                }
            } catch (const error& failure) {
                raised = true;
                e = failure;
            }
            // Ended by the case itself: a wait that times out not before its
            // limit, and every case long before any other limit could have
            // ended the wait, however slowly the machine goes.
            const auto took = std::chrono::steady_clock::now() - start;
            // A wait that ran out must have lasted at least its limit.
            if (c.why == timedOut) {
                EXPECT_GE(took, limit);
            }
            EXPECT_LT(took, others);
            // Past the greeting, the version answer was received and logged.
            if (!greeting) {
                EXPECT_NE(logText().find("QXAgent version: 4\n"), std::string::npos) << logText();
            }
            // An empty key: the client stays unconnected and logs the failed connection with the
            // channel's reason.
            if (!*c.key) {
                EXPECT_FALSE(raised) << e.get_messages();
                EXPECT_NE(logText().find("failed\nError during connect to QXAgent:: " + c.why),
                          std::string::npos)
                    << logText();
            } else if (c.why.empty()) {
                EXPECT_EQ(e.get_messages(), Messages::getMessage(c.key) + "\n");
            } else {
                // The raised message holds the channel's reason as its argument.
                EXPECT_EQ(e.get_messages(), formatMessage(c.key, c.why) + "\n");
            }
        }
    });
}

// A cancel of the run (the web interface's, from another thread) ends the
// wait for the answer to a question at once. The answer to the installation
// request is the end of the agent's transaction: the client says that it
// waits for it, takes it, and leaves the cancel to be raised after.
TEST_F(QXAgentClientTest, CancelEndsAQuestionButWaitsForTheInstallation) {
    YB_IN_SANDBOX([this] {
        inContainer();
        const std::string version =
            R"js("<packet><data><system><version>4</version></system></data></packet>")js";
        const QXAgentClient::TimeLimits limits{std::chrono::seconds(60), std::chrono::seconds(60),
                                               std::chrono::seconds(60)};
        // Cancels once the agent has received its second request (the first
        // is the version's); then, once the cancel has been seen, lets the
        // agent answer.
        auto cancelling = [](TestAgent& agent) {
            // Polls the agent's record until the second request, requests the interrupt, and waits
            // until its state leaves 'requested'. Only then does it create /tmp/qx-go for the
            // agent to answer.
            return std::thread([&agent] {
                while (agent.requests().size() < 2)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                requestInterrupt(0);
                // Releasing the answer only after the state has moved on keeps it from arriving
                // before the client has seen the cancel.
                while (InterruptState::state() == InterruptState::requested)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                std::ofstream("/tmp/qx-go") << "";
            });
        };
        {
            // Clears any earlier interrupt, so the cancel comes only from the helper thread.
            resetInterrupt();
            // The agent answers the version, then stalls on the next request, so only the cancel
            // can end the list's wait.
            TestAgent agent(R"js({"script": [)js" + version + R"js(, {"then": "stall"}]})js");
            auto client = connect(agent, limits);
            std::thread user = cancelling(agent);
            const auto start = std::chrono::steady_clock::now();
            const error question = caught([&] {
                std::vector<QXAgentClient::QXADataPackage> out;
                client->list(true, out);
            });
            user.join();
            EXPECT_EQ(question.get_messages(), Messages::getMessage("user_canceled") + "\n");
            // The cancel, not any 60-second limit, ended the wait.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        }
        {
            resetInterrupt();
            // Removed so this agent waits for the file the helper thread creates.
            std::filesystem::remove("/tmp/qx-go");
            // The answer to the installation request is sent only once /tmp/qx-go exists, that is,
            // after the cancel has been seen.
            TestAgent agent(
                R"js({"script": [)js" + version +
                R"js(, {"await": "/tmp/qx-go", "parts": ["<packet><data><pkgm/></data></packet>\u0000"]}]})js");
            auto client = connect(agent, limits);
            clearLog();
            std::thread user = cancelling(agent);
            ComponentManager tree;
            // The installation must finish without raising, although the cancel came during its
            // wait.
            try {
                client->install(&repository, &tree);
            } catch (const error& e) {
                ADD_FAILURE() << e.get_messages();
            }
            user.join();
            EXPECT_NE(logText().find(Messages::getMessage("wait_package_manager_step")),
                      std::string::npos)
                << logText();
            EXPECT_NE(logText().find(Messages::getMessage("qxagent_succeed")), std::string::npos);
            // The cancel is still pending after install, and the next check raises it.
            EXPECT_EQ(caught([] { Progress::checkInterrupt(); }).get_messages(),
                      Messages::getMessage("user_canceled") + "\n");
            // Cleared so the pending cancel does not reach later tests.
            resetInterrupt();
        }
    });
}

TEST_F(QXAgentClientTest, AnswerChecks) {
    YB_IN_SANDBOX([this] {
        // Not a container, so the opener, null here, is never called; parseAnswer is used on texts
        // given directly.
        QXAgentClient client(nullptr, "/tmp/veinfo");  // not a container: unconnected
        // Texts that do not parse raise err_qxag_parseans. A document with no root element raises
        // err_qxag_badans. A root other than 'packet', with 'Packet' refused by case, raises
        // err_qxag_unknans. A packet without 'data' raises err_qxag_emptydta.
        const std::pair<const char*, const char*> cases[] = {
            {"", "err_qxag_parseans"},
            {"<packet><data>", "err_qxag_parseans"},
            {"<!-- nothing -->", "err_qxag_badans"},
            {"<Packet><data/></Packet>", "err_qxag_unknans"},
            {"<packet><info/></packet>", "err_qxag_emptydta"},
        };
        for (const auto& [answer, key] : cases) {
            TiXmlDocument document;
            const error e = caught([&] { client.parseAnswer(document, answer); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage(key) + "\n") << answer;
        }
        TiXmlDocument document;
        // An empty 'data' passes parseAnswer, unlike the greeting of the same text, which the
        // constructor refuses with err_qxag_emptydta.
        EXPECT_NE(client.parseAnswer(document, "<packet><data/></packet>"), nullptr);
    });
}

// getErrorText takes the message's text from the raw answer, markup and whitespace as written. It
// sets that text between two rules of 42 dashes, after the code line.
TEST(QXAgentErrorText, TheMessageAsTheAgentWroteIt) {
    const std::string rule = std::string(42, '-') + "\n";
    const std::string raw =
        "<packet><data><pkgm><error><code>12</code><message>\n  line one <b>x</b>\n  line two\n"
        "</message></error></pkgm></data></packet>";
    TiXmlDocument doc;
    doc.Parse(raw.c_str());
    const TiXmlElement* section =
        doc.FirstChildElement("packet")->FirstChildElement("data")->FirstChildElement("pkgm");
    EXPECT_EQ(QXAgentClient::getErrorText(section, raw),
              "QXAgent error code: 12\nQXAgent error message:\n" + rule +
                  "\n  line one <b>x</b>\n  line two\n" + rule);

    // A message element with attributes is not found in the raw text: the parsed text stays.
    const std::string attributed =
        "<packet><data><pkgm><error><code>1</code><message lang=\"en\">parsed</message></error>"
        "</pkgm></data></packet>";
    // Cleared before the document parses the second text.
    doc.Clear();
    doc.Parse(attributed.c_str());
    section = doc.FirstChildElement("packet")->FirstChildElement("data")->FirstChildElement("pkgm");
    // 'parsed' is the parsed element's text. The rule before it ends in its own newline, so the
    // message follows without one of its own.
    EXPECT_EQ(QXAgentClient::getErrorText(section, attributed),
              "QXAgent error code: 1\nQXAgent error message:\n" + rule + "parsed" + rule);
}

TEST_F(QXAgentClientTest, TemplateChecksAndMarking) {
    YB_IN_SANDBOX([this] {
        inContainer();
        // Node records: two templates and one package for debian-12-x86_64, and one template for
        // centos-7-x86_64. The container holds tavik-base. info knows tavik-core and gives
        // 'nothing' an empty version.
        TestAgent agent(R"js({
            "node": [{"name": ".tavik-base", "distributive": "debian-12-x86_64"},
                     {"name": ".tavik-mail", "distributive": "centos-7-x86_64"},
                     {"name": "tavik-web", "type": "rpm", "distributive": "debian-12-x86_64"},
                     {"name": ".tavik-web", "distributive": "debian-12-x86_64"}],
            "vps": [{"name": ".tavik-base", "distributive": "debian-12-x86_64"}],
            "info": {"tavik-core": "10.0.0-1", "nothing": ""}})js");
        auto client = connect(agent);
        ComponentManager tree;
        auto base = withTemplates("base", {"tavik-base"});
        auto mail = withTemplates("mail", {"tavik-mail"}, false);
        auto web = withTemplates("web", {"tavik-web"});
        auto plain = withTemplates("plain", {});
        tree.roots = {base, mail, web, plain};
        Repository packages;
        SourceManager sources(&packages);
        // The OS template name selects which of the node's records are kept.
        sources.settings->setOSTemplateName("debian-12-x86_64");

        EXPECT_TRUE(client->canUseTemplates(&tree, &sources));
        // Only this OS template's records are kept, in the agent's order.
        ASSERT_EQ(client->getNodeTemplates().size(), 3u);
        EXPECT_EQ(client->getNodeTemplates()[1].type, "rpm");
        // mail's only template is on the node just for centos-7-x86_64, so mail is marked Error
        // although it is not checked. The others keep status 1.
        client->markAbsentComponents(&tree, &packages);
        EXPECT_EQ(mail->status, YbComponent::Error);  // unselected components too
        EXPECT_EQ(base->status, 1);
        EXPECT_EQ(web->status, 1);
        EXPECT_EQ(plain->status, 1);
        EXPECT_NE(logText().find("Warning: Template for component 'mail'  with name 'tavik-mail' "
                                 "not found\n"),
                  std::string::npos);

        // Read once each: a second check sends no list request.
        const std::size_t sent = agent.requests().size();
        EXPECT_TRUE(client->canUseTemplates(&tree, &sources));
        EXPECT_EQ(agent.requests().size(), sent);

        // getInfo returns a new package that the caller owns, here held by unique_ptr. It has the
        // agent's version, a fixed file name and kind 'u'. An empty version gives null.
        std::unique_ptr<Package> info(client->getInfo("tavik-core", "debian-12-x86_64"));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getVersion()->toString(), "10.0.0-1");
        EXPECT_EQ(info->getFileName(), "package_from_QXAgent_get_info");
        EXPECT_EQ(info->getType(), 'u');
        EXPECT_EQ(client->getInfo("nothing", "debian-12-x86_64"), nullptr);
    });
}

TEST_F(QXAgentClientTest, ContainersThatTemplatesCannotServe) {
    struct Case {
        const char* scenario;
        std::vector<std::string> baseTemplates;
        const char* logged;
    };
    // Traces: the container list fails with error 5 about a standard OS template; the container
    // holds a record of type standard; the node lacks base's template; the node list is empty and
    // base names no template. Each makes canUseTemplates false with its own log line.
    const Case cases[] = {
        {R"js({"node": [{"name": ".tavik-base", "distributive": "debian-12-x86_64"}],
             "vps": {"error": ["5", "VE 4711 has incompatible OS template type (standard)"]}})js",
         {"tavik-base"},
         "Warning: unable to install the product using Nimbo templates because the standard "
         "templates were found inside the Container."},
        {R"js({"node": [{"name": ".tavik-base", "distributive": "debian-12-x86_64"}],
             "vps": [{"name": "debian-12", "type": "standard"}]})js",
         {"tavik-base"},
         "Standard template detected on this VPS: debian-12:standard::"},
        {R"js({"node": [{"name": ".other", "distributive": "debian-12-x86_64"}]})js",
         {"tavik-base"},
         "Warning: an Nimbo template for the base component was not found on the node."},
        {R"js({"node": []})js", {}, "Template list on node for this OS is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        YB_IN_SANDBOX([&] {
            inContainer();
            TestAgent agent(c.scenario);
            auto client = connect(agent);
            ComponentManager tree;
            tree.roots = {withTemplates("base", c.baseTemplates)};
            Repository packages;
            SourceManager sources(&packages);
            sources.settings->setOSTemplateName("debian-12-x86_64");
            EXPECT_FALSE(client->canUseTemplates(&tree, &sources));
            EXPECT_NE(logText().find(c.logged), std::string::npos) << logText();
        });
    }
}

TEST_F(QXAgentClientTest, InstallationRequest) {
    YB_IN_SANDBOX([this] {
        inContainer();
        TestAgent agent(R"js({
            "node": [{"name": ".tavik-base", "distributive": "d12"},
                     {"name": ".tavik-web", "distributive": "d12"},
                     {"name": ".tavik-mail", "distributive": "d12"}],
            "vps": [{"name": ".tavik-base", "distributive": "d12"}],
            "installed": ["tavik-web-1"]})js");
        auto client = connect(agent);
        ComponentManager tree;
        // Templates all in the container: its packages not yet installed are
        // extras. One template missing: none of its packages. Without
        // templates: its new packages. Unselected: nothing.
        auto base = withTemplates("base", {"tavik-base"});
        auto web = withTemplates("web", {"tavik-web", "tavik-base"});
        auto plain = withTemplates("plain", {});
        auto off = withTemplates("off", {"tavik-mail"}, false);
        // Of kind 's', so it is left out of the request.
        auto installed = package<DebPackage>('s', "tavik-old", "1.0");
        base->buildPackages = {package<DebPackage>('b', "tavik-panel", "1:10.0-1"), installed};
        web->buildPackages = {package<DebPackage>('b', "tavik-httpd", "2.4")};
        plain->buildPackages = {package<RPMPackage>('b', "tavik-rpm", "3.1-2")};
        off->buildPackages = {package<DebPackage>('b', "tavik-off", "1")};
        tree.roots = {base, web, plain, off};
        Repository& packages = repository;
        SourceManager sources(&packages);
        sources.settings->setOSTemplateName("d12");
        ASSERT_TRUE(client->canUseTemplates(&tree, &sources));

        TiXmlElement packet("packet");
        client->prepareInstallQuery(packet, &packages, &tree);
        TiXmlPrinter printer;
        printer.SetStreamPrinting();
        packet.Accept(&printer);
        // The container's id from /tmp/veinfo goes in both the update and the install element. The
        // Debian package is written as name=version and the RPM one as name-version, both of type
        // rpm.
        const std::string veid = "<veid>4711</veid>";
        // Trace: base's template is in the container, so it is updated and base's new tavik-panel
        // is added, but not tavik-old of kind 's'. web's tavik-web is missing from the container,
        // so the template is installed and tavik-httpd is left out. plain adds tavik-rpm; off adds
        // nothing. Id 3 follows the version question and the two lists.
        EXPECT_EQ(printer.Str(),
                  "<packet id=\"3\" version=\"3.0.3\"><target>pkgm</target><data><pkgm><update>" +
                      veid +
                      "<package><name>tavik-base</name><type>qxtemplate</type></package></update>"
                      "<install>" +
                      veid +
                      "<package><name>tavik-web</name><type>qxtemplate</type></package>"
                      "<package><name>tavik-panel=1:10.0-1</name><type>rpm</type></package>"
                      "<package><name>tavik-rpm-3.1-2</name><type>rpm</type></package>"
                      "</install></pkgm></data></packet>");
        EXPECT_NE(logText().find("The following templates in the Container will be upgraded: "
                                 "'tavik-base'\nThe following templates will be installed in the "
                                 "Container: 'tavik-web'\nThe following new packages will be "
                                 "installed in the Container: 'tavik-panel' 'tavik-rpm'\n"),
                  std::string::npos);

        // fillInstallList gives two entries: tavik-base first, then one of kind 'b' and version
        // 1.0.
        cpkgs_t list;
        client->fillInstallList(list, &tree);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_STREQ(list[0]->getName(), "tavik-base");
        EXPECT_EQ(list[1]->getType(), 'b');
        EXPECT_EQ(list[1]->getVersion()->toString(), "1.0");

        // install sends the request and logs the agent's success.
        client->install(&packages, &tree);
        EXPECT_NE(logText().find("QXAgent has installed the packages successfully."),
                  std::string::npos);
    });
}

TEST_F(QXAgentClientTest, NothingToDoStillSendsAnEmptyRequestAndRefusalsRaise) {
    YB_IN_SANDBOX([this] {
        inContainer();
        // The agent refuses the installation with error 9.
        TestAgent agent(R"js({"node": [{"name": ".b", "distributive": "d12"}],
                            "install": {"error": ["9", "no space"]}})js");
        auto client = connect(agent);
        ComponentManager tree;
        // The only component is unchecked and has no templates, so there is nothing to install.
        tree.roots = {withTemplates("base", {}, false)};
        Repository& packages = repository;
        SourceManager sources(&packages);
        sources.settings->setOSTemplateName("d12");
        ASSERT_TRUE(client->canUseTemplates(&tree, &sources));
        // Cleared so the log holds only the lines that install writes.
        clearLog();
        const error e = caught([&] { client->install(&packages, &tree); });
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_qxag_error") + "\n");
        const auto requests = agent.requests();
        // The request is still sent, with an empty pkgm element.
        EXPECT_NE(requests.back().find("<data><pkgm /></data>"), std::string::npos)
            << requests.back();
        // The three headings are logged with nothing after them.
        EXPECT_NE(logText().find("The following templates in the Container will be upgraded:\n"
                                 "The following templates will be installed in the Container:\n"
                                 "The following new packages will be installed in the "
                                 "Container:\n"),
                  std::string::npos);
        EXPECT_NE(logText().find("QXAgent error code: 9\n"), std::string::npos);
    });
}

// An answer whose data holds no package-manager section is malformed: the list
// reports failure, the information is null and the installation raises, each
// after the same two log lines.
TEST_F(QXAgentClientTest, AnswersWithoutTheirPackageSection) {
    enum class Request { List, Info, Install };
    // An empty data element, and a pkgm element under system instead of directly under data.
    const char* const answers[] = {
        "<packet><data/></packet>",
        "<packet><data><system><pkgm/></system></data></packet>",
    };
    for (const Request request : {Request::List, Request::Info, Request::Install}) {
        for (const char* answer : answers) {
            SCOPED_TRACE(std::to_string(static_cast<int>(request)) + " " + answer);
            YB_IN_SANDBOX([&] {
                inContainer();
                // The agent answers the version question, then the case's request with the case's
                // answer.
                TestAgent agent(std::string(R"js({"script": ["<packet><data><system><version>4)js"
                                            R"js(</version></system></data></packet>", ")js") +
                                answer + "\"]}");
                auto client = connect(agent);
                ASSERT_TRUE(client->isConnected());
                clearLog();
                switch (request) {
                    case Request::List: {
                        std::vector<QXAgentClient::QXADataPackage> out;
                        EXPECT_FALSE(client->list(true, out));
                        EXPECT_TRUE(out.empty());
                        break;
                    }
                    case Request::Info:
                        EXPECT_EQ(client->getInfo("tavik-core", "d12"), nullptr);
                        break;
                    case Request::Install: {
                        ComponentManager tree;
                        const error e = caught([&] { client->install(&repository, &tree); });
                        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_qxag_error") + "\n");
                        EXPECT_EQ(e.e_class, 4);
                        break;
                    }
                }
                // The version question and the one request: nothing is sent again.
                EXPECT_EQ(agent.requests().size(), 2u);
                const std::string log = logText();
                EXPECT_NE(log.find("Error: QXAgent answer not contain 'pkgm' section\n" +
                                   Messages::getMessage("err_qxagent_resp") + "\n"),
                          std::string::npos)
                    << log;
                // No success is logged for either answer.
                EXPECT_EQ(log.find(Messages::getMessage("qxagent_succeed")), std::string::npos);
            });
        }
    }
}

TEST_F(QXAgentClientTest, ConfiguratorAndInstallerThroughTheSharedClient) {
    YB_IN_SANDBOX([this] {
        inContainer();
        TestAgent agent(R"js({"node": [{"name": ".tavik-base", "distributive": "d12"}],
                            "vps": [], "info": {"tavik-core": "10.0.0-1"}})js");
        // release passes the connected client to agentClient, through which the configurator and
        // the installer below reach the agent.
        agentClient = connect(agent).release();
        ComponentManager tree;
        auto base = withTemplates("base", {"tavik-base"});
        auto absent = withTemplates("extra", {"tavik-extra"}, false);
        tree.roots = {base, absent};
        Repository& packages = repository;
        SourceManager sources(&packages);
        sources.settings->setOSTemplateName("d12");

        QXAgentConfigurator configurator(&packages, &tree, &sources);
        // checkTemplates marks 'extra', whose template is not on the node, as Error.
        ASSERT_TRUE(configurator.checkTemplates());
        EXPECT_EQ(absent->status, YbComponent::Error);
        configurator.configure();
        ASSERT_NE(configurator.getPackageInfo("tavik-core"), nullptr);
        EXPECT_EQ(configurator.getPackageInfo("tavik-core")->getVersion()->toString(), "10.0.0-1");

        InstallQXAgent installer(&packages, &tree, &configurator);
        // resolveAll gives only the template tavik-base.
        const cpkgs_t& list = installer.resolveAll();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_STREQ(list[0]->getName(), "tavik-base");
        installer.install(false);
        // The last request installs tavik-base as a template in container 4711.
        EXPECT_NE(agent.requests().back().find("<install><veid>4711</veid><package><name>"
                                               "tavik-base</name><type>qxtemplate</type>"),
                  std::string::npos);
    });
}

}  // namespace
