// The base of every package source: an origin of packages (the installed
// system, a product repository, a user's repository, a directory, a cache
// file) that puts them into one repository for its whole life and can later
// fetch their files. It runs each kind's brief and full loading at most once,
// in that order.
#pragma once

#include <ostream>
#include <string>

class Package;
class Repository;

class Source {
public:
    // Registers the new source with `repository` (not null), which must
    // outlive it.
    explicit Source(Repository* repository);
    // Unregisters the source and takes its packages out of the repository.
    virtual ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Fetches the file of one of this source's packages for installation.
    virtual void downloadPackage(const Package* package) = 0;
    // Whether packages must be downloaded before installation; false here.
    virtual bool isRemote() const;
    // The source's name for logs; here "Package_source_" and the address.
    virtual std::ostream& print(std::ostream& out) const;

    // Loads the brief list unless loaded; an error leaves it unloaded.
    void getBrief();
    // Loads the brief list if needed, then the full list unless loaded.
    void getFull();
    // Marks every package of the repository that came from this source as
    // removed ('z') and purges the repository.
    void removePackages();

    Repository* const repository;  // not owned
    bool briefLoaded = false;
    bool fullLoaded = false;

protected:
    // Adds the packages with what is needed to choose them.
    virtual void doGetBrief() = 0;
    // Completes them with their dependencies.
    virtual void doGetFull() = 0;
};

std::ostream& operator<<(std::ostream& out, const Source& source);

// A source that can ask the system's package tool for the installed version
// of one package (the installed-RPM and installed-Debian sources).
class SystemVersionQuery {
public:
    virtual ~SystemVersionQuery() = default;
    // The installed version of `name`, "" when the tool gives no single answer.
    virtual std::string getPkgVersionFromSystemDirectly(const std::string& name) = 0;
};
