// The selection rules: visitors and operations of the component manager that
// check and uncheck components and count and test the selection.
#include <algorithm>

#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"

namespace {

// Every component in walk order.
class AllComponents : public ComponentManager::Visitor {
public:
    // Collects raw pointers so that callers can filter the components after the walk has finished.
    void visitComponent(YbComponent& component) override { list.push_back(&component); }
    std::vector<YbComponent*> list;
};

// The text of the exception being handled, for a destructor's log line.
std::string describeCurrentException() {
    try {
        // Rethrows the exception in flight, so this is callable only from inside a catch handler;
        // otherwise std::terminate runs.
        throw;
    } catch (const error& e) {
        return e.get_messages();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void ComponentManager::MarkComponentsForUpgrade::visitComponent(YbComponent& component) {
    // Legacy components stay unchecked even when an upgrade is available.
    if (!component.legacy && component.getStatus() == YbComponent::Upgrade)
        component.setChecked(true);
}

void ComponentManager::ShriveledRadioGroupsRemover::enterRadioGroup(YbRadioGroup& group) {
    // Switches that are not allowed are dropped first, so the size tests below see only the
    // members left after that.
    group.dropNotAllowedSwitches();
    if (group.members.size() == 1) {
        // A group left with one member is remembered. Its member is the next component the walk
        // visits, since members follow their group's enter call.
        pending = &group;
    } else if (group.members.empty()) {
        // A group without members must also report itself empty; otherwise the walk ends with an
        // internal error.
        if (!group.isEmpty())
            throw error(3, 1, 1, 3) << internalErrorText("ComponentManager", 402) << ".";
        // Removal is only recorded, because a visitor must not change the tree during the walk.
        toRemove.push_back(&group);
    }
}

void ComponentManager::ShriveledRadioGroupsRemover::visitComponent(YbComponent& component) {
    if (!pending) return;
    for (const auto& member : pending->members) {
        // The shared pointer is kept, so the member stays alive after the group that held it
        // leaves the tree.
        if (member.get() == &component) toReplace.emplace_back(pending, member);
    }
    // Cleared after the first component, so only the member visited right after the group is
    // matched.
    pending = nullptr;
}

ComponentManager::ShriveledRadioGroupsRemover::~ShriveledRadioGroupsRemover() {
    // The edits must not be lost when a walk ends by an exception, and a
    // destructor must not throw: a failed edit is logged.
    try {
        // Empty groups are removed before single-member groups are replaced.
        for (YbRadioGroup* group : toRemove) manager.edit_components_tree_remove(group);
        for (auto& [group, component] : toReplace) {
            // Both names are copied before the edit that puts the component in the group's place.
            const std::string groupName = group->name;
            const std::string formerName = component->name;
            manager.edit_components_tree_replace(group, component);
            // ownName keeps the first name the component had, and a later rename does not
            // overwrite it. For example, member "x" of group "g" becomes "g" with ownName "x".
            if (component->ownName.empty()) component->ownName = formerName;
            component->name = groupName;
            Log(3) << "rename component " << formerName << " ("
                   << static_cast<const void*>(component.get()) << ") to " << groupName << "\n";
        }
    } catch (...) {
        try {
            Log(0) << "Unable to shrink the radio groups: " << describeCurrentException() << "\n";
        } catch (...) {
        }
    }
}

ComponentManager::MarkSpecifiedNamesComponents::MarkSpecifiedNamesComponents(
    ComponentManager& manager, const std::string& productId, const std::vector<std::string>& names,
    int mode)
    : manager(manager), productId(productId), mode(mode), names(names.begin(), names.end()) {}

void ComponentManager::MarkSpecifiedNamesComponents::enterRadioGroup(YbRadioGroup& group) {
    if (mode == 0) {
        // Mode 0 leaves a group alone if it already has a checked member; otherwise it checks the
        // preferred member unless that member's status is Error.
        if (group.hasSelection()) return;
        YbComponent& preferred = group.getPreferred();
        if (preferred.getStatus() != YbComponent::Error) preferred.setChecked(true);
    } else if (mode == 1) {
        if (!group.hasSelection()) return;
        // Mode 1 unchecks the preferred member whenever the group has any checked member.
        group.getPreferred().setChecked(false);
    }
}

void ComponentManager::MarkSpecifiedNamesComponents::visitComponent(YbComponent& component) {
    auto found = names.find(component.name);
    // A member that a radio group shrank to is still found by its own name.
    if (found == names.end() && !component.ownName.empty()) found = names.find(component.ownName);
    if (found == names.end()) return;
    // The product filter comes after the lookup, so a name matched only in another product stays
    // in the set and is reported as not found.
    if (!productId.empty() && productId != component.getProductId()) return;
    // Erased before the status checks, so an up2date or unavailable component counts as found and
    // is not reported.
    names.erase(found);
    const int status = component.getStatus();
    if (status == YbComponent::UpToDate) {
        Log(2) << " skip component " << component.name << ": already up2date\n";
        return;
    }
    if (status == YbComponent::Error) {
        Log(2) << " skip component " << component.name << ": not available\n";
        return;
    }
    if (mode == 0) {
        component.setChecked(true);
    } else if (mode == 1) {
        component.setChecked(false);
    } else {
        // Any mode other than 0 or 1 ends the walk with an error that carries no message.
        throw error(3, 1, 1, 3);
    }
}

ComponentManager::MarkSpecifiedNamesComponents::~MarkSpecifiedNamesComponents() {
    if (names.empty()) return;
    try {
        Log log(0);
        log << "Warning: following component(s) not found";
        if (!productId.empty()) log << " in product " << productId;
        log << ":";
        for (const std::string& name : names) log << " '" << name << "'";
        log << std::endl;
    } catch (...) {
        // Only the warning is lost.
    }
}

std::vector<std::string> ComponentManager::getComponentsForCheckWith(
    const YbComponent& component) const {
    AllComponents all;
    // Gathers every component first, then filters the list.
    accept(all);
    std::vector<std::string> names;
    for (YbComponent* x : all.list) {
        // Up2date and already checked components are left out. For example, if A requires B and C
        // and B is checked, only C is returned.
        if (x->getStatus() != YbComponent::UpToDate && !x->checked &&
            component.requiresComponent(*x))
            names.push_back(x->name);
    }
    return names;
}

std::vector<std::string> ComponentManager::getComponentsForUncheckWith(
    const YbComponent& component) const {
    AllComponents all;
    accept(all);
    std::vector<std::string> names;
    for (YbComponent* x : all.list) {
        if (x->getStatus() != YbComponent::UpToDate && x->requiresComponent(component) &&
            x->checked)
            names.push_back(x->name);
    }
    return names;
}

namespace {

// Logs what `component` needs and checks it; returns nothing.
void checkNeeds(ComponentManager& manager, YbComponent& component, const char* rule) {
    const std::vector<std::string> names = manager.getComponentsForCheckWith(component);
    {
        Log log(3);
        log << rule << component.name << " " << component.description << " also need:";
        for (const std::string& n : names) log << " '" << n << "'";
        log << std::endl;
    }
    // Checks the names within the component's own product, in mode 0. This nested walk also gives
    // every radio group without a checked member its preferred member, and its destructor reports
    // names not found there.
    ComponentManager::MarkSpecifiedNamesComponents mark(manager, component.getProductId(), names,
                                                        0);
    // A second full walk runs while the caller's walk may still be in progress. It only calls
    // setChecked and makes no tree edit.
    manager.accept(mark);
}

}  // namespace

// One walk: a component checked here that the walk has already passed does
// not get its own needs checked.
void ComponentManager::MarkNeedForChecked::visitComponent(YbComponent& component) {
    // checkNeeds runs a whole nested walk for each checked component met.
    if (!component.checked) return;
    checkNeeds(*manager, component, "MarkNeedForChecked: for ");
}

void ComponentManager::MarkNeedForRequired::visitComponent(YbComponent& component) {
    // Only required components count here. Components checked by checkNeeds are not made required,
    // so their own needs are not followed.
    if (!component.required) return;
    checkNeeds(*manager, component, "MarkNeedForRequired: for ");
}

void ComponentManager::NeedAlsoForSelected::visitComponent(YbComponent& component) {
    if (component.getStatus() == YbComponent::UpToDate) return;
    (component.checked ? checkedList : uncheckedList).push_back(&component);
}

std::vector<std::pair<YbComponent*, YbComponent*>>
ComponentManager::NeedAlsoForSelected::getNeeded() const {
    std::vector<std::pair<YbComponent*, YbComponent*>> pairs;
    for (YbComponent* a : checkedList) {
        for (YbComponent* b : uncheckedList) {
            // Every checked component is paired with each unchecked one it requires. For example,
            // A needing unchecked B and C gives (A, B) and (A, C).
            if (a->requiresComponent(*b)) pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

void ComponentManager::SelectedCounter::enterRadioGroup(YbRadioGroup& group) {
    if (group.getProductId() == productId) {
        ++total;
        if (group.hasSelection()) ++checkedCount;
    }
    // The flag is set even for another product's group, so its members are never counted. One bool
    // suffices because the walk does not nest radio groups.
    insideRadioGroup = true;
}

void ComponentManager::SelectedCounter::leaveRadioGroup(YbRadioGroup&) { insideRadioGroup = false; }

void ComponentManager::SelectedCounter::visitComponent(YbComponent& component) {
    if (insideRadioGroup || component.getProductId() != productId) return;
    // For example, A checked, B unchecked and a group with a checked member give total 3 and
    // checked 2.
    ++total;
    if (component.checked) ++checkedCount;
}

void ComponentManager::setCheckedAll(const Nodes& nodes, bool check, const std::string& productId) {
    for (const auto& node : nodes) {
        // A null node ends the operation with an internal error; nodes before it have already been
        // changed.
        if (!node) throw error(3, 1, 1, 3) << internalErrorText("ComponentManager", 589) << ".";
        if (!productId.empty() && node->getProductId() != productId) continue;
        if (auto* sub = dynamic_cast<YbSubGroup*>(node.get())) {
            // A sub-group of the product passes an empty id, so all of its children are changed
            // whatever their product.
            setCheckedAll(sub->children, check, "");
        } else if (auto* radio = dynamic_cast<YbRadioGroup*>(node.get())) {
            YbComponent& preferred = radio->getPreferred();
            if (preferred.getStatus() == YbComponent::Error) continue;
            // When unchecking, a required preferred member stays checked.
            if (!check && preferred.required) continue;
            preferred.setChecked(check);
        } else if (auto* component = dynamic_cast<YbComponent*>(node.get())) {
            if (component->legacy || component->getStatus() == YbComponent::Error) continue;
            if (!check && component->required) continue;
            component->setChecked(check);
        } else {
            // Any other node type is an internal error.
            throw error(3, 1, 1, 3) << internalErrorText("ComponentManager", 606) << ".";
        }
    }
}

void ComponentManager::markAllAsRequired(const std::string& productId) const {
    class MarkAllAsRequired : public Visitor {
    public:
        explicit MarkAllAsRequired(const std::string& productId) : productId(productId) {}
        void visitComponent(YbComponent& component) override {
            if (!productId.empty() && component.getProductId() != productId) return;
            component.setChecked(true);
            // Every matching component is checked and made required, radio-group members included.
            component.markRequired();
            // Checking a radio-group member unchecked its siblings; those made
            // required before stay selected, as required components must.
            if (component.radioGroup) {
                // Re-marks each member that is already required, the component itself included.
                for (const auto& member : component.radioGroup->members) {
                    if (member->required) member->markRequired();
                }
            }
        }
        std::string productId;
    } visitor(productId);
    accept(visitor);
}

bool ComponentManager::isAnySelected() const {
    class IsAnySelected : public Visitor {
    public:
        void visitComponent(YbComponent& component) override {
            // The walk runs to its end even after a checked component is found.
            if (component.checked) selected = true;
        }
        bool selected = false;
    } visitor;
    accept(visitor);
    return visitor.selected;
}

bool ComponentManager::isAllInstalled() const {
    class IsAllInstalled : public Visitor {
    public:
        void visitComponent(YbComponent& component) override {
            // An empty tree gives true, as does a tree whose components are all up2date.
            if (component.getStatus() != YbComponent::UpToDate) installed = false;
        }
        bool installed = true;
    } visitor;
    accept(visitor);
    return visitor.installed;
}
