/*
 * Implements the settings. setValue offers a text to the kind's validate rule, and only an
 * accepted text reaches assign; the unset and valid flags record the outcome. A default is
 * expanded by the setting manager each time it is read, and a thread-local list of the settings
 * under expansion catches defaults that lead back to themselves. Settings with branches keep child
 * lists per selecting value, and their definedness follows the branch that their value picks. The
 * accept members hand each kind to its own visitor member.
 */
#include "settings/param.h"

#include <algorithm>
#include <ostream>

#include "components/yb_component.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "settings/param_kind_visitor.h"
#include "settings/param_manager.h"
#include "sys/host_utils.h"

namespace {

// The settings whose defaults are being expanded on this thread, innermost
// last: a default that refers, directly or through others, to a setting
// already on the list would expand for ever.
thread_local std::vector<const Param*> expanding;

// Pushes on construction and pops on destruction, so the list is restored even when the expansion
// throws; copying is deleted because two pops for one push would unbalance the list.
class ExpansionGuard {
public:
    explicit ExpansionGuard(const Param* param) { expanding.push_back(param); }
    ~ExpansionGuard() { expanding.pop_back(); }
    ExpansionGuard(const ExpansionGuard&) = delete;
    ExpansionGuard& operator=(const ExpansionGuard&) = delete;
};

}  // namespace

Param::Param(checked_pointer<YbComponent> component, const std::string& id)
    : id(id), components{component} {}

Param::~Param() = default;

bool Param::isDefined() const { return !unset; }

void Param::assign(const std::string& accepted) { value = accepted; }

bool Param::holdsSecret() const { return behaviour == BEHAVIOUR_SECURE; }

void Param::setTexts(const std::string& newName, const std::string& newDescription,
                     const std::string& newErrorMessage) {
    name = newName;
    description = newDescription;
    errorMessage = newErrorMessage;
}

void Param::setDefault(const std::string& text) {
    defaultValue = text;
    hasDefault = true;
}

void Param::setLock(const TiXmlElement*, bool) {}

// The read-only check comes first, so a refused attempt records nothing. offeredValue keeps even a
// refused text, while value keeps the last accepted one: "yes" on a ParamBool stores "true", and a
// later "maybe" sets valid to false but leaves "true" in place.
bool Param::setValue(const std::string& text) {
    if (is_readonly()) throw error(3, 1, 1, 2) << "Param::setValue: try to change read-only param";
    offeredValue = text;
    const bool ok = validate(text);
    if (ok) {
        assign(text);
        unset = false;
    }
    valid = ok;
    return ok;
}

// For example, error message "Bad port" and validation message "out of range" give "Bad port - out
// of range".
std::string Param::getRefusalText() const {
    if (validationMessage.empty()) return errorMessage;
    if (errorMessage.empty()) return validationMessage;
    return errorMessage + " - " + validationMessage;
}

// An accepted value clears the message, so a reason from an earlier refusal is not shown after a
// later success.
bool Param::explainRefusal(bool accepted, const char* reasonKey) {
    validationMessage = accepted ? std::string() : Messages::getMessage(reasonKey);
    return accepted;
}

std::string Param::getDefault() const {
    if (!hasDefault)
        throw error(3, 1, 1, 3) << "Param::getDefault - default value is not set for opton " << id;
    // If expanding this default leads back into getDefault of a setting still on the list, that
    // setting is found here and the circle raises. The guards of the calls being unwound pop their
    // entries.
    if (std::find(expanding.begin(), expanding.end(), this) != expanding.end())
        throw error(1, 1, 1, 3) << "The default value of the setting " << id
                                << " refers back to itself";
    ExpansionGuard guard(this);
    return ParamManager::expandDefault(defaultValue);
}

// Uses the virtual isDefined, so a branched setting whose selected children are undefined falls
// back to its default.
std::string Param::getValueOrDefault() const {
    if (isDefined()) return value;
    if (hasDefault) return getDefault();
    return "";
}

