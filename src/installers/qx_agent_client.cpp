// The agent client's connection, envelope, exchange and answer checks.
#include "installers/qx_agent_client.h"

#include <tinyxml.h>

#include <cerrno>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/tinybind.h"
#include "sys/opsys.h"

// Assigned only after the constructor inside get() returns. A constructor that raises leaves this
// null, and the next get() builds a new client.
QXAgentClient* agentClient = nullptr;

// The element is built locally; tinyxml's InsertEndChild takes a reference and inserts a copy.
// Destroying the local afterwards leaves the parent's child intact.
void addTextElement(TiXmlNode& parent, const std::string& name, const std::string& text) {
    TiXmlElement element(name);
    element.InsertEndChild(TiXmlText(text));
    parent.InsertEndChild(element);
}

// The loop returns the first text child and skips child elements before it. For <a><b/>x</a> the
// result is "x". Text split around a nested element yields only its first piece.
std::string getElementText(const TiXmlElement* element) {
    if (!element) return "";
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* text = child->ToText()) return text->ValueStr();
    }
    return "";
}

std::string getChildText(const TiXmlElement* element, const std::string& name) {
    if (!element) return "";
    return getElementText(element->FirstChildElement(name));
}

namespace {

// The error of one failed exchange or answer check: class system, no repeat,
// stable, support needed.
error agentError(const char* key) { return error(4, 1, 1, 3) << Messages::getMessage(key); }

// A cancel of the run, requested or seen and not yet raised: it ends a wait
// on the agent that no package transaction of the agent's depends on.
bool cancelPending() {
    // An acknowledged cancel still counts, so a cancel seen by another wait also ends this one.
    // Raising it is left to raiseWhenCancelled in the catch blocks.
    const InterruptState::State state = InterruptState::state();
    return state == InterruptState::requested || state == InterruptState::acknowledged;
}

// While the agent installs, a cancel only tells the user that the run waits
// for the agent's transaction to end.
bool waitForTheTransaction() {
    // The wait goes on in every case, since false is returned. The user is told about the wait
    // only when acknowledgeInterrupt reports true.
    if (acknowledgeInterrupt()) reportWaitForPackageManager();
    return false;
}

// A wait that the cancel ended is the cancel.
void raiseWhenCancelled(const qx::EnvironmentError& failure) {
    // Other error numbers pass through, and the caller turns them into its own channel error. For
    // ECANCELED, checkInterrupt can raise the cancel first, so the cancel takes the place of that
    // error.
    if (failure.error_number == ECANCELED) Progress::checkInterrupt();
}

}  // namespace

// The lambda defers opening the channel to connect(), which never calls it outside a container.
QXAgentClient::QXAgentClient()
    : QXAgentClient([] { return qx::PacketGate::create(10); }, "/proc/qx/veinfo") {}

QXAgentClient::QXAgentClient(GateOpener openGate, std::string infoPath)
    : QXAgentClient(std::move(openGate), std::move(infoPath), TimeLimits()) {}

QXAgentClient::QXAgentClient(GateOpener openGate, std::string infoPath, TimeLimits limits)
    : containerInfoPath(std::move(infoPath)), limits(limits) {
    // Running connect from the constructor lets a malformed greeting, or a failing version
    // exchange, escape construction. get() then leaves agentClient null.
    connect(openGate);
}

QXAgentClient::~QXAgentClient() = default;

QXAgentClient& QXAgentClient::get() {
    if (!agentClient) agentClient = new QXAgentClient();
    return *agentClient;
}

