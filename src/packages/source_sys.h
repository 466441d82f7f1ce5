// The readers of what the system has installed: rpm on RPM-based systems
// (a brief list first, the full list with dependencies and files when an RPM
// back end resolves), dpkg-query on Debian and Ubuntu, pkg_info on FreeBSD.
// Every package they add has type 's' and the reader as its source.
#pragma once

#include <string>

#include "packages/source.h"

class SourceSysRPM : public Source, public SystemVersionQuery {
public:
    // The full list in package-cache text, kept for readers after this run.
    static constexpr const char* cacheFile = "/tmp/yarrowby_system_packages.cache";

    explicit SourceSysRPM(Repository* repository);

    // Installed packages need no download.
    void downloadPackage(const Package*) override {}
    // `rpm -q` of the name: its one output line, "" for several. rpm's
    // failure for a package that is not installed is raised.
    std::string getPkgVersionFromSystemDirectly(const std::string& name) override;

protected:
    // Names, versions, architectures and times of every installed package.
    void doGetBrief() override;
    // The full records, which replace the brief ones in place; the rpm output
    // is also kept in cacheFile.
    void doGetFull() override;
};

class SourceSysDeb : public Source, public SystemVersionQuery {
public:
    explicit SourceSysDeb(Repository* repository);

    void downloadPackage(const Package*) override {}
    // The upstream version of an installed package (the Debian revision cut
    // off at the last '-'); "" when it is not fully installed. dpkg-query's
    // failure for an unknown name is raised.
    std::string getPkgVersionFromSystemDirectly(const std::string& name) override;

    // Adds every package whose status begins "install ok".
    void readSystemPackagesBrief();

protected:
    void doGetBrief() override { readSystemPackagesBrief(); }
    void doGetFull() override {}
};

class SourceSysPkg : public Source {
public:
    explicit SourceSysPkg(Repository* repository);

    void downloadPackage(const Package*) override {}

    // Splits a FreeBSD package name, name-version_revision,epoch: returns the
    // start of the version and stores, where the pointers are not null, the
    // end of the version, the epoch and the revision (0 when absent).
    const char* split_version(const char* name, const char** versionEnd, unsigned long* epoch,
                              unsigned long long* revision) const;
    // Runs pkg_info and adds one package per line of its output.
    void readPkgInfo();
    // Replaces this source's packages with a fresh reading.
    void reread();

protected:
    void doGetBrief() override;
    void doGetFull() override {}
};
