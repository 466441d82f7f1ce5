// A whole distribution's package set, read and indexed by this system and by
// the peer library libsolv side by side in one run: the same 60,000 packages
// (names, versions, provides with sonames and files, versioned requirements,
// a few conflicts and obsoletes) as our header list against libsolv's
// susetags, and as yum's primary.xml.gz against libsolv's rpm-md reader.
// Each load runs in a child process of its own, as a user's run would. A
// case reports the CPU time of the load (user and system, as its time), the
// heap it holds at the end (held_mb) and how far the resident size rose
// above where it began (peak_rise_mb).
// libsolv is linked into the benchmarks only, never into the installer.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "generated_files.h"
#include "libsolv_peer.h"
#include "memory_counters.h"
#include "packages/repository.h"
#include "packages/source.h"
#include "sources/gzip_file.h"
#include "sources/source_repodata.h"

namespace {

namespace fs = std::filesystem;

const std::string& scratch() {
    static const std::string dir = makeScratchDirectory("yb_distribution_bench");
    return dir;
}

// One package of the generated distribution.
struct Dep {
    std::string name;
    std::string op;  // "", ">=", "=", "<"
    std::string version;
};
struct Pkg {
    std::string name, version, release, arch = "x86_64";
    std::vector<Dep> provides, needs, conflicts, obsoletes;
    std::vector<std::string> files;
};

// A distribution shaped like a real one: a tenth of the packages are
// libraries with a soname, everything needs the C library and /bin/sh, most
// packages need two or three others, some by version.
std::vector<Pkg> distribution(std::size_t count) {
    std::vector<Pkg> out(count);
    unsigned seed = 12345;
    auto pick = [&seed](std::size_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::size_t>((seed >> 8) % n);
    };
    auto soname = [](std::size_t i) { return "libp" + std::to_string(i) + ".so.1()(64bit)"; };
    for (std::size_t i = 0; i < count; ++i) {
        Pkg& p = out[i];
        p.name = "pkg-" + std::to_string(i);
        p.version = std::to_string(1 + i % 7) + "." + std::to_string(i % 13);
        p.release = std::to_string(1 + i % 3) + ".el9";
        p.provides.push_back({p.name, "=", p.version + "-" + p.release});
        if (i % 10 == 0) p.provides.push_back({soname(i), "", ""});
        if (i == 0) {
            p.provides.push_back({"libc.so.6()(64bit)", "", ""});
            p.provides.push_back({"/bin/sh", "", ""});
        }
        // Files in a few hundred directories, as in /etc and /usr/lib.
        const std::string group = "g" + std::to_string(i / 200);
        p.files.push_back("/etc/" + group + "/" + p.name + ".conf");
        if (i % 4 == 0) p.files.push_back("/usr/lib/" + group + "/" + p.name + "-run");
        if (i > 0) {
            p.needs.push_back({"libc.so.6()(64bit)", "", ""});
            p.needs.push_back({"/bin/sh", "", ""});
            const std::size_t lib = pick(i) / 10 * 10;
            p.needs.push_back({soname(lib), "", ""});
            for (std::size_t k = 0; k < 2; ++k) {
                const std::size_t j = pick(i);
                if (k == 0)
                    p.needs.push_back({"pkg-" + std::to_string(j), ">=", "1.0"});
                else
                    p.needs.push_back({"pkg-" + std::to_string(j), "", ""});
            }
        }
        if (i % 97 == 5) p.conflicts.push_back({"pkg-" + std::to_string(i - 1), "<", "1.0"});
        if (i % 89 == 7) p.obsoletes.push_back({"old-" + p.name, "", ""});
    }
    return out;
}

std::string depText(const Dep& d) {
    return d.op.empty() ? d.name : d.name + " " + d.op + " " + d.version;
}

// Our header list: package-cache records, gzip-compressed.
std::string writeHeaderList(const std::vector<Pkg>& packages) {
    const std::string path = scratch() + "/headers.gz";
    GzipWriter out(path);
    for (const Pkg& p : packages) {
        std::string r = "F:" + p.name + "-" + p.version + "-" + p.release + "." + p.arch +
                        ".rpm\nN:" + p.name + "\nV:" + p.version + "\nL:" + p.release +
                        "\nA:" + p.arch +
                        "\nB:1700000000\ns:123456\n"
                        "M:900150983cd24fb0d6963f7d28e17f72\n";
        for (const Dep& d : p.needs) r += "R:" + depText(d) + "\n";
        for (const Dep& d : p.provides) r += "P:" + depText(d) + "\n";
        for (const Dep& d : p.conflicts) r += "C:" + depText(d) + "\n";
        for (const Dep& d : p.obsoletes) r += "O:" + depText(d) + "\n";
        for (const std::string& f : p.files)
            r += "P:" + f + "\nm:33188\n5:d41d8cd98f00b204e9800998ecf8427e\n";
        out << r + "X:\n";
    }
    return path;
}

// The same packages in libsolv's susetags, files as provides.
std::string writeSusetags(const std::vector<Pkg>& packages) {
    const std::string path = scratch() + "/packages.gz";
    GzipWriter out(path);
    out << "=Ver: 2.0\n";
    auto section = [](const char* tag, const std::vector<Dep>& deps) {
        if (deps.empty()) return std::string();
        std::string s = std::string("+") + tag + ":\n";
        for (const Dep& d : deps) s += depText(d) + "\n";
        return s + "-" + tag + ":\n";
    };
    for (const Pkg& p : packages) {
        std::vector<Dep> provides = p.provides;
        for (const std::string& f : p.files) provides.push_back({f, "", ""});
        out << "=Pkg: " + p.name + " " + p.version + " " + p.release + " " + p.arch + "\n" +
                   section("Req", p.needs) + section("Prv", provides) +
                   section("Con", p.conflicts) + section("Obs", p.obsoletes) +
                   "=Tim: 1700000000\n=Siz: 123456 400000\n=Loc: 1 " + p.name + "-" + p.version +
                   "-" + p.release + "." + p.arch + ".rpm\n";
    }
    return path;
}

// The same packages as a yum repository (files in primary.xml, as createrepo
// puts the common ones there).
std::string writeYumRepo(const std::vector<Pkg>& packages) {
    const std::string root = scratch() + "/yum";
    fs::create_directories(root + "/repodata");
    std::FILE* repomd = std::fopen((root + "/repodata/repomd.xml").c_str(), "w");
    std::fputs(
        "<repomd><data type=\"primary\"><location href=\"repodata/primary.xml.gz\"/></data>"
        "<data type=\"filelists\"><location href=\"repodata/filelists.xml.gz\"/></data></repomd>",
        repomd);
    std::fclose(repomd);
    static const std::pair<const char*, const char*> flags[] = {
        {">=", "GE"}, {"=", "EQ"}, {"<", "LT"}, {">", "GT"}, {"<=", "LE"}};
    auto entries = [](const char* tag, const std::vector<Dep>& deps) {
        if (deps.empty()) return std::string();
        std::string s = std::string("<rpm:") + tag + ">";
        for (const Dep& d : deps) {
            s += "<rpm:entry name=\"" + d.name + "\"";
            if (!d.op.empty()) {
                const std::string::size_type dash = d.version.find('-');
                const std::string ver = d.version.substr(0, dash);
                const std::string rel = dash == std::string::npos ? "" : d.version.substr(dash + 1);
                for (const auto& [op, flag] : flags)
                    if (d.op == op) s += std::string(" flags=\"") + flag + "\"";
                s += " epoch=\"0\" ver=\"" + ver + "\"";
                if (!rel.empty()) s += " rel=\"" + rel + "\"";
            }
            s += "/>";
        }
        return s + "</rpm:" + tag + ">";
    };
    GzipWriter out(root + "/repodata/primary.xml.gz");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<metadata "
           "xmlns=\"http://linux.duke.edu/metadata/common\" "
           "xmlns:rpm=\"http://linux.duke.edu/metadata/rpm\" packages=\"" +
               std::to_string(packages.size()) + "\">\n";
    std::size_t id = 0;
    for (const Pkg& p : packages) {
        std::string files;
        for (const std::string& f : p.files) files += "<file>" + f + "</file>";
        out << "<package type=\"rpm\">\n  <name>" + p.name + "</name>\n  <arch>" + p.arch +
                   "</arch>\n  <version epoch=\"0\" ver=\"" + p.version + "\" rel=\"" + p.release +
                   "\"/>\n  <checksum type=\"sha256\" pkgid=\"YES\">" +
                   std::to_string(1000000000 + id++) + "</checksum>\n  <summary>The package " +
                   p.name +
                   "</summary>\n  <description>A package of the generated distribution."
                   "</description>\n  <packager>Bench</packager>\n  <url>http://localhost/</url>\n"
                   "  <time file=\"1700000100\" build=\"1700000000\"/>\n  <size "
                   "package=\"123456\" installed=\"400000\" archive=\"400100\"/>\n  <location "
                   "href=\"Packages/" +
                   p.name + "-" + p.version + "-" + p.release + "." + p.arch +
                   ".rpm\"/>\n  <format>\n    <rpm:license>GPL</rpm:license>\n    "
                   "<rpm:group>Unspecified</rpm:group>\n    " +
                   entries("provides", p.provides) + "\n    " + entries("requires", p.needs) +
                   entries("conflicts", p.conflicts) + entries("obsoletes", p.obsoletes) +
                   "\n    " + files + "\n  </format>\n</package>\n";
    }
    out << "</metadata>\n";
    return root;
}

struct Files {
    explicit Files(std::size_t count) {
        const std::vector<Pkg> packages = distribution(count);
        headerList = writeHeaderList(packages);
        susetags = writeSusetags(packages);
        yumRoot = writeYumRepo(packages);
    }
    std::string headerList, susetags, yumRoot;
};

const Files& files(std::size_t count) {
    static std::map<std::size_t, std::unique_ptr<Files>> made;
    auto& entry = made[count];
    if (!entry) entry = std::make_unique<Files>(count);
    return *entry;
}

class BenchSource : public Source {
public:
    using Source::Source;
    void downloadPackage(const Package*) override {}

protected:
    void doGetBrief() override {}
    void doGetFull() override {}
};

void quietLog() {
    Log::stderr_level = -1;
    Log::file_level = -1;
    Log::mail_level = -1;
    Log::early_buffer.str("");
}

// Every index a resolution asks for.
void indexOurs(Repository& repository) {
    benchmark::DoNotOptimize(repository.findInstalled("pkg-0"));
    repository.resolveRequires();
    benchmark::DoNotOptimize(repository.getConflicts(repository.pkgList.front()));
    benchmark::DoNotOptimize(repository.getObsoleted(repository.pkgList.front()));
}

// The figures of one load.
struct LoadFigures {
    double cpuSeconds = 0;  // user and system time of the load, page faults included
    double heldMb = 0;      // heap held once it is done
    double peakRiseMb = 0;  // rise of the resident size during it
    long packages = 0;
};

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs `load` in a child process, as a new user's run of it would: nothing
// of an earlier load is left to it, neither memory already touched nor the
// tables our package model keeps for the life of the process. `load` calls
// the function it is given once everything is read and indexed, while it
// still holds it, and returns the number of packages read.
template <class Load>
LoadFigures inChild(Load load) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        malloc_trim(0);
        const double heap = heapInUseMb();
        const double rss = residentMb();
        resetPeakRss();
        LoadFigures figures;
        const double cpu = processCpuSeconds();
        figures.packages = load([&] {
            figures.cpuSeconds = processCpuSeconds() - cpu;
            figures.heldMb = heapInUseMb() - heap;
            figures.peakRiseMb = peakRssSinceResetMb() - rss;
        });
        const bool written = write(out[1], &figures, sizeof figures) == sizeof figures;
        // _exit: the parent's exit handlers (the scratch directory's removal)
        // are not the child's to run.
        _exit(written ? 0 : 1);
    }
    close(out[1]);
    LoadFigures figures;
    const bool read = child > 0 && ::read(out[0], &figures, sizeof figures) == sizeof figures;
    close(out[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!read) figures = {};
    return figures;
}

