// Selecting, marking and applying the run's micro-update patches.
#include "updates/micro_update_manager.h"

#include "catalog/build.h"
#include "catalog/build_manager.h"
#include "catalog/release.h"
#include "common/checked_pointer.h"
#include "components/component_manager.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "core/tinybind.h"
#include "sys/exec_cmd.h"
#include "sys/options.h"
#include "updates/mu_installed_db.h"

namespace {

// The product's base component, as ComponentManager::getBaseComponent finds
// it; null when the tree holds no root component of the product.
YbComponent* findBaseComponent(const ComponentManager& tree, const std::string& productId) {
    // The loop only checks that some root component of the product exists (any YbComponent root
    // when productId is empty); the component returned is whatever getBaseComponent picks for the
    // id, not necessarily that root.
    for (const auto& root : tree.roots) {
        auto* component = dynamic_cast<YbComponent*>(root.get());
        if (component && (productId.empty() || component->getProductId() == productId))
            return &tree.getBaseComponent(productId);
    }
    return nullptr;
}

}  // namespace

MicroUpdateManager::MicroUpdateManager(FileFetcher* fetcher, ComponentManager* componentManager)
    : fetcher(fetcher), componentManager(componentManager) {
    if (Options::instance().reinstallPatch) setForceReinstall();
}

MicroUpdateManager::~MicroUpdateManager() {
    Log(3) << "MicroUpdateManager::~MicroUpdateManager entry\n";
    // instance() may load the file here for the first time, so read errors are caught as well as
    // write errors; exceptions of other types still leave the destructor.
    try {
        MUInstalledDB::instance().flush();
    } catch (const error& e) {
        // May run while another error unwinds the mode: log, never raise.
        Log(0) << e.get_messages();
    } catch (const tinybind::err& e) {
        Log(0) << e.message << "\n";
    } catch (const std::exception& e) {
        Log(0) << e.what() << "\n";
    }
}

void MicroUpdateManager::setForceReinstall() {
    Log(3) << "DEBUG: set force reinstall patches flag\n";
    forceReinstall = true;
}

void MicroUpdateManager::addBuild(const Build& build) {
    // A tinybind::err from one name leaves addBuild, so the later names of the build are not read;
    // patches merged from earlier names stay in patchSets.
    for (const auto& name : build.patches) parseUrl(build, name);
}

void MicroUpdateManager::accept(Visitor& visitor) const {
    Log(3) << "DEBUG: MicroUpdateManager::accept entry: iterate patches\n";
    // Taken before the loop, so a database that cannot be loaded raises even when no set has a
    // loaded product.
    MUInstalledDB& db = MUInstalledDB::instance();
    const checked_pointer<ComponentManager> tree(componentManager);
    for (const auto& set : patchSets) {
        YbComponent* base = findBaseComponent(*tree, set.productId);
        if (!base) {
            Log(3) << "Skipping installation of patches for the product " << set
                   << "because components for this product is not loaded.\n";
            continue;
        }
        const std::shared_ptr<Release> release = base->getBuild()->getParent();
        // A set counts only when the base component's build belongs to a release of exactly the
        // set's product version: with 11.5 loaded, a set for 12.0 is skipped and logged.
        if (!release || !(release->version == Version(set.productVersion))) {
            Log(2) << "Skip patches for product " << set
                   << "because loaded components for release version "
                   << (release ? release->version.toString() : std::string()) << "\n";
            continue;
        }
        Log(3) << "DEBUG: MicroUpdateManager::accept: iterate patches for " << set << "\n";
        // An empty set, or a patch filed under another product or version, raises as an internal
        // error; visitors may already have run for the sets and patches visited before it.
        if (set.patches.empty())
            throw error(3, 1, 1, 3) << internalErrorText("MicroUpdateManager", 347) << ".";
        if (set.patches.size() > 1) {
            Log(3) << "DEBUG: Warning: product " << set << " containst " << set.patches.size()
                   << " patches, must be only one.\n";
        }
        for (const auto& patch : set.patches) {
            if (patch->productId != set.productId)
                throw error(3, 1, 1, 3) << internalErrorText("MicroUpdateManager", 361) << ".";
            if (patch->productVersion != set.productVersion)
                throw error(3, 1, 1, 3) << internalErrorText("MicroUpdateManager", 362) << ".";
            // Not installed means no patch of at least this version is recorded: with 3 recorded,
            // patch 2 is skipped and patch 4 is visited.
            if (!db.isInstalled(patch)) {
                Log(3) << "DEBUG: patch " << *patch << " not installed, accept.\n";
                visitor.visit(patch, *base);
            } else if (forceReinstall) {
                Log(3) << "DEBUG: accept patch " << *patch << " because force_reinstall flag.\n";
                visitor.visit(patch, *base);
            } else {
                Log(3) << "DEBUG: patch " << *patch << " is allready installed, skip it.\n";
            }
        }
    }
}

