// The console page factory: TextDlgMaker makes every page of the wizard and
// every question in passing as its console class. It has no state; the
// wizard's flow and a page that must ask something in the middle of its own
// work each make one of their own.
#pragma once

#include <memory>

#include "dialogs/dlg_maker.h"

class TextDlgMaker : public DlgMaker {
public:
    DialogPtr<DlgHello> makeHello() override;
    DialogPtr<DlgSource> makeSource(const std::string& source,
                                    const std::string& targetDir) override;
    DialogPtr<DlgProxy> makeProxy(const Downloader::Proxy& proxy) override;
    DialogPtr<DlgReleases> makeReleases(BuildManager* catalogue, Repository* repository) override;
    DialogPtr<DlgFreeBSDPorts> makeFreeBSDPorts(const std::string& portsTarball,
                                                const std::string& portsDir,
                                                const std::string& distfiles,
                                                const std::string& cvsupHost) override;
    DialogPtr<DlgInstTypes> makeInstTypes(ComponentManager* components) override;
    DialogPtr<DlgComponents> makeComponents(ComponentManager* components,
                                            BuildManager* catalogue) override;
    DialogPtr<DlgOptions> makeOptions(ParamManager* settings) override;
    DialogPtr<DlgPackages> makePackages(const std::vector<const Package*>* packages,
                                        Repository* repository, bool kernelInstall) override;
    DialogPtr<DlgDiskSpace> makeDiskSpace(const std::string& directory,
                                          std::uint64_t requiredKb) override;
    DialogPtr<DlgYesNo> makeYesNo(const std::string& question) override;
    DialogPtr<DlgStrongYesNo> makeStrongYesNo(const std::string& question) override;
    DialogPtr<DlgMessage> makeMessage(const std::string& text) override;
    DialogPtr<DlgPrompt> makePrompt(const std::string& text,
                                    const std::string& defaultValue) override;
};

// A new console factory; the caller owns it.
std::unique_ptr<DlgMaker> createTextDlgMaker();
