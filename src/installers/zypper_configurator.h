// The configurator of SuSE 11 and later, where zypper installs the product
// packages. It checks that zypper is there and new enough; until the zypper
// back end is part of the installer it registers no repository with zypper.
#pragma once

#include <string>

#include "sources/system_specific_configurator.h"

class Repository;
class SourceManager;

class ZypperConfigurator : public SystemSpecificConfigurator {
public:
    static constexpr const char* zypperExecutable = "/usr/bin/zypper";
    static constexpr const char* lowestVersion = "0.11.6";

    // Nothing is owned; nothing on the system is touched yet.
    ZypperConfigurator(const std::string& productsSource, SourceManager* sources,
                       Repository* repository);
    ~ZypperConfigurator() override;

    // Raises `error` (system) "err_zypper_not_found" without /usr/bin/zypper
    // and "err_zypper_version_unsupported" when the installed zypper is older
    // than 0.11.6.
    void checkReady();

    void reconfigure() override {}

    std::string productsSource;
    SourceManager* sources;
    Repository* repository;

protected:
    const Package* doGetPackageInfo(const std::string&) override { return nullptr; }
    void doConfigure() override {}
};
