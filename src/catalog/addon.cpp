/*
 * Builds add-ons and decides whether an add-on belongs to a given release. addCompatible parses
 * both bounds with `Version` before it appends anything. applicableTo walks the ranges in
 * insertion order and answers true on the first range of the release's product that holds the
 * release's version.
 */
#include "catalog/addon.h"

#include <utility>

#include "catalog/release.h"
#include "core/error.h"
#include "core/log.h"

Addon::Addon(std::string id, std::string name, std::string version, bool lazy)
    : id(std::move(id)), name(std::move(name)), version(std::move(version)), lazy(lazy) {}

std::ostream& operator<<(std::ostream& out, const Addon& addon) { return out << addon.id; }

void Addon::addCompatible(const std::string& prod_id, const std::string& from,
                          const std::string& to) {
    try {
        Log(3) << "DEBUG: Addon::addCompatible: prod_id=" << prod_id << ", from=" << from
               << ", to=" << to << "\n";
        compatibility.push_back(compat_t{prod_id, Version(from), Version(to)});
    } catch (error& e) {
        // `e` is a reference, so the pushed message lands on the caught object itself, and the
        // bare `throw` rethrows that same object with the range text added.
        e.push_message(0, 0, 0, 0)
            << "Wrong addon's compat info: " << prod_id << "  from " << from << " to " << to;
        throw;
    }
}

bool Addon::applicableTo(const Release& release) const {
    if (compatibility.empty()) throw error(3, 1, 1, 3) << internalErrorText("Addon", 52) << ".";
    for (const auto& range : compatibility) {
        // Ranges of other products never decide. When no range of this product holds the version,
        // the result is false. Example: ranges p 5.0–5.2 and p 6.0–6.1 with a release of p at 6.0;
        // the first range is too low and the loop goes on to the second, which returns true.
        if (range.prod_id != release.prod()->id) continue;
        Log(3) << "Addon::applicableTo: release " << release.version << ", addon applicable from "
               << range.from << " to " << range.to << "\n";
        if (release.version < range.from) {
            Log(3) << "DEBUG: Addon::applicableTo: version too low for " << *this << "\n";
        } else if (release.version > range.to) {
            Log(3) << "DEBUG: Addon::applicableTo: version too high for " << *this << "\n";
        } else {
            Log(3) << "DEBUG: Addon::applicableTo: merge addon " << *this
                   << " because it fit for release " << release << "\n";
            return true;
        }
    }
    return false;
}
