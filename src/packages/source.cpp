/*
 * Each Source joins its repository's source list when built, and leaves it with its packages when
 * destroyed. getBrief and getFull set their flags only after the kind's loader returns, so a
 * loader that throws runs again on the next call, and the full load runs only once the brief one
 * has succeeded.
 */
#include "packages/source.h"

#include <algorithm>

#include "packages/package.h"
#include "packages/repository.h"

Source::Source(Repository* repository) : repository(repository) {
    repository->sources.push_back(this);
}

Source::~Source() {
    auto& list = repository->sources;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    removePackages();
}

bool Source::isRemote() const { return false; }

std::ostream& Source::print(std::ostream& out) const {
    return out << "Package_source_" << static_cast<const void*>(this);
}

void Source::getBrief() {
    if (briefLoaded) return;
    doGetBrief();
    briefLoaded = true;
}

void Source::getFull() {
    if (!briefLoaded) getBrief();
    if (fullLoaded) return;
    doGetFull();
    fullLoaded = true;
}

void Source::removePackages() {
    for (Package* p : repository->pkgList)
        if (p->source && p->source == this) p->setType('z');
    repository->purgeRemovedPackages();
}

std::ostream& operator<<(std::ostream& out, const Source& source) { return source.print(out); }
