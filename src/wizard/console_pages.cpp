/*
 * Builds each console page by handing makeDialog the page's interface type and its console type,
 * passing the caller's arguments through unchanged, so callers receive the interface and never the
 * console class. installConsolePages registers one maker object for the whole process.
 */
#include "wizard/console_pages.h"

#include "wizard/components_page.h"
#include "wizard/disk_space_page.h"
#include "wizard/first_pages.h"
#include "wizard/freebsd_ports_page.h"
#include "wizard/inst_types_page.h"
#include "wizard/options_page.h"
#include "wizard/packages_page.h"
#include "wizard/releases_page.h"

DialogPtr<DlgHello> ConsolePages::makeHello() { return makeDialog<DlgHello, TextDlgHello>(); }

DialogPtr<DlgSource> ConsolePages::makeSource(const std::string& source,
                                              const std::string& targetDir) {
    return makeDialog<DlgSource, TextDlgSource>(source, targetDir);
}

DialogPtr<DlgProxy> ConsolePages::makeProxy(const Downloader::Proxy& proxy) {
    return makeDialog<DlgProxy, TextDlgProxy>(proxy);
}

DialogPtr<DlgReleases> ConsolePages::makeReleases(BuildManager* catalogue, Repository* repository) {
    return makeDialog<DlgReleases, TextDlgReleases>(catalogue, repository);
}

DialogPtr<DlgFreeBSDPorts> ConsolePages::makeFreeBSDPorts(const std::string& portsTarball,
                                                          const std::string& portsDir,
                                                          const std::string& distfiles,
                                                          const std::string& cvsupHost) {
    return makeDialog<DlgFreeBSDPorts, TextDlgFreeBSDPorts>(portsTarball, portsDir, distfiles,
                                                            cvsupHost);
}

DialogPtr<DlgInstTypes> ConsolePages::makeInstTypes(ComponentManager* components) {
    return makeDialog<DlgInstTypes, TextDlgInstTypes>(components);
}

DialogPtr<DlgComponents> ConsolePages::makeComponents(ComponentManager* components,
                                                      BuildManager* catalogue) {
    // The components page also gets the catalogue, because its console form builds its product
    // list from the catalogue's selected releases.
    return makeDialog<DlgComponents, TextDlgComponents>(components, catalogue);
}

DialogPtr<DlgOptions> ConsolePages::makeOptions(ParamManager* settings) {
    return makeDialog<DlgOptions, TextDlgOptions>(settings);
}

DialogPtr<DlgPackages> ConsolePages::makePackages(const std::vector<const Package*>* packages,
                                                  Repository* repository, bool kernelInstall) {
    return makeDialog<DlgPackages, TextDlgPackages>(packages, repository, kernelInstall);
}

DialogPtr<DlgDiskSpace> ConsolePages::makeDiskSpace(const std::string& directory,
                                                    std::uint64_t requiredKb) {
    return makeDialog<DlgDiskSpace, TextDlgDiskSpace>(directory, requiredKb);
}

void installConsolePages() {
    // The function-local static is built on the first call and lives until the process ends, so
    // the pointer given to setPageMaker stays valid; each later call registers the same object
    // again.
    static ConsolePages pages;
    TextDlgMaker::setPageMaker(&pages);
}
