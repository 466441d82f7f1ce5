// The installer's client of the container product's agent. Inside a container
// the products are installed by the agent on the node, as Nimbo templates and
// packages; this client opens the agent's channel, accepts its greeting, and
// exchanges one XML request and its answer at a time: the version, the lists
// of templates on the node and in the container, package information, and the
// one installation request of a run. There is one client per process.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "installers/qx_packet_gate.h"
#include "packages/repository.h"

class ComponentManager;
class SourceManager;
class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

// Appends to `parent` an element `name` holding one text node `text`.
void addTextElement(TiXmlNode& parent, const std::string& name, const std::string& text);
// The value of the element's first text node; empty when there is none (or no element).
std::string getElementText(const TiXmlElement* element);
// getElementText of the first child element called `name`; empty when there is none.
std::string getChildText(const TiXmlElement* element, const std::string& name);

class QXAgentClient {
public:
    // One template or package as the agent describes it. A name with a
    // leading "." marks a Nimbo template: the dot is dropped and the type
    // becomes "nimbotemplate".
    struct QXADataPackage {
        explicit QXADataPackage(const TiXmlElement* package);
        std::string name;
        std::string version;
        std::string type;
        std::string platform;
        std::string distributive;
    };

    // Opens the agent's channel.
    using GateOpener = std::function<std::unique_ptr<qx::PacketGate>()>;

    // How long the client waits for the whole of one message of the agent;
    // an agent that sends nothing, too little or without end is given up on
    // when the time is out.
    struct TimeLimits {
        // The greeting, from the opening of the channel.
        std::chrono::milliseconds greeting{std::chrono::seconds(300)};
        // The answer to a question: the version, a list, package information.
        std::chrono::milliseconds answer{std::chrono::seconds(300)};
        // The answer to the installation request, which comes only when the
        // agent has installed everything.
        std::chrono::milliseconds installation{std::chrono::hours(4)};
    };

    // Connects when this system is a container: opens the channel through the
    // link device, waits at most 300 seconds for the greeting and asks for the
    // agent's version. Outside a container, when the channel cannot be opened
    // or the greeting does not come whole in time, the client stays
    // unconnected (and says so in the log). A malformed greeting or one that
    // reports an error raises `error`.
    QXAgentClient();
    // The same over a channel of the caller's (an agent it started), with the
    // container information read from `containerInfoPath` and the agent's
    // messages awaited as `limits` say (the limits above when not given).
    QXAgentClient(GateOpener openGate, std::string containerInfoPath);
    QXAgentClient(GateOpener openGate, std::string containerInfoPath, TimeLimits limits);
    ~QXAgentClient();
    QXAgentClient(const QXAgentClient&) = delete;
    QXAgentClient& operator=(const QXAgentClient&) = delete;

    // The process-wide client, made on first use (again after a constructor
    // that raised).
    static QXAgentClient& get();

    bool isConnected() const { return connected; }

    // Writes the envelope's attributes (id, then version) and advances the id.
    void setPacketHeader(TiXmlElement& packet);
    // One exchange: sends the packet's compact text and returns the answer.
    // Channel failures raise "err_qxag_sendrq" or "err_qxag_recvans"; so does
    // an agent that does not take the request in, or whose answer is not
    // complete, within the answer's time limit, and an answer longer than the
    // channel takes. A cancel of the run ends the wait with "user_canceled".
    std::string sendRequest(const TiXmlElement& packet);
    // Parses `answer` into `document` and returns its `data` element (never
    // null); "err_qxag_parseans", "err_qxag_badans", "err_qxag_unknans" or
    // "err_qxag_emptydta" otherwise.
    TiXmlElement* parseAnswer(TiXmlDocument& document, const std::string& answer);
    static bool hasError(const TiXmlElement* section);
    // The agent's error report of `section`, with the message as the agent
    // wrote it in `answer`; an internal error when the section has none.
    static std::string getErrorText(const TiXmlElement* section, const std::string& answer);
    // The agent's version; empty when the agent answers with an error.
    std::string getVersion();

    // The container id: the first word of the container information file;
    // empty (after a log line) when the file cannot be read.
    std::string getContainerId() const;
    // The list request: the node's templates (`node`) or the container's,
    // appended to `out`; false when the agent refused or the answer has no
    // section.
    bool list(bool node, std::vector<QXADataPackage>& out);
    // Fill the node's list (only the templates of the container's OS
    // template) and the container's list, once each.
    void readTemplateListFromNode(SourceManager* sources);
    void readTemplateListFromVPS();
    bool hasBaseTemplatesOnNode(ComponentManager* components);
    bool hasStandardTemplate();
    // Whether this container can be served through templates at all.
    bool canUseTemplates(ComponentManager* components, SourceManager* sources);
    // Marks every component whose templates the node lacks as an error.
    void markAbsentComponents(ComponentManager* components, Repository* repository) const;
    // The package the agent would install for `name`; null when it offers
    // none. Owned by the caller.
    Package* getInfo(const std::string& name, const std::string& osTemplateName);
    // The Nimbo template names of the base component.
    std::vector<std::string> getBaseTemplateNames(const ComponentManager* components) const;

    // Builds the whole installation request into `packet`.
    void prepareInstallQuery(TiXmlElement& packet, Repository* repository,
                             const ComponentManager* components);
    // Builds, sends and checks the installation request; "err_qxag_error"
    // when the agent refuses it.
    void install(Repository* repository, const ComponentManager* components);
    // Appends one pseudo-package (version "1.0", kind 'b') per template of the
    // selected components.
    void fillInstallList(cpkgs_t& list, const ComponentManager* components);

    static constexpr const char* agentProtocolVersion = "3.0.3";

    const std::vector<QXADataPackage>& getNodeTemplates() const { return nodeTemplates; }
    const std::vector<QXADataPackage>& getVpsTemplates() const { return vpsTemplates; }

private:
    void connect(const GateOpener& openGate);
    // sendRequest with the answer awaited at most `within`. A cancel of the
    // run ends the wait for the agent to take the request in, and for the
    // answer to a question ("user_canceled"); the answer to the installation
    // request (`installation`) is the end of the agent's package transaction,
    // which the cancel does not cut: the user is told that the run waits for
    // it, and the cancel is raised after.
    std::string exchange(const TiXmlElement& packet, std::chrono::milliseconds within,
                         bool installation);
    // A packet with the header and the package manager's target.
    void startPkgmRequest(TiXmlElement& packet);

    std::uint64_t requestId = 0;
    bool connected = false;
    bool standardTemplateDetected = false;
    std::unique_ptr<qx::PacketGate> gate;
    std::vector<QXADataPackage> nodeTemplates;
    std::vector<QXADataPackage> vpsTemplates;
    std::string containerInfoPath = "/proc/qx/veinfo";
    TimeLimits limits;
    // The pseudo-packages handed out by fillInstallList, kept until the end.
    std::vector<std::unique_ptr<Package>> pseudoPackages;
};

// name:type:platform:distributive
std::ostream& operator<<(std::ostream& out, const QXAgentClient::QXADataPackage& record);

// The process-wide client; null until the first user makes it.
extern QXAgentClient* agentClient;
