// Reading a FreeBSD ports INDEX into the repository, as the ports installer
// does before it resolves: 35,000 ports with 20 run dependencies each (the
// size of a full ports tree), every port a new package with its requirements.
// Reported: ports and requirements added per run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "components/component_manager.h"
#include "core/log.h"
#include "installers/backend_questions.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/install_pkg.h"
#include "packages/repository.h"
#include "sources/source_manager.h"
#include "sys/options.h"

namespace {

constexpr int kPorts = 35000;
constexpr int kDepends = 20;

// A ports directory with only an INDEX-7 of kPorts lines; made once and
// removed at exit.
struct TemporaryDir {
    std::string path;
    ~TemporaryDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::string& portsDir() {
    static const TemporaryDir dir{[] {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("yb-bench-ports-" + std::to_string(::getpid())))
                                     .string();
        std::filesystem::create_directories(path);
        std::ofstream index(path + "/INDEX-7");
        for (int i = 0; i < kPorts; ++i) {
            index << "port" << i << "-1." << i % 10 << "_1|" << path << "/cat" << i % 60 << "/port"
                  << i << "|/usr/local|Port number " << i << "|" << path << "/cat" << i % 60
                  << "/port" << i << "/pkg-descr|ports@example.org|cat" << i % 60
                  << "|build-a-1.0 build-b-2.0|";
            for (int d = 1; d <= kDepends; ++d)
                index << (d > 1 ? " " : "") << "port" << (i + d * 7) % kPorts << "-1.0";
            index << "|http://www.example.org/||";
            for (int d = 1; d <= kDepends; ++d)
                index << (d > 1 ? " " : "") << "port" << (i + d * 7) % kPorts << "-1.0";
            index << "|x|y\n";
        }
        return path;
    }()};
    return dir.path;
}

void BM_ReadPortsIndex(benchmark::State& state) {
    static char program[] = "yb_bench";
    static char* argv[] = {program, nullptr};
    if (!Options::programArgv) {
        Options::programArgc = 1;
        Options::programArgv = argv;
    }
    Log::file_level = -1;
    Log::stderr_level = -1;
    ::setenv("PORTSDIR", portsDir().c_str(), 1);
    Repository configRepository;
    SourceManager sources(&configRepository);
    ComponentManager tree;
    // Never destroyed: its end-of-run clean-up works on the system's ports
    // database, which a benchmark must leave alone.
    UnattendedQuestions nobody;
    static BSDPortsConfigurator* configurator =
        new BSDPortsConfigurator(&configRepository, &tree, PortsOverride{}, &sources,
                                 FileFetcher(SourceUrl("/nonexistent/"), "/nonexistent/"), nobody);
    std::size_t packages = 0;
    for (auto _ : state) {
        Repository repository;
        InstallPkg installer(&repository, &tree, configurator, &sources);
        installer.getPackagesFromIndex();
        packages = repository.pkgList.size();
        benchmark::DoNotOptimize(packages);
    }
    state.counters["ports"] = static_cast<double>(kPorts);
    state.counters["requirements"] = static_cast<double>(kPorts) * kDepends;
    state.counters["packages"] = static_cast<double>(packages);
}
BENCHMARK(BM_ReadPortsIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
