#include "installers/zypper_configurator.h"

#include "common/checked_pointer.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/version.h"

ZypperConfigurator::ZypperConfigurator(const std::string& productsSource, SourceManager* sources,
                                       Repository* repository)
    : productsSource(productsSource), sources(sources), repository(repository) {}

ZypperConfigurator::~ZypperConfigurator() = default;

void ZypperConfigurator::checkReady() {
    if (!fileops::exists(zypperExecutable))
        throw error(4, 1, 1, 2) << Messages::getMessage("err_zypper_not_found");
    const Package* zypper = checked_pointer<Repository>(repository)->findInstalled("zypper");
    if (zypper && *zypper->getVersion() < Version(lowestVersion)) {
        Log(2) << "Info: zypper version is " << *zypper->getVersion() << "\n";
        throw error(4, 1, 1, 2) << Messages::getMessage("err_zypper_version_unsupported");
    }
    Log(2) << "Notice: seems zypper is ready to use\n";
}
