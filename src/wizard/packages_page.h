// The packages page: how many system packages the installation installs,
// upgrades and removes, a warning when a new kernel is among them, and the
// full list through a pager. Going on with a kernel in the list needs the
// answer "Yes" to a strong question.
#pragma once

#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"

class Package;
class Repository;

class DlgPackages : public Dialog {
public:
    // Counts the list: installed system and build packages are not counted;
    // a dummy package that obsoletes something is a removal; any other package
    // is an upgrade when a package of its name is installed, else (unless a
    // dummy) an installation.
    DlgPackages(const std::vector<const Package*>* packages, Repository* repository,
                bool kernelInstall);

    // True when the installation may go on: no kernel in the list, or the
    // strong question about it answered "Yes".
    bool confirmKernel();

    const std::vector<const Package*>* packages;  // the installer's, not owned
    Repository* repository;                       // not owned
    int installCount = 0;
    int upgradeCount = 0;
    int removeCount = 0;
    bool kernelInstall;
};

class TextDlgPackages : public DlgPackages, private TextDialog {
public:
    using DlgPackages::DlgPackages;
    int show() override;
    void draw();
    // The packages report through "less", else "more", else written plainly.
    // Errors get the text "err_show_pkglist" and are raised.
    void showPackages() const;
};
