/*
 * Builds the package report from a resolved package list and the repository it was resolved
 * against. `makeEntries` turns the list into entries tagged install, upgrade or remove and sorts
 * them. Both output forms then walk the same entries: `putText` numbers the lines shown to the
 * user, while `put`'s XML branch files each entry into one of three `Group`s that count actions
 * and sum sizes.
 */
#include "driver/packages_reporter.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/messages.h"
#include "packages/package.h"

namespace {

// The values index `actionWords` and set the sort order (installs, then upgrades, then removals),
// so the two must change together.
enum Action { actionInstall = 0, actionUpgrade = 1, actionRemove = 2 };

const char* const actionWords[] = {"install", "upgrade", "remove"};

struct Entry {
    const Package* package;
    int action;
};

// isKernel caches the package's self-provide on first use; it changes
// nothing a reader of the package sees.
bool isKernel(const Package* package) { return package->isKernel(); }

// Removals are only obsoleted system ('s') packages whose names the list does not itself carry. A
// listed name, including a remover's, is never also reported as removed.
std::vector<Entry> makeEntries(const cpkgs_t& packages, Repository& repository) {
    std::vector<Entry> entries;
    std::set<std::string> listed;
    for (const Package* package : packages) {
        listed.insert(package->getName());
        // A dummy that stands for removals is shown by what it removes.
        if (package->isRemover()) continue;
        // An installed package of the same name makes this an upgrade, otherwise an install.
        const int action =
            repository.findInstalled(package->getName()) ? actionUpgrade : actionInstall;
        entries.push_back({package, action});
    }
    for (const Package* package : packages) {
        for (const auto& [obsoleter, obsoleted] : repository.getObsoleted(package)) {
            if (obsoleted->getType() == 's' && !listed.count(obsoleted->getName()))
                entries.push_back({obsoleted, actionRemove});
        }
    }
    for (const Entry& entry : entries)
        Log(3) << "create pkgentry " << *entry.package << " " << entry.action << "\n";
    // Sorting by action first and then by name gives, for install foo, upgrade baz, install bar
    // and remove qux, the order bar, foo, baz, qux.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.action != b.action) return a.action < b.action;
        return std::strcmp(a.package->getName(), b.package->getName()) < 0;
    });
    return entries;
}

// Removals are always printed with "R". Other entries of type 's' or 'b' are skipped, and installs
// of type 'd' are not printed, though they can still raise the kernel note.
void putText(std::ostream& out, const std::vector<Entry>& entries) {
    int number = 0;
    bool kernel = false;
    auto line = [&](const Entry& entry, const char* mark) {
        // `number` counts printed lines only, so with the entries above it gives "  1. [I] foo", "
        // 2. [U] baz", "  3. [R] qux" when bar is a 'b' package.
        out << std::right << std::setw(3) << ++number << ". [" << mark << "] " << *entry.package
            << "\n";
    };
    for (const Entry& entry : entries) {
        const int type = entry.package->getType();
        if (entry.action == actionRemove) {
            line(entry, "R");
            continue;
        }
        if (type == 's' || type == 'b') continue;
        if (entry.action == actionUpgrade)
            line(entry, "U");
        else if (type != 'd')
            line(entry, "I");
        if (isKernel(entry.package)) kernel = true;
    }
    if (kernel) out << "Note: new kernel installation required" << std::endl;
    // The "no packages" message shows only when no line was printed, even if entries existed.
    if (number == 0) out << Messages::getMessage("packages_no_reqpackages") << "\n";
}

struct Group {
    explicit Group(const char* name) : element(name) {}
    TiXmlElement element;
    int installs = 0;
    int upgrades = 0;
    int removals = 0;
    // Sizes are 64-bit: a DVD worth of packages overflows 32 bits.
    std::int64_t bytes = 0;

    // A removal is counted but adds no bytes.
    void add(const TiXmlElement& package, int action, std::int64_t size) {
        element.InsertEndChild(package);
        if (action == actionRemove) {
            ++removals;
            return;
        }
        ++(action == actionUpgrade ? upgrades : installs);
        bytes += size;
    }
};

}  // namespace

PackagesReporter::PackagesReporter(const cpkgs_t& packages, Repository* repository)
    : Reporter(ok, "", ""), packages(packages), repository(repository) {}

PackagesReporter::~PackagesReporter() = default;

std::ostream& PackagesReporter::put(std::ostream& out) const {
    const std::vector<Entry> entries = makeEntries(packages, *repository);
    if (!xml_output) {
        putText(out, entries);
        return out;
    }
    Group system("system_packages"), kernel("kernel_packages"), build("build_packages");
    for (const Entry& entry : entries) {
        const Package* package = entry.package;
        const int type = package->getType();
        // Non-removal 's' entries are left out of the XML. Non-kernel entries of any type other
        // than 'b' or 'u' match no branch below and are dropped.
        if (entry.action != actionRemove && type == 's') continue;
        TiXmlElement element("package");
        element.SetAttribute("action", actionWords[entry.action]);
        element.SetAttribute("name", package->getName());
        element.SetAttribute("version", package->getVersion()->getEpochVersion());
        element.SetAttribute("release", package->getVersion()->getRelease());
        element.SetAttribute("arch", package->getArch());
        element.SetAttribute("size", std::to_string(package->size));
        if (entry.action == actionRemove)
            system.add(element, actionRemove, 0);
        else if (isKernel(package))
            kernel.add(element, actionInstall, package->size);
        else if (type == 'b')
            build.add(element, entry.action, package->size);
        else if (type == 'u')
            system.add(element, entry.action, package->size);
    }
    system.element.SetAttribute("install_num", system.installs);
    system.element.SetAttribute("upgrade_num", system.upgrades);
    system.element.SetAttribute("remove_num", system.removals);
    system.element.SetAttribute("bytes", std::to_string(system.bytes));
    kernel.element.SetAttribute("install_num", kernel.installs);
    kernel.element.SetAttribute("bytes", std::to_string(kernel.bytes));
    build.element.SetAttribute("install_num", build.installs);
    build.element.SetAttribute("upgrade_num", build.upgrades);
    // Build packages never receive removals, since those all go to the system group, so the count
    // is fixed at zero.
    build.element.SetAttribute("remove_num", 0);
    build.element.SetAttribute("bytes", std::to_string(build.bytes));
    TiXmlElement list("packages");
    list.InsertEndChild(system.element);
    list.InsertEndChild(kernel.element);
    list.InsertEndChild(build.element);
    return putXml(out, &list);
}
