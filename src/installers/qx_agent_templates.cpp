// The agent client's package-manager requests: the template lists of the node
// and of the container with the checks built on them, package information, and
// the installation request of a run.
#include <tinyxml.h>

#include <fstream>
#include <set>
#include <sstream>

#include "common/checked_pointer.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "installers/qx_agent_client.h"
#include "packages/deb_package.h"
#include "packages/rpm_package.h"
#include "sources/source_manager.h"

namespace {

// Only one leading dot is removed: ".abc" gives "abc", "..abc" gives ".abc", and an empty string
// stays empty.
std::string withoutLeadingDot(const std::string& text) {
    return !text.empty() && text[0] == '.' ? text.substr(1) : text;
}

using Records = std::vector<QXAgentClient::QXADataPackage>;

// Besides the name, the type must be "nimbotemplate". The record constructor sets that type only
// for names that arrived with a leading dot, so a plain package of the same name does not match.
const QXAgentClient::QXADataPackage* findTemplate(const Records& records, const std::string& name) {
    for (const auto& record : records)
        if (record.name == name && record.type == "nimbotemplate") return &record;
    return nullptr;
}

// Unlike findTemplate, records of any type match here.
bool hasName(const Records& records, const std::string& name) {
    for (const auto& record : records)
        if (record.name == name) return true;
    return false;
}

void logRecords(int level, const Records& records) {
    for (const auto& record : records) Log(level) << "  " << record << "\n";
}

// The answer's package-manager section; null (after the log lines) when the
// answer has none.
const TiXmlElement* pkgmSection(const TiXmlElement* data) {
    // This returns null instead of raising, so list and getInfo can report false or null. install
    // looks up its own section and raises when it is missing.
    const TiXmlElement* section = data->FirstChildElement("pkgm");
    if (!section) {
        Log(1) << "Error: QXAgent answer not contain 'pkgm' section" << std::endl;
        Log(0) << Messages::getMessage("err_qxagent_resp") << std::endl;
    }
    return section;
}

}  // namespace

// Each field is empty when its child element is missing, and a null element gives all-empty
// fields. For example, name ".base" with type "app" becomes name "base" with type "nimbotemplate".
QXAgentClient::QXADataPackage::QXADataPackage(const TiXmlElement* package)
    : name(getChildText(package, "name")),
      version(getChildText(package, "version")),
      type(getChildText(package, "type")),
      platform(getChildText(package, "platform")),
      distributive(withoutLeadingDot(getChildText(package, "distributive"))) {
    if (!name.empty() && name[0] == '.') {
        name.erase(0, 1);
        type = "nimbotemplate";
    }
}

std::ostream& operator<<(std::ostream& out, const QXAgentClient::QXADataPackage& record) {
    return out << record.name << ":" << record.type << ":" << record.platform << ":"
               << record.distributive;
}

// Only the first whitespace-separated word is taken. An empty file yields an empty id without a
// log line.
std::string QXAgentClient::getContainerId() const {
    std::ifstream info(containerInfoPath);
    std::string id;
    if (!info) {
        Log(1) << "Error: no /proc/qx/veinfo file, can't get this VPS ID" << std::endl;
        return "";
    }
    info >> id;
    return id;
}

// The node request has no veid element, while the container request carries the container id. Both
// ask for type "apps". Records are appended to `out`, not put in place of its content.
bool QXAgentClient::list(bool node, std::vector<QXADataPackage>& out) {
    TiXmlElement packet("packet");
    startPkgmRequest(packet);
    TiXmlElement data("data");
    TiXmlElement pkgm("pkgm");
    TiXmlElement list("list");
    if (!node) addTextElement(list, "veid", getContainerId());
    TiXmlElement options("options");
    addTextElement(options, "type", "apps");
    list.InsertEndChild(options);
    pkgm.InsertEndChild(list);
    data.InsertEndChild(pkgm);
    packet.InsertEndChild(data);

    const std::string answer = sendRequest(packet);
    TiXmlDocument document;
    const TiXmlElement* section = pkgmSection(parseAnswer(document, answer));
    if (!section) return false;
    if (hasError(section)) {
        const std::string report = getErrorText(section, answer);
        Log(0) << report << std::endl;
        // The phrase is searched anywhere in the formatted report. When found, the flag lets
        // hasStandardTemplate answer true even though the container list stays empty.
        if (report.find("has incompatible OS template type (standard)") != std::string::npos)
            standardTemplateDetected = true;
        return false;
    }
    // Each package element of the section becomes one record, in the order of the answer.
    for (const TiXmlElement* package = section->FirstChildElement("package"); package;
         package = package->NextSiblingElement("package"))
        out.emplace_back(package);
    Log(0) << Messages::getMessage("process_done") << std::endl;
    return true;
}

