/*
 * Reads a build description XML file into a BuildInfFile. The constructor loads the document,
 * checks its root, and then fills the OS attributes, product, components, installation types,
 * groups, disk space, updates, third-party packages and package-name lists, with ports last for
 * FreeBSD. Faults in the content throw the repository error, except faults in the product section,
 * which are only logged. Each package element goes through makePackage: the file owns the package
 * in `made` and lists hold raw pointers to it. Each path that must be relative is checked against
 * the config name, or against the file name when there is no config name.
 */
#include "catalog/build_inf_file.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "catalog/relative_name.h"
#include "catalog/self_upgrade_check.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "packages/package.h"

namespace {

using tinybind::children;

// Every fault in the file's content is raised with these codes; broken internal invariants use
// error(3, 1, 1, 3) instead.
error repositoryError() { return error(1, 1, 1, 3); }

// The attribute's value; "err_missing_attr" naming it when it is absent.
std::string requiredAttribute(const TiXmlElement* element, const char* name) {
    // TinyXML answers null only for an absent attribute, so an empty value passes as "".
    const char* value = element->Attribute(name);
    if (!value) throw repositoryError() << formatMessage("err_missing_attr", name);
    return value;
}

// The attribute's value into `target` when present; `target` unchanged otherwise.
void optionalAttribute(std::string& target, const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    // A present but empty attribute still overwrites `target` with "".
    if (value) target = value;
}

// An absent attribute and an empty one read the same here.
std::string attributeOrEmpty(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : std::string();
}

// The first child node that is text, or null.
const TiXmlText* firstTextChild(const TiXmlElement* element) {
    // Comments and elements are skipped; a later text part after the first is never seen.
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* text = child->ToText()) return text;
    }
    return nullptr;
}

children each(const TiXmlElement* parent, const std::string& name) {
    auto* node = const_cast<TiXmlElement*>(parent);
    // An empty name starts from the first child element of any name, which readComponents uses to
    // see every kind of child in document order.
    return children(name, name.empty() ? node->FirstChildElement() : node->FirstChildElement(name));
}

std::shared_ptr<TiXmlElement> copyElement(const TiXmlElement* element) {
    // Clone makes a deep copy owned by the caller. The copy is needed because the document lives
    // only as long as the constructor, while bootstrapper and settings elements are kept in
    // components.
    std::unique_ptr<TiXmlNode> copy(element->Clone());
    if (!copy || !copy->ToElement()) return nullptr;
    return std::shared_ptr<TiXmlElement>(static_cast<TiXmlElement*>(copy.release()));
}

// The text of a required text element: the XML helpers' errors when it has no
// text or more than one text part.
std::string requiredText(const TiXmlElement* element) {
    return tinybind::getText(tinybind::element(const_cast<TiXmlElement*>(element)), false);
}

// The texts of the `name` children that have text.
void appendTexts(BuildInfFile::Names& target, const TiXmlElement* parent, const char* name) {
    for (children child = each(parent, name); child; ++child) {
        // A child with no text part is skipped without error.
        if (const TiXmlText* text = firstTextChild(child.current))
            target.push_back(text->ValueStr());
    }
}

void readOptions(std::map<std::string, std::string>& options, const TiXmlElement* port,
                 bool strict) {
    for (children option = each(port, "option"); option; ++option) {
        // Strict reading needs both attributes. Lax reading stores a nameless option under "". In
        // both cases a repeated name replaces the earlier value.
        if (strict) {
            options[requiredAttribute(option.current, "name")] =
                requiredAttribute(option.current, "value");
        } else {
            options[attributeOrEmpty(option.current, "name")] =
                attributeOrEmpty(option.current, "value");
        }
    }
}

// Every read section logs its absence with one line; the texts are the ones
// the log readers know.
void readNames(BuildInfFile::Names& target, const TiXmlElement* root, const char* section,
               bool nameRequired, const char* missing) {
    // Only the first section of that name is read.
    const TiXmlElement* list = root->FirstChildElement(section);
    if (!list) {
        Log(1) << missing << "\n";
        return;
    }
    for (children package = each(list, "package"); package; ++package) {
        // A nameless package in a lax list is recorded as "".
        target.push_back(nameRequired ? requiredAttribute(package.current, "name")
                                      : attributeOrEmpty(package.current, "name"));
    }
}

}  // namespace

