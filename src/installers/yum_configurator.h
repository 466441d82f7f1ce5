// The configurator of the systems whose packages yum installs: Fedora,
// CentOS, CloudLinux and registered Red Hat Enterprise Linux 5 or later. It
// checks that yum is there and new enough; until the yum back end is part of
// the installer it edits nothing of yum's configuration.
#pragma once

#include <string>
#include <vector>

#include "sources/system_specific_configurator.h"
#include "sys/opsys.h"

class Repository;
class SourceManager;

class YumConfigurator : public SystemSpecificConfigurator {
public:
    static constexpr const char* yumExecutable = "/usr/bin/yum";
    static constexpr const char* lowestVersion = "3.2.22";

    // Nothing is owned; nothing on the system is touched yet.
    YumConfigurator(const std::string& productsSource, SourceManager* sources,
                    Repository* repository);
    ~YumConfigurator() override;

    // Raises `error` (system) "err_yum_not_found" without /usr/bin/yum, and
    // "err_yum_version_unsupported" on CentOS 5 when the installed yum is
    // older than 3.2.22.
    void checkReady(const Opsys& os = Opsys());

    void reconfigure() override {}

    std::string productsSource;
    SourceManager* sources;
    Repository* repository;
    // The yum repositories the configuration declares; none yet.
    std::vector<std::string> repoIds;

protected:
    const Package* doGetPackageInfo(const std::string&) override { return nullptr; }
    void doConfigure() override {}
};