void QXAgentClient::connect(const GateOpener& openGate) {
    // Here, and on every early return below, the gate may be empty and connected stays false.
    // exchange uses the gate directly, so callers must see isConnected (as canUseTemplates does)
    // before any request.
    if (Opsys()->environment != "qx") {
        Log(2) << "QXAgentClient(): You are not under Quaxelora." << std::endl;
        return;
    }
    Log(0) << Messages::getMessage("qxagent_using");
    try {
        // Any failure to open only leaves the client unconnected. Only a std::exception carries a
        // reason into the log line.
        gate = openGate();
    } catch (const std::exception& e) {
        Log(0) << Messages::getMessage("err_qxagent_connect_rsn") << e.what() << std::endl;
        return;
    } catch (...) {
        Log(0) << Messages::getMessage("err_qxagent_connect") << std::endl;
        return;
    }
    std::string greeting;
    try {
        gate->stopWaiting = cancelPending;
        greeting = gate->receive(qx::PacketGate::Clock::now() + limits.greeting);
    } catch (const qx::EnvironmentError& e) {
        raiseWhenCancelled(e);
        Log(0) << Messages::getMessage("process_failed") << std::endl;
        Log(1) << "Error during connect to QXAgent:: " << e.what() << std::endl;
        return;
    }
    Log(0) << Messages::getMessage("process_done") << std::endl;

    // From here on, failures raise instead of leaving the client unconnected. The greeting's data
    // must hold at least one element, and that element must carry no error child.
    TiXmlDocument document;
    const TiXmlElement* data = parseAnswer(document, greeting);
    const TiXmlElement* first = data->FirstChildElement();
    if (!first) {
        Log(1) << "Error: 'data' tag is emtpy in QXA answer" << std::endl;
        throw agentError("err_qxag_emptydta");
    }
    if (hasError(first)) {
        Log(1) << getErrorText(first, greeting) << std::endl;
        throw agentError("err_qxag_error");
    }
    Log(0) << Messages::getMessage("qxagent_ready") << std::endl;
    // The flag is set before getVersion. That exchange can still raise out of the constructor, but
    // an error answer from the agent only yields an empty version.
    connected = true;
    const std::string version = getVersion();
    Log(1) << "QXAgent version: " << version << std::endl;
    Log(1) << "Use agent protocol version: " << agentProtocolVersion << std::endl;
}

// Ids start at 0 and rise by one per header. The version request made in connect takes 0, so the
// first list request carries 1.
void QXAgentClient::setPacketHeader(TiXmlElement& packet) {
    packet.SetAttribute("id", std::to_string(requestId));
    ++requestId;
    packet.SetAttribute("version", agentProtocolVersion);
}

void QXAgentClient::startPkgmRequest(TiXmlElement& packet) {
    setPacketHeader(packet);
    addTextElement(packet, "target", "pkgm");
}

std::string QXAgentClient::sendRequest(const TiXmlElement& packet) {
    return exchange(packet, limits.answer, false);
}

std::string QXAgentClient::exchange(const TiXmlElement& packet, std::chrono::milliseconds within,
                                    bool installation) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    packet.Accept(&printer);
    // Stream printing writes the packet without indentation or line breaks. The only newline in
    // the text is the one appended here.
    const std::string text = printer.Str() + "\n";
    Log(3) << "sending package: '''" << text << "'''" << std::endl;
    try {
        Log(1) << "Sending request to QXAgent...";
        // Until the agent has the whole request, it has started nothing.
        gate->stopWaiting = cancelPending;
        // The send is bounded by the answer limit even for the installation request; `within`
        // applies only to the receive.
        gate->send(text, qx::PacketGate::Clock::now() + limits.answer);
        Log(1) << "done" << std::endl;
    } catch (const qx::EnvironmentError& e) {
        Log(1) << "An error: " << e.what() << std::endl;
        raiseWhenCancelled(e);
        // When a cancel ended the send, raiseWhenCancelled has already raised it. Any other
        // failure becomes err_qxag_sendrq with the library's text.
        throw error(4, 1, 1, 3) << formatMessage("err_qxag_sendrq", e.what());
    }
    std::string answer;
    try {
        Log(1) << "Waiting response from QXAgent with installation result...";
        // For the installation answer the predicate always returns false, so the agent's
        // transaction answer is still read. A cancel only triggers the wait message.
        gate->stopWaiting = installation ? waitForTheTransaction : cancelPending;
        answer = gate->receive(qx::PacketGate::Clock::now() + within);
        Log(1) << "done" << std::endl;
    } catch (const qx::EnvironmentError& e) {
        Log(1) << "An error: " << e.what() << std::endl;
        raiseWhenCancelled(e);
        throw error(4, 1, 1, 3) << formatMessage("err_qxag_recvans", e.what());
    }
    Log(3) << "read packet: '''" << answer << "'''" << std::endl;
    return answer;
}

