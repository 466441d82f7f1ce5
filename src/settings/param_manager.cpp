/*
 * Builds the settings tree from the settings elements of component descriptions and serves it to
 * the rest of the run. Top-level settings sit in `settings` in document order, and a group, yes/no
 * or choice setting keeps its nested settings in branches keyed by "" (group), "true" (yes/no) or
 * a choice id. `accept` and `walk` traverse that tree depth-first for a Visitor, following only
 * the chosen branch of a defined branching setting. Text expansion reaches the tree through the
 * static `current`, so defaults can refer to other settings' values while a manager exists.
 */
#include "settings/param_manager.h"

#include <tinyxml.h>

#include <map>
#include <ostream>
#include <set>

#include "catalog/expand_macros.h"
#include "components/component_manager.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/tinybind.h"
#include "settings/param_types.h"
#include "sys/regexp.h"

// Set by each constructor, so with several managers the newest one wins; expandDefault returns
// text unchanged while it is null.
ParamManager* ParamManager::current = nullptr;

ParamManager::ParamManager() { current = this; }

void ParamManager::loadComponentSettings(checked_pointer<YbComponent> component,
                                         TiXmlElement* settingsElement) {
    if (!settingsElement) throw tinybind::err(0, "no element pointer");
    // Each direct child goes through create with no parent, so any tag other than "setting" or
    // "group" at this level raises, while nested levels skip such tags.
    for (TiXmlElement* child = settingsElement->FirstChildElement(); child;
         child = child->NextSiblingElement())
        create(component, child, nullptr, "");
}

namespace {

// Picks out the children that describe nested settings; sibling elements such as "name",
// "description" or "choice" are passed over by create's loops.
bool isSettingTag(const TiXmlElement* element) {
    const std::string tag = element->Value();
    return tag == "setting" || tag == "group";
}

}  // namespace

