// Reading the package sources of a run at scale: a product directory's header
// list of 100,000 packages, and a yum repository of 30,000 packages whose file
// lists name 2,000,000 files. Reports packages per second, and for the yum
// repository the time and the peak memory of each read.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalog/build.h"
#include "catalog/build_inf_file.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "core/log.h"
#include "generated_files.h"
#include "memory_counters.h"
#include "packages/repository.h"
#include "sources/source_repodata.h"
#include "sources/source_tavik.h"
#include "sys/file_fetcher.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory for the generated repositories, removed at exit.
const std::string& scratch() {
    // A function-local static, so the directory is made once, on the first call, and every
    // benchmark and argument set below writes under the same one.
    static const std::string dir = makeScratchDirectory("yb_sources_bench");
    return dir;
}

// Sets all three log levels to -1; each benchmark calls it first, before any repository, source or
// fetcher is made.
void quietLog() {
    Log::stderr_level = -1;
    Log::file_level = -1;
    Log::mail_level = -1;
}

// ---- Header lists -----------------------------------------------------------

struct HeaderRepo {
    // Writes root/p/build.inf3, a description with one package whose build_dir "pool" and
    // headers_file "headers.gz" point at the list written next, then fills that list with one
    // record per package. Each record requires the next package by number, wrapping at the end:
    // with 1,000 packages, package-999 requires package-0.
    explicit HeaderRepo(std::size_t packages) {
        // The directory is named by the count, e.g. ".../headers-1000", so argument sets do not
        // share files.
        root = scratch() + "/headers-" + std::to_string(packages);
        fs::create_directories(root + "/p/pool");
        // The std::ofstream is a temporary, so build.inf3 is closed at the end of this statement,
        // before BuildInfFile reads it at the end of the constructor.
        std::ofstream(root + "/p/build.inf3")
            << R"(<build os_name="Linux" os_vendor="CentOS" os_version="7" os_arch="x86_64" )"
               R"(environment="" build_dir="pool" headers_file="headers.gz"><product id="p">)"
               R"(<release id="p-1" name="P" version="1.0"/></product><component name="c" )"
               R"(description="C"><package name="one" file="one-1.0-1.x86_64.rpm" version="1.0" )"
               R"(release="1" arch="x86_64" md5="900150983cd24fb0d6963f7d28e17f72" )"
               R"(buildtime="1" size="1"/></component></build>)";
        // out is destroyed when the constructor returns, before BM_HeaderList reads headers.gz.
        GzipWriter out(root + "/p/pool/headers.gz");
        for (std::size_t i = 0; i < packages; ++i) {
            const std::string name = "package-" + std::to_string(i);
            out << "F:" + name + "-1.0-1.x86_64.rpm\nN:" + name +
                       "\nV:1.0\nL:1\nA:x86_64\nB:1700000000\ns:123456\n"
                       "M:900150983cd24fb0d6963f7d28e17f72\nR:glibc >= 2.17\nR:package-" +
                       std::to_string((i + 1) % packages) + " >= 1.0\nP:" + name + " = 1.0-1\nX:\n";
        }
        // The catalog objects repeat the ids of build.inf3 (product "p", release "p-1", version
        // "1.0", Linux CentOS 7 x86_64) and are made in this order because each constructor takes
        // the one made before.
        product = std::make_shared<Product>("p", "p", std::vector<std::vector<std::string>>{},
                                            std::vector<std::string>{}, std::vector<std::string>{},
                                            "", "", "", std::vector<std::string>{});
        release = std::make_shared<Release>(product, "p-1", "p", "1.0", "1.0");
        build = std::make_shared<Build>(release, "Linux", "CentOS", "7", "x86_64", "", "",
                                        "p/build.inf3", "");
        build->buildInfFile =
            std::make_shared<BuildInfFile>(root + "/p/build.inf3", "p/build.inf3");
        // The description's packages are moved into this vector of unique_ptrs, so they live as
        // long as the HeaderRepo.
        packagesOfDescription = build->buildInfFile->takePackages();
    }

