// The control panel ("tavik") and the site builder ("webloom") installed from
// the maker's shell-script packages, which the system's package database does
// not record: their version files tell which release is installed, and the
// packages of their components up to that version enter the repository as
// installed. The readers of the two version files serve the catalogue and the
// choice of the package-manager configurator too.
#pragma once

#include <string>

#include "packages/source.h"

class ComponentTree;

class SourceSysStd : public Source {
public:
    // Registers with `repository`; `components` (not owned, may be null) is
    // the run's component tree. Nothing is read yet.
    SourceSysStd(Repository* repository, const ComponentTree* components);

    // The packages are installed already: nothing to fetch.
    void downloadPackage(const Package*) override {}

    // The installed control panel: word 1, "-" and word 4 of the first line of
    // the file "version" in the directory that PRODUCT_ROOT_D of the panel's
    // configuration names; "" when that key is missing or the file cannot be
    // opened. A first line of fewer than four words raises `error` (4, 1, 1, 3)
    // "err_bad_prodverfile" with the file's path.
    static std::string readTavikVersion();
    // The first word of "/opt/webloom/.version"; "" when the file is missing
    // or holds no word.
    static std::string readWebloomVersion();
    // The installed version of a catalogue product for its version detection:
    // "tavik" and ids beginning with "TAVIK" read the control panel, "webloom"
    // the site builder, anything else gives "". The text is cut before its
    // first '-'. On FreeBSD a "tavik" above 8.2.0 counts as not installed ("").
    static std::string getInstalledVersion(const std::string& productId, const std::string& osName);

    static constexpr const char* webloomVersionFile = "/opt/webloom/.version";

protected:
    // Adds, for every component of the two products, the component's packages
    // whose version is not above the installed one as installed packages.
    // Raises the internal error "err_no_cm" without a component tree.
    void doGetBrief() override;
    void doGetFull() override {}

private:
    const ComponentTree* components;
};