BuildInfFile::BuildInfFile(const std::string& fileName, const std::string& configName)
    : config_name(configName), file_name(fileName) {
    // An empty file name fails before anything is loaded.
    if (fileName.empty()) throw repositoryError() << Messages::getMessage("err_inf_fname");
    Log(3) << "Load and parse component list from " << fileName << "\n";

    TiXmlDocument document;
    // The parser's own description of the fault goes into the message.
    if (!tinybind::loadFile(document, fileName)) {
        throw repositoryError() << formatMessage("err_config_parse", fileName,
                                                 document.ErrorDesc());
    }
    const TiXmlElement* root = document.RootElement();
    if (!root) throw repositoryError() << formatMessage("err_inf3_root", fileName);
    // The required-version check runs before the root's name is checked, so it sees whatever
    // element is the root.
    SelfUpgrade::check_required_YB_version(root);
    if (root->ValueStr() != "build") {
        throw repositoryError() << formatMessage("err_binf3_build", fileName);
    }

    // The build attributes come first because readPorts at the end depends on `os_vendor` being
    // set.
    readBuildAttributes(root);
    readProduct(root);
    build_dir = requiredAttribute(root, "build_dir");
    requireRelative(build_dir);
    optionalAttribute(headers_file, root, "headers_file");
    requireRelative(headers_file);
    readComponents(root);
    readInstallationTypes(root);
    // Without the section, `groups` keeps its initial value.
    if (const TiXmlElement* list = root->FirstChildElement("component_groups")) {
        groups = readGroups(list);
    }
    readDiskspace(root);
    readUpdates(root);
    readThirdparty(root);
    readNames(removable_packages, root, "removable_packages", true,
              "No removers section in this build.");
    readNames(force_remove_packages, root, "force_remove_packages", false,
              "No force remove packages list in this build.");
    readNames(preferred_packages, root, "preferred_packages", true,
              "No preferrers section in this build.");
    optionalAttribute(build.apt_repository, root, "apt_repository");
    optionalAttribute(build.apt_source, root, "apt_source");
    if (build.os_vendor == "FreeBSD") readPorts(root);
}

BuildInfFile::~BuildInfFile() = default;

// Moving out leaves `made` empty. Raw pointers in components and lists stay valid for as long as
// the returned vector holds the packages.
std::vector<std::unique_ptr<Package>> BuildInfFile::takePackages() { return std::move(made); }

Package* BuildInfFile::makePackage(const TiXmlElement* element, int type) {
    std::unique_ptr<Package> package(Package::createFromXml(element));
    if (!package) throw error(3, 1, 1, 3) << internalErrorText("BuildInfFile", 212) << ".";
    package->setType(type);
    Package* raw = package.get();
    // The package is owned before its name is checked, so a throw from requireRelative still frees
    // it with the other members.
    made.push_back(std::move(package));
    // The file name is joined to the build's directories, locally and on the server.
    requireRelative(std::string(raw->fileName.view()));
    return raw;
}

void BuildInfFile::requireRelative(const std::string& name) const {
    // The error names the config name when one was given, and the file name otherwise.
    requireRelativeName(name, config_name.empty() ? file_name : config_name);
}

void BuildInfFile::readBuildAttributes(const TiXmlElement* root) {
    build.os_name = requiredAttribute(root, "os_name");
    build.os_vendor = requiredAttribute(root, "os_vendor");
    build.os_version = requiredAttribute(root, "os_version");
    build.os_arch = requiredAttribute(root, "os_arch");
    build.environment = requiredAttribute(root, "environment");
    optionalAttribute(build.os_release_name, root, "os_release_name");
    optionalAttribute(build.template_prefix, root, "nimbo-template-prefix");
    optionalAttribute(build.template_suffix, root, "nimbo-template-suffix");
    optionalAttribute(build.deprecated, root, "deprecated");
    // Only the exact text "yes" turns repodata on.
    build.repodata = attributeOrEmpty(root, "repodata") == "yes";
}

