// The component list of the selection, with its groups and alternatives, and
// the warning that names what checked components need besides.
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "catalog/build.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "web/backend_protocol.h"

namespace {

// This is the same thrower as in the class's other files: an `error` with the internal-error text
// and the given number.
[[noreturn]] void internalError(int line) {
    throw error(3, 1, 1, 3) << internalErrorText("BackendProtocol", line) << ".";
}

// The first child `name` whose attribute `attribute` is `value`.
TiXmlElement* findChild(TiXmlElement* parent, const char* name, const char* attribute,
                        const std::string& value) {
    // Scans the children called `name` in order and skips those lacking `attribute`. When several
    // share the value, the earliest wins.
    for (TiXmlElement* child = parent->FirstChildElement(name); child;
         child = child->NextSiblingElement(name)) {
        const char* found = child->Attribute(attribute);
        if (found && value == found) return child;
    }
    return nullptr;
}

// Reaches the release through the component's build, so the component must have a build. A build
// without a parent release is an internal error.
std::shared_ptr<Release> releaseOf(const YbComponent& component) {
    std::shared_ptr<Release> release = component.build->getParent();
    if (!release) internalError(661);
    return release;
}

// The time is cut to 32 bits before printing, so only values within the int32 range print
// unchanged.
std::string buildTime(std::int64_t time) { return std::to_string(static_cast<std::int32_t>(time)); }

// Turns the component tree into `products/product/components` with nested `group` and
// `alternative_components` elements. `path` holds the groups entered but not yet left, so each new
// element goes under the innermost one.
class ComponentSender : public ComponentManager::Visitor {
public:
    ComponentSender(TiXmlElement* root, const std::vector<std::string>& hidden)
        : root(root), hidden(hidden.begin(), hidden.end()) {}

    void visitComponent(YbComponent& component) override {
        const std::shared_ptr<Release> release = releaseOf(component);
        // Only the components of hidden products are dropped. Their groups are still written,
        // since the enter methods do not check `hidden`.
        if (hidden.count(release->product->id)) return;
        TiXmlElement element("component");
        element.SetAttribute("id", component.name);
        element.SetAttribute("action", component.getStatusString());
        element.SetAttribute("serverbuildtime", buildTime(component.getAvailableTime()));
        element.SetAttribute("localbuildtime", buildTime(component.getInstalledTime()));
        element.SetAttribute("serverversion", component.getAvailableVersion());
        element.SetAttribute("localversion", component.getInstalledVersion());
        element.SetAttribute("kernelupdate", "false");
        element.SetAttribute("selected", component.checked ? "true" : "false");
        // `required` is written only for a component that is both required and checked.
        if (component.checked && component.required) element.SetAttribute("required", "true");
        appendTextElement(element, "description", component.description);
        getParentElement(*release)->InsertEndChild(element);
    }

    void enterRadioGroup(YbRadioGroup& group) override {
        TiXmlElement element("alternative_components");
        element.SetAttribute("name", group.name);
        element.SetAttribute("description", group.title);
        element.SetAttribute("selected", group.hasSelection() ? "true" : "false");
        getParentElement(*group.release)->InsertEndChild(element);
        // The group is pushed only after it is inserted, so its parent is resolved from the outer
        // path. Pushing first would look for the group inside itself and raise an internal error.
        path.emplace_back("alternative_components", group.name);
    }

    void enterSubGroup(YbSubGroup& group) override {
        TiXmlElement element("group");
        element.SetAttribute("name", group.name);
        element.SetAttribute("description", group.title);
        getParentElement(*group.release)->InsertEndChild(element);
        path.emplace_back("group", group.name);
    }

    // Each leave pops one entry. `path` stays right only when the visitor pairs every enter with a
    // leave of the same kind.
    void leaveSubGroup(YbSubGroup&) override { path.pop_back(); }
    void leaveRadioGroup(YbRadioGroup&) override { path.pop_back(); }

private:
    // Finds or creates the release's product under `products`, then walks `components` and each
    // `path` step by tag and name. Example: path [("group","base"),
    // ("alternative_components","x")] gives
    // components/group[name=base]/alternative_components[name=x].
    TiXmlElement* getParentElement(const Release& release) {
        const Product& product = *release.product;
        // sendComponents appends `products` before visiting, so a missing one is an internal
        // error.
        TiXmlElement* products = root->FirstChildElement("products");
        if (!products) internalError(684);
        TiXmlElement* element = findChild(products, "product", "id", product.id);
        if (!element) {
            TiXmlElement made("product");
            made.SetAttribute("id", product.id);
            made.SetAttribute("name", product.name);
            made.SetAttribute("action", release.getUpdateModeName());
            appendElement(made, "components");
            products->InsertEndChild(made);
            // The tree holds a copy of `made`, so the inserted element is found again by its id.
            element = findChild(products, "product", "id", product.id);
            if (!element) internalError(697);
        }
        element = element->FirstChildElement("components");
        if (!element) internalError(701);
        for (const auto& [tag, name] : path) {
            // When several groups at one level share a tag and name, the first of them is used.
            element = findChild(element, tag.c_str(), "name", name);
            if (!element) internalError(707);
        }
        return element;
    }

    TiXmlElement* root;
    std::vector<std::pair<std::string, std::string>> path;
    std::set<std::string> hidden;
};

}  // namespace

void BackendProtocol::sendComponents(const ComponentManager* components,
                                     const std::vector<std::string>& hiddenProducts) {
    {
        Log log(3);
        log << "DEBUG: BackendProtocol::sendComponents: show_prod_ids: ";
        for (const std::string& id : hiddenProducts) log << " '" << id << "'";
        log << "\n";
    }
    // A null manager is refused only after the ids have been logged.
    if (!components) internalError(646);
    TiXmlElement* root = answerRoot().node;
    ComponentSender sender(root, hiddenProducts);
    // This must come before accept, because getParentElement expects `products` to exist.
    appendElement(*root, "products");
    components->accept(sender);
}

// Groups the pairs by the checked component's name. Example: (A,B), (A,C), (D,B) give component A
// requiring B and C, and component D requiring B. Both pointers of each pair are dereferenced, so
// neither may be null.
void BackendProtocol::sendDependenciesInfo(
    const std::vector<std::pair<YbComponent*, YbComponent*>>& pairs) {
    TiXmlElement* root = answerRoot().node;
    root->SetAttribute("status", "warning");
    TiXmlElement info("dependencies_info");
    for (const auto& [selected, needed] : pairs) {
        TiXmlElement* component = findChild(&info, "component", "id", selected->name);
        if (!component) {
            component = appendElement(info, "component");
            component->SetAttribute("id", selected->name);
            component->SetAttribute("description", selected->description);
        }
        TiXmlElement* needs = appendElement(*component, "requires");
        needs->SetAttribute("id", needed->name);
        needs->SetAttribute("description", needed->description);
    }
    root->InsertEndChild(info);
}
