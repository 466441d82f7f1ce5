// The installed standard products and their version files.
#include "sources/source_sys_std.h"

#include <fstream>
#include <memory>

#include "catalog/build.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/component.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/version.h"
#include "sources/component_tree.h"
#include "sys/host_utils.h"
#include "sys/value_lists.h"

namespace {

// Enters the installed packages of each component of the two products.
class Collect : public ComponentTree::Visitor {
public:
    Collect(Repository* repository, const Source* source)
        : repository(repository), source(source) {}

    // Only products the visits reach through a build's release are looked at; the installed
    // version is read again on every visit, so a product with several components reads its version
    // file once per component, and an empty result means nothing of that product is installed.
    void visitComponent(const Component& component, const std::shared_ptr<Build>& build,
                        bool) override {
        // Only the catalogue's products are installed this way.
        const std::shared_ptr<Release> release = build ? build->getParent() : nullptr;
        if (!release || !release->prod()) return;
        const std::string& productId = release->prod()->id;
        std::string installed;
        if (productId == "tavik") {
            installed = SourceSysStd::readTavikVersion();
        } else if (productId == "webloom") {
            installed = SourceSysStd::readWebloomVersion();
        } else {
            return;
        }
        if (installed.empty()) return;
        const Version installedVersion(installed);
        for (const Package* p : component.buildPackages) {
            const Version& version = *p->getVersion();
            // Only < and == are used: a package version above the installed one is passed over,
            // every other one enters.
            if (!(version < installedVersion || version == installedVersion)) continue;
            // Each entry is a new package of the same name, version and architecture that provides
            // itself, typed 's' as installed; the repository takes ownership only when addPackage
            // accepts it, otherwise unique_ptr deletes it.
            auto record = std::make_unique<Package>(p->getName(), version.toString());
            record->addProvideDependency(record->getSelfProvide()->clone());
            record->setArch(p->getArch());
            record->setType('s');
            if (repository->addPackage(record.get(), source)) repository->own(record.release());
        }
    }

private:
    Repository* repository;
    const Source* source;
};

}  // namespace

SourceSysStd::SourceSysStd(Repository* repository, const ComponentTree* components)
    : Source(repository), components(components) {}

void SourceSysStd::doGetBrief() {
    Log(2) << "Checking for installed standard packages\n";
    // Without a component tree nothing could be visited, so this is an internal error rather than
    // an empty result.
    if (!components) throw error(3, 1, 1, 3) << Messages::getMessage("err_no_cm");
    Collect collect(repository, this);
    components->acceptComponents(collect);
}

std::string SourceSysStd::readTavikVersion() {
    std::string path = getZdnConfValue("PRODUCT_ROOT_D");
    std::ifstream file;
    // Without the key the panel is not installed; the root directory's
    // "/version" is nobody's version file.
    if (!path.empty()) {
        fileops::add_trailing_char(path, '/');
        path += "version";
        file.open(path);
    }
    // The stream stays unopened both when the key is missing and when the file cannot be opened,
    // so both cases end here.
    if (!file.is_open()) {
        Log(3) << "Can't open Tavik version file, assume Tavik is not installed.\n";
        return "";
    }
    std::string line;
    std::getline(file, line);
    const std::vector<std::string> words = splitSpaceSeparated(line);
    // Only the first line is read; words 1 and 4 are joined with '-'.
    if (words.size() < 4) throw error(4, 1, 1, 3) << formatMessage("err_bad_prodverfile", path);
    return words[0] + "-" + words[3];
}

std::string SourceSysStd::readWebloomVersion() {
    if (!fileops::exists(webloomVersionFile)) {
        Log(3) << "webloom version file " << webloomVersionFile << " not exists.\n";
        return "";
    }
    std::ifstream file(webloomVersionFile);
    std::string word;
    // An empty file leaves `word` empty, which callers take as not installed.
    file >> word;
    return word;
}

std::string SourceSysStd::getInstalledVersion(const std::string& productId,
                                              const std::string& osName) {
    std::string text;
    // rfind with position 0 is a prefix test: it matches ids that begin with "TAVIK".
    if (productId == "tavik" || productId.rfind("TAVIK", 0) == 0) {
        text = readTavikVersion();
    } else if (productId == "webloom") {
        text = readWebloomVersion();
    }
    if (text.empty()) return text;
    // Everything from the first '-' on is dropped: "17.5-1234" gives "17.5", and text without '-'
    // stays whole.
    text = text.substr(0, text.find('-'));
    // Only the exact id "tavik" falls under the FreeBSD rule, not ids beginning with "TAVIK".
    if (productId == "tavik" && osName == "FreeBSD" && Version(text) > Version("8.2.0")) return "";
    return text;
}