void BuildInfFile::readProduct(const TiXmlElement* root) {
    // The product section only names what the catalogue already knows: a fault
    // in it is worth a warning, not the whole build.
    auto warn = [](const std::string& text) {
        Log(1) << "Warning: There is some error during read optional config section 'product': "
               << text << (text.ends_with('\n') ? "" : "\n");
    };
    try {
        // Anything thrown from here to the end of the block is caught below. Fields filled before
        // the fault keep their values, and later ones stay as they were.
        tinybind::element element =
            tinybind::getChild(tinybind::element(const_cast<TiXmlElement*>(root)), "product");
        product.id = attributeOrEmpty(element.node, "id");
        for (children list = each(element.node, "keypackages"); list; ++list) {
            Names names;
            for (children key = each(list.current, "keypackage"); key; ++key) {
                // Keypackages of the product are element texts, while those of a component are
                // `name` attributes.
                names.push_back(requiredText(key.current));
            }
            product.keypackages.push_back(std::move(names));
            // Codes of every keypackages list are appended to one flat list each, not kept per
            // list.
            for (children code = each(list.current, "upgrade_code"); code; ++code) {
                product.upgrade_codes.push_back(requiredText(code.current));
            }
            for (children code = each(list.current, "product_code"); code; ++code) {
                product.product_codes.push_back(requiredText(code.current));
            }
        }
        tinybind::element release = tinybind::getChild(element, "release");
        product.release_id = attributeOrEmpty(release.node, "id");
        product.release_name = attributeOrEmpty(release.node, "name");
        product.release_version = attributeOrEmpty(release.node, "version");
        product.upgrade_allowed_from = attributeOrEmpty(release.node, "upgrade_allowed_from");
        product.parameters_file = attributeOrEmpty(release.node, "parameters_file");
    } catch (const error& e) {
        warn(e.get_messages());
    } catch (const tinybind::err& e) {
        warn(e.message);
    }
}

void BuildInfFile::readComponents(const TiXmlElement* root) {
    for (children child = each(root, ""); child; ++child) {
        // Children of any other name are ignored here.
        const std::string& name = child->ValueStr();
        if (name == "component" || name == "component_1") {
            if (auto component = readComponent(child.current)) components.push_back(component);
        } else if (name == "include") {
            auto include = std::make_shared<component_t>();
            // An include is kept as a pseudo-component: `includeName` in the name and the included
            // config path in the description.
            include->name = includeName;
            include->description = requiredAttribute(child.current, "config");
            requireRelative(include->description);
            components.push_back(include);
        }
    }
    // Components that readComponent dropped do not count towards this check.
    if (components.empty())
        throw repositoryError() << formatMessage("err_binf3_comps", config_name);
}

