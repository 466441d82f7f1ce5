// The releases page: product by product, which release of the catalogue is
// installed or upgraded to. The page keeps no selection of its own; it sets
// the selected flags of the catalogue's releases, which the rest of the run
// reads. Leaving it forward asks to confirm every upgrade and checks that the
// chosen releases go together.
#pragma once

#include <string>
#include <vector>

#include "common/checked_pointer.h"
#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"

class BuildManager;
class Release;
class Repository;

class DlgReleases : public Dialog {
public:
    DlgReleases(BuildManager* catalogue, Repository* repository)
        : catalogue(catalogue), repository(repository) {}

    // Whether the wizard may go on with the current selection: at least one
    // release chosen, every upgrade confirmed, and no incompatible releases
    // (a warning is put as a question). Each question is asked anew.
    bool canContinue();

    BuildManager* catalogue;                 // not owned
    checked_pointer<Repository> repository;  // not owned; only the check uses it
};

class TextDlgReleases : public DlgReleases, private TextDialog {
public:
    // A product line, or a release line under its product.
    struct Item {
        Release* release = nullptr;  // null for a product item
        bool marked = false;         // product items: its releases are listed
        std::string productId;       // empty for a release item
        std::string productName;
    };

    // Lists the releases that have a build for this system and marks the
    // installed products, selecting their installed (or first listed) release.
    TextDlgReleases(BuildManager* catalogue, Repository* repository);
    int show() override;
    void draw();
    // Applies a number as the last drawing showed it.
    void selectItem(int number);

    std::vector<Item> items;
};