// The returned element lives inside `document`. Callers keep the document on their stack for as
// long as they read the pointer.
TiXmlElement* QXAgentClient::parseAnswer(TiXmlDocument& document, const std::string& answer) {
    tinybind::parse(document, answer);
    if (document.Error()) {
        Log(1) << "Error: Parse error in XML from QXAgent: " << document.ValueStr() << ": "
               << document.ErrorDesc() << std::endl;
        throw agentError("err_qxag_parseans");
    }
    TiXmlElement* root = document.FirstChildElement();
    if (!root) {
        Log(1) << "Error: No root element in QXA answer (not an XML document?)" << std::endl;
        throw agentError("err_qxag_badans");
    }
    if (root->ValueStr() != "packet") {
        Log(1) << "Error: Root element is not 'packet'" << std::endl;
        throw agentError("err_qxag_unknans");
    }
    TiXmlElement* data = root->FirstChildElement("data");
    if (!data) {
        Log(1) << "Error: no 'data' element in QXA answer" << std::endl;
        throw agentError("err_qxag_emptydta");
    }
    return data;
}

bool QXAgentClient::hasError(const TiXmlElement* section) {
    return section && section->FirstChildElement("error");
}

std::string QXAgentClient::getErrorText(const TiXmlElement* section, const std::string& answer) {
    const TiXmlElement* report = section ? section->FirstChildElement("error") : nullptr;
    // A section without an error child means the caller broke its own precondition. It raises an
    // internal error, not an agent error.
    if (!report) throw error(3, 1, 1, 3) << internalErrorText("QXAgentClient", 882) << ".";
    const std::string code = getChildText(report, "code");
    std::string message = getChildText(report, "message");
    // The agent's message exactly as it was sent, markup and line breaks included.
    const std::string open = "<message>";
    // The parsed text holds only the first text node. For "<message>a<b/>c</message>" that is "a",
    // while the raw slice is "a<b/>c". The length check keeps a closing tag that comes before the
    // opening one from producing a negative length; in that case the parsed text stays.
    const std::size_t start = answer.find(open);
    const std::size_t end = answer.find("</message>");
    if (start != std::string::npos && end != std::string::npos && end >= start + open.size()) {
        message = answer.substr(start + open.size(), end - start - open.size());
    }
    // The message is framed by a line of 42 dashes above and below.
    const std::string rule = std::string(42, '-') + "\n";
    return "QXAgent error code: " + code + "\n" + "QXAgent error message:\n" + rule + message +
           rule;
}

std::string QXAgentClient::getVersion() {
    TiXmlElement packet("packet");
    setPacketHeader(packet);
    TiXmlElement data("data");
    TiXmlElement system("system");
    system.InsertEndChild(TiXmlElement("get_version"));
    data.InsertEndChild(system);
    packet.InsertEndChild(data);
    const std::string answer = sendRequest(packet);
    TiXmlDocument document;
    // A missing system section raises. An error report inside it only logs and yields an empty
    // version, so connect goes on.
    const TiXmlElement* section = parseAnswer(document, answer)->FirstChildElement("system");
    if (!section) {
        Log(1) << "Error: QXAgent answer not contain 'system' section" << std::endl;
        throw agentError("err_qxag_emptysys");
    }
    if (hasError(section)) {
        Log(0) << "ERROR: " << getErrorText(section, answer) << std::endl;
        return "";
    }
    return getChildText(section, "version");
}
