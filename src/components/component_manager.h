// The component tree of one run: its roots, the installation types of the
// loaded products and the disk space their builds need. Everything done with
// the tree is a walk with a visitor: computing the installed states, the
// selection rules, and the packages a selection means.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/checked_pointer.h"
#include "components/inst_types_data.h"
#include "components/yb_component.h"
#include "components/yb_group.h"
#include "packages/repository.h"
#include "sources/component_tree.h"

class Release;
class SystemSpecificConfigurator;

class ComponentManager : public ComponentTree {
public:
    using Nodes = std::vector<std::shared_ptr<YbCompNode>>;

    // A walk over the tree. Components are visited once each in depth-first
    // document order; radio-group members right after their group is entered.
    // A visitor must not add or remove nodes during the walk.
    class Visitor {
    public:
        virtual void visitComponent(YbComponent& component) = 0;
        virtual void enterRadioGroup(YbRadioGroup&) {}
        virtual void enterSubGroup(YbSubGroup&) {}
        virtual void leaveSubGroup(YbSubGroup&) {}
        virtual void leaveRadioGroup(YbRadioGroup&) {}
        virtual ~Visitor() = default;
    };

    // Ends the recursive search of a tree edit; never leaves the manager.
    class done {};

    // Computes every component's installed state.
    class CheckInstalled : public Visitor {
    public:
        CheckInstalled(Repository& repository, SystemSpecificConfigurator* configurator)
            : repository(repository), configurator(configurator) {}
        void visitComponent(YbComponent& component) override;

    private:
        Repository& repository;
        SystemSpecificConfigurator* configurator;
    };

    // Checks every upgradable component that is not legacy.
    class MarkComponentsForUpgrade : public Visitor {
    public:
        void visitComponent(YbComponent& component) override;
    };

    // Applies the radio groups' switch rules, then, when destroyed after the
    // walk, removes the groups left without members and replaces those left
    // with one member by that member, renamed after the group.
    class ShriveledRadioGroupsRemover : public Visitor {
    public:
        explicit ShriveledRadioGroupsRemover(ComponentManager& manager) : manager(manager) {}
        ~ShriveledRadioGroupsRemover() override;
        void visitComponent(YbComponent& component) override;
        void enterRadioGroup(YbRadioGroup& group) override;

    private:
        ComponentManager& manager;
        YbRadioGroup* pending = nullptr;
        std::vector<YbRadioGroup*> toRemove;
        std::vector<std::pair<YbRadioGroup*, std::shared_ptr<YbComponent>>> toReplace;
    };

    // Checks (mode 0) or unchecks (mode 1) the named components of a product
    // (of any product for an empty id), and gives every radio group a checked
    // member (mode 0) or none (mode 1). Names that matched nothing are
    // reported when the object is destroyed.
    class MarkSpecifiedNamesComponents : public Visitor {
    public:
        MarkSpecifiedNamesComponents(ComponentManager& manager, const std::string& productId,
                                     const std::vector<std::string>& names, int mode);
        ~MarkSpecifiedNamesComponents() override;
        void visitComponent(YbComponent& component) override;
        void enterRadioGroup(YbRadioGroup& group) override;

    private:
        [[maybe_unused]] ComponentManager& manager;
        std::string productId;
        int mode;
        std::set<std::string> names;
    };

    // Checks what the checked components need, in one walk: a component
    // checked on the way has its own needs checked when the walk comes to it,
    // not when the walk has already passed it.
    class MarkNeedForChecked : public Visitor {
    public:
        explicit MarkNeedForChecked(ComponentManager* manager) : manager(manager) {}
        void visitComponent(YbComponent& component) override;

    private:
        checked_pointer<ComponentManager> manager;
    };
    // Checks what the required components need (one step).
    class MarkNeedForRequired : public Visitor {
    public:
        explicit MarkNeedForRequired(ComponentManager* manager) : manager(manager) {}
        void visitComponent(YbComponent& component) override;

    private:
        checked_pointer<ComponentManager> manager;
    };

    // The pairs (checked component, unchecked component it needs); up2date
    // components take no part.
    class NeedAlsoForSelected : public Visitor {
    public:
        void visitComponent(YbComponent& component) override;
        std::vector<std::pair<YbComponent*, YbComponent*>> getNeeded() const;

    private:
        std::vector<YbComponent*> checkedList;
        std::vector<YbComponent*> uncheckedList;
    };

