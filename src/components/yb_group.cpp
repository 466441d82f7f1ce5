// Sub-groups and radio groups: marks, titles, the combined status, the default
// and preferred members and the switch rules.
#include "components/yb_group.h"

#include <algorithm>
#include <set>

#include "catalog/release.h"
#include "core/error.h"
#include "core/log.h"

YbGroup::YbGroup(const std::string& name, const std::string& title,
                 const std::shared_ptr<Release>& release)
    : name(name), title(title), release(release) {}

YbGroup::~YbGroup() = default;

std::string YbGroup::getTitle() const { return title; }

std::string YbGroup::getProductId() const {
    // The same rule as for components: no release or product gives an empty id.
    if (!release || !release->product) return std::string();
    return release->product->id;
}

char YbSubGroup::getMark() const {
    // The set removes duplicate marks. For example, children '*' and '*' give '*', '*' and ' '
    // give '.', and no children give ' '.
    std::set<char> marks;
    for (const auto& child : children) marks.insert(child->getMark());
    if (marks.empty()) return ' ';
    if (marks.size() == 1) return *marks.begin();
    return '.';
}

std::string YbSubGroup::getTitle() const {
    // Every non-blank mark counts, so up2date ('='), error ('!') and mixed ('.') children are
    // counted as selected too.
    const auto selected = std::count_if(children.begin(), children.end(),
                                        [](const auto& child) { return child->getMark() != ' '; });
    return "<+> " + title + " // " + std::to_string(selected) + " of " +
           std::to_string(children.size()) + " components selected";
}

YbRadioGroup::~YbRadioGroup() {
    // The catch stops a logging failure from leaving the destructor.
    try {
        Log(3) << "DEBUG: ~YbRadioGroup: " << name << " (" << static_cast<const void*>(this) << ")"
               << std::endl;
    } catch (...) {
        // Nothing to restore: the line is only for the debug log.
    }
}

char YbRadioGroup::getMark() const { return hasSelection() ? '*' : ' '; }

void YbRadioGroup::addMember(const std::shared_ptr<YbComponent>& component) {
    members.push_back(component);
    // The group owns the member through members and gives it a raw back-pointer; a previous group
    // keeps the member in its own list.
    component->radioGroup = this;
}

void YbRadioGroup::addSwitchRule(const std::string& from, const std::string& to) {
    switchRules.emplace_back(from, to);
}

YbComponent* YbRadioGroup::getSelected() const {
    for (const auto& member : members) {
        // setChecked keeps at most one member checked, so the first one found is the only one.
        if (member->checked) return member.get();
    }
    return nullptr;
}

int YbRadioGroup::getStatus() const {
    // A checked member decides alone, and an empty group gives NotChecked. Otherwise, Install or
    // Error gives way to the next member's status, and Upgrade gives way only to UpToDate. For
    // example, Error, Install, Upgrade, UpToDate ends as UpToDate. Each member's getStatus throws
    // while its status is not computed.
    if (YbComponent* selected = getSelected()) return selected->getStatus();
    if (members.empty()) return YbComponent::NotChecked;
    int value = members.front()->getStatus();
    for (auto it = members.begin() + 1; it != members.end(); ++it) {
        const int s = (*it)->getStatus();
        if (value == YbComponent::Install || value == YbComponent::Error) {
            value = s;
        } else if (value == YbComponent::Upgrade && s == YbComponent::UpToDate) {
            value = YbComponent::UpToDate;
        }
    }
    return value;
}

YbComponent& YbRadioGroup::getDefaultMember() const {
    YbComponent* first = nullptr;
    for (const auto& member : members) {
        // Legacy members are skipped, and a member that matches the default name wins. Otherwise
        // the first non-legacy member is used, and a group with only legacy members is an internal
        // error.
        if (member->legacy) continue;
        if (member->name == defaultMember) return *member;
        if (!first) first = member.get();
    }
    if (!first) throw error(3, 1, 1, 3) << internalErrorText("YbRadioGroup", 123) << ".";
    return *first;
}

YbComponent& YbRadioGroup::getPreferred() const {
    if (YbComponent* selected = getSelected()) return *selected;
    YbComponent* installed = nullptr;
    for (const auto& member : members) {
        if (member->legacy) continue;
        const int s = member->getStatus();
        // The last installed non-legacy member wins, not the first.
        if (s == YbComponent::UpToDate || s == YbComponent::Upgrade) installed = member.get();
    }
    if (installed) return *installed;
    return getDefaultMember();
}

void YbRadioGroup::dropNotAllowedSwitches() {
    if (!hasSwitchRules) return;
    std::string from;
    const YbComponent* installed = nullptr;
    // Unlike getPreferred, this counts legacy members, and it takes the first installed member as
    // the origin of the switch.
    for (const auto& member : members) {
        const int s = member->getStatus();
        if (s == YbComponent::Upgrade || s == YbComponent::UpToDate) {
            installed = member.get();
            from = member->name;
            break;
        }
    }
    Log(3) << "DEBUG: drop_not_allowed_switches: from=" << from << std::endl;
    if (!installed) return;

    // The scan restarts after each erase, because erase invalidates the loop's iterator. A member
    // stays only if the exact pair (from, its name) is a rule. With the rule ("a","b"), a
    // installed and members a, b and c, only c is dropped. Dropped members lose their group
    // pointer but stay alive in dropped.
    bool removed = true;
    while (removed) {
        removed = false;
        for (auto it = members.begin(); it != members.end(); ++it) {
            YbComponent& member = **it;
            if (&member == installed) continue;
            const std::string& to = member.name;
            Log(3) << "DEBUG: drop_not_allowed_switches: to=" << to << std::endl;
            const bool allowed = std::find(switchRules.begin(), switchRules.end(),
                                           std::make_pair(from, to)) != switchRules.end();
            Log(3) << "DEBUG: drop_not_allowed_switches: allowed=" << (allowed ? "true" : "false")
                   << std::endl;
            if (allowed) continue;
            Log(3) << "DEBUG: drop_not_allowed_switches: erase component "
                   << static_cast<const void*>(&member) << " " << member.name << std::endl;
            member.radioGroup = nullptr;
            dropped.push_back(*it);
            members.erase(it);
            removed = true;
            break;
        }
    }
}