void QXAgentClient::readTemplateListFromNode(SourceManager* sources) {
    // An empty list is the only sign of "not read yet". A failed request, or a filter that kept
    // nothing, makes the next call ask the agent again.
    if (!nodeTemplates.empty()) {
        Log(3) << "DEBUG: readTemplateListFromNode called twice" << std::endl;
        return;
    }
    reportProgressStep("reading_node_nimbolist", Messages::getMessage("reading_node_nimbolist"));
    if (!list(true, nodeTemplates)) {
        Log(0) << Messages::getMessage("err_read_node_nimbolist") << std::endl;
        return;
    }
    Log(2) << "List of all templates on node:\n";
    logRecords(2, nodeTemplates);
    // The full list is logged before filtering. A record is kept only when its distributive, after
    // the leading dot was removed, equals the OS template name exactly. For example, ".x7" is kept
    // for the name "x7".
    const std::string osTemplate =
        checked_pointer<SourceManager>(sources)->settings->getOSTemplateName();
    Log(3) << "Remove templates with 'distributive' not '" << osTemplate << "'" << std::endl;
    Records kept;
    for (auto& record : nodeTemplates)
        if (record.distributive == osTemplate) kept.push_back(std::move(record));
    // The assignment discards the moved-from records left in the old list.
    nodeTemplates = std::move(kept);
    Log(3) << "Templates list for this OS is:\n";
    logRecords(3, nodeTemplates);
}

void QXAgentClient::readTemplateListFromVPS() {
    if (!vpsTemplates.empty()) {
        Log(3) << "DEBUG: readTemplateListFromVPS called twice" << std::endl;
        return;
    }
    reportProgressStep("reading_vps_nimbolist", Messages::getMessage("reading_vps_nimbolist"));
    // On failure the container list stays empty; hasStandardTemplate then falls back on
    // standardTemplateDetected.
    if (list(false, vpsTemplates)) {
        Log(2) << "Templates list in this VPS is:\n";
        logRecords(2, vpsTemplates);
    }
}

std::vector<std::string> QXAgentClient::getBaseTemplateNames(
    const ComponentManager* components) const {
    // checked_pointer raises the null-pointer error when `components` is null.
    return checked_pointer<const ComponentManager>(components)->getBaseComponent("").nimboTemplates;
}

bool QXAgentClient::hasBaseTemplatesOnNode(ComponentManager* components) {
    // An empty node list fails the check even when the base component names no templates. With a
    // non-empty list and no base template names, the loop passes and true is returned.
    if (nodeTemplates.empty()) {
        Log(1) << "Template list on node for this OS is empty" << std::endl;
        return false;
    }
    // Every base name must match a record of template type in the filtered node list; the first
    // missing name ends the check.
    for (const std::string& name : getBaseTemplateNames(components)) {
        const QXADataPackage* found = findTemplate(nodeTemplates, name);
        if (!found) {
            Log(3) << "Template for base component with name '" << name << "' is not found\n";
            return false;
        }
        Log(2) << "Found template for base component on node: " << *found << std::endl;
    }
    Log(1) << "Nimbo template(s) for base component is found on node" << std::endl;
    return true;
}

bool QXAgentClient::hasStandardTemplate() {
    if (vpsTemplates.empty()) {
        // With no container records, the only evidence of a standard template is a refused list
        // request whose report contained the standard-template phrase.
        if (standardTemplateDetected) return true;
        Log(1) << "Warning: Template list in this VPS is empty" << std::endl;
        return false;
    }
    for (const auto& record : vpsTemplates) {
        // A single record of type "standard" in the container is enough to answer true.
        if (record.type == "standard") {
            Log(1) << "Standard template detected on this VPS: " << record << std::endl;
            return true;
        }
    }
    return false;
}

bool QXAgentClient::canUseTemplates(ComponentManager* components, SourceManager* sources) {
    // The steps run in order: the node list is read and checked, and only then is the container
    // list read. An unconnected client is refused before any request is built.
    if (!connected) return false;
    readTemplateListFromNode(sources);
    if (!hasBaseTemplatesOnNode(components)) {
        Log(0) << Messages::getMessage("no_base_nimbo") << std::endl;
        return false;
    }
    readTemplateListFromVPS();
    if (hasStandardTemplate()) {
        Log(0) << Messages::getMessage("std_tmpl_detected") << std::endl;
        return false;
    }
    return true;
}