bool MicroUpdateManager::isNeedPatch() const {
    Log(3) << "DEBUG: MicroUpdateManager::isNeedPatch entry\n";
    class Check : public Visitor {
    public:
        // The visitor cannot stop the walk, so accept still goes over every set, and whatever it
        // raises leaves isNeedPatch too.
        void visit(std::weak_ptr<MUPatch>, YbComponent&) override { found = true; }
        bool found = false;
    } check;
    accept(check);
    Log(3) << "DEBUG: MicroUpdateManager::isNeedPatch: exited with "
           << (check.found ? "true" : "false") << "\n";
    return check.found;
}

void MicroUpdateManager::markComponentsWithMicroUpdates() const {
    Log(3) << "DEBUG: MicroUpdateManager::markComponentsWithMicroUpdates entry\n";
    if (patchSets.empty()) Log(3) << "No any patches\n";
    class Mark : public Visitor {
    public:
        void visit(std::weak_ptr<MUPatch>, YbComponent& component) override {
            Log(3) << "DEBUG: MicroUpdateManager::markComponentsWithMicroUpdates: mark "
                   << component.name << " " << component.getTitle() << "\n";
            // A base component is marked once per needed patch of its product; repeated marks are
            // the same call again.
            component.setMicroUpdateAvailable();
        }
    } mark;
    accept(mark);
    Log(3) << "DEBUG: MicroUpdateManager::markComponentsWithMicroUpdates exit\n";
}

void MicroUpdateManager::apply(const Installer* installer, Repository* repository) {
    Log(0) << Messages::getMessage("process_install_patches") << "\n";
    // Every content is fetched and verified before the first file changes.
    class Prepare : public Visitor {
    public:
        void visit(std::weak_ptr<MUPatch> patch, YbComponent&) override { patch.lock()->prepare(); }
    } prepare;
    accept(prepare);

    class Apply : public Visitor {
    public:
        Apply(const Installer* installer, Repository* repository)
            : installer(installer), repository(repository) {}
        void visit(std::weak_ptr<MUPatch> patch, YbComponent& component) override {
            const std::string label = component.name + " patches";
            ProductsProgress* progress = ProductsProgress::instance();
            const std::shared_ptr<Release> release = component.getBuild()->getParent();
            // The progress entry is named after the component plus " patches"; it is set to
            // installed only when the patch's apply returned without raising.
            if (progress && release) progress->add_product_package(release, label);
            patch.lock()->apply(component, installer, repository);
            if (progress) progress->set_progress(ProductsProgress::installed, label);
        }

    private:
        const Installer* installer;
        Repository* repository;
    } applying(installer, repository);
    // The selection is made again while applying and reads the records each applied patch adds:
    // once a newer patch of a set is recorded, an older one later in the same set counts as
    // installed and is skipped unless reinstallation is forced.
    accept(applying);

    // Written here as well as in the destructor, so that a failure to write raises from apply
    // instead of only being logged.
    MUInstalledDB::instance().flush();
    restartPanel();
    Log(0) << Messages::getMessage("process_patches_installed") << "\n";
}

void MicroUpdateManager::cleanInstalledMUDB(const BuildManager* catalogue) {
    class V : public BuildManager::Visitor {
    public:
        void visitRelease(std::shared_ptr<Release> release) override {
            // Only selected releases are recorded; a release without a product is recorded under
            // an empty id.
            if (!release->selected) return;
            // The new version gets an empty entry; save_db_to_file then writes only the newest
            // version per product, so with 11.5 holding patch 3 and 12.0 added, the file keeps no
            // record for the product.
            MUInstalledDB::instance().addProduct(release->product ? release->product->id : "",
                                                 release->version.getVersion());
        }
        void visitAddon(Addon&) override {}
        void visitBuild(Build&) override {}
    } visitor;
    checked_pointer<const BuildManager>(catalogue)->accept(visitor);
    // Writes nothing when every selected release was already recorded, since addProduct then
    // leaves the database unchanged.
    MUInstalledDB::instance().flush();
}

void MicroUpdateManager::restartPanel() {
    std::string script;
    // The first script found is used; with neither present the panel is not restarted. The
    // command's result is not checked.
    if (fileops::exists("/etc/init.d/zdn")) {
        script = "/etc/init.d/zdn";
    } else if (fileops::exists("/usr/local/etc/rc.d/zdn.sh")) {
        script = "/usr/local/etc/rc.d/zdn.sh";
    } else {
        return;
    }
    const std::string command = script + " restart";
    executeCommand(command.c_str(), false, false);
}
