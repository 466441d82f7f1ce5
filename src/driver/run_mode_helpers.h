// Small services that the front ends share on their way to the component tree:
// the release choices of the command line applied to the catalogue, the reader
// of the installed system's packages, and the web interface's record of
// visited pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sys/opsys.h"

class BuildManager;
class Repository;
class Source;

// Selects in `catalogue` the releases that the options' release choices name,
// in their order: the newest release, the installed one, or the one named by
// its id. Raises `error` (user) "err_rel_nocurrent" for an installed release
// that is not there, the errors of BuildManager::selectRelease for an unknown
// product or release, and an internal error for a null catalogue.
void selectReleasesFromOptions(BuildManager* catalogue);

// The reader of installed packages made last by allocateSystemReaderSource;
// null at start and on a Mac OS host. Not owning.
extern Source* systemReaderSource;

// Makes the reader of installed packages for `os` (pkg_info on FreeBSD, dpkg
// on Debian and Ubuntu, none on Mac OS, rpm elsewhere) on
// `repository`, which lists it from then on. The caller owns the reader and
// must destroy it before the repository. With `warn`, a reader made earlier
// in the process only gets a level-0 warning and nothing is made.
std::unique_ptr<Source> allocateSystemReaderSource(Repository* repository, bool warn,
                                                   const Opsys& os = Opsys());

// The pages of the web wizard visited so far and the error that stopped it.
// Once an error is pending, the commands that change the selection keep
// failing with it until the wizard starts again.
class web_ui_pages {
public:
    // Raises `error` (internal) with the pending text; nothing when none.
    void throw_pending_error() const;
    // The wizard starts again: "releases" alone. The pending text stays.
    void reset();
    // Appends `id` unless it is in the list already, where it stays put.
    void set_current(const char* id);
    // The last page reached, or "" before the first.
    std::string current() const { return pages.empty() ? std::string() : pages.back(); }
    bool contains(const std::string& id) const;

    std::vector<std::string> pages;
    std::string pending_error;
};
