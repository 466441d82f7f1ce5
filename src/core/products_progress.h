// Progress of one installation per product release, for the web progress
// page: packages are registered with their release, moved through stages while
// they are downloaded and installed, and turned into a status and percentage
// per release. One instance belongs to each installer back end.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// A product release of the catalogue. Only its identity and its display name
// (`name`) are used here; the catalogue defines it.
class Release;

// One release's status (0 waiting, 1 started, 2 in progress, 3 completed,
// -10000 failed) and percentage, 0 to 100.
struct ReleaseProgress {
    std::shared_ptr<Release> release;
    int status = 0;
    int percent = 0;
};

class ProductsProgress {
public:
    // Package stages.
    static constexpr int registered = 0;
    static constexpr int downloaded = 1;
    static constexpr int installed = 3;
    static constexpr int failed = -10000;

    ProductsProgress();
    ~ProductsProgress();
    ProductsProgress(const ProductsProgress&) = delete;
    ProductsProgress& operator=(const ProductsProgress&) = delete;

    // The one live instance, null when there is none; an internal error when
    // there are several.
    static ProductsProgress* instance();

    // Registers `package` with `release` at stage 0, replacing an earlier
    // registration. A template only so that the release's name is read where
    // the catalogue's class is known.
    template <class R>
    void add_product_package(const std::shared_ptr<R>& release, const std::string& package) {
        add_package(release, release->name, package);
    }
    // Sets the stage of a registered package; unknown packages are ignored.
    void set_progress(int stage, const std::string& package);
    // The package tool has been started.
    void set_started();
    // Updates (or appends) the element of every release with registered
    // packages; leaves the list alone when nothing is registered.
    void get_progress(std::vector<ReleaseProgress>& progress);

private:
    struct PackageState {
        std::shared_ptr<Release> release;
        int stage;
    };

    void add_package(std::shared_ptr<Release> release, const std::string& releaseName,
                     const std::string& package);

    std::atomic<bool> started{false};
    std::map<std::string, PackageState> packages;

    static std::set<ProductsProgress*> _instances;
    static std::mutex mutex;
};
