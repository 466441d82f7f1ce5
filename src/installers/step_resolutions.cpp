// Reuse of group-choosing resolutions while their neighbourhood is unchanged.
#include "installers/step_resolutions.h"

#include "packages/dependency.h"
#include "packages/package.h"

namespace {

// How far from the resolved package the solver looks (see the header).
constexpr int reach = 3;

}  // namespace

StepResolutions::StepResolutions(Repository& repo) : repo(repo) {}

// Looks up the exact pair, so a resolution stored with a twin is not found for the same package
// with a null twin, or the other way round; the returned pointer refers to the stored list, which
// forgetChanged may erase.
const cpkgs_t* StepResolutions::find(const Package* package, const Package* twin) const {
    auto found = entries.find({package, twin});
    return found == entries.end() ? nullptr : &found->second;
}

void StepResolutions::store(const Package* package, const Package* twin, const cpkgs_t& necessary) {
    const key_t key{package, twin};
    // The necessary packages, the package and its twin are all roots, so a kind change within
    // reach steps of any of them drops this entry. Storing a key again adds it to the watch lists
    // a second time, which only repeats later erases.
    std::vector<const Package*> roots(necessary.begin(), necessary.end());
    roots.push_back(package);
    if (twin) roots.push_back(twin);
    for (const Package* p : neighbourhood(std::move(roots))) watchers[p].push_back(key);
    entries[key] = necessary;
}

std::set<const Package*> StepResolutions::neighbourhood(std::vector<const Package*> roots) {
    std::set<const Package*> seen(roots.begin(), roots.end());
    std::vector<const Package*> frontier(seen.begin(), seen.end());
    // Breadth first: each step visits what the previous step's packages reach through requirement
    // resolvers, requirers, same name, conflicts and obsoletes in both directions, so with reach 3
    // a resolver of a resolver of a resolver is the farthest; null owners are skipped.
    for (int step = 0; step < reach && !frontier.empty(); ++step) {
        std::vector<const Package*> next;
        auto visit = [&](const Package* p) {
            if (p && seen.insert(p).second) next.push_back(p);
        };
        for (const Package* p : frontier) {
            for (unsigned i = 0; const Dependency* d = p->getRequire(i); ++i)
                for (unsigned j = 0; const Dependency* r = d->getResolver(j); ++j)
                    visit(r->getOwner());
            for (const auto& entry : repo.getRequirers(p)) visit(entry.second);
            for (const auto& entry : repo.findByName(p->name)) visit(entry.second);
            for (const auto& entry : repo.getConflicts(p)) visit(entry.second);
            for (const auto& entry : repo.getConflicters(p)) visit(entry.second);
            for (const auto& entry : repo.getObsoleted(p)) visit(entry.second);
            for (const auto& entry : repo.getObsoleters(p)) visit(entry.second);
        }
        frontier = std::move(next);
    }
    return seen;
}

void StepResolutions::rememberKinds() {
    kinds.clear();
    kinds.reserve(repo.pkgList.size());
    for (const Package* p : repo.pkgList) kinds.emplace_back(p, p->getType());
}

void StepResolutions::forgetChanged() {
    for (const auto& [p, kind] : kinds) {
        // Without a rememberKinds call first, kinds is empty and nothing is dropped; keys of an
        // erased entry may stay in other packages' lists, and erasing them later does nothing.
        if (p->getType() == kind) continue;
        auto watching = watchers.find(p);
        if (watching == watchers.end()) continue;
        for (const key_t& key : watching->second) entries.erase(key);
        watchers.erase(watching);
    }
    kinds.clear();
}
