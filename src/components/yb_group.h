// The group nodes of the component tree: sub-groups, which gather components
// and nested groups under a title, and radio groups, whose members are
// alternatives of which at most one is checked.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/yb_component.h"

class Release;

class YbGroup : public YbCompNode {
public:
    YbGroup(const std::string& name, const std::string& title,
            const std::shared_ptr<Release>& release);
    ~YbGroup() override;

    std::string getTitle() const override;
    // The id of the release's product; empty when there is none.
    std::string getProductId() const override;
    // Whether the group holds nothing.
    virtual bool isEmpty() const = 0;

    // Requirement lists may name a radio group by its name.
    std::string name;
    std::string title;
    std::shared_ptr<Release> release;
};

class YbSubGroup : public YbGroup {
public:
    using YbGroup::YbGroup;

    // Blank without children, the children's common mark, or '.' when they differ.
    char getMark() const override;
    // "<+> title // N of M components selected", N counting the children whose
    // mark is not blank.
    std::string getTitle() const override;
    bool isEmpty() const override { return children.empty(); }

    // Components, nested sub-groups and radio groups, in the order of the
    // build description; shared with the tree.
    std::vector<std::shared_ptr<YbCompNode>> children;
};

class YbRadioGroup : public YbGroup {
public:
    using YbGroup::YbGroup;
    ~YbRadioGroup() override;

    // '*' when a member is checked, else blank.
    char getMark() const override;
    bool isEmpty() const override { return members.empty(); }

    // Appends the component and makes this group its radio group.
    void addMember(const std::shared_ptr<YbComponent>& component);
    void addSwitchRule(const std::string& from, const std::string& to);

    // The first checked member, or null.
    YbComponent* getSelected() const;
    bool hasSelection() const { return getSelected() != nullptr; }

    // The status of the first checked member; else 3 when a member is up2date,
    // 2 when one is upgradable, else the last member's; 0 without members.
    int getStatus() const;
    // The first non-legacy member named `defaultMember`, else the first
    // non-legacy member; internal error when every member is legacy.
    YbComponent& getDefaultMember() const;
    // The first checked member, else the last installed non-legacy member,
    // else the default member.
    YbComponent& getPreferred() const;
    // With switch rules declared, removes every member to which the installed
    // member may not be switched. Removed members stay alive with the group.
    void dropNotAllowedSwitches();

    // The alternatives in the order of the description. Each member's
    // radioGroup points back here. The tree's owning reference to a member
    // lives here; while a member is in the group nothing else owns it.
    std::vector<std::shared_ptr<YbComponent>> members;
    std::string defaultMember;
    // (from, to): switching from the installed member `from` to `to` is allowed.
    std::vector<std::pair<std::string, std::string>> switchRules;
    bool hasSwitchRules = false;
    // Members taken out by dropNotAllowedSwitches, kept so that whoever still
    // refers to them (their settings, say) never sees a destroyed component.
    std::vector<std::shared_ptr<YbComponent>> dropped;
};
