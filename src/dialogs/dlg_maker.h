// The page factory. DlgMaker creates every page of the wizard and every
// question in passing; its console implementation, TextDlgMaker, lives with
// the wizard's pages. Code of the wizard that must ask something in the middle
// of its own work makes a TextDlgMaker of its own and asks it for a yes/no,
// strong yes/no, message or prompt dialog. The back ends ask through the
// answerer their front end hands them (installers/backend_questions.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "sys/downloader.h"

class BuildManager;
class ComponentManager;
class Package;
class ParamManager;
class Repository;

class DlgHello;
class DlgSource;
class DlgProxy;
class DlgReleases;
class DlgFreeBSDPorts;
class DlgInstTypes;
class DlgComponents;
class DlgOptions;
class DlgPackages;
class DlgDiskSpace;
class DlgYesNo;
class DlgStrongYesNo;
class DlgMessage;
class DlgPrompt;

// Every creator returns a new page that the caller owns. Texts and the proxy
// record are copied; the catalogue, repository, component tree, settings and
// package list are referred to and must outlive the page. A creator raises
// only what allocation raises.
class DlgMaker {
public:
    virtual DialogPtr<DlgHello> makeHello() = 0;
    // `source` is normalised as a products-source location.
    virtual DialogPtr<DlgSource> makeSource(const std::string& source,
                                            const std::string& targetDir) = 0;
    virtual DialogPtr<DlgProxy> makeProxy(const Downloader::Proxy& proxy) = 0;
    virtual DialogPtr<DlgReleases> makeReleases(BuildManager* catalogue,
                                                Repository* repository) = 0;
    virtual DialogPtr<DlgFreeBSDPorts> makeFreeBSDPorts(const std::string& portsTarball,
                                                        const std::string& portsDir,
                                                        const std::string& distfiles,
                                                        const std::string& cvsupHost) = 0;
    virtual DialogPtr<DlgInstTypes> makeInstTypes(ComponentManager* components) = 0;
    virtual DialogPtr<DlgComponents> makeComponents(ComponentManager* components,
                                                    BuildManager* catalogue) = 0;
    virtual DialogPtr<DlgOptions> makeOptions(ParamManager* settings) = 0;
    virtual DialogPtr<DlgPackages> makePackages(const std::vector<const Package*>* packages,
                                                Repository* repository, bool kernelInstall) = 0;
    // `requiredKb`: the space the installation needs in kilobytes, 0 unknown.
    virtual DialogPtr<DlgDiskSpace> makeDiskSpace(const std::string& directory,
                                                  std::uint64_t requiredKb) = 0;
    virtual DialogPtr<DlgYesNo> makeYesNo(const std::string& question) = 0;
    virtual DialogPtr<DlgStrongYesNo> makeStrongYesNo(const std::string& question) = 0;
    virtual DialogPtr<DlgMessage> makeMessage(const std::string& text) = 0;
    // The prompt's answer is empty until it is shown.
    virtual DialogPtr<DlgPrompt> makePrompt(const std::string& text,
                                            const std::string& defaultValue) = 0;
    virtual ~DlgMaker() = default;
};
