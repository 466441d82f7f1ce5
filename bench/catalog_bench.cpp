// Reading the product catalogue (catalogue file, product descriptions, add-on
// files) from a local products source, and reading one build description, at
// growing sizes. Every file is fetched and parsed once per reading; the
// counters give the sizes so that growth with the size can be read off.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/build_inf_file.h"
#include "catalog/build_manager.h"
#include "core/log.h"
#include "packages/package.h"
#include "sys/file_fetcher.h"

namespace {

// The readers' log lines would pile up in the log's early buffer (no log file
// is open here) and be measured with the parsing: they are switched off.
void quietLog() {
    // The three levels are static, so setting them here outlasts the benchmark that calls this and
    // holds for every later benchmark in the same process.
    Log::stderr_level = -1;
    Log::mail_level = -1;
    Log::file_level = -1;
}

// A scratch directory tied to the object's life. mkdtemp creates the directory under a unique
// name, and the destructor deletes it together with everything written into it.
class BenchDir {
public:
    BenchDir() {
        // The template is a writable local array because mkdtemp writes the unique suffix into it
        // in place. path copies the result, so the array may go out of scope afterwards.
        char name[] = "/tmp/yb_catalog_bench.XXXXXX";
        path = mkdtemp(name);
    }
    ~BenchDir() { std::filesystem::remove_all(path); }
    // Missing parent directories are made first, so a relative name such as
    // "product3/product.inf3" or "addons/0.inf3" can be written before its directory exists. The
    // file is opened, written and closed within the one statement.
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = path + "/" + relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string path;
};

// Each row is the vendor, version and architecture of one build, so every release gets four
// builds.
const char* const kSystems[][3] = {{"Debian", "12", "x86_64"},
                                   {"Ubuntu", "22.04", "x86_64"},
                                   {"CentOS", "7", "x86_64"},
                                   {"SuSE", "15", "x86_64"}};

// A catalogue of `products` products with three releases of four builds each,
// and one add-on per ten products.
void writeCatalogue(const BenchDir& dir, int products) {
    // The catalogue is one string that grows with each product and add-on and is written last. The
    // product descriptions are written inside the loop.
    std::string catalogue = "<vendors><vendor name=\"Vellomark\"><products>\n";
    for (int p = 0; p < products; ++p) {
        const std::string id = "product" + std::to_string(p);
        catalogue += "<product id=\"" + id + "\" name=\"Product " + std::to_string(p) +
                     "\" reference=\"" + id + "/product.inf3\">";
        // Every seventh product from product0 on declares itself incompatible with product1. With
        // 20 products these are product0, product7 and product14.
        if (p % 7 == 0) catalogue += "<incompatible_with prod_id=\"product1\"/>";
        catalogue += "</product>\n";
        std::string description = "<product id=\"" + id + "\"><keypackages><keypackage>" + id +
                                  "-core</keypackage><upgrade_code>U" + std::to_string(p) +
                                  "</upgrade_code></keypackages>"
                                  "<product_site src=\"https://example.invalid/\"/>\n";
        // Each product has three releases, 1.0.p, 2.0.p and 3.0.p. For product 5 these are 1.0.5,
        // 2.0.5 and 3.0.5, so release ids never repeat across products.
        for (int r = 0; r < 3; ++r) {
            const std::string version = std::to_string(r + 1) + ".0." + std::to_string(p);
            description += "<release id=\"" + id + "-" + version + "\" name=\"R\" version=\"" +
                           version + "\" upgrade_allowed_from=\"1.0\">\n";
            // Each build names a description file by vendor and version, for example
            // "Debian/1.0.5.inf3". No such file is written in this directory.
            for (const auto& system : kSystems) {
                description += std::string("<build os_name=\"Linux\" os_vendor=\"") + system[0] +
                               "\" os_version=\"" + system[1] + "\" os_arch=\"" + system[2] +
                               "\" config=\"" + system[0] + "/" + version + ".inf3\"/>\n";
            }
            description +=
                "<compatibility_info><best_with product_id=\"product0\"><version>1.0."
                "0</version></best_with></compatibility_info></release>\n";
        }
        dir.write(id + "/product.inf3", description + "</product>\n");
        // An add-on is written for every tenth product: 20 products give add-ons 0 and 10, and
        // 2000 products give 200. Each add-on declares itself compatible with its product from
        // version 1.0 to 9.0.
        if (p % 10 == 0) {
            catalogue += "<addon id=\"addon" + std::to_string(p) + "\" reference=\"addons/" +
                         std::to_string(p) + ".inf3\"/>\n";
            dir.write("addons/" + std::to_string(p) + ".inf3",
                      "<addon><release id=\"a" + std::to_string(p) +
                          "\" version=\"1.0\"><compatibility_info><compatible product_id=\"" + id +
                          "\" from_version=\"1.0\" to_version=\"9.0\"/>"
                          "</compatibility_info><build os_name=\"Linux\" os_vendor=\"Debian\" "
                          "os_version=\"12\" os_arch=\"x86_64\" config=\"a.inf3\"/></release>"
                          "</addon>\n");
        }
    }
    dir.write("products.inf3", catalogue + "</products></vendor></vendors>\n");
}

// The files are written once, before the timed loop. Only the reading inside the loop is measured.
void BM_ReadCatalogue(benchmark::State& state) {
    quietLog();
    const int products = static_cast<int>(state.range(0));
    BenchDir dir;
    writeCatalogue(dir, products);
    size_t releases = 0;
    for (auto _ : state) {
        // The fetcher and the BuildManager are built inside the loop, so every iteration pays for
        // the whole reading again.
        FileFetcher fetcher(SourceUrl(dir.path), "/nonexistent/");
        BuildManager catalogue(fetcher, "");
        // releases is declared outside the loop so the counters below can report the count from
        // the last reading. DoNotOptimize keeps the compiler from dropping the reading as unused.
        releases = catalogue.releases.size();
        benchmark::DoNotOptimize(releases);
    }
    state.counters["products"] = products;
    state.counters["releases"] = static_cast<double>(releases);
    // kIsIterationInvariantRate multiplies the value by the number of iterations and divides by
    // the elapsed time, which gives products read per second.
    state.counters["products_per_s"] = benchmark::Counter(
        static_cast<double>(products), benchmark::Counter::kIsIterationInvariantRate);
}
// The sizes grow tenfold at each step. If reading grows linearly, products_per_s stays about the
// same across the three runs.
BENCHMARK(BM_ReadCatalogue)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The name and i make the file name and the release; all other attributes are constant. For
// example, ("component3", 1) gives component3_1.0-1_amd64.deb with release "1".
std::string packageElement(const std::string& name, int i) {
    return "<package name=\"" + name + "\" file=\"" + name + "_1.0-" + std::to_string(i) +
           "_amd64.deb\" version=\"1.0\" release=\"" + std::to_string(i) +
           "\" arch=\"amd64\" md5=\"900150983cd24fb0d6963f7d28e17f72\" buildtime=\"1700000000\" "
           "size=\"12345\"/>";
}

// A build description of `components` components, two packages each, in
// groups of ten, with installation types, disk space and the package lists.
std::string buildDescription(int components) {
    // The header holds a single product and release. Only the components, groups, types and
    // updates below grow with the argument.
    std::string text =
        "<build os_name=\"Linux\" os_vendor=\"Debian\" os_version=\"12\" os_arch=\"x86_64\" "
        "environment=\"\" build_dir=\"pool\" headers_file=\"headers.gz\">\n"
        "<product id=\"tavik\"><keypackages><keypackage>tavik-core</keypackage></keypackages>"
        "<release id=\"tavik-10.0.0\" name=\"Tavik 10\" version=\"10.0.0\" "
        "upgrade_allowed_from=\"9.5.0\"/></product>\n";
    std::string groups = "<component_groups>";
    std::string types = "<installation_types><type name=\"full\" description=\"All\">";
    for (int c = 0; c < components; ++c) {
        const std::string name = "component" + std::to_string(c);
        text += "<component name=\"" + name + "\" description=\"Component " + std::to_string(c) +
                "\"><keypackages><keypackage name=\"" + name + "\"/></keypackages><requires>base" +
                "</requires>" + packageElement(name, 1) + packageElement(name + "-data", 2) +
                "</component>\n";
        // A new group opens at every tenth component and closes the group before it, except at c =
        // 0. The last group is closed after the loop. With 25 components, g0 holds 0–9, g10 holds
        // 10–19 and g20 holds 20–24.
        if (c % 10 == 0) {
            if (c) groups += "</group>";
            groups += "<group name=\"g" + std::to_string(c) + "\" description=\"Group\">";
        }
        groups += "<component name=\"" + name + "\"/>";
        // The single installation type "full" lists every component.
        types += "<component>" + name + "</component>";
    }
    text += groups + "</group></component_groups>\n" + types +
            "</type></installation_types>\n<diskspace><directory_use path=\"/usr\" "
            "value=\"300M\"/></diskspace>\n<updates updates_dir=\"updates\">";
    // One update package is written per ten components: 200 components give 20. Fewer than ten
    // components give an empty updates element.
    for (int u = 0; u < components / 10; ++u)
        text += packageElement("update" + std::to_string(u), 3);
    text += "</updates><preferred_packages><package name=\"p\"/></preferred_packages></build>\n";
    return text;
}

// Like the catalogue benchmark, the file is written once and only its parsing is timed. Each
// iteration builds a new BuildInfFile from the same path.
void BM_ReadBuildDescription(benchmark::State& state) {
    quietLog();
    const int components = static_cast<int>(state.range(0));
    BenchDir dir;
    dir.write("build.inf3", buildDescription(components));
    const std::string path = dir.path + "/build.inf3";
    size_t packages = 0;
    for (auto _ : state) {
        BuildInfFile description(path, "build.inf3");
        packages = description.takePackages().size();
        benchmark::DoNotOptimize(packages);
    }
    state.counters["components"] = components;
    state.counters["packages"] = static_cast<double>(packages);
    // The file size is reported with the component count, so time per byte can be read across the
    // three sizes.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
// The sizes are 200, 2000 and 6000 components, each with two packages.
BENCHMARK(BM_ReadBuildDescription)->Arg(200)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
