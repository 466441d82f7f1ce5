// The settings of the selected components as the settings page shows them,
// and the values that the page sends back.
#include <tinyxml.h>

#include <tuple>

#include "catalog/build.h"
#include "catalog/release.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/log.h"
#include "settings/param_kind_visitor.h"
#include "settings/param_manager.h"
#include "web/backend_protocol.h"
#include "web/protocol/log_masking.h"

namespace {

// Raises the internal error that names BackendProtocol and `line`; it never returns.
[[noreturn]] void internalError(int line) {
    throw error(3, 1, 1, 3) << internalErrorText("BackendProtocol", line) << ".";
}

// The first child `name`, with attribute `attribute` equal to `value` when
// an attribute is named.
TiXmlElement* findChild(TiXmlElement* parent, const std::string& name,
                        const std::string& attribute = "", const std::string& value = "") {
    // With no attribute asked, the first child of that name is the answer; otherwise a child
    // without the attribute, or with another value, is passed over.
    for (TiXmlElement* child = parent->FirstChildElement(name); child;
         child = child->NextSiblingElement(name)) {
        if (attribute.empty()) return child;
        const char* found = child->Attribute(attribute.c_str());
        if (found && value == found) return child;
    }
    return nullptr;
}

// Appends `name` only when it is absent and then looks it up again, so an existing child is
// reused; `line` names the internal error if the lookup still fails.
TiXmlElement* findOrAppend(TiXmlElement* parent, const std::string& name, int line) {
    if (!findChild(parent, name)) appendElement(*parent, name);
    TiXmlElement* child = findChild(parent, name);
    if (!child) internalError(line);
    return child;
}

// A password never reaches the page: the page shows the mask, and sends it
// back for a value that the user left as it was.
std::string shown(const Param& setting, const std::string& value) {
    // An empty value stays empty even for a secret, so the page can tell an unset password from a
    // set one.
    return setting.holdsSecret() && !value.empty() ? maskedSecret : value;
}

// A refused value is shown for correction; a refused secret is not, and its
// field comes back empty: a mask there would stand for no value at all, and
// sent back as it is it would be taken for the password.
std::string shownRefused(const Param& setting) {
    return setting.holdsSecret() ? std::string() : setting.getOfferedValue();
}

// Builds the settings answer while the parameter manager walks its tree. `path` is a stack of
// steps (element name, attribute, value) from the settings element of a product or component down
// to where the walk now is. Each enter pushes steps and the matching leave pops as many, so the
// stack is back where it was after each subtree.
class ParamSender : public ParamManager::Visitor {
public:
    explicit ParamSender(TiXmlElement* root) : root(root) { appendElement(*root, "products"); }

    // A group gets its element in enterSubParams, so visit adds nothing for it.
    void visit(const std::shared_ptr<Param>& setting) override {
        visitParamKind(
            *setting, [](const ParamGroup&) {}, [&](const Param&) { appendSetting(setting); });
    }

    // A group pushes one step. An enum pushes its own setting element, which visit must already
    // have appended, or getParentElement throws at the next lookup. A bool pushes its setting and
    // a new settings element below it: two steps, which leaveSubParams pops.
    void enterSubParams(const std::shared_ptr<Param>& setting) override {
        visitParamKind(
            *setting,
            [&](const ParamGroup&) {
                TiXmlElement group("group");
                appendTextElement(group, "description", setting->getDescription());
                getParentElement(*setting)->InsertEndChild(group);
                path.emplace_back("group", "", "");
            },
            [&](const ParamEnum&) { path.emplace_back("setting", "id", setting->getId()); },
            [&](const ParamBool&) {
                path.emplace_back("setting", "id", setting->getId());
                appendElement(*getParentElement(*setting), "settings");
                path.emplace_back("settings", "", "");
            },
            [](const Param&) {});
    }

    // Each choice of an enum gets a settings element under its choice element (made in
    // appendSetting), pushed together with the choice step; leaveBranch pops both.
    void enterBranch(const std::shared_ptr<Param>& setting, const std::string& key) override {
        visitParamKind(
            *setting,
            [&](const ParamEnum&) {
                path.emplace_back("choice", "id", key);
                appendElement(*getParentElement(*setting), "settings");
                path.emplace_back("settings", "", "");
            },
            [](const Param&) {});
    }

    void leaveBranch(const std::shared_ptr<Param>& setting, const std::string&) override {
        visitParamKind(
            *setting, [&](const ParamEnum&) { pop(2); }, [](const Param&) {});
    }

