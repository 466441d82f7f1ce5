// The configurator of registered Red Hat systems older than Enterprise Linux
// 5, where up2date installs the product packages. Until the up2date back end
// is part of the installer it edits nothing: it only lets the choice of the
// back end be made and shown.
#pragma once

#include <string>

#include "sources/system_specific_configurator.h"

class SourceManager;

class Up2dateConfigurator : public SystemSpecificConfigurator {
public:
    // Neither the source manager nor anything else is owned.
    Up2dateConfigurator(const std::string& productsSource, SourceManager* sources);
    ~Up2dateConfigurator() override;

    void reconfigure() override {}

    std::string productsSource;
    SourceManager* sources;

protected:
    const Package* doGetPackageInfo(const std::string&) override { return nullptr; }
    void doConfigure() override {}
};