std::shared_ptr<BuildInfFile::component_t> BuildInfFile::readComponent(
    const TiXmlElement* element) {
    auto c = std::make_shared<component_t>();
    c->is_component_1 = element->ValueStr() == "component_1";
    c->legacy = attributeOrEmpty(element, "legacy") == "true";
    c->name = requiredAttribute(element, "name");
    c->description = requiredAttribute(element, "description");
    // Example: a component "web" with description="" gets "web (description empty)".
    if (c->description.empty()) c->description = c->name + " (description empty)";
    optionalAttribute(c->environment, element, "environment");

    if (const TiXmlElement* bootstrapper = element->FirstChildElement("bootstrapper")) {
        Log(3) << "parse bootstrapper for component " << c->name << "\n";
        c->bootstrapper = copyElement(bootstrapper);
        for (children package = each(bootstrapper, "package"); package; ++package) {
            // Bootstrapper and component packages take type 'b', update packages 'u' and
            // third-party packages 't'.
            Package* p = makePackage(package.current, 'b');
            c->bootstrapper_packages.push_back(p);
            Log(3) << " add package " << p->getFileName() << "\n";
        }
        Log(3) << c->bootstrapper_packages.size() << " build packages added"
               << "\n";
    }

    for (children list = each(element, "keypackages"); list; ++list) {
        Names names;
        for (children key = each(list.current, "keypackage"); key; ++key) {
            names.push_back(requiredAttribute(key.current, "name"));
        }
        // An empty keypackages list fails the whole build, unlike an absent one.
        if (names.empty()) throw repositoryError() << formatMessage("err_binf3_compkey", c->name);
        c->keypackages.push_back(std::move(names));
    }
    // Only the first expackages and rmpackages sections are read, while every keypackages list is.
    if (const TiXmlElement* list = element->FirstChildElement("expackages")) {
        for (children p = each(list, "expackage"); p; ++p) {
            c->expackages.push_back(attributeOrEmpty(p.current, "name"));
        }
    }
    if (const TiXmlElement* list = element->FirstChildElement("rmpackages")) {
        for (children p = each(list, "rmpackage"); p; ++p) {
            c->rmpackages.push_back(attributeOrEmpty(p.current, "name"));
        }
    }
    for (children t = each(element, "nimbotemplate"); t; ++t) {
        c->templates.push_back(requiredAttribute(t.current, "name"));
    }
    appendTexts(c->hardwired_with, element, "hardwired_with");
    appendTexts(c->requirements, element, "requires");

    for (children package = each(element, "package"); package; ++package) {
        c->packages.push_back(makePackage(package.current, 'b'));
        if (const TiXmlElement* settings = package->FirstChildElement("settings")) {
            // When several packages carry settings, the last one's settings are kept.
            c->settings = copyElement(settings);
        }
    }
    if (const TiXmlElement* options = element->FirstChildElement("comp_ports_options")) {
        for (children port = each(options, "port"); port; ++port) {
            std::map<std::string, std::string> values;
            readOptions(values, port.current, false);
            // A repeated port name replaces the earlier port's options.
            c->port_options[attributeOrEmpty(port.current, "name")] = std::move(values);
        }
    }

    // A component with only a bootstrapper, excluded or removed packages or requirements is
    // dropped. Its bootstrapper packages stay in `made`.
    if (c->packages.empty() && c->keypackages.empty() && c->templates.empty() &&
        c->port_options.empty()) {
        Log(0) << "Warning: component " << c->name << " have no build or keypackages, ignore."
               << "\n";
        return nullptr;
    }
    return c;
}

void BuildInfFile::readInstallationTypes(const TiXmlElement* root) {
    const TiXmlElement* list = root->FirstChildElement("installation_types");
    if (!list) return;
    for (children type = each(list, "type"); type; ++type) {
        installation_type_t record;
        record.name = attributeOrEmpty(type.current, "name");
        record.description = attributeOrEmpty(type.current, "description");
        for (children component = each(type.current, "component"); component; ++component) {
            std::string name = requiredText(component.current);
            if (name.empty()) {
                throw error(3, 1, 1, 3) << internalErrorText("BuildInfFile", 313) << ".";
            }
            record.components.push_back(std::move(name));
        }
        // A type with no component is treated as a broken internal invariant, not as a repository
        // fault.
        if (record.components.empty()) {
            throw error(3, 1, 1, 3) << internalErrorText("BuildInfFile", 318) << ".";
        }
        installation_types.push_back(std::move(record));
    }
}

std::vector<BuildInfFile::group_t> BuildInfFile::readGroups(const TiXmlElement* parent) {
    std::vector<group_t> result;
    for (children group = each(parent, "group"); group; ++group) {
        group_t record;
        // Only the exact text "radio" makes the group a radio group.
        record.radio = attributeOrEmpty(group.current, "type") == "radio";
        record.name = attributeOrEmpty(group.current, "name");
        record.title = attributeOrEmpty(group.current, "description");
        for (children member = each(group.current, "component"); member; ++member) {
            std::string name =
                tinybind::getRequiredAttribute(tinybind::element(member.current), "name");
            if (attributeOrEmpty(member.current, "default") == "true") {
                // With several default members, the last one is the default.
                record.default_component = name;
            }
            record.components.push_back(std::move(name));
        }
        // Even an empty switch_rules element marks the group as having rules.
        if (const TiXmlElement* rules = group->FirstChildElement("switch_rules")) {
            record.has_switch_rules = true;
            for (children allow = each(rules, "allow"); allow; ++allow) {
                record.switch_rules.emplace_back(attributeOrEmpty(allow.current, "from"),
                                                 attributeOrEmpty(allow.current, "to"));
            }
        }
        // Group elements nested inside a group become its subgroups.
        record.groups = readGroups(group.current);
        result.push_back(std::move(record));
    }
    return result;
}

