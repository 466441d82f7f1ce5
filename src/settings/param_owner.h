// What a setting needs to know of the component that declares it: the product
// it belongs to, whether this run selected it, its installed state and where
// its product's setting values are exported. The component tree answers these
// questions; keeping them behind this interface lets the settings be built,
// walked and tested apart from the tree.
#pragma once

#include <string>

class ParamOwner {
public:
    virtual ~ParamOwner() = default;

    // The id of the component's product; empty only for a broken description.
    virtual std::string getProductId() const = 0;
    // Selected for installation in this run.
    virtual bool isChecked() const = 0;
    // 1 install, 2 upgrade, 3 up to date, 4 error; raises while the installed
    // state has not been computed.
    virtual int getStatus() const = 0;
    // The file that the product reads its setting values from (the build's
    // "parameters_file"); empty when the build names none.
    virtual std::string getExportPath() const = 0;
};