// Each iteration is one load in a child process; its CPU time is the
// iteration's time.
template <class Load>
void runLoads(benchmark::State& state, Load load) {
    const auto count = static_cast<long>(state.range(0));
    LoadFigures last;
    for (auto _ : state) {
        last = inChild(load);
        if (last.packages != count) {
            state.SkipWithError("packages missing");
            break;
        }
        state.SetIterationTime(last.cpuSeconds);
    }
    state.counters["held_mb"] = last.heldMb;
    state.counters["peak_rise_mb"] = last.peakRiseMb;
    state.counters["packages"] = static_cast<double>(count);
}

void BM_HeaderListOurs(benchmark::State& state) {
    quietLog();
    const Files& made = files(static_cast<std::size_t>(state.range(0)));
    runLoads(state, [&made](auto done) {
        Repository repository;
        BenchSource source(&repository);
        {
            GzipFile list(made.headerList);
            repository.addFromCache(list.stream(), 'u', Repository::DUPS_ADD, &source);
        }
        indexOurs(repository);
        done();
        return static_cast<long>(repository.pkgList.size());
    });
}

void BM_HeaderListLibsolv(benchmark::State& state) {
    const Files& made = files(static_cast<std::size_t>(state.range(0)));
    runLoads(state, [&made](auto done) {
        int read = 0;
        s_Pool* pool = peerLoad(made.susetags.c_str(), 0, &read);
        done();
        peerFree(pool);
        return static_cast<long>(read);
    });
}