void BuildInfFile::readDiskspace(const TiXmlElement* root) {
    const TiXmlElement* list = root->FirstChildElement("diskspace");
    if (!list) {
        Log(2) << "Warning: no 'diskspace' section in config"
               << "\n";
        return;
    }
    for (children use = each(list, "directory_use"); use; ++use) {
        std::string path = requiredAttribute(use.current, "path");
        std::string value = requiredAttribute(use.current, "value");
        // Megabytes, read into 64 bits: a size that a 32-bit product would wrap
        // (above about 2 GB) must not pass the free-space check as a small one.
        errno = 0;
        char* end = nullptr;
        // `errno` is cleared just before this because strtoll sets it only on failure. Digits
        // followed by other text still read: "12MB" gives 12.
        long long megabytes = std::strtoll(value.c_str(), &end, 10);
        // Dividing by 1024 keeps the product below stays within 64 bits. Example: "300" is stored
        // as 307200.
        constexpr long long limit = std::numeric_limits<std::int64_t>::max() / 1024;
        // A value without leading digits is still stored, as 0.
        if (end == value.c_str()) {
            Log(1) << "Warning: disk space '" << value << "' for " << path
                   << " is not a number; counted as 0."
                   << "\n";
            megabytes = 0;
        } else if (errno == ERANGE || megabytes < 0 || megabytes > limit) {
            Log(1) << "Warning: disk space '" << value << "' for " << path
                   << " is negative or too large; ignored."
                   << "\n";
            continue;
        }
        diskspace[path] = static_cast<std::int64_t>(megabytes) * 1024;
    }
}

void BuildInfFile::readUpdates(const TiXmlElement* root) {
    const TiXmlElement* updates = root->FirstChildElement("updates");
    if (!updates) {
        Log(1) << "No updates section in this build"
               << "\n";
        return;
    }
    // Once the section exists, its directory is required.
    updates_dir = requiredAttribute(updates, "updates_dir");
    requireRelative(updates_dir);
    optionalAttribute(updates_headers_file, updates, "headers_file");
    requireRelative(updates_headers_file);
    for (children package = each(updates, "package"); package; ++package) {
        // An entry with a `file` attribute is a package. Any other entry is a port with a required
        // name and strictly read options.
        if (package->Attribute("file")) {
            update_packages.push_back(makePackage(package.current, 'u'));
        } else {
            std::string port = requiredAttribute(package.current, "name");
            std::map<std::string, std::string> options;
            readOptions(options, package.current, true);
            port_options[port] = std::move(options);
        }
    }
}

void BuildInfFile::readThirdparty(const TiXmlElement* root) {
    const TiXmlElement* thirdparty = root->FirstChildElement("thirdparty");
    if (!thirdparty) {
        Log(1) << "No thirdparty section in this build"
               << "\n";
        return;
    }
    // Once the section exists, its directory is required.
    thirdparty_dir = requiredAttribute(thirdparty, "thirdparty_dir");
    requireRelative(thirdparty_dir);
    optionalAttribute(thirdparty_headers_file, thirdparty, "headers_file");
    requireRelative(thirdparty_headers_file);
    for (children package = each(thirdparty, "package"); package; ++package) {
        thirdparty_packages.push_back(makePackage(package.current, 't'));
    }
}

void BuildInfFile::readPorts(const TiXmlElement* root) {
    std::string portsFile = attributeOrEmpty(root, "ports_file");
    // The deprecated single-file attribute takes precedence: when it is present, the ports section
    // is not read at all.
    if (!portsFile.empty()) {
        requireRelative(portsFile);
        ports_archives.push_back(portsFile);
        Log(2) << "Warning: deprecated attribute in build tag: 'ports_file'"
               << "\n";
        return;
    }
    const TiXmlElement* ports = root->FirstChildElement("ports");
    if (!ports) return;
    ports_date = attributeOrEmpty(ports, "freebsd-ports-date");
    for (children archive = each(ports, "archive"); archive; ++archive) {
        // An archive without `filename` is recorded as "" and still passes through the
        // relative-name check.
        ports_archives.push_back(attributeOrEmpty(archive.current, "filename"));
        requireRelative(ports_archives.back());
    }
    // An absent ports section is accepted, but a present one must list at least one archive.
    if (ports_archives.empty()) {
        throw repositoryError() << formatMessage("err_ports_file", config_name);
    }
}
