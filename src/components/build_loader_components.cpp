// The components and groups that the build loader makes from the records of
// a build description.
#include <ostream>

#include "catalog/build.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "components/build_loader.h"
#include "components/component_manager.h"
#include "components/yb_component.h"
#include "components/yb_group.h"
#include "core/log.h"
#include "packages/repository.h"
#include "sources/source_config.h"
#include "sys/file_fetcher.h"

namespace {

// The first entry whose component has that name (and, when `productId` is
// given, belongs to that product); null when there is none.
BuildLoader::component_t* findEntry(BuildLoader::Components& components, const std::string& name,
                                    const std::string* productId = nullptr) {
    // Scans in load order and returns a pointer into the vector, which stays valid only until the
    // vector grows. loadComponents never adds a second entry with the same name.
    for (BuildLoader::component_t& entry : components) {
        if (entry.component->name != name) continue;
        if (productId && entry.component->getProductId() != *productId) continue;
        return &entry;
    }
    return nullptr;
}

}  // namespace

void BuildLoader::loadComponents(const std::shared_ptr<Build>& build, int mode) {
    const BuildInfFile& description = *build->buildInfFile;
    Log(3) << "Load components from build " << description.config_name << std::endl;
    Log(3) << "Debug: from inf " << description.components.size() << " components\n";
    {
        Log names(3);
        for (const auto& record : description.components) names << record->name << " ";
        names << "\n";
    }

    for (const auto& record : description.components) {
        // The include record's document is fetched before the load stops with an error, and any
        // components already made from this build stay in `components`.
        if (record->name == BuildInfFile::includeName) {
            fetcher->getDocument(record->description);
            throw error() << "  included components inside .build.inf3 temporary not supported";
        }
        // Only the "webloom" component of product "tavik" is skipped, and only when
        // webloomSelected was set before this build loads.
        if (webloomSelected && description.product.id == "tavik" && record->name == "webloom") {
            // The product "webloom" comes from its own selected release.
            Log(3) << "Skip component " << record->name << " by some hack\n";
            continue;
        }
        // Names are matched against every build loaded so far, not only this one.
        component_t* earlier = findEntry(components, record->name);
        // For a release build, an earlier component with the same name keeps its place and this
        // record is dropped. For an add-on, the record replaces it below, once the new component
        // is built.
        if (mode == ReleaseBuild && earlier) {
            Log(2) << "Skip component " << record->name
                   << " - it is already come from <include> product" << std::endl;
            continue;
        }

        auto component = std::make_shared<YbComponent>(build, record->name, record->description,
                                                       record->environment, record->keypackages);
        // Only lazy add-on components keep a link to their build in addonBuild.
        if (mode == LazyAddonBuild) component->addonBuild = build;
        // A component refused for its environment is dropped before its packages or the receivers
        // see it, and it does not replace an earlier component with the same name.
        if (!component->isEnvironmentSuitable(opsys->environment)) {
            Log(2) << "Skip component " << record->name << " because incompatible environment\n";
            continue;
        }
        component->requirements = record->requirements;
        component->hardwiredWith = record->hardwired_with;
        component->legacy = record->legacy;
        component->component1 = record->is_component_1;
        setNimboTemplates(*component, record->templates, description.build.template_prefix);
        component->portsOptions = record->port_options;
        // Appended rather than assigned, so anything already in buildPackages stays ahead of the
        // record's packages.
        component->buildPackages.insert(component->buildPackages.end(), record->packages.begin(),
                                        record->packages.end());
        component->exPackages = record->expackages;
        component->rmPackages = record->rmpackages;
        // Every record package also goes to the description packages' source; bootstrapper
        // packages are kept on the component as well.
        for (Package* package : record->packages) sourceConfig->addPackage(package);
        for (Package* package : record->bootstrapper_packages) {
            component->bootstrapperPackages.push_back(package);
            sourceConfig->addPackage(package);
        }
        // A receiver is called only when both it and its element exist. A throw from either
        // receiver ends the load before this component enters `components`.
        if (record->bootstrapper && receivers.bootstrapActions)
            receivers.bootstrapActions(component->bootstrapperActions, record->bootstrapper.get());
        if (record->settings && receivers.componentSettings)
            receivers.componentSettings(component.get(), record->settings.get());

        // The replacement comes only after the new component is fully set up, so a failure above
        // leaves the earlier one in place.
        if (earlier) {
            Log(2) << "Overwrite component " << record->name << " with component from <include>"
                   << std::endl;
            // The replaced component may have settings that refer to it.
            componentManager->retire(earlier->component);
            earlier->component = component;
        } else {
            components.push_back({component, false});
        }
    }

    Log(3) << "Debug: after create YbComponent objects: " << components.size() << " components\n";
    {
        Log names(3);
        for (const component_t& entry : components) names << entry.component->name << " ";
        names << std::endl;
    }
    // Recorded last, so commit groups only builds whose components all loaded.
    builds.push_back(build);
}

