/*
 * Guards against a build description changing on the server during a run. The constructor fetches
 * the file and stores its MD5; check, reached from the destructor during unwinding or from
 * checkAfterFailure, fetches it again and compares. A mismatch sets the shared static flag.
 */
#include "catalog/product_inf3_file_guard.h"

#include <exception>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/md5.h"

bool ProductInf3FileGuard::newBuildAvailable = false;

ProductInf3FileGuard::ProductInf3FileGuard(const FileFetcher& fetcher, const std::string& fileName)
    : fetcher(fetcher), file_name(fileName), uncaughtAtStart(std::uncaught_exceptions()) {
    local_path = this->fetcher.getDocument(file_name);
    char digest[33];
    if (!md5File(local_path.c_str(), digest)) {
        throw error(4, 1, 1, 2) << formatMessage("err_md5_pre", local_path);
    }
    md5 = digest;
}

ProductInf3FileGuard::~ProductInf3FileGuard() {
    // Only when more exceptions are in flight than at construction is the guard being unwound by a
    // failure; a normal destruction checks nothing.
    if (std::uncaught_exceptions() <= uncaughtAtStart) return;
    check();
}

void ProductInf3FileGuard::checkAfterFailure() { check(); }

void ProductInf3FileGuard::check() {
    if (checked || isInterrupted()) return;
    // Marked before the fetch so that a later call or the destructor never repeats it; a cancelled
    // run returns without marking.
    checked = true;
    // Runs while another error unwinds or is being handled: nothing may leave.
    try {
        checkForNewBuild();
    } catch (const error& e) {
        try {
            Log(1) << "Cannot check " << file_name << " for a new build: " << e.get_messages();
        } catch (...) {
        }
    } catch (...) {
        try {
            Log(1) << "Cannot check " << file_name << " for a new build.\n";
        } catch (...) {
        }
    }
}

void ProductInf3FileGuard::checkForNewBuild() {
    // The guard's own copy of the fetcher is made quiet for this second fetch.
    fetcher.quiet = true;
    std::string path = fetcher.getDocument(file_name);
    char digest[33];
    if (!md5File(path.c_str(), digest)) {
        Log(0) << Messages::getMessage("err_chk_md5") << path << "\n";
        return;
    }
    if (md5 != digest) {
        Log(0) << Messages::getMessage("new_build_avail") << "\n";
        newBuildAvailable = true;
    }
}
