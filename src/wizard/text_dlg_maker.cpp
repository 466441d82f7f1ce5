/*
 * Implements each method of the console page factory by passing its arguments to makeDialog,
 * naming first the page type the wizard sees and then the console class that is built. The
 * returned DialogPtr is typed by the first of the two. The wizard's flow calls the page makers
 * when it first needs a page, or again when earlier answers changed. makeYesNo, makeStrongYesNo,
 * makeMessage and makePrompt serve questions asked in the middle of other work. createTextDlgMaker
 * gives the console run mode a factory of its own.
 */
#include "wizard/text_dlg_maker.h"

#include "dialogs/simple_dialogs.h"
#include "wizard/components_page.h"
#include "wizard/disk_space_page.h"
#include "wizard/first_pages.h"
#include "wizard/freebsd_ports_page.h"
#include "wizard/inst_types_page.h"
#include "wizard/options_page.h"
#include "wizard/packages_page.h"
#include "wizard/releases_page.h"

// The welcome page takes no arguments; every other maker passes its arguments on in the same order
// to the console class's constructor.
DialogPtr<DlgHello> TextDlgMaker::makeHello() { return makeDialog<DlgHello, TextDlgHello>(); }

DialogPtr<DlgSource> TextDlgMaker::makeSource(const std::string& source,
                                              const std::string& targetDir) {
    return makeDialog<DlgSource, TextDlgSource>(source, targetDir);
}

DialogPtr<DlgProxy> TextDlgMaker::makeProxy(const Downloader::Proxy& proxy) {
    return makeDialog<DlgProxy, TextDlgProxy>(proxy);
}

// The catalogue and repository are passed as raw pointers: the releases page works on the
// catalogue's own release flags rather than on a copy of the selection.
DialogPtr<DlgReleases> TextDlgMaker::makeReleases(BuildManager* catalogue, Repository* repository) {
    return makeDialog<DlgReleases, TextDlgReleases>(catalogue, repository);
}

DialogPtr<DlgFreeBSDPorts> TextDlgMaker::makeFreeBSDPorts(const std::string& portsTarball,
                                                          const std::string& portsDir,
                                                          const std::string& distfiles,
                                                          const std::string& cvsupHost) {
    return makeDialog<DlgFreeBSDPorts, TextDlgFreeBSDPorts>(portsTarball, portsDir, distfiles,
                                                            cvsupHost);
}

DialogPtr<DlgInstTypes> TextDlgMaker::makeInstTypes(ComponentManager* components) {
    return makeDialog<DlgInstTypes, TextDlgInstTypes>(components);
}

DialogPtr<DlgComponents> TextDlgMaker::makeComponents(ComponentManager* components,
                                                      BuildManager* catalogue) {
    return makeDialog<DlgComponents, TextDlgComponents>(components, catalogue);
}

DialogPtr<DlgOptions> TextDlgMaker::makeOptions(ParamManager* settings) {
    return makeDialog<DlgOptions, TextDlgOptions>(settings);
}

// The package list is passed by pointer, so the page reads the installer's list that the caller
// hands in.
DialogPtr<DlgPackages> TextDlgMaker::makePackages(const std::vector<const Package*>* packages,
                                                  Repository* repository, bool kernelInstall) {
    return makeDialog<DlgPackages, TextDlgPackages>(packages, repository, kernelInstall);
}

DialogPtr<DlgDiskSpace> TextDlgMaker::makeDiskSpace(const std::string& directory,
                                                    std::uint64_t requiredKb) {
    return makeDialog<DlgDiskSpace, TextDlgDiskSpace>(directory, requiredKb);
}

DialogPtr<DlgYesNo> TextDlgMaker::makeYesNo(const std::string& question) {
    return makeDialog<DlgYesNo, TextDlgYesNo>(question);
}

DialogPtr<DlgStrongYesNo> TextDlgMaker::makeStrongYesNo(const std::string& question) {
    return makeDialog<DlgStrongYesNo, TextDlgStrongYesNo>(question);
}

DialogPtr<DlgMessage> TextDlgMaker::makeMessage(const std::string& text) {
    return makeDialog<DlgMessage, TextDlgMessage>(text);
}

DialogPtr<DlgPrompt> TextDlgMaker::makePrompt(const std::string& text,
                                              const std::string& defaultValue) {
    return makeDialog<DlgPrompt, TextDlgPrompt>(text, defaultValue);
}

// The factory has no state, so a new one can be made wherever a caller needs one.
std::unique_ptr<DlgMaker> createTextDlgMaker() { return std::make_unique<TextDlgMaker>(); }
