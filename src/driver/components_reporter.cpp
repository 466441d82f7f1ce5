/*
 * Writes the component report in one of two forms. In text form a visitor walks the component tree
 * and prints one line per component; with --show-options, an OptionsPrinter then walks every
 * setting and prints only those whose first owner is that component, indenting each branch they
 * open by two more columns. In XML form, each selected release gets an element, and a second
 * visitor fills it with the components whose build's parent is that release. The finished tree is
 * written by putXml.
 */
#include "driver/components_reporter.h"

#include <tinyxml.h>

#include <string>

#include "catalog/build_manager.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "settings/param_kind_visitor.h"
#include "sys/options.h"

namespace {

// Text visitor: one padded line per component, followed by that component's options when
// --show-options is given.
class TextComponentsReporter : public ComponentManager::Visitor {
public:
    TextComponentsReporter(std::ostream& out, const ParamManager& settings)
        : out(out), settings(settings) {}

    void visitComponent(YbComponent& component) override {
        const std::string status = component.getStatusString();
        // std::left would otherwise stay set on the stream, so the flags are saved and put back.
        // The width applies only to the next insertion: "mail" is followed by 14 blanks so that
        // the status starts at column 20.
        const std::ios_base::fmtflags flags = out.flags();
        out << "  " << std::left;
        out.width(18);
        out << component.name;
        out.flags(flags);
        out << "[" << status << "]"
            << " - " << component.description << "\n";
        if (!Options::instance().showOptions) return;
        // A new printer is made for each component, so its indent starts again at 4 and its
        // printing flag starts false.
        ComponentsReporter::OptionsPrinter printer(component, out);
        settings.accept(printer, nullptr, false);
    }

private:
    std::ostream& out;
    const ParamManager& settings;
};

class CompNodeInserter : public ComponentManager::Visitor {
public:
    CompNodeInserter(TiXmlElement& list, const Release& release) : list(list), release(release) {}

    void visitComponent(YbComponent& component) override {
        const auto parent = component.getBuild()->getParent();
        // A component is listed only under the release that its build belongs to. A build without
        // a parent is left out of every release.
        if (!parent || parent->id != release.id) return;
        TiXmlElement element(component.component1 ? "component_1" : "component");
        if (component.legacy) element.SetAttribute("legacy", "true");
        element.SetAttribute("id", component.name);
        element.SetAttribute("action", component.getStatusString());
        element.SetAttribute("serverbuildtime", std::to_string(component.getAvailableTime()));
        element.SetAttribute("localbuildtime", std::to_string(component.getInstalledTime()));
        element.SetAttribute("serverversion", component.getAvailableVersion());
        element.SetAttribute("localversion", component.getInstalledVersion());
        element.SetAttribute("kernelupdate", "false");
        if (component.required) element.SetAttribute("required", "true");
        TiXmlElement description("description");
        description.InsertEndChild(TiXmlText(component.description));
        element.InsertEndChild(description);
        TiXmlElement dependencies("dependencies");
        auto add = [&](const std::string& name, const char* type) {
            TiXmlElement dependency("dependency");
            dependency.SetAttribute("id", name);
            dependency.SetAttribute("type", type);
            dependencies.InsertEndChild(dependency);
        };
        // Hardwired dependencies come before the required ones, and each becomes a separate
        // dependency element.
        for (const auto& name : component.hardwiredWith) add(name, "hardwired");
        for (const auto& name : component.requirements) add(name, "required");
        element.InsertEndChild(dependencies);
        list.InsertEndChild(element);
        if (Options::instance().showOptions)
            throw error(3, 1, 1, 3)
                << "ComponentsReporter: --show-options with --enable-xml-output is not "
                   "implemented.";
    }

private:
    TiXmlElement& list;
    const Release& release;
};

// A negative count gives an empty string, so a size is never taken from a negative int. For
// example, blanks(-2) returns "".
std::string blanks(int count) { return std::string(count > 0 ? count : 0, ' '); }

}  // namespace

ComponentsReporter::OptionsPrinter::OptionsPrinter(const YbComponent& component, std::ostream& out)
    : component(component), out(out) {}

ComponentsReporter::OptionsPrinter::~OptionsPrinter() = default;

