/*
 * Forwards every page creator to the one DlgMaker registered through setPageMaker, and builds the
 * yes/no, strong yes/no, message and prompt dialogs itself from the console classes. The
 * registered maker is a single pointer for the whole file, shared by every TextDlgMaker, so
 * setPageMaker must run before any page creator is called. The four question creators never touch
 * it and work with nothing registered. createTextDlgMaker hands out a new TextDlgMaker as a plain
 * DlgMaker.
 */
#include "dialogs/dlg_maker.h"

#include "core/error.h"
#include "dialogs/simple_dialogs.h"

namespace {

// Not owned. The registered maker must outlive every call made through it. Registering again
// replaces it for all TextDlgMaker objects at once, and registering null makes pages() fail again.
DlgMaker* pageMaker = nullptr;

}  // namespace

void TextDlgMaker::setPageMaker(DlgMaker* pages) { pageMaker = pages; }

DlgMaker& TextDlgMaker::pages() {
    // A page creator called before any registration raises this error instead of following a null
    // pointer.
    if (!pageMaker) throw error(3, 1, 1, 3) << internalErrorText("TextDlgMaker", 41) << ".";
    return *pageMaker;
}

// Each page creator returns the registered maker's result unchanged, deleter included, so the page
// is destroyed the way its own maker fixed.
DialogPtr<DlgHello> TextDlgMaker::makeHello() { return pages().makeHello(); }

DialogPtr<DlgSource> TextDlgMaker::makeSource(const std::string& source,
                                              const std::string& targetDir) {
    return pages().makeSource(source, targetDir);
}

DialogPtr<DlgProxy> TextDlgMaker::makeProxy(const Downloader::Proxy& proxy) {
    return pages().makeProxy(proxy);
}

DialogPtr<DlgReleases> TextDlgMaker::makeReleases(BuildManager* catalogue, Repository* repository) {
    return pages().makeReleases(catalogue, repository);
}

DialogPtr<DlgFreeBSDPorts> TextDlgMaker::makeFreeBSDPorts(const std::string& portsTarball,
                                                          const std::string& portsDir,
                                                          const std::string& distfiles,
                                                          const std::string& cvsupHost) {
    return pages().makeFreeBSDPorts(portsTarball, portsDir, distfiles, cvsupHost);
}

DialogPtr<DlgInstTypes> TextDlgMaker::makeInstTypes(ComponentManager* components) {
    return pages().makeInstTypes(components);
}

DialogPtr<DlgComponents> TextDlgMaker::makeComponents(ComponentManager* components,
                                                      BuildManager* catalogue) {
    return pages().makeComponents(components, catalogue);
}

DialogPtr<DlgOptions> TextDlgMaker::makeOptions(ParamManager* settings) {
    return pages().makeOptions(settings);
}

DialogPtr<DlgPackages> TextDlgMaker::makePackages(const std::vector<const Package*>* packages,
                                                  Repository* repository, bool kernelInstall) {
    return pages().makePackages(packages, repository, kernelInstall);
}

DialogPtr<DlgDiskSpace> TextDlgMaker::makeDiskSpace(const std::string& directory,
                                                    std::uint64_t requiredKb) {
    return pages().makeDiskSpace(directory, requiredKb);
}

DialogPtr<DlgYesNo> TextDlgMaker::makeYesNo(const std::string& question) {
    // The console class is made here but owned through the page type; makeDialog fixes the deleter
    // at this point.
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

std::unique_ptr<DlgMaker> createTextDlgMaker() { return std::make_unique<TextDlgMaker>(); }
