/*
 * Lists each product with the releases that have a build for this system and lets the user choose
 * one release per product. The choice lives in the catalogue's releases through selectRelease and
 * unselectProduct, while items only mirror product headers and release rows. A release row is
 * listed and numbered only under a marked header. N runs canContinue: at least one release must be
 * chosen, each upgrade must be confirmed, and the compatibility checker's errors stop the wizard
 * while its warnings ask.
 */
#include "wizard/releases_page.h"

#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "catalog/build_manager.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "catalog/releases_compatibility_checker.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "dialogs/simple_dialogs.h"
#include "sys/opsys.h"
#include "wizard/text_dlg_maker.h"

namespace {

const std::string& msg(const char* key) { return Messages::getMessage(key); }

bool askYes(const std::string& question) {
    TextDlgMaker maker;
    return maker.makeYesNo(question)->show() == Dialog::YES;
}

void tell(const std::string& text) { TextDlgMaker().makeMessage(text)->show(); }

Release& releaseOf(const TextDlgReleases::Item& item) {
    // Header items carry no release; callers skip them by their non-empty productId before calling
    // this.
    if (!item.release) throw error(3, 1, 1, 3) << "bad item object";
    return *item.release;
}

}  // namespace

bool DlgReleases::canContinue() {
    // The map is keyed by product id, so a second selected release of the same product makes
    // emplace fail and raises an internal error.
    std::map<std::string, std::shared_ptr<Release>> chosen;
    for (const auto& release : catalogue->releases) {
        if (!release->selected) continue;
        if (!chosen.emplace(release->prod()->id, release).second)
            throw error(3, 1, 1, 3) << internalErrorText("DlgReleases", 94) << ".";
    }
    if (chosen.empty()) {
        tell(msg("releases_no_selected"));
        return false;
    }
    // The map is ordered, so upgrade questions come in product-id order, and the first No stops
    // the wizard.
    for (const auto& [productId, release] : chosen) {
        if (release->getUpdateMode() != Release::Upgrade) continue;
        const std::string question = msg("releases_upgrade_request1") + release->prod()->name +
                                     " " + catalogue->getCurrentVersion(productId) +
                                     msg("releases_upgrade_request2");
        if (!askYes(question)) return false;
    }
    Log(3) << "DlgReleases::canContinue: ReleasesCompatibilityChecker \n";
    ReleasesCompatibilityChecker checker(catalogue, &*repository);
    catalogue->accept(checker);
    // Errors are shown and block the wizard; warnings become a yes/no question whose answer
    // decides.
    if (checker.isError()) {
        Log(3) << "DlgReleases::canContinue: bwc.isError() \n";
        tell(checker.getErrorText() + "\n");
        return false;
    }
    if (checker.isWarning()) {
        Log(3) << "DlgReleases::canContinue: bwc.isWarning() \n";
        return askYes(checker.getWarningText() + "\n\n" + msg("question_continue"));
    }
    return true;
}

TextDlgReleases::TextDlgReleases(BuildManager* catalogue, Repository* repository)
    : DlgReleases(catalogue, repository) {
    const Opsys os;
    std::string lastProduct;
    for (const auto& release : catalogue->releases) {
        if (!release->isBuildAvailable(os)) continue;
        const std::string& productId = release->prod()->id;
        // A header is added whenever the product differs from the previous listed release, so a
        // product's releases share one header only when they are adjacent in catalogue->releases.
        if (productId != lastProduct) {
            const std::string current = catalogue->getCurrentReleaseId(productId);
            // The header starts marked only when the product has a current release. Its first
            // listed release is selected, and then any release that isCurrent overrides it, so
            // with 2.0 then 1.5 (current) installed, 1.5 ends up chosen.
            items.push_back({nullptr, !current.empty(), productId, release->prod()->name});
            if (!current.empty()) catalogue->selectRelease(productId, release->id);
        }
        items.push_back({release.get(), false, "", ""});
        if (release->isCurrent()) catalogue->selectRelease(productId, release->id);
        lastProduct = productId;
    }
}

void TextDlgReleases::draw() {
    printHeader(msg("releases_page_hdr"));
    // An empty catalogue prints the system description; releases without a build here simply leave
    // the item list short.
    if (catalogue->releases.empty()) {
        std::ostringstream system;
        system << *Opsys();
        std::cout << formatMessage("releases_no_avail", system.str()) << "\n\n\n";
    } else {
        std::cout << msg("releases_page_body") << "\n";
        int number = 1;
        bool productMarked = false;
        for (const Item& item : items) {
            if (!item.productId.empty()) {
                // Headers are always numbered, releases only under a marked header. selectItem
                // counts the same way, so both must change together.
                productMarked = item.marked;
                std::cout << "\n"
                          << number++ << ". [" << (item.marked ? "*" : " ") << "] "
                          << item.productName << "\n";
                continue;
            }
            if (!productMarked) continue;
            const Release& release = releaseOf(item);
            std::cout << "  " << number++ << ". " << (release.selected ? "(*) " : "( ) ")
                      << release.name << (release.isCurrent() ? " (currently installed)" : "")
                      << "\n";
        }
        std::cout << "\n";
    }
    std::cout << msg("releases_page_bottom") << std::flush;
}

void TextDlgReleases::selectItem(int wanted) {
    int number = 1;
    bool productMarked = false;
    for (Item& item : items) {
        if (!item.productId.empty()) {
            productMarked = item.marked;
            if (number++ != wanted) continue;
            // Choosing a marked header unmarks it and drops the product's selection.
            if (item.marked) {
                catalogue->unselectProduct(item.productId);
                item.marked = false;
                return;
            }
            item.marked = true;
            // Only a release the page lists: one without a build for this
            // system (or only a deprecated one) is never chosen unseen.
            const Opsys os;
            bool first = true;
            for (const auto& release : catalogue->releases) {
                if (release->prod()->id != item.productId || !release->isBuildAvailable(os))
                    continue;
                // As in the constructor, the first buildable release is chosen and a current one
                // overrides it.
                if (first || release->isCurrent())
                    catalogue->selectRelease(item.productId, release->id);
                first = false;
            }
            return;
        }
        if (!productMarked) continue;
        Release& release = releaseOf(item);
        if (number++ == wanted) {
            catalogue->selectRelease(release.prod()->id, release.id);
            return;
        }
    }
    // Reached for any number that matches no visible item, such as 0 or one past the end.
    showMessage(msg("wizard_no_item_num"));
}

int TextDlgReleases::show() {
    draw();
    for (;;) {
        const Choice choice = readChoice('N');
        if (choice.isNumber) {
            selectItem(choice.number);
        } else if (choice.letter == 'P') {
            return BACK;
        } else if (choice.letter == 'Q') {
            return QUIT;
        } else if (choice.letter == 'N') {
            // If canContinue refuses, the page is redrawn and stays.
            if (canContinue()) return NEXT;
        } else {
            showMessage(msg("wizard_listed_only"));
        }
        draw();
    }
}
