// What the catalogue asks of the installed system: the installed version of a
// package. The run's repository of installed system packages answers it; the
// interface keeps the catalogue's rules apart from how the system is read.
#pragma once

#include <string>

class Repository;

class InstalledVersions {
public:
    virtual ~InstalledVersions() = default;
    // The epoch and version (without the release, Version::getEpochVersion) of
    // the installed package `name` with the highest version; "" when no package
    // of that name is installed.
    virtual std::string findInstalled(const std::string& name) const = 0;
};

// The answers of the run's repository: its installed system packages (type 's').
class RepositoryInstalledVersions : public InstalledVersions {
public:
    // `repository` is not owned and must outlive this object.
    explicit RepositoryInstalledVersions(Repository& repository) : repository(repository) {}
    std::string findInstalled(const std::string& name) const override;

private:
    Repository& repository;
};
