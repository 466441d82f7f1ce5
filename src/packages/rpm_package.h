// RPM package files: readInfo fills the package from the file's header through
// librpm, the provides including one file entry per file of the package.
#pragma once

#include <rpm/rpmtag.h>
#include <rpm/rpmtypes.h>

#include <cstdint>
#include <string>

#include "packages/package.h"

class RPMPackage : public Package {
public:
    // Loads the RPM configuration on the first construction of the process
    // (and again after a failed attempt); a failure throws "err_rpm_read_config".
    RPMPackage(const std::string& name, const std::string& versionText);
    ~RPMPackage() override;

    // Reads name, version, architecture, build time and the four lists from
    // the header of the file named by the file name, then its MD5, size and
    // time. Meant for a package whose lists are still empty.
    void readInfo() override;

    static void readRpmConfig();

    // Header lookups: null when the tag is absent or not of the required type
    // (string, int32, int16, string array). The string array is allocated and
    // freed by the caller with free(); the other values point into the header.
    static const char* getStringTag(Header h, rpmTagVal tag);
    static const std::int32_t* getInt32Tag(Header h, rpmTagVal tag, rpm_count_t* count);
    static const std::int16_t* getInt16Tag(Header h, rpmTagVal tag, rpm_count_t* count);
    static const char** getStringArrayTag(Header h, rpmTagVal tag, rpm_count_t* count);

protected:
    // "<name>-<version>-<release>.<arch>.rpm", the epoch left out.
    std::size_t standardFileName(FileNameParts& parts) const override;
};