    // Directory for this package count; BM_HeaderList gives it to the FileFetcher as the source to
    // read from.
    std::string root;
    std::shared_ptr<Product> product;
    std::shared_ptr<Release> release;
    // Handed to every SourceTavik made in BM_HeaderList, carrying the parsed description set at
    // the end of the constructor.
    std::shared_ptr<Build> build;
    std::vector<std::unique_ptr<Package>> packagesOfDescription;
};

// The files on disk and the fetcher are made once per run, outside the loop; each iteration makes
// a fresh Repository and SourceTavik, so every getFull starts from an empty package list.
void BM_HeaderList(benchmark::State& state) {
    quietLog();
    const auto packages = static_cast<std::size_t>(state.range(0));
    HeaderRepo repo(packages);
    FileFetcher fetcher(SourceUrl(repo.root), scratch() + "/target");
    for (auto _ : state) {
        // Only the reading is timed, not the making and dropping of the objects.
        state.PauseTiming();
        auto repository = std::make_unique<Repository>();
        auto source = std::make_unique<SourceTavik>(repository.get(), fetcher, repo.build, 'b');
        state.ResumeTiming();
        source->getFull();
        state.PauseTiming();
        // The check runs while timing is paused. Only header records count: with 10,000 records
        // pkgList must hold 10,000. SkipWithError marks the run failed, and the loop ends after
        // this iteration.
        if (repository->pkgList.size() != packages) state.SkipWithError("packages missing");
        // The source was given repository.get(), so it is destroyed first and never holds a
        // pointer to a freed repository.
        source.reset();
        repository.reset();
        state.ResumeTiming();
    }
    state.counters["packages"] = static_cast<double>(packages);
    // Items are iterations times packages, so the report is packages per second: 5 iterations of
    // 10,000 give 50,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * packages));
}
BENCHMARK(BM_HeaderList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- Yum metadata -------------------------------------------------------------

std::string makeYumRepo(std::size_t packages, std::size_t files) {
    // The name carries both counts, e.g. ".../yum-3000-200000", so each argument set has its own
    // repository.
    const std::string root =
        scratch() + "/yum-" + std::to_string(packages) + "-" + std::to_string(files);
    // An existing repomd.xml means this repository was already written under the same scratch
    // directory, and it is reused rather than written again.
    if (fs::exists(root + "/repodata/repomd.xml")) return root;
    fs::create_directories(root + "/repodata");
    std::ofstream(root + "/repodata/repomd.xml")
        << "<repomd><data type=\"primary\"><location href=\"repodata/primary.xml.gz\"/></data>"
           "<data type=\"filelists\"><location href=\"repodata/filelists.xml.gz\"/></data>"
           "</repomd>";
    {
        // Inside a block, so the primary.xml.gz writer is destroyed before filelists.xml.gz is
        // opened and only one writer is open at a time.
        GzipWriter out(root + "/repodata/primary.xml.gz");
        out << "<?xml version=\"1.0\"?>\n<metadata xmlns=\"http://linux.duke.edu/metadata/common\""
               " xmlns:rpm=\"http://linux.duke.edu/metadata/rpm\">\n";
        for (std::size_t i = 0; i < packages; ++i) {
            const std::string name = "package-" + std::to_string(i);
            // The pkgid "id<i>" is repeated by the filelists entry of the same package; requires
            // wrap as in the header list, so with 3,000 packages package-2999 requires package-0.
            out << "<package type=\"rpm\"><name>" + name +
                       "</name><arch>x86_64</arch><version epoch=\"0\" ver=\"1.0\" rel=\"1\"/>"
                       "<checksum type=\"sha256\" pkgid=\"YES\">id" +
                       std::to_string(i) + "</checksum><summary>Package " + name +
                       "</summary><description>A package of the benchmark.</description>"
                       "<time file=\"1700000100\" build=\"1700000000\"/><size package=\"123456\" "
                       "installed=\"400000\" archive=\"400100\"/><location href=\"Packages/" +
                       name +
                       "-1.0-1.x86_64.rpm\"/><format><rpm:license>GPL</rpm:license>"
                       "<rpm:provides><rpm:entry name=\"" +
                       name +
                       "\" flags=\"EQ\" epoch=\"0\" ver=\"1.0\" rel=\"1\"/></rpm:provides>"
                       "<rpm:requires><rpm:entry name=\"glibc\" flags=\"GE\" ver=\"2.17\"/>"
                       "<rpm:entry name=\"package-" +
                       std::to_string((i + 1) % packages) +
                       "\"/><rpm:entry name=\"/bin/sh\" pre=\"1\"/></rpm:requires></format>"
                       "</package>\n";
        }
        out << "</metadata>\n";
    }
    GzipWriter out(root + "/repodata/filelists.xml.gz");
    out << "<?xml version=\"1.0\"?>\n<filelists "
           "xmlns=\"http://linux.duke.edu/metadata/filelists\">\n";
    // Integer division: 2,000,000 / 30,000 and 200,000 / 3,000 both give 66, so the lists name
    // 1,980,000 and 198,000 entries, one directory and 65 files per package.
    const std::size_t each = files / packages;
    for (std::size_t i = 0; i < packages; ++i) {
        const std::string name = "package-" + std::to_string(i);
        std::string entry = "<package pkgid=\"id" + std::to_string(i) + "\" name=\"" + name +
                            "\" arch=\"x86_64\"><version epoch=\"0\" ver=\"1.0\" rel=\"1\"/>"
                            "<file type=\"dir\">/usr/share/" +
                            name + "</file>";
        // Starting at 1 counts the directory entry as the first; f % 10 spreads files over ten
        // subdirectories, f = 13 giving dir-3/file-13.txt.
        for (std::size_t f = 1; f < each; ++f)
            entry += "<file>/usr/share/" + name + "/dir-" + std::to_string(f % 10) + "/file-" +
                     std::to_string(f) + ".txt</file>";
        out << entry + "</package>\n";
    }
    out << "</filelists>\n";
    return root;
}

// The repository is written before the loop; each iteration times getBrief and then getFull with
// its own clock and a peak reset before each, and the counters name the first phase after
// primary.xml and the second after filelists.xml. With Iterations(1) they hold that single
// iteration's values.
void BM_YumMetadata(benchmark::State& state) {
    quietLog();
    const auto packages = static_cast<std::size_t>(state.range(0));
    const auto files = static_cast<std::size_t>(state.range(1));
    const std::string root = makeYumRepo(packages, files);
    double briefSeconds = 0, fullSeconds = 0, briefPeak = 0, fullPeak = 0;
    for (auto _ : state) {
        Repository repository;
        // Made inside the loop, so each iteration starts empty; their making and destroying is not
        // paused, so Google Benchmark's own time includes it, unlike primary_s and filelists_s.
        SourceRepodata source(&repository, root, "", "", scratch() + "/cache");
        // The peak is reset right before each phase so that each reading starts with its own
        // phase.
        resetPeakRss();
        auto start = std::chrono::steady_clock::now();
        source.getBrief();
        auto middle = std::chrono::steady_clock::now();
        briefPeak = peakRssSinceResetMb();
        resetPeakRss();
        source.getFull();
        auto end = std::chrono::steady_clock::now();
        fullPeak = peakRssSinceResetMb();
        briefSeconds = std::chrono::duration<double>(middle - start).count();
        fullSeconds = std::chrono::duration<double>(end - middle).count();
        // Both phases together must leave one pkgList entry per package: 30,000 for the larger
        // set.
        if (repository.pkgList.size() != packages) state.SkipWithError("packages missing");
    }
    state.counters["packages"] = static_cast<double>(packages);
    state.counters["files"] = static_cast<double>(files);
    state.counters["primary_s"] = briefSeconds;
    state.counters["filelists_s"] = fullSeconds;
    state.counters["primary_peak_mb"] = briefPeak;
    state.counters["filelists_peak_mb"] = fullPeak;
    // Items are packages, so the report is packages per second over the whole iteration, making
    // included.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * packages));
}
// One iteration per argument set, since each reads one large repository once.
BENCHMARK(BM_YumMetadata)
    ->Args({3000, 200000})
    ->Args({30000, 2000000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
