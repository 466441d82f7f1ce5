// The group-choosing resolutions of one package phase, kept for reuse. The
// phase walks the list from its first package that is not installed yet after
// every group; without reuse a chain of n packages would cost n*n/2 solver
// runs. A resolution is reused only while no package near the resolved one
// has changed its kind: the solver's answer for a package depends on the
// kinds of its requirements' providers, of the packages of its own name and of
// the installed packages it obsoletes or conflicts with (and of their
// requirers), all within three steps of it in the repository's relations.
#pragma once

#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "packages/repository.h"

class StepResolutions {
public:
    // `repo` is the tiny repository of the phase; its relations must be
    // current (resolveRequires) and it must outlive this object.
    explicit StepResolutions(Repository& repo);

    // The stored necessary list of the resolution for `package` and its twin
    // (null when there is none), or null when there is no usable one.
    const cpkgs_t* find(const Package* package, const Package* twin) const;
    void store(const Package* package, const Package* twin, const cpkgs_t& necessary);

    // Remembers the kinds of the repository's packages before a group is
    // installed; forgetChanged then drops every resolution that looked near a
    // package whose kind is no longer the remembered one.
    void rememberKinds();
    void forgetChanged();

private:
    using key_t = std::pair<const Package*, const Package*>;

    // The packages within three steps of the roots.
    std::set<const Package*> neighbourhood(std::vector<const Package*> roots);

    Repository& repo;
    std::map<key_t, cpkgs_t> entries;
    // For each package, the resolutions that looked near it.
    std::unordered_map<const Package*, std::vector<key_t>> watchers;
    std::vector<std::pair<const Package*, int>> kinds;
};