    // Pops exactly what enterSubParams pushed for each kind: one step for a group or an enum, two
    // for a bool.
    void leaveSubParams(const std::shared_ptr<Param>& setting) override {
        visitParamKind(
            *setting, [&](const ParamGroup&) { pop(1); }, [&](const ParamEnum&) { pop(1); },
            [&](const ParamBool&) { pop(2); }, [](const Param&) {});
    }

private:
    // The "setting" element of a setting that is not a group, under its parent.
    void appendSetting(const std::shared_ptr<Param>& setting) {
        // The value shown is the setting's own, else its default, else empty.
        const std::string valueText = !setting->isUnset()          ? setting->getValue()
                                      : setting->hasDefaultValue() ? setting->getDefault()
                                                                   : std::string();
        TiXmlElement element("setting");
        element.SetAttribute("id", setting->getId());
        element.SetAttribute("type", setting->getType());
        element.SetAttribute("value", shown(*setting, valueText));
        appendTextElement(element, "name", setting->getName());
        appendTextElement(element, "description", setting->getDescription());
        const std::string errorText = setting->getRefusalText();
        appendTextElement(element, "error-message", errorText);
        // One refused setting marks the whole answer bad_values. The refusal text then also goes
        // in `error`, and the value shown is replaced by shownRefused.
        if (!setting->isValid()) {
            root->SetAttribute("status", "bad_values");
            appendTextElement(element, "error", errorText);
            element.SetAttribute("value", shownRefused(*setting));
        }
        visitParamKind(
            *setting,
            [&](const ParamEnum& choices) {
                for (const auto& [id, name] : choices.getChoices()) {
                    // Set once per choice with the same text, so an enum without choices gets no
                    // default attribute.
                    element.SetAttribute("default", valueText);
                    TiXmlElement* choice = appendElement(element, "choice");
                    choice->SetAttribute("id", id);
                    appendTextElement(*choice, "name", name);
                }
            },
            [](const Param&) {});
        // InsertEndChild adds a copy; the local element is discarded afterwards.
        getParentElement(*setting)->InsertEndChild(element);
    }

    void pop(std::size_t count) {
        // Stops early on an empty stack, so popping more than was pushed does nothing.
        for (std::size_t i = 0; i < count && !path.empty(); ++i) path.pop_back();
    }

    // Finds or makes the product element of the setting's first owning component. When exactly one
    // component owns the setting, it then finds or makes that component's element below it; a
    // setting shared by several components goes directly under the product's settings. From that
    // settings element it follows `path`, and any missing step raises an error naming that step.
    TiXmlElement* getParentElement(const Param& setting) {
        const Param::Components& owners = setting.getComponents();
        // A setting with no owning component has no place in the answer.
        if (owners.empty()) internalError(955);
        const YbComponent& first = *owners.front();
        const std::shared_ptr<Release> release = first.build->getParent();
        if (!release) internalError(958);
        const Product& product = *release->product;
        TiXmlElement* products = findChild(root, "products");
        if (!products) internalError(961);
        TiXmlElement* element = findChild(products, "product", "id", product.id);
        if (!element) {
            TiXmlElement* made = appendElement(*products, "product");
            made->SetAttribute("id", product.id);
            made->SetAttribute("name", product.name);
            element = findChild(products, "product", "id", product.id);
            if (!element) internalError(968);
        }
        if (owners.size() == 1) {
            TiXmlElement* components = findOrAppend(element, "components", 972);
            element = findChild(components, "component", "id", first.name);
            if (!element) {
                TiXmlElement* made = appendElement(*components, "component");
                made->SetAttribute("id", first.name);
                appendTextElement(*made, "description", first.description);
                element = findChild(components, "component", "id", first.name);
                if (!element) internalError(979);
            }
        }
        element = findOrAppend(element, "settings", 983);
        // Each step takes the first child that matches it.
        for (const auto& [name, attribute, value] : path) {
            element = findChild(element, name, attribute, value);
            if (!element) {
                std::string text = "in iterate tag stack: can't find node <" + name;
                if (!attribute.empty()) text += "[" + attribute + "]='" + value + "'";
                throw error(3, 1, 1, 3) << text << ">";
            }
        }
        return element;
    }

    TiXmlElement* root;
    std::vector<std::tuple<std::string, std::string, std::string>> path;
};

}  // namespace

void BackendProtocol::sendComponentParams(const ParamManager* settings) {
    Log(3) << "DEBUG: BackendProtocol::sendComponentParams entry\n";
    // A null manager is an internal error.
    if (!settings) internalError(937);
    ParamSender sender(answerRoot().node);
    settings->accept(sender, nullptr, true);
}

// Reads the page's settings back as product id to setting id to value. Only the direct setting
// children of each product's settings element are read, and a missing id or value counts as empty.
// A repeated setting id overwrites the earlier value, and a repeated product id merges into the
// earlier product's entry.
BackendProtocol::ComponentParams BackendProtocol::parseComponentParams(tinybind::element root) {
    ComponentParams values;
    TiXmlElement* products = root ? root->FirstChildElement("products") : nullptr;
    // A missing root or products element is an internal error, as is a product without settings.
    if (!products) internalError(1061);
    for (TiXmlElement* product = products->FirstChildElement("product"); product;
         product = product->NextSiblingElement("product")) {
        const char* id = product->Attribute("id");
        TiXmlElement* settings = product->FirstChildElement("settings");
        if (!settings) internalError(1068);
        auto& productValues = values[id ? id : ""];
        for (TiXmlElement* setting = settings->FirstChildElement("setting"); setting;
             setting = setting->NextSiblingElement("setting")) {
            const char* settingId = setting->Attribute("id");
            const char* value = setting->Attribute("value");
            productValues[settingId ? settingId : ""] = value ? value : "";
        }
    }
    return values;
}
