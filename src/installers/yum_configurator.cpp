#include "installers/yum_configurator.h"

#include "common/checked_pointer.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/version.h"

YumConfigurator::YumConfigurator(const std::string& productsSource, SourceManager* sources,
                                 Repository* repository)
    : productsSource(productsSource), sources(sources), repository(repository) {}

YumConfigurator::~YumConfigurator() = default;

void YumConfigurator::checkReady(const Opsys& os) {
    if (!fileops::exists(yumExecutable))
        throw error(4, 1, 1, 2) << Messages::getMessage("err_yum_not_found");
    if (os->os_vendor == "CentOS" && !os->version.empty()) {
        const Version version(os->version);
        if (!(version < Version("5.0")) && version < Version("6.0")) {
            const Package* yum = checked_pointer<Repository>(repository)->findInstalled("yum");
            if (!yum) return;
            if (*yum->getVersion() < Version(lowestVersion))
                throw error(4, 1, 1, 2) << Messages::getMessage("err_yum_version_unsupported");
        }
    }
    Log(2) << "Notice: seems yum is ready to use\n.";
}
