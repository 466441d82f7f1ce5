/*
 * Answers installed-version queries from the run's repository, giving epoch and version, or ""
 * when nothing is installed.
 */
#include "catalog/installed_versions.h"

#include "packages/repository.h"

std::string RepositoryInstalledVersions::findInstalled(const std::string& name) const {
    const Package* installed = repository.findInstalled(name.c_str());
    return installed ? installed->getVersion()->getEpochVersion() : std::string();
}
