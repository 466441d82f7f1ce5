// The base of every package-manager configurator (up2date, yum, zypper, APT,
// FreeBSD ports, the container agent): the object that points the system's own
// package manager at the product repositories of the run, answers questions
// about single packages as that manager sees them, and puts the system's
// configuration back when it is destroyed. The base keeps the once-only rules
// of configuring and preparing; the kinds do the work.
#pragma once

#include <string>

class Package;

class SystemSpecificConfigurator {
public:
    SystemSpecificConfigurator() = default;
    SystemSpecificConfigurator(const SystemSpecificConfigurator&) = delete;
    SystemSpecificConfigurator& operator=(const SystemSpecificConfigurator&) = delete;
    // A kind puts back every system file it edited and removes what it added
    // to the package manager's configuration.
    virtual ~SystemSpecificConfigurator() = default;

    // Brings the package manager's sources in line with the run's current
    // package sources (after add-on repositories were switched on or off).
    // Legal in every state, any number of times.
    virtual void reconfigure() = 0;

    // The destructor's work, done while a failure can still be reported: the
    // owner calls it at the end of the run, before it destroys the
    // configurator, and it raises what it could not put back or remove; the
    // destructor then has nothing left to do. Kinds that cannot fail there
    // keep this empty and do their work in the destructor.
    virtual void cleanup() {}

    // Runs doConfigure once. A second call after a successful one is an
    // internal error and changes nothing; a doConfigure that raises leaves the
    // configurator unconfigured, so it may be called again.
    void configure();
    // Runs doPrepare once, configured or not; the same rules as configure.
    void prepare();
    // The package manager's record of the named package, or null when it does
    // not know it. Raises "err_sysconf_init" before a successful configure.
    // The record belongs to the configurator and stays valid until the end of
    // the run; nothing is cached here, every call asks the kind again.
    const Package* getPackageInfo(const std::string& name);

    bool isConfigured() const { return configured; }
    bool isPrepared() const { return prepared; }

protected:
    virtual const Package* doGetPackageInfo(const std::string& name) = 0;
    // Configures the package manager's sources for the product repositories;
    // raises `error` on failure.
    virtual void doConfigure() = 0;
    // Extra preparation right before the packages are installed.
    virtual void doPrepare() {}

private:
    bool configured = false;
    bool prepared = false;
};
