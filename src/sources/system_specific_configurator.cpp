// The once-only rules of the package-manager configurators.
#include "sources/system_specific_configurator.h"

#include "core/error.h"
#include "core/messages.h"

void SystemSpecificConfigurator::configure() {
    if (configured) {
        throw error(3, 1, 1, 3) << internalErrorText("SystemSpecificConfigurator", 25) << ".";
    }
    // The flag is set only after doConfigure returns, so one that raises leaves the configurator
    // unconfigured and open to another try.
    doConfigure();
    configured = true;
}

void SystemSpecificConfigurator::prepare() {
    if (prepared) {
        throw error(3, 1, 1, 3) << internalErrorText("SystemSpecificConfigurator", 32) << ".";
    }
    doPrepare();
    prepared = true;
}

const Package* SystemSpecificConfigurator::getPackageInfo(const std::string& name) {
    // Only configuring is required here; whether prepare has run is not checked.
    if (!configured) throw error(3, 1, 1, 3) << Messages::getMessage("err_sysconf_init");
    return doGetPackageInfo(name);
}
