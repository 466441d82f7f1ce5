// The nodes of the component tree that the user chooses from: the abstract
// node through which the front ends list the tree, and the component itself
// with its installed state, its selection flags and the rules by which it is
// checked, unchecked and needed by other components.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/checked_pointer.h"
#include "packages/component.h"

class Build;
class Package;
class Repository;
class SystemSpecificConfigurator;
class YbRadioGroup;

// A node of the tree: one mark character, one title and the product id each.
class YbCompNode {
public:
    virtual ~YbCompNode() = default;
    // '*' checked, '=' up2date, '!' error, ' ' otherwise ('.' for a mixed sub-group).
    virtual char getMark() const = 0;
    virtual std::string getTitle() const = 0;
    virtual std::string getProductId() const = 0;
};

class YbComponent : public Component, public YbCompNode {
public:
    // Installed states; 0 means not computed yet.
    enum Status { NotChecked = 0, Install = 1, Upgrade = 2, UpToDate = 3, Error = 4 };

    // A null build is an internal error.
    YbComponent(const std::shared_ptr<Build>& build, const std::string& name,
                const std::string& description, const std::string& environment,
                const std::vector<Names>& keyPackageSets);
    ~YbComponent() override;
    YbComponent(const YbComponent&) = delete;
    YbComponent& operator=(const YbComponent&) = delete;

    char getMark() const override;
    // The description.
    std::string getTitle() const override;
    // The id of the product of the build's release; empty when there is none.
    std::string getProductId() const override;
    // "product/name", or the bare name when the product id is empty.
    std::string getDisplayName() const;

    // Whether the component applies to this host's environment (Opsys).
    bool isEnvironmentSuitable() const;
    // The same for a given host environment ("", "qx", "lycos", ...).
    bool isEnvironmentSuitable(const std::string& hostEnvironment) const;

    // The stored status, except that an up2date component with a pending
    // micro-update reads as upgrade. Internal error while not computed.
    int getStatus() const;
    // "install", "upgrade", "up2date" or "error" for getStatus().
    const char* getStatusString() const;
    // The word of a status value; "err_unkn_comp_status" for anything else.
    static const char* statusWord(int status);

    // Checks or unchecks the component by the rules of the tree: a radio
    // group's members are unchecked first, up2date components keep their flag,
    // error components cannot be checked ("err_comp_notavail") and required
    // ones cannot be unchecked ("err_comp_required").
    void setChecked(bool value);
    // Checked and required, without any rule.
    void markRequired();

    // Whether this component needs `other` ("requires" is a keyword of the
    // language, hence the longer name). Same product only: a requirement
    // on a component to be installed, a hardwired component to be upgraded, or
    // a requirement on a radio group met by its default member.
    bool requiresComponent(const YbComponent& other) const;

    void setMicroUpdateAvailable();

    // The package that supplies a key-package name: one of the build packages,
    // else the newest of that name in the repository, else what the
    // configurator (when given) knows under the full name; null when none.
    // Build packages and repository are searched by the part after the last '/'.
    // The configurator's errors (a name its package system refuses) pass on
    // with a part that names this component and the package.
    // (The repository's lookups build its indexes on demand, hence not const.)
    const Package* findAvailablePackage(const std::string& name, Repository& repository,
                                        SystemSpecificConfigurator* configurator) const;
    // Computes the installed state from the repository (and the configurator),
    // with the highest installed and available versions and the newest build
    // times. An error status is final and stays as it is.
    void checkInstalled(Repository& repository, SystemSpecificConfigurator* configurator);

    // Internal error while the status is not computed.
    const std::string& getInstalledVersion() const;
    std::int64_t getInstalledTime() const;
    const std::string& getAvailableVersion() const { return availableVersion; }
    std::int64_t getAvailableTime() const { return availableTime; }

    const std::shared_ptr<Build>& getBuild() const { return build; }

    // The stored installed state (the container-agent back end may set Error
    // before it is computed).
    int status = NotChecked;
    // Selected for installation, and not to be unselected. Read them freely;
    // change them only through setChecked and markRequired.
    bool checked = false;
    bool required = false;
    bool microUpdateAvailable = false;
    std::int64_t installedTime = 0;
    std::int64_t availableTime = 0;
    std::string installedVersion;
    std::string availableVersion;
    std::shared_ptr<Build> build;  // never null
    // The add-on build the component came from, when it came from a lazy add-on.
    std::weak_ptr<Build> addonBuild;
    // FreeBSD port options: port name -> option name -> value.
    std::map<std::string, std::map<std::string, std::string>> portsOptions;
    // The radio group this component is a member of; not owned.
    checked_pointer<YbRadioGroup> radioGroup;
    // The name its build description gives it, once the component stands in
    // for a radio group that shrank to it and bears the group's name; empty
    // before. Names given by the user or an installation type still find it.
    std::string ownName;
};
