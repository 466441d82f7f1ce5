// Small helpers of the repository tests: package-cache text as a stream, a
// package source that counts its loading steps, and packages made in a line.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/source.h"

namespace yb::test {

// A read stream over a text, as a pipe from rpm would deliver it.
class CacheStream {
public:
    explicit CacheStream(const std::string& text) : file(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
    }
    ~CacheStream() { std::fclose(file); }
    CacheStream(const CacheStream&) = delete;
    CacheStream& operator=(const CacheStream&) = delete;
    operator FILE*() const { return file; }

private:
    FILE* file;
};

// One record of package-cache text; `extra` lines (with their line feeds)
// stand before the "X:" line.
inline std::string record(const std::string& name, const std::string& version,
                          const std::string& release, const std::string& arch,
                          const std::string& extra = "") {
    return "F:" + name + "-" + version + "-" + release + "." + arch + ".rpm\nN:" + name +
           "\nV:" + version + "\nL:" + release + "\nA:" + arch + "\n" + extra + "X:\n";
}

// A source that counts its loading steps and can be told to fail them.
class CountingSource : public Source {
public:
    using Source::Source;

    void downloadPackage(const Package* package) override { downloaded.push_back(package); }
    bool isRemote() const override { return remote; }

    int briefRuns = 0;
    int fullRuns = 0;
    bool failBrief = false;
    bool remote = false;
    std::function<void()> onBrief;
    std::vector<const Package*> downloaded;

protected:
    void doGetBrief() override {
        ++briefRuns;
        if (onBrief) onBrief();
        if (failBrief) throw error(4, 1, 1, 2) << "brief failed";
    }
    void doGetFull() override { ++fullRuns; }
};

// A package owned by the test, of type `type`.
inline std::unique_ptr<Package> makePackage(const std::string& name, const std::string& version,
                                            Package::type_t type = 'u',
                                            const std::string& arch = "x86_64") {
    auto p = std::make_unique<Package>(name, version);
    p->setArch(arch);
    p->setType(type);
    return p;
}

}  // namespace yb::test