void QXAgentClient::markAbsentComponents(ComponentManager* components, Repository*) const {
    Log(3) << "Checking for all components have Nimbo templates..." << std::endl;
    // An empty node list raises an internal error, so this must follow a canUseTemplates that
    // returned true.
    if (nodeTemplates.empty())
        throw error(3, 1, 1, 3) << internalErrorText("QXAgentClient", 264) << ".";

    class AbsentMarker : public ComponentManager::Visitor {
    public:
        explicit AbsentMarker(const Records& node) : node(node) {}
        // A component is marked Error at its first template missing from the node and the loop
        // stops. Components with no templates, or with all of them present, keep their status.
        void visitComponent(YbComponent& component) override {
            for (const std::string& name : component.nimboTemplates) {
                if (findTemplate(node, name)) continue;
                Log(1) << "Warning: Template for component '" << component.name << "'  with name '"
                       << name << "' not found\n";
                component.status = YbComponent::Error;
                return;
            }
        }

    private:
        // The reference to nodeTemplates is safe because the marker lives only for this call and
        // the list is not changed during accept.
        const Records& node;
    } marker(nodeTemplates);
    checked_pointer<ComponentManager>(components)->accept(marker);
}

// The request always asks for type "rpm" under the given OS template name. Only the first package
// of the answer is read.
Package* QXAgentClient::getInfo(const std::string& name, const std::string& osTemplateName) {
    TiXmlElement packet("packet");
    startPkgmRequest(packet);
    TiXmlElement data("data");
    TiXmlElement pkgm("pkgm");
    TiXmlElement getInfo("get_info");
    TiXmlElement package("package");
    addTextElement(package, "name", name);
    addTextElement(package, "type", "rpm");
    addTextElement(package, "distributive", osTemplateName);
    getInfo.InsertEndChild(package);
    pkgm.InsertEndChild(getInfo);
    data.InsertEndChild(pkgm);
    packet.InsertEndChild(data);

    const std::string answer = sendRequest(packet);
    TiXmlDocument document;
    const TiXmlElement* section = pkgmSection(parseAnswer(document, answer));
    if (!section) return nullptr;
    if (hasError(section)) {
        Log(0) << getErrorText(section, answer) << std::endl;
        return nullptr;
    }
    const TiXmlElement* first = section->FirstChildElement("package");
    if (!first) {
        Log(1) << "ERROR: Not found 'package' tag in QXAgent answer" << std::endl;
        Log(0) << Messages::getMessage("err_qxagent_resp") << std::endl;
        return nullptr;
    }
    const QXADataPackage record(first);
    // An empty version is taken as "nothing offered": the record is dropped and null is returned
    // without a log line.
    if (record.version.empty()) return nullptr;
    auto result = std::make_unique<Package>(record.name, record.version);
    result->setFileName("package_from_QXAgent_get_info");
    result->setType('u');
    // release hands ownership to the caller; the configurator keeps the result in its `answered`
    // list.
    return result.release();
}