void BuildLoader::setNimboTemplates(YbComponent& component, std::vector<std::string> names,
                                    const std::string& prefix) {
    // With no declared templates one name is derived. Prefix "p" gives "p" for component "base"
    // and "p-mail" for "mail"; an empty prefix uses "tavik8" in its place.
    if (names.empty()) {
        const std::string base = prefix.empty() ? "tavik8" : prefix;
        names.push_back(component.name == "base" ? base : base + "-" + component.name);
        Log(3) << "Nimbo template name for component " << component.name
               << " was generated: " << names.back() << std::endl;
    }
    // Replaces any names, declared or derived, and uses the raw prefix: prefix "p" gives
    // "p-php5-wl-publish" when apache2-mod_php5 is installed and "p-php4-wl-publish" otherwise.
    if (opsys->os_vendor == "SuSE" && opsys->version.starts_with("10") &&
        component.name == "wl-publish") {
        // SuSE 10 has a template per PHP module; the installed one decides.
        const bool php5 = repository->findInstalled("apache2-mod_php5") != nullptr;
        names = {prefix + (php5 ? "-php5-wl-publish" : "-php4-wl-publish")};
        Log info(2);
        info << "Info: Nimbo templates for component " << component.name << " was corrected: ";
        for (const std::string& name : names) info << " '" << name << "'";
        info << std::endl;
    }
    component.nimboTemplates = std::move(names);
}

std::shared_ptr<YbGroup> BuildLoader::createGroup(BuildInfFile::group_t record,
                                                  Components& components,
                                                  const std::shared_ptr<Release>& release) {
    // A group with no release or product matches only components whose product id is empty.
    const std::string productId = release && release->product ? release->product->id : "";
    if (!record.radio) {
        auto group = std::make_shared<YbSubGroup>(record.name, record.title, release);
        for (const std::string& name : record.components) {
            // A component of another product is not found here, and the group goes on without it.
            component_t* entry = findEntry(components, name, &productId);
            if (!entry) {
                Log(3) << "Components grouping warning: unable to find component with name " << name
                       << " for group '" << record.name << "'\n";
                continue;
            }
            group->children.push_back(entry->component);
            // Marked as grouped so commit leaves it out of the roots. findEntry ignores the flag,
            // so a component named in two groups joins both.
            entry->grouped = true;
        }
        for (const BuildInfFile::group_t& nested : record.groups)
            group->children.push_back(createGroup(nested, components, release));
        return group;
    }

    auto group = std::make_shared<YbRadioGroup>(record.name, record.title, release);
    // The default member is stored as given, before any members are added.
    group->defaultMember = record.default_component;
    if (record.has_switch_rules) {
        group->hasSwitchRules = true;
        // Switch rules are added only when the record says it has them.
        for (const auto& [from, to] : record.switch_rules) group->addSwitchRule(from, to);
    }
    for (const std::string& name : record.components) {
        component_t* entry = findEntry(components, name, &productId);
        if (!entry) {
            Log(3) << "components group warning: unable to find specified component " << name
                   << " for group " << record.name << ", ignore\n";
            continue;
        }
        // Radio members are added through addMember rather than pushed as children, and they are
        // marked as grouped the same way.
        group->addMember(entry->component);
        entry->grouped = true;
    }
    // Nested groups of a radio group are ignored.
    return group;
}