    // Counts a product's components and its checked ones; a radio group counts
    // as one component, checked when a member is.
    class SelectedCounter : public Visitor {
    public:
        explicit SelectedCounter(const std::string& productId) : productId(productId) {}
        void visitComponent(YbComponent& component) override;
        void enterRadioGroup(YbRadioGroup& group) override;
        void leaveRadioGroup(YbRadioGroup& group) override;

        std::string productId;
        int total = 0;
        int checkedCount = 0;

    private:
        bool insideRadioGroup = false;
    };

    ComponentManager();
    ~ComponentManager();
    ComponentManager(const ComponentManager&) = delete;
    ComponentManager& operator=(const ComponentManager&) = delete;

    // Walks the whole tree. An exception from the visitor ends the walk.
    void accept(Visitor& visitor) const;
    // The same walk for the package sources, which cannot see the tree's nodes.
    void acceptComponents(ComponentTree::Visitor& visitor) const override;
    void visitNode(Visitor& visitor, const std::shared_ptr<YbCompNode>& node) const;

    // Puts `component` where `group` stands (it stops being a radio-group
    // member), or takes `group` out of the tree. A group that is not in the
    // tree is logged and nothing changes.
    void edit_components_tree_replace(YbRadioGroup* group,
                                      const std::shared_ptr<YbComponent>& component);
    void edit_components_tree_remove(YbRadioGroup* group);

    // The root component named "base" of the product (any product for an
    // empty id), else its first root component. "err_binf3_nocomps2" when the
    // tree is empty; an internal error when the product has no root component.
    YbComponent& getBaseComponent(const std::string& productId) const;
    // Checks the base component of the first product and makes it required.
    void selectBaseComponent();

    // Adds a directory's need (KiB) to the table.
    void addDiskSpace(const std::pair<std::string, std::uint64_t>& entry);
    // Creates each directory of the table and warns, at level 0, about every
    // one that lacks space; never raises for lack of space.
    void checkDiskSpace() const;

    // The names of the components that `component` needs and that are
    // neither checked nor up2date (one step only).
    std::vector<std::string> getComponentsForCheckWith(const YbComponent& component) const;
    // The names of the checked components that need `component` and are not up2date.
    std::vector<std::string> getComponentsForUncheckWith(const YbComponent& component) const;
    // Checks and marks required every component of the product (any product
    // for an empty id).
    void markAllAsRequired(const std::string& productId) const;
    bool isAnySelected() const;
    bool isAllInstalled() const;
    // Checks or unchecks every component of the product among `nodes`
    // (radio groups through their preferred member), passing over legacy,
    // error, and (when unchecking) required components.
    static void setCheckedAll(const Nodes& nodes, bool check, const std::string& productId);

    // Keeps a node that is not in the tree alive as long as the tree (a
    // component replaced or never placed, whose settings refer to it).
    void retire(std::shared_ptr<YbCompNode> node) { retired.push_back(std::move(node)); }

    // Appends the packages of the checked components and their key packages
    // that are not installed in the same or a newer version.
    void getPackagesToInstall(cpkgs_t& list, Repository& repository,
                              checked_pointer<SystemSpecificConfigurator> configurator) const;
    // Appends the bootstrapper packages of the checked components.
    void getBootstrapperPackagesToInstall(cpkgs_t& list, Repository& repository) const;
    // The installed packages that checked components name for removal.
    std::vector<std::string> getPackagesToRemove(Repository& repository) const;
    // The container templates of the checked components, sorted, each once.
    std::vector<std::string> getNimboTemplListToInstall() const;
    // The unchecked components that own build packages of `packages` which no
    // checked component owns; sorted, each once.
    std::vector<std::string> needAlso(const cpkgs_t& packages) const;
    // "product/name" of every checked component.
    std::vector<std::string> getSelection() const;
    // Whether a checked component comes from a build of `release`.
    bool isSelectedFromRelease(const Release& release) const;

    InstTypesData instTypesData;
    // The top level of the tree: components, sub-groups and radio groups.
    Nodes roots;
    // Directory -> KiB the loaded builds need there.
    std::map<std::string, std::uint64_t> diskSpace;

private:
    // One of the two edits over the roots; `operation` names it in the log.
    void edit(YbRadioGroup* group, const std::shared_ptr<YbComponent>& component,
              const char* operation);
    // Throws `done` once the edit is made; returns when `group` is not below `list`.
    void find_and_edit(Nodes& list, YbGroup* group, const std::shared_ptr<YbComponent>& component);

    // Groups taken out of the tree by the edits. They stay alive with the
    // manager, so that the members they dropped (which settings and reports
    // may still refer to) live as long as the tree.
    Nodes retired;
};