void ComponentsReporter::OptionsPrinter::visit(const std::shared_ptr<Param>& setting) {
    const auto& owners = setting->getComponents();
    if (owners.empty()) throw error(3, 1, 1, 3) << internalErrorText("Param", 98) << ".";
    // The flag is set on every visit, hidden and subgroup settings included. enterBranch and
    // leaveBranch rely on it, so the branches under another component's setting neither print nor
    // indent.
    printing = owners.front().ptr == &component;
    if (!printing) return;
    // A subgroup prints no line of its own, but because printing stays set, its branches are still
    // headed and indented.
    if (setting->getId() == "__SUBGROUP") return;
    // Hidden settings print nothing; every other kind is printed.
    visitParamKind(
        *setting, [](const ParamHidden&) {}, [&](const Param&) { print(*setting); });
}

void ComponentsReporter::OptionsPrinter::print(const Param& setting) {
    const std::string ind = blanks(indent);
    out << ind << "Option: " << setting.getId() << " - " << setting.getDescription() << "\n";
    visitParamKind(
        setting,
        [&](const ParamEnum& choices) {
            // Each choice is shown as its id and its name, two columns deeper than the option
            // line.
            for (const auto& [id, name] : choices.getChoices())
                out << ind << "  " << id << " - " << name << "\n";
        },
        [](const Param&) {});
    std::string label, value;
    if (!setting.isUnset()) {
        label = "Current: ";
        value = setting.getValue();
    } else if (setting.hasDefaultValue()) {
        label = "Default: ";
        value = setting.getDefault();
    } else {
        return;
    }
    visitParamKind(
        setting,
        [&](const ParamBool&) {
            // Boolean values are shown as yes or no. With the values "true" and "false", a "true"
            // value is printed as "Current: yes".
            if (value == "true")
                value = "yes";
            else if (value == "false")
                value = "no";
            else
                throw error(3, 1, 1, 3) << internalErrorText("ComponentsReporter", 77) << ".";
        },
        [&](const ParamPassword&) { value = std::string(value.size(), '*'); }, [](const Param&) {});
    // At the starting indent of 4, the option line begins at column 4 and its value line at column
    // 6.
    out << blanks(indent + 2) << label << value << "\n";
}

void ComponentsReporter::OptionsPrinter::enterBranch(const std::shared_ptr<Param>& setting,
                                                     const std::string& key) {
    if (!printing) return;
    const std::string ind = blanks(indent);
    visitParamKind(
        *setting,
        [&](const ParamGroup&) { out << ind << "=== " << setting->getDescription() << " ===\n"; },
        [&](const ParamBool&) {
            // A boolean's branch is always headed 'yes', whatever key it is entered with.
            out << ind << "For variant '"
                << "yes"
                << "' following sub-options available:"
                << "\n";
        },
        [&](const Param&) {
            out << ind << "For variant '" << key << "' following sub-options available:"
                << "\n";
        });
    // The indent grows only when printing, and leaveBranch shrinks it under the same condition, so
    // the two stay paired.
    indent += 2;
}

void ComponentsReporter::OptionsPrinter::leaveBranch(const std::shared_ptr<Param>&,
                                                     const std::string&) {
    if (printing) indent -= 2;
}

ComponentsReporter::ComponentsReporter(Repository* repository, BuildManager* catalogue,
                                       ComponentManager* components, ParamManager* settings)
    : Reporter(ok, "", ""),
      repository(repository),
      catalogue(catalogue),
      components(components),
      settings(settings) {}

ComponentsReporter::~ComponentsReporter() = default;

std::ostream& ComponentsReporter::put(std::ostream& out) const {
    // Text form: the visitor writes straight to `out`, and nothing is built first.
    if (!xml_output) {
        const ParamManager& params = *settings;
        const ComponentManager& tree = *components;
        TextComponentsReporter text(out, params);
        tree.accept(text);
        return out;
    }
    TiXmlElement list("releases");
    for (const auto& release : catalogue->releases) {
        // Releases that are not selected are left out of the XML altogether.
        if (!release->selected) continue;
        TiXmlElement element("release");
        element.SetAttribute("id", release->id);
        TiXmlElement description("description");
        description.InsertEndChild(TiXmlText(release->name));
        element.InsertEndChild(description);
        TiXmlElement inserted("components");
        CompNodeInserter inserter(inserted, *release);
        components->accept(inserter);
        element.InsertEndChild(inserted);
        list.InsertEndChild(element);
    }
    // The whole tree is built before anything is written.
    return putXml(out, &list);
}
