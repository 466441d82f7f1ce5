// Ports of the FreeBSD ports tree. The file name is the port's directory
// relative to the ports tree ("www/apache22"); readInfo asks the port's
// Makefile for name and version through make, and the port's options file is
// written from the options a build description gives.
#pragma once

#include <map>
#include <string>

#include "packages/package.h"

class PkgPackage : public Package {
public:
    using Package::Package;
    ~PkgPackage() override;

    // Needs the file name and the ports directory; reads the port's version
    // and then the date of its Makefile.
    void readInfo() override;

    // Stores `dir` when it is an existing directory; throws otherwise.
    void setPortsDir(const std::string& dir);
    // Name, version, options file and package name of the port through
    // "make -V" (the command is "make", or $MAKE_CMD when set).
    void readPortVersion(const std::string& port);
    // The build time from the "$FreeBSD: ... Exp $" line of the Makefile;
    // a Makefile without one leaves it unchanged (logged).
    void getPortMtime(const std::string& port);
    // Writes the options file: "on" -> WITH_name, "off" -> WITHOUT_name, in
    // ascending order of the names. Any other value throws.
    void writePortOptions(const std::map<std::string, std::string>& options);

    std::string portOptionsFile;
    std::string packageName;
    std::string portsDir;
};
