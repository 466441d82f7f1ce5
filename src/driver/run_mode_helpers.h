// Small services that the front ends share on their way to the component tree:
// the release choices of the command line applied to the catalogue, the reader
// of the installed system's packages, the (re)loading of a products source's
// catalogue, and the web interface's record of visited pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/checked_pointer.h"
#include "sys/opsys.h"

class BuildManager;
class FileFetcher;
class Repository;
class Source;
class SourceUrl;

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

// Fills the holders for the products source `source`: the repository with the
// installed packages (made, with its reader, only when the holder is empty),
// a new file fetcher on `source` and `targetDir`, and a new catalogue read
// through it, with the installed releases marked and the releases that do not
// apply dropped. The old fetcher and catalogue give way to the new ones; when
// reading fails the holders keep what they had. `reader` must be destroyed
// before `repository`.
void reloadProductCatalog(const SourceUrl& source, const std::string& targetDir,
                          checked_autoclean_pointer<Repository>& repository,
                          checked_autoclean_pointer<Source>& reader,
                          checked_autoclean_pointer<FileFetcher>& fetcher,
                          checked_autoclean_pointer<BuildManager>& catalogue);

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