void QXAgentClient::prepareInstallQuery(TiXmlElement& packet, Repository* repository,
                                        const ComponentManager* components) {
    const checked_pointer<const ComponentManager> tree(components);
    const checked_pointer<Repository> packages(repository);
    startPkgmRequest(packet);
    TiXmlElement data("data");
    TiXmlElement pkgm("pkgm");
    TiXmlElement install("install");
    TiXmlElement update("update");
    // The container id file is read once for each section. Which of the two sections is sent is
    // decided at the end, by their contents.
    addTextElement(install, "veid", getContainerId());
    addTextElement(update, "veid", getContainerId());

    std::vector<std::string> toInstall, toUpgrade, newPackages;
    for (const std::string& name : tree->getNimboTemplListToInstall()) {
        TiXmlElement package("package");
        addTextElement(package, "name", name);
        addTextElement(package, "type", "qxtemplate");
        // A template name found among the container's records, of any type, goes into update; any
        // other name goes into install.
        if (hasName(vpsTemplates, name)) {
            update.InsertEndChild(package);
            toUpgrade.push_back(name);
        } else {
            install.InsertEndChild(package);
            toInstall.push_back(name);
        }
    }

    // The packages of selected components that keep their templates (or have
    // none) and that the container does not have yet.
    class NewPackagesInUpgradedComponents : public ComponentManager::Visitor {
    public:
        NewPackagesInUpgradedComponents(cpkgs_t& extra, Repository& repository,
                                        std::set<std::string> installed)
            : extra(extra), repository(repository), installed(std::move(installed)) {}
        void visitComponent(YbComponent& component) override {
            // Only checked components qualify, and only when every template they name is already
            // in the container. A component naming none passes that loop trivially. Its build
            // packages that the repository does not find installed are collected, and null entries
            // are skipped.
            if (!component.checked) return;
            for (const std::string& name : component.nimboTemplates)
                if (!installed.count(name)) return;
            for (const Package* package : component.buildPackages)
                if (package && !repository.findInstalled(package->getName()))
                    extra.push_back(package);
        }

    private:
        cpkgs_t& extra;
        Repository& repository;
        std::set<std::string> installed;
    };
    std::set<std::string> installedTemplates;
    for (const auto& record : vpsTemplates) installedTemplates.insert(record.name);
    cpkgs_t extra;
    NewPackagesInUpgradedComponents collector(extra, *packages, std::move(installedTemplates));
    tree->accept(collector);

    for (const Package* package : extra) {
        std::string text;
        // RPM packages are written as name-version and Debian packages as name=version; for
        // example, "foo" at "1.2" gives "foo-1.2" or "foo=1.2". Both go out with type "rpm". Any
        // other package type raises before anything is sent.
        if (dynamic_cast<const RPMPackage*>(package)) {
            text = std::string(package->getName()) + "-" + package->getVersion()->toString();
        } else if (dynamic_cast<const DebPackage*>(package)) {
            text = std::string(package->getName()) + "=" + package->getVersion()->toString();
        } else {
            std::ostringstream printed;
            printed << *package;
            throw error(3, 1, 1, 3) << "New package: Unsupported pkg type: " << printed.str();
        }
        TiXmlElement element("package");
        addTextElement(element, "name", text);
        addTextElement(element, "type", "rpm");
        install.InsertEndChild(element);
        newPackages.push_back(package->getName());
    }

    auto logNames = [](const char* key, const std::vector<std::string>& names) {
        Log log(0);
        log << Messages::getMessage(key);
        for (const std::string& name : names) log << " '" << name << "'";
        log << std::endl;
    };
    logNames("nimbolist_to_upgrade", toUpgrade);
    logNames("nimbolist_to_install", toInstall);
    logNames("qxagent_new_packages", newPackages);

    // Each section is attached only when it has content. With nothing to install or upgrade, an
    // empty pkgm is still built and sent by install.
    if (!toUpgrade.empty()) pkgm.InsertEndChild(update);
    if (!toInstall.empty() || !newPackages.empty()) pkgm.InsertEndChild(install);
    data.InsertEndChild(pkgm);
    packet.InsertEndChild(data);
}

void QXAgentClient::install(Repository* repository, const ComponentManager* components) {
    reportProgressStep("installing_using_nimbo", Messages::getMessage("installing_using_nimbo"));
    TiXmlElement packet("packet");
    prepareInstallQuery(packet, repository, components);
    reportProgressStep("install_start", Messages::getMessage("install_start"));
    // The installation limit and the installation mode of exchange are used here, so a cancel does
    // not end the wait for the agent's transaction.
    const std::string answer = exchange(packet, limits.installation, true);
    TiXmlDocument document;
    const TiXmlElement* section = parseAnswer(document, answer)->FirstChildElement("pkgm");
    if (!section) {
        // Without its section the answer cannot say that the installation
        // was done: a malformed answer is a failed installation.
        Log(1) << "Error: QXAgent answer not contain 'pkgm' section" << std::endl;
        Log(0) << Messages::getMessage("err_qxagent_resp") << std::endl;
        throw error(4, 1, 1, 3) << Messages::getMessage("err_qxag_error");
    }
    // A refused installation raises; the agent's report goes to the log first, while the error
    // itself carries only the generic message.
    if (hasError(section)) {
        Log(0) << getErrorText(section, answer) << std::endl;
        throw error(4, 1, 1, 3) << Messages::getMessage("err_qxag_error");
    }
    Log(2) << "Following packages was installed from Nimbo templates:\n";
    // Each reported package is listed in the log only; nothing here changes the repository or the
    // components.
    for (const TiXmlElement* package = section->FirstChildElement("package"); package;
         package = package->NextSiblingElement("package"))
        Log(2) << "  " << QXADataPackage(package) << std::endl;
    Log(0) << Messages::getMessage("qxagent_succeed") << std::endl;
}

void QXAgentClient::fillInstallList(cpkgs_t& list, const ComponentManager* components) {
    for (const std::string& name :
         checked_pointer<const ComponentManager>(components)->getNimboTemplListToInstall()) {
        // Each template becomes a pseudo-package with version "1.0" and type 'b'. The client keeps
        // ownership in pseudoPackages, so the raw pointers in `list` stay valid as long as the
        // client. Every call adds new ones.
        auto package = std::make_unique<Package>(name, "1.0");
        package->setType('b');
        list.push_back(package.get());
        pseudoPackages.push_back(std::move(package));
    }
}
