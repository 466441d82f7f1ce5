/*
 * Decides once, at construction, whether up2date is configured, by whether the system id file
 * exists on a RedHat-vendor system; any other vendor leaves registered false. Errors during the
 * check are only logged. useYum then also requires the version check to pass.
 */
#include "installers/rhn_checker.h"

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"

RHNChecker::RHNChecker(const Opsys& os) : os(os) {
    try {
        if (os->os_vendor != "RedHat") {
            Log(3) << "DEBUG: RHNChecker: os vendor not RedHat: " << os->os_vendor << "\n";
            return;
        }
        if (fileops::exists(systemIdFile)) {
            Log(2) << "Notice: seems up2date is configured and ready to use."
                   << "\n";
            registered = true;
        } else {
            Log(2) << "Notice: seems up2date is not configured: "
                   << "absent " << systemIdFile << "\n";
        }
    } catch (const error& e) {
        Log(2) << "Error in check RedHat Network up2date configuration: " << e.get_messages();
    }
}

bool RHNChecker::useYum() const {
    const std::string& version = os->version;
    // Only the third character is compared: "el5" passes, "el4" fails, and a bare "el" fails the
    // size check.
    return registered && version.size() >= 3 && version.compare(0, 2, "el") == 0 &&
           static_cast<signed char>(version[2]) > '4';
}
