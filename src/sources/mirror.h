// The repository mirror: chosen builds of chosen releases, with the add-on
// builds that fit them, copied from the update server into a local directory
// at the same relative paths, so that the directory can serve as a products
// source later. A visitor of the catalogue: the walk only selects and checks,
// `commit` copies.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/build_manager.h"
#include "sys/file_fetcher.h"

class Mirror : public BuildManager::Visitor {
public:
    // (release id, build id); a build id is the file name of the build's
    // description.
    using Request = std::pair<std::string, std::string>;

    Mirror(const FileFetcher& fetcher, const std::vector<Request>& requested);

    void visitRelease(std::shared_ptr<Release> release) override;
    // Raises "err_build_notfound" (user) when a build requested of this
    // release was not found.
    void leaveRelease(std::shared_ptr<Release> release) override;
    // Raises "err_rel_notfound" (user) when a requested release is not in the
    // catalogue; selects the add-on's builds that fit the mirrored builds.
    void visitAddon(Addon& addon) override;
    void visitBuild(Build& build) override;

    // Copies every selected build once through the fetcher (into the staging
    // directory of the mirror's update when one holds the fetcher, see
    // MirrorUpdate); the first error ends it.
    void commit();

    FileFetcher fetcher;
    // What is still unmatched.
    std::vector<Request> requested;
    std::shared_ptr<Release> current_release;
    std::map<std::shared_ptr<Release>, std::vector<Build*>> releases_to_mirror;
    std::set<Build*> addons_to_mirror;
};
