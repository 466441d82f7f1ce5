// A build description: the ".inf3" file that the update server publishes for
// every build of a release. It says what the build is made of (components with
// their packages, groups and installation types), where its packages lie on the
// server, which packages must be preferred or removed, the disk space it needs
// and, on FreeBSD, its ports archives. BuildInfFile reads one such file at
// construction into the plain records below; users read the members directly.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "packages/package.h"

class TiXmlElement;

class BuildInfFile {
public:
    using Names = std::vector<std::string>;
    // Port name -> (option name -> value).
    using PortOptions = std::map<std::string, std::map<std::string, std::string>>;

    struct build_t {
        std::string os_name;
        std::string os_vendor;
        std::string os_version;
        std::string os_release_name;
        std::string os_arch;
        std::string environment;
        std::string template_prefix;
        std::string template_suffix;
        std::string apt_repository;
        std::string apt_source;
        // The build directory is usable by the system's own package managers.
        bool repodata = false;
        std::string deprecated;
    };

    struct product_t {
        std::string id;
        std::vector<Names> keypackages;
        Names upgrade_codes;
        Names product_codes;
        std::string release_id;
        std::string release_name;
        std::string release_version;
        std::string upgrade_allowed_from;
        std::string parameters_file;
    };

    struct component_t {
        std::string name;
        std::string description;
        std::string environment;
        // The `requires` elements (the word is taken by the language).
        Names requirements;
        Names hardwired_with;
        std::vector<Names> keypackages;
        Names expackages;
        Names rmpackages;
        Names templates;
        bool legacy = false;
        bool is_component_1 = false;
        PortOptions port_options;
        // Packages of the preparation and completion actions (typed 'b').
        std::vector<Package*> bootstrapper_packages;
        // A copy of the `bootstrapper` element, for the actions reader.
        std::shared_ptr<TiXmlElement> bootstrapper;
        // The component's packages (typed 'b').
        std::vector<Package*> packages;
        // A copy of the last `settings` element of the packages, for the settings.
        std::shared_ptr<TiXmlElement> settings;
    };

    struct group_t {
        std::string name;
        std::string title;
        bool radio = false;
        std::string default_component;
        Names components;
        std::vector<group_t> groups;
        bool has_switch_rules = false;
        // Permitted switches between members: (from, to).
        std::vector<std::pair<std::string, std::string>> switch_rules;
    };

    struct installation_type_t {
        std::string name;
        std::string description;
        Names components;
    };

    // The name given to an `include` placeholder among the components; its
    // description holds the included file's path.
    static constexpr const char* includeName = "dummy_component_name_for_include";

    // Reads `fileName` completely; `configName` names the description in the
    // messages about missing components and ports. Raises `error` (class 1)
    // "err_inf_fname", "err_config_parse", "err_inf3_root", "err_binf3_build",
    // "err_missing_attr", "err_binf3_comps", "err_binf3_compkey",
    // "err_ports_file", or for a repository path that is absolute or climbs
    // out with ".."; tinybind::err for a strict attribute or a required text;
    // the errors of Package::createFromXml; SelfUpgrade::NeedSelfUpgrade when
    // this installer is too old; an internal `error` for an installation type
    // without components. Nothing of a failed reading survives.
    BuildInfFile(const std::string& fileName, const std::string& configName);
    // Deletes the packages that were not taken with takePackages().
    ~BuildInfFile();
    BuildInfFile(const BuildInfFile&) = delete;
    BuildInfFile& operator=(const BuildInfFile&) = delete;

    // Hands every package the reader made (those of the components, the updates
    // and the third party) to the caller, who must delete them or give them to
    // an owner; the pointers in the records stay valid. Later calls give nothing.
    std::vector<std::unique_ptr<Package>> takePackages();

    std::vector<group_t> groups;
    std::vector<installation_type_t> installation_types;
    std::string config_name;
    product_t product;
    build_t build;
    std::string build_dir;
    std::string headers_file;
    std::string updates_dir;
    std::string updates_headers_file;
    std::string thirdparty_dir;
    std::string thirdparty_headers_file;
    // Update packages (typed 'u') and packages of other makers (typed 't').
    std::vector<Package*> update_packages;
    std::vector<Package*> thirdparty_packages;
    std::string ports_date;
    Names ports_archives;
    PortOptions port_options;
    // Components, component_1 records and include placeholders, in file order.
    std::vector<std::shared_ptr<component_t>> components;
    Names preferred_packages;
    Names force_remove_packages;
    Names removable_packages;
    // Directory -> kilobytes needed under it.
    std::map<std::string, std::int64_t> diskspace;

private:
    void readBuildAttributes(const TiXmlElement* root);
    void readProduct(const TiXmlElement* root);
    void readComponents(const TiXmlElement* root);
    std::shared_ptr<component_t> readComponent(const TiXmlElement* element);
    void readInstallationTypes(const TiXmlElement* root);
    static std::vector<group_t> readGroups(const TiXmlElement* parent);
    void readDiskspace(const TiXmlElement* root);
    void readUpdates(const TiXmlElement* root);
    void readThirdparty(const TiXmlElement* root);
    void readPorts(const TiXmlElement* root);
    // A package of `element`, typed `type`, owned by this object until taken.
    Package* makePackage(const TiXmlElement* element, int type);
    // Refuses a name from the description that would leave the repository.
    void requireRelative(const std::string& name) const;

    std::string file_name;
    std::vector<std::unique_ptr<Package>> made;
};
