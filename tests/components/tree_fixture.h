// Helpers of the component-tree tests: releases and builds of small products,
// components with a given status, and the log text a test wrote (debug lines
// included, nothing on standard error).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "components/yb_component.h"
#include "components/yb_group.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/package.h"
#include "packages/repository.h"

namespace yb::test {

class TreeFixture : public ::testing::Test {
public:
    void SetUp() override {
        Messages::init();
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        saved = std::move(Log::stream);
        Log::stderr_level = -1;
        Log::mail_level = 1;
        Log::file_level = 3;
        Log::early_buffer.str("");
        Log::mail_buffer.str("");
    }
    void TearDown() override {
        std::lock_guard<std::recursive_mutex> guard(Log::mutex);
        Log::early_buffer.str("");
        Log::stream = std::move(saved);
        Log::file_level = 2;
    }

    // What the log received since SetUp or the last clearLog.
    static std::string logText() { return Log::early_buffer.str(); }
    static void clearLog() { Log::early_buffer.str(""); }

    // The release `version` of product `productId` (made once per id and
    // version), installed and current, with one Debian 12 build. An empty
    // product id gives a release without a product.
    std::shared_ptr<Build> build(const std::string& productId = "tavik",
                                 const std::string& version = "10.0.0") {
        auto& slot = builds[productId + "/" + version];
        if (slot) return slot;
        auto& product = products[productId];
        if (!product && !productId.empty())
            product = std::make_shared<Product>(
                productId, productId + " product", std::vector<std::vector<std::string>>{},
                std::vector<std::string>{}, std::vector<std::string>{}, "", "", "",
                std::vector<std::string>{});
        auto release = std::make_shared<Release>(product, productId + "-" + version,
                                                 productId + " " + version, version, "1.0");
        slot = std::make_shared<Build>(release, "Linux", "Debian", "12", "x86_64", "bookworm", "",
                                       productId + "/debian/" + version + ".inf3", "false");
        // Installed and current: the state that the catalogue computes before
        // the tree is loaded.
        release->installationState = Release::Actual;
        release->installedVersion = version;
        release->updateMode = Release::UpToDate;
        release->addBuild(slot);
        releases.push_back(release);
        return slot;
    }

    // A component of `productId` whose status is already known (0 leaves it
    // not computed).
    std::shared_ptr<YbComponent> component(const std::string& name, int status = 1,
                                           const std::string& productId = "tavik") {
        auto c = std::make_shared<YbComponent>(build(productId), name, name + " description", "",
                                               std::vector<Component::Names>{});
        c->status = status;
        return c;
    }

    std::shared_ptr<YbRadioGroup> radio(const std::string& name,
                                        const std::vector<std::shared_ptr<YbComponent>>& members,
                                        const std::string& defaultMember = "",
                                        const std::string& productId = "tavik") {
        auto g =
            std::make_shared<YbRadioGroup>(name, name + " title", build(productId)->getParent());
        for (const auto& m : members) g->addMember(m);
        g->defaultMember = defaultMember;
        return g;
    }

    std::shared_ptr<YbSubGroup> sub(const std::string& name,
                                    const std::vector<std::shared_ptr<YbCompNode>>& children,
                                    const std::string& productId = "tavik") {
        auto g = std::make_shared<YbSubGroup>(name, name + " title", build(productId)->getParent());
        g->children = children;
        return g;
    }

    // A package of `type` ('s' installed, 'u' offered, 'b' of a build) made
    // with the version text and build time, held and listed by `repository`.
    template <class P = Package>
    Package* package(char type, const std::string& name, const std::string& version,
                     unsigned long buildTime = 0, const std::string& arch = "") {
        Package* p = repository.own(new P(name, version));
        p->setType(type);
        p->setBuildTime(buildTime);
        if (!arch.empty()) p->setArch(arch);
        repository.addPackage(p, nullptr);
        return p;
    }

    Repository repository;
    std::map<std::string, std::shared_ptr<Product>> products;
    std::vector<std::shared_ptr<Release>> releases;  // builds refer to them weakly
    std::map<std::string, std::shared_ptr<Build>> builds;

private:
    std::unique_ptr<std::ostream> saved;
};

// Names of the checked components in walk order.
inline std::vector<std::string> checkedNames(const ComponentManager& manager) {
    struct Collect : ComponentManager::Visitor {
        void visitComponent(YbComponent& c) override {
            if (c.checked) names.push_back(c.name);
        }
        std::vector<std::string> names;
    } collect;
    manager.accept(collect);
    return collect.names;
}

}  // namespace yb::test
