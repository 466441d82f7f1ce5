// Per-release statuses and percentages from the stages of the packages. The
// registry and every package table are guarded by one plain mutex; a log
// statement may be made while it is held, never the reverse.
#include "core/products_progress.h"

#include <algorithm>

#include "core/error.h"
#include "core/log.h"

// Every live instance, added by the constructor and removed by the destructor; instance() expects
// at most one of them.
std::set<ProductsProgress*> ProductsProgress::_instances;
// Guards _instances and the packages table of every instance; `started` is atomic and is set
// without it.
std::mutex ProductsProgress::mutex;

ProductsProgress::ProductsProgress() {
    std::lock_guard<std::mutex> guard(mutex);
    _instances.insert(this);
    Log(3) << "ProductsProgress::ProductsProgress(): _instance=" << static_cast<const void*>(this)
           << std::endl;
}

// The erase happens under the lock, so instance() never reads the set while it is changing.
ProductsProgress::~ProductsProgress() {
    std::lock_guard<std::mutex> guard(mutex);
    Log(3) << "ProductsProgress::~ProductsProgress(): this=" << static_cast<const void*>(this)
           << std::endl;
    // A destructor does not throw: the broken invariant is logged instead.
    if (_instances.erase(this) == 0)
        Log(0) << "Error: " << internalErrorText("ProductsProgress.cpp", 22) << std::endl;
}

ProductsProgress* ProductsProgress::instance() {
    std::lock_guard<std::mutex> guard(mutex);
    if (_instances.empty()) return nullptr;
    // Several live instances raise an internal error rather than picking one of them.
    if (_instances.size() > 1)
        throw error(3, 1, 1, 3) << internalErrorText("ProductsProgress.cpp", 30);
    return *_instances.begin();
}

void ProductsProgress::add_package(std::shared_ptr<Release> release, const std::string& releaseName,
                                   const std::string& package) {
    Log(3) << "ProductsProgress::add_product_package: '" << releaseName << "': " << package
           << std::endl;
    // The names are logged before the lock is taken. A package name registered again moves that
    // package to the new release and resets it to stage 0.
    std::lock_guard<std::mutex> guard(mutex);
    packages[package] = PackageState{std::move(release), registered};
}

void ProductsProgress::set_progress(int stage, const std::string& package) {
    Log(3) << "ProductsProgress::set_progress: " << package << " stage " << stage << std::endl;
    std::lock_guard<std::mutex> guard(mutex);
    auto found = packages.find(package);
    if (found != packages.end()) found->second.stage = stage;
}

void ProductsProgress::set_started() { started = true; }

// Sums are kept per release: each package adds the installed stage (3) to the total and, unless it
// failed, its own stage to done. Example: one package installed (3) and one downloaded (1) give
// done 4 of total 6, so status 2 and 66 percent; both installed give 6 of 6, so status 3 and 100
// percent.
void ProductsProgress::get_progress(std::vector<ReleaseProgress>& progress) {
    struct Totals {
        std::shared_ptr<Release> release;
        long long total = 0;
        long long done = 0;
        bool failedMark = false;
    };
    std::lock_guard<std::mutex> guard(mutex);
    // Keyed by the release's address; the shared pointer copied into Totals keeps the release
    // alive while the answer is built.
    std::map<const Release*, Totals> releases;
    for (const auto& [name, state] : packages) {
        Totals& totals = releases[state.release.get()];
        totals.release = state.release;
        totals.total += installed;
        if (state.stage == failed)
            totals.failedMark = true;
        else
            totals.done += state.stage;
    }
    if (releases.empty()) {
        Log(3) << "ProductsProgress::get_progress: no data for now \n";
        return;
    }
    bool anyDone = false;
    for (const auto& [name, state] : packages) anyDone = anyDone || state.stage != failed;
    if (!anyDone) throw error(3, 1, 1, 3) << internalErrorText("ProductsProgress.cpp", 109);
    for (const auto& [key, totals] : releases) {
        ReleaseProgress* element = nullptr;
        // Elements are matched by release identity. The pointer into the vector is used up before
        // the next push_back, which could move the elements.
        for (ReleaseProgress& existing : progress)
            if (existing.release.get() == key) element = &existing;
        if (!element) {
            progress.push_back(ReleaseProgress{totals.release, 0, 0});
            element = &progress.back();
        }
        // One failed package marks its whole release failed, whatever the others reached. With
        // nothing done, the status shows only whether the package tool was started.
        if (totals.failedMark)
            element->status = failed;
        else if (totals.done == 0)
            element->status = started ? 1 : 0;
        else
            element->status = totals.done < totals.total ? 2 : 3;

        if (totals.total < 1) {
            Log(1) << "WARNING: Internal error in ProductsProgress::get_progress(): "
                   << "  num_total[rel]=" << totals.total << "  - percents not calculated\n";
            element->percent = 0;
        } else if (totals.done < 0) {
            Log(1) << "WARNING: Internal error in ProductsProgress::get_progress(): "
                   << "num_done[rel]=" << totals.done << " - percent is negative, droped\n";
            element->percent = 0;
        } else {
            // Integer division rounds down. A stage above installed can push the value past 100,
            // so it is capped: one package at stage 4 gives 133, shown as 100.
            const long long percent = totals.done * 100 / totals.total;
            element->percent = static_cast<int>(std::min(percent, 100LL));
            if (percent > 100)
                Log(3) << "DEBUG: ProductsProgress::get_progress(): percents too big- " << percent
                       << ", strip to 100\n";
        }
    }
}
