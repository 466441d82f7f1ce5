// The component node: statuses, marks, the environment rule, the checking
// rules and the requirement test.
#include "components/yb_component.h"

#include <algorithm>

#include "catalog/build.h"
#include "catalog/release.h"
#include "components/yb_group.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/opsys.h"

namespace {

// An exact, case-sensitive comparison, unlike the installation-type lookup.
bool contains(const Component::Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

YbComponent::YbComponent(const std::shared_ptr<Build>& build, const std::string& name,
                         const std::string& description, const std::string& environment,
                         const std::vector<Names>& keyPackageSets)
    : Component(name, description, environment, keyPackageSets), build(build) {
    // The check runs after the base and the member are built. Because of it, getProductId and
    // setMicroUpdateAvailable dereference build without testing it.
    if (!build) throw error(3, 1, 1, 3) << internalErrorText("YbComponent", 38) << ".";
}

YbComponent::~YbComponent() = default;

char YbComponent::getMark() const {
    // The checked flag wins over the status. An unchecked component whose status was never
    // computed makes getStatus throw here.
    if (checked) return '*';
    const int s = getStatus();
    if (s == UpToDate) return '=';
    if (s == Error) return '!';
    // Install and Upgrade both show a blank; an up2date component with a micro-update reads as
    // Upgrade, so it is blank too.
    return ' ';
}

std::string YbComponent::getTitle() const { return description; }

std::string YbComponent::getProductId() const {
    std::shared_ptr<Release> release = build->getParent();
    if (!release || !release->product) return std::string();
    return release->product->id;
}

std::string YbComponent::getDisplayName() const {
    const std::string product = getProductId();
    // For example, product "p1" and name "db" give "p1/db".
    return product.empty() ? name : product + "/" + name;
}

bool YbComponent::isEnvironmentSuitable() const {
    return isEnvironmentSuitable(Opsys()->environment);
}

bool YbComponent::isEnvironmentSuitable(const std::string& host) const {
    // An empty rule suits every host. Otherwise only three exact pairs match: no host environment
    // with "dedicated", "qx" with "qx", and "lycos" with "lycos".
    if (environment.empty()) return true;
    return (host.empty() && environment == "dedicated") || (host == "qx" && environment == "qx") ||
           (host == "lycos" && environment == "lycos");
}

int YbComponent::getStatus() const {
    if (status == NotChecked)
        throw error(3, 1, 1, 3) << internalErrorText("YbComponent", 97) << ".";
    // Only the value that is read changes; the stored status stays UpToDate, which
    // getInstalledVersion and getInstalledTime test.
    if (status == UpToDate && microUpdateAvailable) return Upgrade;
    return status;
}

const char* YbComponent::statusWord(int value) {
    switch (value) {
        case Install:
            return "install";
        case Upgrade:
            return "upgrade";
        case UpToDate:
            return "up2date";
        case Error:
            return "error";
        default:
            // NotChecked (0) lands here too; getStatusString never passes it, because getStatus
            // throws first.
            throw error(3, 1, 1, 3) << Messages::getMessage("err_unkn_comp_status");
    }
}

const char* YbComponent::getStatusString() const { return statusWord(getStatus()); }

void YbComponent::setChecked(bool value) {
    // The group is unchecked first, also when the request is then refused.
    if (radioGroup) {
        // Every member is cleared, this one included, so at most one member stays checked, even
        // when a rule below throws.
        for (const auto& member : radioGroup->members) member->checked = false;
    }
    const int s = getStatus();
    // Up2date components return without setting the flag; a component that belongs to a group is
    // therefore left unchecked.
    if (s == UpToDate) return;
    if (s == Error) throw error(1, 1, 1, 2) << formatMessage("err_comp_notavail", getDisplayName());
    // Checking a required component is allowed; only unchecking it is refused.
    if (required && !value)
        throw error(2, 1, 1, 1) << formatMessage("err_comp_required", getDisplayName());
    checked = value;
}

void YbComponent::markRequired() {
    checked = true;
    required = true;
}

bool YbComponent::requiresComponent(const YbComponent& other) const {
    // Two components with no product both have an empty id, so they count as the same product.
    if (getProductId() != other.getProductId()) return false;
    if (contains(requirements, other.name) && other.getStatus() == Install) return true;
    if (contains(other.hardwiredWith, name) && other.getStatus() == Upgrade) return true;
    if (other.radioGroup) {
        YbRadioGroup& group = *other.radioGroup;
        // Only the group's default name is compared here; its members' legacy flags are not
        // consulted, unlike in getDefaultMember.
        if (group.getStatus() == Install && contains(requirements, group.name) &&
            !group.hasSelection() && group.defaultMember == other.name) {
            Log(3) << "DEBUG: requires '" << group.name << "' from component " << name
                   << " was matched to component " << other.name << std::endl;
            return true;
        }
    }
    return false;
}

void YbComponent::setMicroUpdateAvailable() {
    Log(3) << "DEBUG: YbComponent::setMicroUpdateAvailable: " << name << " have microupdate\n";
    microUpdateAvailable = true;
    // A build without a release only keeps the flag on the component.
    if (std::shared_ptr<Release> release = build->getParent()) release->setMicroUpdateAvailable();
}

const std::string& YbComponent::getInstalledVersion() const {
    // This tests the stored status, so a pending micro-update does not affect it.
    if (status == NotChecked)
        throw error(3, 1, 1, 3) << internalErrorText("YbComponent.h", 152) << ".";
    return installedVersion;
}

std::int64_t YbComponent::getInstalledTime() const {
    if (status == NotChecked)
        throw error(3, 1, 1, 3) << internalErrorText("YbComponent.h", 158) << ".";
    return installedTime;
}
