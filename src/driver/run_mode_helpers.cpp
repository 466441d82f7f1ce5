/*
 * Helpers for the run modes: applying the command line's release selections to the catalogue,
 * choosing the package-database reader for the running system, and tracking the pages the web
 * interface has shown. The address of the last reader made is kept in systemReaderSource.
 * allocateSystemReaderSource consults it to refuse a second reader when asked to warn.
 */
#include "driver/run_mode_helpers.h"

#include <algorithm>

#include "catalog/build_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/repository.h"
#include "packages/source_sys.h"
#include "sys/opsys.h"
#include "sys/options.h"

// Not owning: the unique_ptr returned by allocateSystemReaderSource owns the reader, and this only
// records its address.
Source* systemReaderSource = nullptr;

void selectReleasesFromOptions(BuildManager* catalogue) {
    if (!catalogue) throw error(3, 1, 1, 3) << internalErrorText("main", 322) << ".";
    // Selections are applied in command-line order. SELECT_CURRENT needs an installed release and
    // fails with err_rel_nocurrent otherwise. SELECT_LATEST passes on whatever id the catalogue
    // returns.
    for (const Options::ReleaseSelection& selection : Options::instance().releaseSelections) {
        std::string releaseId;
        switch (selection.kind) {
            case Options::ReleaseSelection::SELECT_LATEST:
                releaseId = catalogue->getNewestReleaseId(selection.productId);
                break;
            case Options::ReleaseSelection::SELECT_CURRENT:
                releaseId = catalogue->getCurrentReleaseId(selection.productId);
                if (releaseId.empty())
                    throw error(2, 1, 1, 2)
                        << formatMessage("err_rel_nocurrent", selection.productId);
                break;
            case Options::ReleaseSelection::SELECT_ID:
                releaseId = selection.releaseId;
                break;
            default:
                throw error(3, 1, 1, 3) << internalErrorText("main", 339) << ".";
        }
        catalogue->selectRelease(selection.productId, releaseId);
    }
}

std::unique_ptr<Source> allocateSystemReaderSource(Repository* repository, bool warn,
                                                   const Opsys& os) {
    // With warn false a new reader is made even if one exists, and its address replaces the
    // recorded one.
    if (warn && systemReaderSource) {
        Log(0) << "Warning: system reader Source is already allocated"
               << "\n";
        return nullptr;
    }
    const std::string& vendor = os->os_vendor;
    std::unique_ptr<Source> reader;
    // FreeBSD gets the pkg reader, and Debian and Ubuntu the deb reader. Apple gets none, so both
    // the result and systemReaderSource are null. Every other vendor gets the RPM reader.
    if (vendor == "FreeBSD")
        reader = std::make_unique<SourceSysPkg>(repository);
    else if (vendor == "Debian" || vendor == "Ubuntu")
        reader = std::make_unique<SourceSysDeb>(repository);
    else if (vendor != "Apple")
        reader = std::make_unique<SourceSysRPM>(repository);
    systemReaderSource = reader.get();
    return reader;
}

void web_ui_pages::throw_pending_error() const {
    if (pending_error.empty()) return;
    throw error(3, 1, 1, 3) << pending_error;
}

void web_ui_pages::reset() {
    // After a reset the list holds exactly one page, "releases".
    pages.assign(1, "releases");
    Log(3) << "web_ui: pages: reset"
           << "\n";
}

bool web_ui_pages::contains(const std::string& id) const {
    return std::find(pages.begin(), pages.end(), id) != pages.end();
}

void web_ui_pages::set_current(const char* id) {
    std::string listed;
    for (const std::string& page : pages) listed += " '" + page + "'";
    Log(3) << "web_ui: pages: set current: " << id << "(" << listed << ")"
           << "\n";
    // A page is added only once. Setting it again leaves the list and its order unchanged and is
    // only logged as skipped.
    if (!contains(id)) {
        pages.push_back(id);
        return;
    }
    Log(3) << "web_ui: pages: set current: " << id << " skipped (" << listed << ")"
           << "\n";
}
