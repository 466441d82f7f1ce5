/*
 * Checks the releases selected for installation against each other. visitRelease pairs one release
 * with every selected, not installed release of a different product. It collects an error text for
 * each declared incompatibility and, where a best-with link exists, a warning and a structured
 * advice when the selected version is not the recommended one. Errors and warnings accumulate in
 * streams across calls. Releases of other products must have been checked, since isCurrent raises
 * otherwise.
 */
#include "catalog/releases_compatibility_checker.h"

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"

ReleasesCompatibilityChecker::ReleasesCompatibilityChecker(const BuildManager* catalogue,
                                                           Repository* repository)
    : catalogue(catalogue), repository(repository) {
    Log(3) << "DEBUG: Checking selected releases for compatibility with each others.\n";
}

void ReleasesCompatibilityChecker::visitRelease(std::shared_ptr<Release> primary) {
    // The primary must be actual, not installed and selected; isActual raises if it was never
    // checked.
    if (!primary->isActual()) {
        Log(3) << *primary << " not actual, skip check\n";
        return;
    }
    if (primary->isCurrent()) {
        Log(3) << *primary << " is currently installed, skip check\n";
        return;
    }
    if (!primary->selected) {
        Log(3) << *primary << " not checked, skip check\n";
        return;
    }
    Log(3) << "ReleasesCompatibilityChecker: check " << *primary << "\n";
    for (const auto& secondary : catalogue->releases) {
        // Releases of the primary's own product are skipped, which isBestWith below also requires.
        if (secondary->prod()->id == primary->prod()->id) continue;
        if (secondary->isCurrent()) {
            Log(3) << "  secondary " << *secondary << " is current, skip\n";
            continue;
        }
        if (!secondary->selected) {
            Log(3) << "  secondary " << *secondary << " is not checked for install, skip\n";
            continue;
        }
        Log(3) << "  secondary is " << *secondary << " checked and current, check it\n";
        if (primary->isIncompatibleWith(*secondary)) reportIncompatible(*primary, *secondary);
        if (isBestWith(*primary, *secondary)) reportBest(*primary, *secondary);
    }
}

void ReleasesCompatibilityChecker::reportIncompatible(const Release& primary,
                                                      const Release& secondary) {
    // A newline goes only between messages, so the error text has none at its start or end.
    if (!errors.str().empty()) errors << "\n";
    errors << formatMessage("err_incompatible_products", primary.prod()->name,
                            secondary.prod()->name);
}

bool ReleasesCompatibilityChecker::isBestWith(const Release& primary,
                                              const Release& secondary) const {
    if (primary.prod()->id == secondary.prod()->id) {
        throw error(3, 1, 1, 3) << internalErrorText("ReleasesCompatibilityChecker", 98) << ".";
    }
    Log(3) << "  debug: ReleasesCompatibilityChecker::isBestWith: have products " << primary
           << " and " << secondary << " any best with link?... ";
    // Any release of the primary's product may carry the link, not only the primary, and only the
    // key of best_with, the product id, is compared.
    for (const auto& release : catalogue->releases) {
        if (release->prod()->id != primary.prod()->id || release->best_with.empty()) continue;
        if (release->best_with.count(secondary.prod()->id) != 0) {
            Log(3) << "yes \n";
            return true;
        }
    }
    Log(3) << "no \n";
    return false;
}

void ReleasesCompatibilityChecker::reportBest(const Release& primary, const Release& secondary) {
    Log(3) << "  ReleasesCompatibilityChecker::reportBest: here I need report that " << primary
           << " fit to " << secondary << "\n";
    Log(3) << "    ReleasesCompatibilityChecker::reportBest: iterate by " << primary
           << " best_with records \n";
    // Of the primary's own links to the secondary's product, an exact match with the selected
    // version ends the search silently; otherwise the highest linked version is advised. With
    // links 1.0 and 2.0 and 1.5 selected, best becomes 2.0; with 2.0 selected, nothing is
    // reported.
    const Version none("0.0");
    Version best = none;
    bool matched = false;
    for (const auto& [productId, text] : primary.best_with) {
        Log(3) << "   iter: " << productId << " - " << text << "\n";
        if (productId != secondary.prod()->id) continue;
        Version current(text);
        Log(3) << "    check: currVersion=" << current << "\n";
        if (current == secondary.version) {
            Log(3) << "   currVersion == b->ver() == " << secondary.version
                   << " - bestMatch set to true \n";
            matched = true;
            break;
        }
        if (best == none) {
            best = current;
            Log(3) << "     bestVersion is None, = currVersion, " << best;
        }
        if (current > best) {
            best = current;
            Log(3) << "     currVersion > bestVersion, bestVersion = currVersion, " << best;
        }
    }
    // No link at all for that product also leaves best at 0.0, and nothing is reported.
    if (matched || best == none) return;

    std::ostringstream line;
    line << primary << " works better with " << secondary.prod()->name << " " << best << ", but "
         << secondary << " was selected";
    Log(3) << line.str() << "\n";
    // Each warning starts with a newline, unlike the errors.
    warnings << "\n" << line.str();

    BestWithProduct* entry = nullptr;
    // Advices are grouped in one entry per primary product, created on its first advice.
    for (auto& product : bestWith) {
        if (product.id == primary.prod()->id) entry = &product;
    }
    if (!entry) {
        bestWith.push_back(BestWithProduct{
            primary.prod()->id, primary.prod()->name, primary.version.getVersion(), {}});
        entry = &bestWith.back();
    }
    entry->advices.push_back(BestWithAdvice{secondary.prod()->id, secondary.prod()->name,
                                            best.getVersion(), secondary.version.getVersion()});
}
