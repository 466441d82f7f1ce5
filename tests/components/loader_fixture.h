// Helpers of the tests that load component trees with the real build loader:
// a catalogue read from a products source (a directory or a test server),
// the objects a run holds while it loads, receivers that record what the
// loader hands to the layers above the tree, and a printed listing of a tree.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "catalog/build_manager.h"
#include "catalog/installed_versions.h"
#include "catalog/product_inf3_file_guard.h"
#include "catalog/release.h"
#include "components/build_loader.h"
#include "components/component_manager.h"
#include "sources/source_manager.h"
#include "sys/file_fetcher.h"
#include "sys/options.h"
#include "sys/source_url.h"
#include "tree_fixture.h"

namespace yb::test {

// Installed packages by name: the epoch and version of each.
class InstalledTable : public InstalledVersions {
public:
    InstalledTable(std::initializer_list<std::pair<const std::string, std::string>> packages = {})
        : packages(packages) {}
    std::string findInstalled(const std::string& name) const override {
        auto it = packages.find(name);
        return it == packages.end() ? "" : it->second;
    }
    std::map<std::string, std::string> packages;
};

class LoaderFixture : public TreeFixture {
public:
    void SetUp() override {
        TreeFixture::SetUp();
        // The sources read the options: those of a bare command line, with
        // product updates on.
        static char program[] = "yarrowby";
        static char* argv[] = {program, nullptr};
        if (!Options::programArgv) {
            Options::programArgc = 1;
            Options::programArgv = argv;
        }
        Options::instance().useProductUpdates = true;
        char name[] = "/tmp/yb_loader_test.XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        scratch = name;
    }
    void TearDown() override {
        loader.reset();
        std::filesystem::remove_all(scratch);
        TreeFixture::TearDown();
    }

    // Writes `text` to `relative` below the scratch directory's "repo"
    // (directories made as needed).
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = scratch + "/repo/" + relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string repoDir() const { return scratch + "/repo/"; }

    // Reads the catalogue of `source` and what is installed on `os`.
    void readCatalogue(const std::string& source, const InstalledTable& installed,
                       const Opsys& os) {
        std::filesystem::create_directories(scratch + "/target");
        fetcher = std::make_unique<FileFetcher>(SourceUrl(source), scratch + "/target");
        fetcher->quiet = true;
        catalogue = std::make_unique<BuildManager>(*fetcher, "");
        catalogue->checkActuality(installed, os);
    }

    // Selects the releases (each among its product's releases), makes the
    // loader for `os` and lets the catalogue walk it; commits unless the walk
    // raised, which passes on.
    void load(const std::vector<std::string>& releaseIds, const Opsys& os,
              bool webloomSelected = false) {
        for (const std::string& id : releaseIds) {
            std::shared_ptr<Release> release = catalogue->findReleaseById(id);
            ASSERT_TRUE(release) << id;
            catalogue->selectRelease(release->product->id, id);
        }
        sources = std::make_unique<SourceManager>(&repository);
        loader = std::make_unique<BuildLoader>(&repository, &manager, fetcher.get(), sources.get(),
                                               receivers(), &guards, os);
        loader->webloomSelected = webloomSelected;
        catalogue->accept(*loader);
        loader->commit();
    }

    // Receivers that record the settings, actions and patches handed over.
    BuildLoader::Receivers receivers() {
        BuildLoader::Receivers r;
        r.componentSettings = [this](checked_pointer<YbComponent> component,
                                     TiXmlElement* element) {
            if (settingsHook) settingsHook(*component);
            settingsFor.push_back(component->getDisplayName() + " " + element->ValueStr());
        };
        r.bootstrapActions = [this](std::vector<std::shared_ptr<Bootstrapper::Action>>& actions,
                                    const TiXmlElement* element) {
            actionLists.emplace_back(&actions, element->ValueStr());
        };
        r.buildPatches = [this](const std::weak_ptr<Build>& build) {
            patchesOf.push_back(build.lock()->config);
        };
        return r;
    }

    // The component of the tree (radio members and dropped ones included)
    // with that name and product.
    YbComponent& named(const std::string& name, const std::string& productId = "tavik") {
        struct Find : ComponentManager::Visitor {
            void visitComponent(YbComponent& c) override {
                if (!found && c.name == name && c.getProductId() == productId) found = &c;
            }
            std::string name, productId;
            YbComponent* found = nullptr;
        } find;
        find.name = name;
        find.productId = productId;
        manager.accept(find);
        if (!find.found) throw std::runtime_error("no component " + name);
        return *find.found;
    }

    // The components whose action lists the loader handed over, by name.
    std::vector<std::string> actionsFor() {
        std::vector<std::string> names;
        for (const auto& [list, element] : actionLists) {
            struct Find : ComponentManager::Visitor {
                void visitComponent(YbComponent& c) override {
                    if (&c.bootstrapperActions == list) name = c.getDisplayName();
                }
                const void* list;
                std::string name = "?";
            } find;
            find.list = list;
            manager.accept(find);
            names.push_back(find.name + " " + element);
        }
        return names;
    }

    std::string scratch;
    std::unique_ptr<FileFetcher> fetcher;
    std::unique_ptr<BuildManager> catalogue;
    ComponentManager manager;
    BuildLoader::Guards guards;
    std::unique_ptr<SourceManager> sources;
    std::unique_ptr<BuildLoader> loader;
    // Called first by the settings receiver (a test's receiver may raise).
    std::function<void(YbComponent&)> settingsHook;
    std::vector<std::string> settingsFor;
    std::vector<std::pair<const void*, std::string>> actionLists;
    std::vector<std::string> patchesOf;
};

// The tree as an indented listing: a component as its name, description,
// build and the data the loader gave it; a sub-group as <name>, a radio group
// as (name), each with its title and its children below.
inline std::string printTree(const ComponentManager& manager) {
    std::ostringstream out;
    auto names = [&](const char* label, const std::vector<std::string>& list) {
        if (list.empty()) return;
        out << "; " << label;
        for (const auto& name : list) out << " " << name;
    };
    std::function<void(const YbCompNode&, int)> print = [&](const YbCompNode& node, int depth) {
        out << std::string(2 * depth, ' ');
        if (auto* c = dynamic_cast<const YbComponent*>(&node)) {
            out << c->name << " \"" << c->description << "\" " << c->build->config;
            std::vector<std::string> packages;
            for (const Package* p : c->buildPackages) packages.push_back(p->getName());
            names("packages", packages);
            packages.clear();
            for (const Package* p : c->bootstrapperPackages) packages.push_back(p->getName());
            names("bootstrapper", packages);
            names("requires", c->requirements);
            names("hardwired", c->hardwiredWith);
            names("templates", c->nimboTemplates);
            if (c->legacy) out << "; legacy";
            if (c->component1) out << "; component_1";
            if (!c->addonBuild.expired()) out << "; lazy";
            out << "\n";
        } else if (auto* r = dynamic_cast<const YbRadioGroup*>(&node)) {
            out << "(" << r->name << ") \"" << r->title << "\" default " << r->defaultMember;
            if (r->hasSwitchRules) {
                out << "; switch";
                for (const auto& [from, to] : r->switchRules) out << " " << from << ">" << to;
            }
            out << "\n";
            for (const auto& member : r->members) print(*member, depth + 1);
        } else if (auto* s = dynamic_cast<const YbSubGroup*>(&node)) {
            out << "<" << s->name << "> \"" << s->title << "\"\n";
            for (const auto& child : s->children) print(*child, depth + 1);
        }
    };
    for (const auto& root : manager.roots) print(*root, 0);
    return out.str();
}

}  // namespace yb::test
