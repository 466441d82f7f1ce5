// A whole distribution's package set, read and indexed by this system and by
// the peer library libsolv side by side in one run: the same 60,000 packages
// (names, versions, provides with sonames and files, versioned requirements,
// a few conflicts and obsoletes) as our header list against libsolv's
// susetags and rpm-md readers, and as yum's primary.xml.gz against libsolv's
// rpm-md reader. Every load runs in a fresh process of the load program
// (distribution_load.cpp), as a user's run would, and each case reports both
// sides' CPU time, whole-process peak resident size (VmHWM), its rise over
// the size before the load, and held heap, with the ratios ours / libsolv.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generated_files.h"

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

// The figures of one load in a fresh process (see distribution_load.cpp).
struct LoadFigures {
    long packages = -1;
    double cpuSeconds = 0;  // user and system time of the load, page faults included
    double peakMb = 0;      // peak resident size of the whole process (VmHWM)
    double startMb = 0;     // resident size before the load
    double heldMb = 0;      // heap held once it is done
};

// Runs one load in a new process of the load program and reads its figures.
LoadFigures load(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = YB_DISTRIBUTION_LOAD;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    LoadFigures f;
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%ld %lf %lf %lf %lf", &f.packages, &f.cpuSeconds, &f.peakMb,
                    &f.startMb, &f.heldMb) != 5)
        return {};
    return f;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The figures of one side over the iterations.
struct Side {
    std::vector<double> cpu, peak, rise, held;
    void add(const LoadFigures& f) {
        cpu.push_back(f.cpuSeconds * 1000);
        peak.push_back(f.peakMb);
        rise.push_back(f.peakMb - f.startMb);
        held.push_back(f.heldMb);
    }
};

// Each iteration loads the packages once with ours and once with each peer,
// in fresh processes, the order of the two alternating from one iteration to
// the next, so that both sides meet the machine's load alike. The time of an
// iteration is our load's CPU time. Counters give the medians of each side
// (CPU ms, whole-process peak, its rise over the start, held heap) and the
// ratios ours / peer: cpu_x, peak_x, rise_x, held_x.
void runPaired(benchmark::State& state, const std::vector<std::string>& ours,
               const std::vector<std::pair<std::string, std::vector<std::string>>>& peers) {
    const auto count = static_cast<long>(state.range(0));
    Side our;
    std::vector<Side> their(peers.size());
    bool first = true;
    for (auto _ : state) {
        auto runOurs = [&] {
            const LoadFigures f = load(ours);
            if (f.packages != count) return false;
            our.add(f);
            state.SetIterationTime(f.cpuSeconds);
            return true;
        };
        auto runPeers = [&] {
            for (std::size_t i = 0; i < peers.size(); ++i) {
                const LoadFigures f = load(peers[i].second);
                if (f.packages != count) return false;
                their[i].add(f);
            }
            return true;
        };
        const bool ok = first ? runOurs() && runPeers() : runPeers() && runOurs();
        first = !first;
        if (!ok) {
            state.SkipWithError("a load failed or missed packages");
            return;
        }
    }
    state.counters["packages"] = static_cast<double>(count);
    state.counters["ours_cpu_ms"] = median(our.cpu);
    state.counters["ours_peak_mb"] = median(our.peak);
    state.counters["ours_rise_mb"] = median(our.rise);
    state.counters["ours_held_mb"] = median(our.held);
    for (std::size_t i = 0; i < peers.size(); ++i) {
        const std::string& p = peers[i].first;
        state.counters[p + "_cpu_ms"] = median(their[i].cpu);
        state.counters[p + "_peak_mb"] = median(their[i].peak);
        state.counters[p + "_rise_mb"] = median(their[i].rise);
        state.counters[p + "_held_mb"] = median(their[i].held);
        state.counters[p + "_cpu_x"] = median(our.cpu) / median(their[i].cpu);
        state.counters[p + "_peak_x"] = median(our.peak) / median(their[i].peak);
        state.counters[p + "_rise_x"] = median(our.rise) / median(their[i].rise);
    }
}

// Our header list against libsolv's susetags (its fastest reader of the same
// packages) and its rpm-md reader.
void BM_DistributionHeaderList(benchmark::State& state) {
    const Files& made = files(static_cast<std::size_t>(state.range(0)));
    runPaired(state, {"ours-headers", made.headerList},
              {{"susetags", {"libsolv-susetags", made.susetags}},
               {"rpmmd", {"libsolv-rpmmd", made.yumRoot + "/repodata/primary.xml.gz"}}});
}

// yum's primary.xml.gz, read by ours and by libsolv's rpm-md reader.
void BM_DistributionYumPrimary(benchmark::State& state) {
    const Files& made = files(static_cast<std::size_t>(state.range(0)));
    runPaired(state, {"ours-yum", made.yumRoot, scratch() + "/cache"},
              {{"rpmmd", {"libsolv-rpmmd", made.yumRoot + "/repodata/primary.xml.gz"}}});
}

// At the size of a real distribution; seven paired loads, timed by our
// load's CPU time.
void distributionCase(benchmark::internal::Benchmark* b) {
    b->Arg(60000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DistributionHeaderList)->Apply(distributionCase);
BENCHMARK(BM_DistributionYumPrimary)->Apply(distributionCase);

}  // namespace
