// Yum repository metadata of an additional source: the input is the primary
// package list, named by a fixed repomd.xml of a local repository, and read
// as the brief package information.
#include "core/error.h"
#include "core/tinybind.h"
#include "fuzz_support.h"
#include "packages/repository.h"
#include "sources/source_repodata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    yb::fuzz::quietLog();
    static const std::string repodata = [] {
        const std::string index =
            "<repomd><data type=\"primary\"><location href=\"repodata/primary.xml\"/></data>"
            "</repomd>";
        yb::fuzz::writeInput("yum/repodata/repomd.xml",
                             reinterpret_cast<const std::uint8_t*>(index.data()), index.size());
        return yb::fuzz::scratchDir() + "/yum/";
    }();
    yb::fuzz::writeInput("yum/repodata/primary.xml", data, size);
    try {
        Repository repository;
        SourceRepodata source(&repository, repodata, "", "", yb::fuzz::scratchDir() + "/cache",
                              Opsys("Linux", "CentOS", "7", "x86_64", ""));
        source.getBrief();
    } catch (const error&) {
    } catch (const tinybind::err&) {
    }
    return 0;
}
