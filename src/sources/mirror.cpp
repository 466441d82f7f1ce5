// Selecting and copying the builds of the repository mirror.
#include "sources/mirror.h"

#include <algorithm>
#include <sstream>

#include "catalog/release.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "sources/build_mirror.h"
#include "sys/opsys.h"

namespace {

// The build id is the part of the config path after its last slash, so "a/b/x.inf" gives "x.inf";
// a path without a slash is used whole.
std::string buildId(const Build& build) {
    const std::size_t slash = build.config.rfind('/');
    return slash == std::string::npos ? build.config : build.config.substr(slash + 1);
}

}  // namespace

Mirror::Mirror(const FileFetcher& fetcher, const std::vector<Request>& requested)
    : fetcher(fetcher), requested(requested) {}

void Mirror::visitRelease(std::shared_ptr<Release> release) { current_release = release; }

// Each matching visit uses up one request, so what stays in `requested` is what was not found. A
// request listed twice is erased once here, and its second copy is reported unless the release
// holds another build with the same id.
void Mirror::visitBuild(Build& build) {
    const Request pair(current_release->id, buildId(build));
    const auto found = std::find(requested.begin(), requested.end(), pair);
    if (found == requested.end()) return;
    requested.erase(found);
    // Builds are kept by address, so commit relies on them still existing then.
    releases_to_mirror[current_release].push_back(&build);
}

void Mirror::leaveRelease(std::shared_ptr<Release> release) {
    // Every missing build of this release is logged before one error is raised; the requests of
    // other releases wait for their own release.
    if (requested.empty()) return;
    bool reported = false;
    for (const Request& pair : requested) {
        if (pair.first != release->id) continue;
        Log(0) << "Unable to find build " << pair.second << " in release " << pair.first << "\n";
        reported = true;
    }
    if (reported) throw error(2, 1, 1, 2) << Messages::getMessage("err_build_notfound");
}

void Mirror::visitAddon(Addon& addon) {
    Log(3) << "DEBUG: mirror: visit addon " << addon.id << "\n";
    // Requests still left when an add-on is visited are taken as releases that are not in the
    // catalogue; the set reports each id once, in sorted order.
    if (!requested.empty()) {
        std::set<std::string> ids;
        for (const Request& pair : requested) ids.insert(pair.first);
        {
            Log line(0);
            line << "Unable to find release with ID(s) ";
            for (const std::string& id : ids) line << " '" << id << "'";
            line << "\n";
        }
        throw error(2, 1, 1, 2) << Messages::getMessage("err_rel_notfound");
    }
    for (const auto& [release, builds] : releases_to_mirror) {
        if (!addon.applicableTo(*release)) continue;
        Log(3) << "DEBUG: do mirror for " << addon.id << "\n";
        for (Build* build : builds) {
            const Opsys system(build->os_name, build->os_vendor, build->os_version, build->os_arch,
                               build->environment);
            Log(3) << "DEBUG: iterate " << *build << " (opsys " << *system << ")\n";
            // The add-on build is chosen for the operating system of each mirrored build; the set
            // below keeps an add-on build once when several mirrored builds pick it.
            const std::shared_ptr<Build> best = addon.builds.getBestBuild(system);
            if (!best) {
                Log(3) << "DEBUG: no build for " << *system << " in " << addon.id << "\n";
                continue;
            }
            addons_to_mirror.insert(best.get());
            Log(3) << "DEBUG: build " << *best << " added to 'addons_to_mirror'\n";
        }
    }
}

void Mirror::commit() {
    // A build that is both selected and an add-on choice is copied only once; copies run in the
    // order of the set of addresses.
    std::set<Build*> builds(addons_to_mirror.begin(), addons_to_mirror.end());
    for (const auto& entry : releases_to_mirror)
        builds.insert(entry.second.begin(), entry.second.end());
    for (Build* build : builds) {
        // The build's APT source starts at the directory of the product or
        // add-on description that lists the build.
        BuildMirror copy(fetcher, build->config, build->directory);
        for (const std::string& entry : build->patches) {
            // An entry holds the whole attribute: names separated by blanks.
            std::istringstream names(entry);
            for (std::string name; names >> name;) copy.mirrorPatches(name);
        }
        // The indexes and packages are copied after the patches, and the first error of either
        // ends the whole commit.
        copy.mirror();
    }
}
