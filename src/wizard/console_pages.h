// The console pages of the wizard, made for the page factory: TextDlgMaker
// hands its page creators to this maker, which the wizard plugs in before it
// makes its first page.
#pragma once

#include "dialogs/dlg_maker.h"

class ConsolePages : public TextDlgMaker {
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
};

// Makes the console pages available to every TextDlgMaker of the process.
void installConsolePages();