void BM_YumPrimaryOurs(benchmark::State& state) {
    quietLog();
    const Files& made = files(static_cast<std::size_t>(state.range(0)));
    runLoads(state, [&made](auto done) {
        Repository repository;
        SourceRepodata source(&repository, made.yumRoot, "", "", scratch() + "/cache");
        source.getBrief();
        indexOurs(repository);
        done();
        return static_cast<long>(repository.pkgList.size());
    });
}

void BM_YumPrimaryLibsolv(benchmark::State& state) {
    const Files& made = files(static_cast<std::size_t>(state.range(0)));
    runLoads(state, [&made](auto done) {
        int read = 0;
        const std::string primary = made.yumRoot + "/repodata/primary.xml.gz";
        s_Pool* pool = peerLoad(primary.c_str(), 1, &read);
        done();
        peerFree(pool);
        return static_cast<long>(read);
    });
}

// Ours and the peer's next to each other, at the size of a real distribution.
// One load per iteration, five of them, timed by the child's CPU time.
void distributionCase(benchmark::internal::Benchmark* b) {
    b->Arg(60000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_HeaderListOurs)->Apply(distributionCase);
BENCHMARK(BM_HeaderListLibsolv)->Apply(distributionCase);
BENCHMARK(BM_YumPrimaryOurs)->Apply(distributionCase);
BENCHMARK(BM_YumPrimaryLibsolv)->Apply(distributionCase);

}  // namespace