void ParamManager::create(checked_pointer<YbComponent> component, TiXmlElement* element,
                          const std::shared_ptr<Param>& parent, const std::string& key) {
    if (!element) throw tinybind::err(0, "no element pointer");
    const std::string tag = element->Value();
    std::shared_ptr<Param> param;
    // A group has no id of its own: every group gets the id "__SUBGROUP" and placeholder name and
    // error texts, taking only its description from the element.
    if (tag == "group") {
        param = std::make_shared<ParamGroup>(component, "__SUBGROUP");
        param->setTexts("__group_cant_have_name__",
                        get_localized_text_from_subnode(element, "description"),
                        "__group_cant_have_errmsg__");
    } else if (tag == "setting") {
        param = createSetting(component, element);
    } else {
        throw error(1, 1, 1, 3) << "Unsupported tag <" << tag << "> in config.";
    }

    // The new object is attached before its children are read, so an error in a nested setting
    // leaves the parent and its earlier children in place.
    if (parent) {
        auto branching = std::dynamic_pointer_cast<SubParams>(parent);
        // Only a branching setting can hold children; a parent of any other kind is an internal
        // error.
        if (!branching) throw error(3, 1, 1, 3) << internalErrorText("ParamManager", 108) << ".";
        branching->addToBranch(key, param);
    } else {
        Log(3) << "ParamManager::create: push back " << param->getId() << std::endl;
        settings.push_back(param);
    }

    // Settings that are not SubParams have no branches, so nested elements are never read for
    // them.
    if (!std::dynamic_pointer_cast<SubParams>(param)) return;
    const std::string type = tinybind::getAttribute(element, "type");
    // A choice setting takes its children from inside each "choice" element, under that choice's
    // id; setting elements placed directly under it are not read. Example: <choice id="a"><setting
    // id="x"/></choice> puts x in branch "a".
    if (type == "enum") {
        for (TiXmlElement* choice = element->FirstChildElement("choice"); choice;
             choice = choice->NextSiblingElement("choice")) {
            const std::string choiceId = tinybind::getAttribute(choice, "id");
            for (TiXmlElement* child = choice->FirstChildElement(); child;
                 child = child->NextSiblingElement())
                if (isSettingTag(child)) create(component, child, param, choiceId);
        }
    } else {
        // A yes/no setting files its children under "true"; any other kind, groups included, files
        // them under "".
        const std::string branchKey = type == "boolean" ? "true" : "";
        for (TiXmlElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (isSettingTag(child)) create(component, child, param, branchKey);
    }
}

std::shared_ptr<Param> ParamManager::createSetting(checked_pointer<YbComponent> component,
                                                   TiXmlElement* element) {
    if (!element) throw tinybind::err(0, "no element pointer");
    // create sends only "setting" elements here, so another tag means the caller did not keep to
    // that.
    if (std::string(element->Value()) != "setting")
        throw error(3, 1, 1, 3) << internalErrorText("ParamManager", 167) << ".";

    const std::string id = tinybind::getAttribute(element, "id");
    const std::string type = tinybind::getAttribute(element, "type");
    // Compiled once; ids are limited to letters, digits, underscore and hyphen, so an id never
    // contains the brackets that substituteMacros uses to find references.
    static const Regexp idPattern("^[a-zA-Z0-9_-]+$", false);
    // "^" and "$" also match at line breaks: an id of several lines would pass.
    if (id.find('\n') != std::string::npos || !idPattern.match(id.c_str()))
        throw error(1, 1, 1, 3) << "ERROR: invalid '<setting id=' in config: '" << id << "'";

    const std::string name = get_localized_text_from_subnode(element, "name");
    const std::string description = get_localized_text_from_subnode(element, "description");
    const std::string errorMessage = get_localized_text_from_subnode(element, "error-message");

    // Bounds and patterns are passed on as raw attribute text and interpreted later by each type's
    // validate.
    auto attribute = [element](const char* attributeName) {
        return tinybind::getAttribute(element, attributeName);
    };
    std::shared_ptr<Param> param;
    if (type == "integer") {
        param = std::make_shared<ParamInteger>(component, id, attribute("min"), attribute("max"));
    } else if (type == "boolean") {
        param = std::make_shared<ParamBool>(component, id);
    } else if (type == "string") {
        param = std::make_shared<ParamString>(component, id, attribute("min-length"),
                                              attribute("max-length"), attribute("regex"));
    } else if (type == "password") {
        param = std::make_shared<ParamPassword>(component, id, attribute("min-length"),
                                                attribute("max-length"), attribute("regex"),
                                                attribute("validate-with-login"));
    } else if (type == "float") {
        param = std::make_shared<ParamFloat>(component, id, attribute("min"), attribute("max"));
    } else if (type == "email") {
        param = std::make_shared<ParamEmail>(component, id);
    } else if (type == "domain-name") {
        param = std::make_shared<ParamDomain>(component, id);
    } else if (type == "host-name") {
        param = std::make_shared<ParamHostname>(component, id);
    } else if (type == "static-text") {
        param = std::make_shared<ParamStatic>(component, id);
    } else if (type == "hidden") {
        param = std::make_shared<ParamHidden>(component, id);
    } else if (type == "enum") {
        // Choices keep document order, each pairing the choice id with its name in the current
        // language; the settings nested in each choice are added afterwards by create.
        ParamEnum::Choices choices;
        for (TiXmlElement* choice = element->FirstChildElement("choice"); choice;
             choice = choice->NextSiblingElement("choice"))
            choices.emplace_back(tinybind::getAttribute(choice, "id"),
                                 get_localized_text_from_subnode(choice, "name"));
        auto choiceSetting = std::make_shared<ParamEnum>(component, id);
        choiceSetting->setChoices(choices);
        param = choiceSetting;
    } else if (type == "path") {
        // The "exists" attribute is required for a path: boolAttribute raises when it is missing.
        param = std::make_shared<ParamPath>(component, id, boolAttribute(element, "exists"));
    } else if (type == "url") {
        param = std::make_shared<ParamUrl>(component, id);
    } else {
        throw error(1, 1, 1, 3) << "Unsupported 'setting type' in config: " << type;
    }
    // Texts are set after the type is chosen, so every type gets its name, description and error
    // text the same way.
    param->setTexts(name, description, errorMessage);

    const std::string behaviour = attribute("behaviour");
    if (behaviour == "secure") {
        param->setBehaviour(Param::BEHAVIOUR_SECURE);
    } else if (behaviour == "detectable") {
        param->setBehaviour(Param::BEHAVIOUR_DETECTABLE);
        // A detectable setting receives the "read-setting-value" child's node and a lock flag that
        // is true only for the exact word "true".
        tinybind::element detection = tinybind::getChild(element, "read-setting-value");
        param->setLock(detection.node, attribute("lock") == "true");
    } else if (!behaviour.empty() && behaviour != "regular") {
        throw error(1, 1, 1, 3) << "Unsupported attribute 'behaviour' value " << behaviour;
    }

    // Tested on the raw attribute, so default-value="" still sets an empty default, while a
    // missing attribute sets none.
    if (element->Attribute("default-value")) param->setDefault(attribute("default-value"));
    return param;
}

std::string ParamManager::get_localized_text_from_subnode(TiXmlElement* element,
                                                          const std::string& child) {
    if (!element) throw tinybind::err(0, "no element pointer");
    const std::string& locale = Messages::getLocale();
    // The language is the locale up to its first dot: "de_DE.UTF-8" gives "de_DE"; a locale
    // without a dot is used whole.
    const std::string lang = locale.substr(0, locale.find('.'));
    Log(3) << "DEBUG: ParamManager::get_localized_text_from_subnode. Find for lang=" << lang
           << std::endl;
    std::string result;
    for (TiXmlElement* text = element->FirstChildElement(child.c_str()); text;
         text = text->NextSiblingElement(child.c_str())) {
        // The first element is the fallback; each element whose "lang" equals the language
        // replaces the result, so the last match wins. Example: under "de_DE", texts (no lang,
        // lang="de_DE") give the second one.
        if (result.empty()) result = tinybind::getText(text, false);
        if (tinybind::getAttribute(text, "lang") == lang) result = tinybind::getText(text, false);
    }
    return result;
}

bool boolAttribute(TiXmlElement* element, const std::string& name) {
    const std::string value = tinybind::getRequiredAttribute(element, name);
    if (value == "true" || value == "yes") return true;
    if (value == "false" || value == "no") return false;
    // The message names the element and its row and column in the source document.
    throw tinybind::err(1, "There is incorrect boolean attribute '" + name + "' in element " +
                               element->Value() + " (row:" + std::to_string(element->Row()) +
                               " col:" + std::to_string(element->Column()) +
                               "). Must be 'true' or 'false'.");
}

void ParamManager::substituteMacros(std::string& text) const {
    // Catalog macros are expanded first, so references "[id]" produced by a macro are replaced by
    // the loop below too.
    expandMacros(text);
    std::size_t position = 0;
    while (true) {
        const std::size_t open = text.find('[', position);
        if (open == std::string::npos) return;
        const std::size_t close = text.find(']', open);
        if (close == std::string::npos) return;
        // The id is the text between the brackets; for "[[x]" that is "[x", which matches no
        // setting.
        const std::string name = text.substr(open + 1, close - open - 1);
        std::shared_ptr<Param> referred;
        // Only top-level settings are searched and the first with a matching id wins, so nested
        // settings cannot be referred to.
        for (const auto& setting : settings) {
            if (setting->getId() == name) {
                referred = setting;
                break;
            }
        }
        if (!referred) {
            // An unknown reference stays as written and the scan resumes at its "]".
            position = close;
            continue;
        }
        const std::string replacement = referred->getValueOrDefault();
        // Example: "a[x]b" with x = "12": open 1, close 3, the text becomes "a12b" and the scan
        // resumes at index 2.
        text.replace(open, close - open + 1, replacement);
        // Go on from the last character of the inserted value, as the macros
        // are expanded; an empty value at the very start of the text ends the
        // expansion. Every replacement uses up a "]" of the text after it, so
        // the scan ends.
        position = open + replacement.size() - 1;
    }
}

std::string ParamManager::expandDefault(const std::string& text) {
    if (!current) return text;
    // A copy is expanded, so the caller's text is left as given.
    std::string expanded = text;
    current->substituteMacros(expanded);
    return expanded;
}

void ParamManager::accept(Visitor& visitor, const std::shared_ptr<Param>& start,
                          bool onlyChecked) const {
    // Without a start, reporting is on from the first setting; with one, it switches on when the
    // walk reaches that setting and stays on for everything after it.
    bool visiting = !start;
    visitor.begin();
    for (const auto& setting : settings) {
        // Skipped settings are not compared with start either, so a start inside them leaves the
        // walk silent apart from begin and end.
        if (onlyChecked && setting->hasUncheckedComponent()) continue;
        if (start && start == setting) visiting = true;
        walk(visitor, setting, start, visiting);
    }
    visitor.end();
}

void ParamManager::walk(Visitor& visitor, const std::shared_ptr<Param>& setting,
                        const std::shared_ptr<Param>& start, bool& visiting) const {
    // Before start is reached nothing is reported, but the walk still descends so that start can
    // be found inside branches.
    if (visiting) visitor.visit(setting);
    auto branching = std::dynamic_pointer_cast<SubParams>(setting);
    if (!branching) return;
    if (visiting) visitor.enterSubParams(setting);
    std::vector<std::string> keys = branching->getBranchKeys();
    // A defined branching setting walks only the branch named by its value, and none when the
    // value names no branch; an undefined one walks every branch in getBranchKeys order. Example:
    // a yes/no set to "false" has only a "true" branch, so its children are passed over.
    if (branching->Param::isDefined()) {
        const std::string& chosen = branching->getValue();
        bool present = false;
        for (const auto& key : keys) present = present || key == chosen;
        keys.clear();
        if (present) keys.push_back(chosen);
    }
    for (const auto& key : keys) {
        if (visiting) visitor.enterBranch(setting, key);
        for (const auto& child : branching->getBranch(key)) {
            // visiting is shared by reference, so switching it on here also turns on the leave
            // calls of the enclosing settings.
            if (start && start == child) visiting = true;
            walk(visitor, child, start, visiting);
        }
        if (visiting) visitor.leaveBranch(setting, key);
    }
    if (visiting) visitor.leaveSubParams(setting);
}

int ParamManager::countComponentsWithParams() const {
    std::set<const YbComponent*> owners;
    for (const auto& setting : settings) {
        // Read-only settings are left out; the set counts each component once however many
        // settings it owns.
        if (setting->is_readonly()) continue;
        for (const auto& component : setting->getComponents()) owners.insert(component.ptr);
    }
    return static_cast<int>(owners.size());
}

int ParamManager::countComponentsWithDefinedParams() const {
    // A score per component: +1 for each defined writable setting, -100 for
    // each undefined one; a component counts when its score is above 0.
    std::map<const YbComponent*, long> score;
    for (const auto& setting : settings) {
        if (setting->is_readonly()) continue;
        const bool defined = setting->isDefined();
        for (const auto& component : setting->getComponents())
            score[component.ptr] += defined ? 1 : -100;
    }
    int count = 0;
    // Example: a component with three defined settings and one undefined scores 3 - 100 = -97 and
    // is not counted; one with two defined and none undefined scores 2 and is.
    for (const auto& entry : score) count += entry.second > 0 ? 1 : 0;
    return count;
}

void ParamManager::investigateComponentsStatus(const ComponentManager* components) const {
    class Processor : public ComponentManager::Visitor {
    public:
        // Reading the state is the check: it fails while not computed.
        void visitComponent(YbComponent& component) override {
            // Only components selected in this run are read, and the returned state is discarded.
            if (component.checked) static_cast<void>(component.getStatus());
        }
    };
    Processor processor;
    checked_pointer<const ComponentManager>(components)->accept(processor);
}
