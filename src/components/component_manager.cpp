// The component manager: the walk, the two tree edits, the base component and
// the disk-space table.
#include "components/component_manager.h"

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/host_utils.h"

ComponentManager::ComponentManager() = default;

// Clears the disk-space table, then the tree roots, then the retired nodes, so nodes taken out by
// the edits are released last.
ComponentManager::~ComponentManager() {
    diskSpace.clear();
    roots.clear();
    retired.clear();
}

void ComponentManager::accept(Visitor& visitor) const {
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Holds its own reference to each root for the length of its visit.
        const std::shared_ptr<YbCompNode> root = roots[i];
        visitNode(visitor, root);
    }
}

void ComponentManager::visitNode(Visitor& visitor, const std::shared_ptr<YbCompNode>& node) const {
    // Dispatches on the dynamic type. A component is visited directly, and a radio group's members
    // go to visitComponent without recursion. A sub-group recurses into its children between its
    // enter and leave calls.
    if (auto* component = dynamic_cast<YbComponent*>(node.get())) {
        visitor.visitComponent(*component);
    } else if (auto* radio = dynamic_cast<YbRadioGroup*>(node.get())) {
        visitor.enterRadioGroup(*radio);
        for (std::size_t i = 0; i < radio->members.size(); ++i) {
            visitor.visitComponent(*radio->members[i]);
        }
        visitor.leaveRadioGroup(*radio);
    } else if (auto* sub = dynamic_cast<YbSubGroup*>(node.get())) {
        visitor.enterSubGroup(*sub);
        for (std::size_t i = 0; i < sub->children.size(); ++i) {
            const std::shared_ptr<YbCompNode> child = sub->children[i];
            visitNode(visitor, child);
        }
        visitor.leaveSubGroup(*sub);
    } else {
        // Any other node type ends the walk with an internal error.
        throw error(3, 1, 1, 3) << internalErrorText("ComponentManager", 108) << ".";
    }
}

void ComponentManager::find_and_edit(Nodes& list, YbGroup* group,
                                     const std::shared_ptr<YbComponent>& component) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        auto* node = dynamic_cast<YbGroup*>(it->get());
        // Compares addresses, so only that exact group object matches, not another one with the
        // same name.
        if (node && node == group) {
            // The group is kept alive in the retired list before either edit drops it from the
            // tree.
            retired.push_back(*it);
            if (!component) {
                Log(3) << "DEBUG: find_and_edit: erase " << static_cast<const void*>(group)
                       << std::endl;
                list.erase(it);
                // Throwing straight after the erase unwinds every level of the recursion before
                // the invalidated iterator or this loop is used again; edit catches it.
                throw done();
            }
            Log(3) << "DEBUG: find_and_edit: replace " << group->name << " ("
                   << static_cast<const void*>(group) << ") with " << component->name << " ("
                   << static_cast<const void*>(component.get()) << ")" << std::endl;
            *it = component;
            component->radioGroup = nullptr;
            // Then swaps the new component with the first node in this list that is a YbGroup, if
            // one is left. For example, with A and B not groups, [A, G1, B, G2] with G2 replaced
            // by C becomes [A, C, B, G1].
            for (auto other = list.begin(); other != list.end(); ++other) {
                if (dynamic_cast<YbGroup*>(other->get())) {
                    std::iter_swap(it, other);
                    break;
                }
            }
            throw done();
        }
        // Only sub-groups are searched below the current level; radio groups are matched but never
        // descended into.
        if (auto* sub = dynamic_cast<YbSubGroup*>(it->get())) {
            find_and_edit(sub->children, group, component);
        }
    }
}

void ComponentManager::edit(YbRadioGroup* group, const std::shared_ptr<YbComponent>& component,
                            const char* operation) {
    try {
        find_and_edit(roots, group, component);
    } catch (const done&) {
        return;
    }
    // Reached only when no level threw done, so the tree is unchanged.
    Log(3) << "DEBUG: " << operation << ": " << static_cast<const void*>(group) << " not found!\n";
}

void ComponentManager::edit_components_tree_replace(YbRadioGroup* group,
                                                    const std::shared_ptr<YbComponent>& component) {
    edit(group, component, "edit_components_tree_replace");
}

void ComponentManager::edit_components_tree_remove(YbRadioGroup* group) {
    edit(group, nullptr, "edit_components_tree_remove");
}

YbComponent& ComponentManager::getBaseComponent(const std::string& productId) const {
    if (roots.empty()) throw error(3, 1, 1, 3) << Messages::getMessage("err_binf3_nocomps2");
    auto ofProduct = [&](const YbComponent& c) {
        return productId.empty() || c.getProductId() == productId;
    };
    // First pass: a root-level component named "base" of the product. Neither pass looks at
    // components inside groups.
    for (const auto& root : roots) {
        auto* c = dynamic_cast<YbComponent*>(root.get());
        if (c && ofProduct(*c) && c->name == "base") return *c;
    }
    for (const auto& root : roots) {
        auto* c = dynamic_cast<YbComponent*>(root.get());
        if (c && ofProduct(*c)) return *c;
    }
    throw error(3, 1, 1, 3) << internalErrorText("ComponentManager", 186) << ".";
}

void ComponentManager::selectBaseComponent() {
    // Both calls repeat the same lookup with an empty id: the first root "base" of any product,
    // else the first root component.
    getBaseComponent("").setChecked(true);
    getBaseComponent("").markRequired();
}

void ComponentManager::addDiskSpace(const std::pair<std::string, std::uint64_t>& entry) {
    // Needs for the same directory add up: ("/opt", 100) then ("/opt", 50) leaves 150.
    diskSpace[entry.first] += entry.second;
}

void ComponentManager::checkDiskSpace() const {
    for (const auto& [path, required] : diskSpace) {
        // The directory is created before its free space is queried.
        fileops::create_directory(path);
        const std::uint64_t available = getFreeDiskSpace(path);
        if (required <= available) continue;
        // Each side in whole megabytes, rounded down, so a shortfall of less
        // than a megabyte may read as 0.
        const std::uint64_t shortfall = required / 1024 - available / 1024;
        Log(0) << formatMessage("err_no_diskspace", path, shortfall) << std::endl;
        Log(0) << std::endl;
    }
}