// Stops at the first owner that is to be upgraded or is up to date, and logs the answer on every
// call.
bool Param::is_readonly() const {
    bool readonly = false;
    for (const auto& component : components) {
        const int status = component->getStatus();
        if (status == YbComponent::Upgrade || status == YbComponent::UpToDate) {
            readonly = true;
            break;
        }
    }
    Log(3) << "Param::is_readonly: " << id << " return " << (readonly ? "true" : "false")
           << std::endl;
    return readonly;
}

const Param::Components& Param::getComponents() const {
    // The constructor stores one component, so an empty list is reported as an internal error.
    if (components.empty()) throw error(3, 1, 1, 3) << internalErrorText("param.h", 64) << ".";
    return components;
}

bool Param::hasUncheckedComponent() const {
    for (const auto& component : components)
        if (!component->checked) return true;
    return false;
}

SubParams::SubParams(checked_pointer<YbComponent> component, const std::string& id)
    : Param(component, id) {}

// A ParamBool holding "true" whose "true" branch has an undefined child is undefined. Holding
// "false" with no "false" branch, it is defined.
bool SubParams::isDefined() const {
    if (!Param::isDefined()) return false;
    if (branches.find(value) == branches.end()) return true;
    for (const auto& child : getBranch(value))
        if (!child->isDefined()) return false;
    return true;
}

// ParamGroup does not override this, so offering a value to a group raises.
bool SubParams::validate(const std::string&) {
    throw error(3, 1, 1, 2) << "SubParams::validate: need to override this in subclasses";
}

void SubParams::addToBranch(const std::string& key, const std::shared_ptr<Param>& child) {
    // operator[] creates the branch on first use; the same child added twice is kept twice.
    branches[key].push_back(child);
}

std::vector<std::string> SubParams::getBranchKeys() const {
    std::vector<std::string> keys;
    keys.reserve(branches.size());
    for (const auto& branch : branches) keys.push_back(branch.first);
    return keys;
}

// Returns a copy of the list, and an unknown key raises.
SubParams::Branch SubParams::getBranch(const std::string& key) const {
    Log(3) << "DEBUG: SubParams::getBranch: br=" << key << ", param ID " << id << std::endl;
    auto branch = branches.find(key);
    if (branch == branches.end()) throw error(3, 1, 1, 3) << internalErrorText("Param", 96) << ".";
    return branch->second;
}

namespace {

// 1 for the words of yes, 0 for the words of no, -1 for anything else.
int boolWord(std::string text) {
    // The text is taken by value, so lowercasing leaves the caller's string alone: "YES" becomes
    // "yes" and gives 1.
    toLower(text);
    if (text == "true" || text == "y" || text == "yes") return 1;
    if (text == "false" || text == "n" || text == "no") return 0;
    return -1;
}

}  // namespace

bool ParamBool::validate(const std::string& candidate) { return boolWord(candidate) >= 0; }

void ParamBool::assign(const std::string& accepted) {
    // setValue calls assign only after validate has accepted, so the default case is reached only
    // by a direct call with another text.
    switch (boolWord(accepted)) {
        case 1:
            value = "true";
            break;
        case 0:
            value = "false";
            break;
        default:
            throw error(3, 1, 1, 3) << internalErrorText("ParamBool", 41) << ".";
    }
}

bool ParamEnum::validate(const std::string& candidate) {
    // Matches choice ids exactly and case-sensitively, never the localised names; with no choices
    // every value is refused.
    for (const auto& choice : choices)
        if (choice.first == candidate) return true;
    return false;
}

// Each kind calls its own visitor member, so a visitor branches on kind without casts.
void ParamGroup::accept(ParamKindVisitor& visitor) const { visitor.visitGroup(*this); }
void ParamBool::accept(ParamKindVisitor& visitor) const { visitor.visitBool(*this); }
void ParamEnum::accept(ParamKindVisitor& visitor) const { visitor.visitEnum(*this); }
void ParamStatic::accept(ParamKindVisitor& visitor) const { visitor.visitStatic(*this); }
void ParamHidden::accept(ParamKindVisitor& visitor) const { visitor.visitHidden(*this); }
