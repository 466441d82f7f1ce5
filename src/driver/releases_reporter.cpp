/*
 * Builds the catalogue reports inside the Reporter envelope. ReleasesReporter reads each release's
 * product, update mode, update grade and name, and filters its XML form by the product selections
 * in Options. OSListReporter walks the builds of the selected releases. Both only read the
 * catalogue, which must outlive them, and show its state at the moment put runs.
 */
#include "driver/releases_reporter.h"

#include <tinyxml.h>

#include <iomanip>
#include <string>

#include "catalog/build_manager.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/messages.h"
#include "sys/options.h"

namespace {

// A release without a product yields a reference to one static empty string, so the returned
// reference never dangles.
const std::string& productIdOf(const Release& release) {
    static const std::string none;
    return release.prod() ? release.prod()->id : none;
}

// Whether the XML form lists releases of this product. Without any product
// selection (--show-all-releases alone) every release is listed.
bool listedInXml(const Release& release) {
    const Options& options = Options::instance();
    return options.releaseSelections.empty() || options.isProdIDSelected(productIdOf(release));
}

}  // namespace

ReleasesReporter::ReleasesReporter(BuildManager* catalogue, int mode)
    : Reporter(ok, "", ""), catalogue(catalogue), mode(mode) {}

ReleasesReporter::~ReleasesReporter() = default;

std::ostream& ReleasesReporter::put(std::ostream& out) const {
    const auto& releases = catalogue->releases;
    // An empty catalogue gives a status-only report. In the updates form it is status ok with the
    // no-updates message; otherwise it is a failure. So --check-updates with nothing to offer is
    // not an error.
    if (releases.empty()) {
        if (mode == 1)
            return Reporter(ok, Messages::getMessage("releases_reporter_no_updates"), "").put(out);
        return Reporter(failed, Messages::getMessage("releases_reporter_list_empty"), "").put(out);
    }
    if (xml_output) {
        TiXmlElement list("releases");
        for (const auto& release : releases) {
            if (!listedInXml(*release)) continue;
            // --show-all-releases answers before the installed versions are
            // compared: the release is listed without an action then.
            const bool computed = mode == 1 || release->updateMode != Release::NotCalculated;
            // In the updates form the mode's text is always requested, which is where an
            // uncomputed mode raises. Outside it, an uncomputed release gets neither text nor an
            // action attribute.
            const std::string action = computed ? release->getUpdateModeText() : "";
            // Releases already up to date are left out only in the updates form.
            if (mode == 1 && action == "up2date") continue;
            TiXmlElement element("release");
            element.SetAttribute("id", release->id);
            if (computed) element.SetAttribute("action", action);
            if (mode == 1) {
                // Grade 1 becomes "minor" and 2 becomes "major"; any other grade adds no
                // attribute.
                const int grade = release->getUpdateGrade();
                if (grade == 1) element.SetAttribute("update_grade", "minor");
                if (grade == 2) element.SetAttribute("update_grade", "major");
            }
            TiXmlElement description("description");
            description.InsertEndChild(TiXmlText(release->name));
            element.InsertEndChild(description);
            list.InsertEndChild(element);
        }
        return putXml(out, &list);
    }
    // The text form ignores both the product selections and the mode: one line for every release.
    out << "---  prod_id  release_id  (description)  ---\n";
    for (const auto& release : releases)
        out << productIdOf(*release) << " " << release->id << " (" << release->name << ")\n";
    return out;
}

OSListReporter::OSListReporter(BuildManager* catalogue)
    : Reporter(ok, "", ""), catalogue(catalogue) {}

OSListReporter::~OSListReporter() = default;

std::ostream& OSListReporter::put(std::ostream& out) const {
    const auto& releases = catalogue->releases;
    if (xml_output) throw error(2, 1, 1, 2) << Messages::getMessage("err_src_xmlblist");
    for (const auto& release : releases) {
        if (!release->selected) continue;
        for (const auto& build : release->builds) {
            out << std::right << std::setw(15) << build->os_vendor + build->os_version + ": "
                << fileops::basename(build->config) << std::endl;
        }
    }
    return out;
}
