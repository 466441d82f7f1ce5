// The generated distribution of the distribution benchmark and its files.
#include "distribution_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "generated_files.h"

namespace {

// A provide, requirement, conflict or obsolete: a name, or a name, an
// operator (">=", "=", "<") and a version text "[epoch:]version[-release]".
struct Dep {
    // The name of a provide or requirement: a package name, a soname, a path or a virtual name
    // such as "python(abi)".
    std::string name;
    // Empty for an unversioned dependency. depText then writes the name alone, and writePrimary
    // adds no flags or version attributes.
    std::string op;
    // Split again by versionAttributes at the first ':' and the first '-'.
    std::string evr;
};

struct File {
    std::string path;
    // Never null. Writers test *type, so "" writes no type attribute.
    const char* type;  // "", "dir" or "ghost", as filelists.xml names it
};

struct Pkg {
    std::string name, epoch, version, release, arch, id;
    // needs, conflicts and obsoletes are filled only by requirements() and group(). Base packages
    // get no needs of their own.
    std::vector<Dep> provides, needs, conflicts, obsoletes;  // needs: the requirements
    std::vector<File> files;                                 // the whole file list
    // The first primaryFiles entries go into primary.xml, the header list and susetags. The whole
    // list goes into filelists.xml.
    std::size_t primaryFiles;  // how many of them primary.xml lists, first
    // With epoch 1 this gives "1:2.3-4.fc40"; without an epoch, "2.3-4.fc40".
    std::string evr() const { return (epoch.empty() ? "" : epoch + ":") + version + "-" + release; }
};

// splitmix64: the same sequence on every run.
class Random {
public:
    // Each call advances state by a constant and scrambles it with shifts and multiplies. The
    // output depends only on how many draws came before. Adding or reordering a draw anywhere in
    // the Generator therefore changes every package after it.
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // n must be positive.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    // True when a draw below 100 falls in 0..percent-1, so chance(30) is true in about 30 of 100
    // calls.
    bool chance(unsigned percent) { return below(100) < percent; }

private:
    std::uint64_t state = 20240601;
};

// Always 16 lowercase hex digits, zero-padded. Four calls make a package's 64-character id.
std::string hexOf(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A word of its own for every number: syllables in base 32, none of which
// begins like a prefix or holds a '-'.
std::string word(std::size_t n) {
    static const char* const syllables[32] = {
        "ar",  "bel", "cor", "dan", "el",  "fin", "gor", "hal", "ix",  "jor", "kel",
        "nor", "mar", "nu",  "ol",  "per", "qua", "ros", "sel", "tor", "ul",  "ven",
        "wil", "xan", "yor", "zel", "bra", "cle", "dro", "fre", "gla", "tri"};
    std::string w;
    // Digits are emitted lowest first. For n = 0 the value becomes 1024, whose digits are 0, 0, 1,
    // giving "ar" + "ar" + "bel" = "ararbel".
    n += 32 * 32;  // three syllables at least
    for (; n; n /= 32) w += syllables[n % 32];
    return w;
}

enum class Kind { Library, Program, Python, Perl, Golang, Data };

// One source package: its binary packages share the word and the version.
struct Group {
    Kind kind;
    std::string word, epoch, version, release;
    // Indices into the package vector, in the order add() made them. front() is the main package,
    // whose name the others depend on.
    std::vector<std::size_t> members;    // in the package list
    // Cleared by run() when the package that provides it falls past the count, so no requirement
    // names it.
    std::string soname;                  // of a library, or a program's -libs
    // SIZE_MAX when the group has no library package.
    std::size_t libsMember = SIZE_MAX;   // the package that provides it
    // Set only by base(). fileList drops the generated files of base packages, and requirements()
    // skips glibc.
    bool base = false;                   // one of the packages everything needs
    bool docs = false, license = false;  // whether it has documentation, a licence
    std::string evr() const { return (epoch.empty() ? "" : epoch + ":") + version + "-" + release; }
};

// Locale directories for a program's translations. fileList takes a run of consecutive entries
// that wraps around the end.
const char* const languages[] = {"de",    "fr", "es", "it", "ja", "ko", "pt_BR", "ru", "zh_CN",
                                 "zh_TW", "pl", "cs", "nl", "sv", "fi", "da",    "nb", "tr",
                                 "uk",    "hu", "el", "he", "ar", "ca", "ro"};

class Generator {
public:
    explicit Generator(std::size_t count) : count(count) {}

    // The order matters. Every package is created before any requirement or file list is made,
    // because requirements pick other groups and packages at random. The last group can overshoot
    // the count, so the vector is cut back and the groups are trimmed to match.
    std::vector<Pkg> run(std::size_t filesPerPackage) {
        base();
        while (packages.size() < count) group();
        // For example, if the count is 60000 and the last group brings the total to 60003, the
        // three packages at the end are dropped.
        packages.resize(count);
        for (Group& g : groups) {
            std::vector<std::size_t> kept;
            for (std::size_t m : g.members)
                if (m < count) kept.push_back(m);
            g.members = kept;
            if (g.libsMember >= count) g.soname.clear();
        }
        // Requirements and the file list are drawn per package in package order within a group, so
        // both are deterministic for a given count.
        for (std::size_t gi = 0; gi < groups.size(); ++gi)
            for (std::size_t m : groups[gi].members) {
                requirements(groups[gi], packages[m]);
                fileList(groups[gi], packages[m], filesPerPackage);
            }
        return std::move(packages);
    }

private:
    // The package copies the group's version and provides itself at that exact EVR. Unless it is
    // noarch, it also provides an arch-qualified "name(x86-64)". The returned reference is valid
    // only until the next add, which may reallocate the vector.
    Pkg& add(Group& g, const std::string& name, const std::string& arch) {
        Pkg p;
        p.name = name;
        p.epoch = g.epoch;
        p.version = g.version;
        p.release = g.release;
        p.arch = arch;
        for (int k = 0; k < 4; ++k) p.id += hexOf(random.next());
        p.provides.push_back({name, "=", p.evr()});
        if (arch != "noarch") p.provides.push_back({name + "(x86-64)", "=", p.evr()});
        g.members.push_back(packages.size());
        packages.push_back(std::move(p));
        return packages.back();
    }

    Group& newGroup(Kind kind, const std::string& w) {
        Group g;
        g.kind = kind;
        g.word = w;
        // About 6 groups in 100 get an epoch from 1 to 3.
        if (random.chance(6)) g.epoch = std::to_string(1 + random.below(3));
        // About 10 in 100 get a date-like version. below(2000) + 1000 lies in 1000–2999, and
        // substr(1) drops the first digit, so a draw giving 1347 yields "2023347". The rest get
        // "a.b" or, 70 times in 100, "a.b.c".
        if (random.chance(10))
            g.version = "2023" + std::to_string(1000 + random.below(2000)).substr(1);
        else
            g.version = std::to_string(random.below(13)) + "." + std::to_string(random.below(41)) +
                        (random.chance(70) ? "." + std::to_string(random.below(31)) : "");
        // The release is "1.fc40" through "20.fc40".
        g.release = std::to_string(1 + random.below(20)) + ".fc40";
        g.docs = random.chance(40);
        g.license = random.chance(55);
        groups.push_back(std::move(g));
        return groups.back();
    }

    // The packages that everything else needs: the C library, the shell,
    // the Python and Perl interpreters, pkg-config.
    void base() {
        Group& glibc = newGroup(Kind::Library, "glibc");
        Pkg& c = add(glibc, "glibc", "x86_64");
        c.provides.push_back({"libc.so.6()(64bit)", "", ""});
        // glibc provides every version in glibcVersions, so every versioned libc requirement drawn
        // later is met.
        for (const char* v : glibcVersions)
            c.provides.push_back({std::string("libc.so.6(GLIBC_") + v + ")(64bit)", "", ""});
        c.provides.push_back({"libm.so.6()(64bit)", "", ""});
        c.provides.push_back({"ld-linux-x86-64.so.2()(64bit)", "", ""});
        c.provides.push_back({"rtld(GNU_HASH)", "", ""});
        c.files = {{"/etc/ld.so.conf", ""}, {"/usr/sbin/ldconfig", ""}};
        c.primaryFiles = 2;
        Group& bash = newGroup(Kind::Program, "bash");
        Pkg& sh = add(bash, "bash", "x86_64");
        sh.provides.push_back({"/bin/sh", "", ""});
        sh.provides.push_back({"/bin/bash", "", ""});
        sh.files = {{"/usr/bin/bash", ""}, {"/usr/bin/sh", ""}, {"/etc/skel/.bashrc", ""}};
        sh.primaryFiles = 3;
        Group& python = newGroup(Kind::Python, "python3");
        Pkg& py = add(python, "python3", "x86_64");
        py.provides.push_back({"python(abi)", "=", "3.12"});
        py.files = {{"/usr/bin/python3", ""}};
        py.primaryFiles = 1;
        Group& perl = newGroup(Kind::Perl, "perl");
        Pkg& pl = add(perl, "perl-libs", "x86_64");
        pl.provides.push_back({"perl(:MODULE_COMPAT_5.38.0)", "", ""});
        pl.provides.push_back({"libperl.so.5.38()(64bit)", "", ""});
        pl.files = {{"/usr/bin/perl", ""}};
        pl.primaryFiles = 1;
        Group& pkgconf = newGroup(Kind::Program, "pkgconf");
        Pkg& pc = add(pkgconf, "pkgconf-pkg-config", "x86_64");
        pc.files = {{"/usr/bin/pkg-config", ""}};
        pc.primaryFiles = 1;
        // Marks the five groups made here. special records that count, so someGroup never picks
        // them.
        for (Group& g : groups) g.base = true;
        special = groups.size();
    }

    // The kind is drawn by percentage: Library 20, Program 35, Python 15, Perl 10, Golang 10 and
    // Data 10.
    void group() {
        const std::size_t n = groups.size();
        const std::size_t roll = random.below(100);
        const Kind kind = roll < 20   ? Kind::Library
                          : roll < 55 ? Kind::Program
                          : roll < 70 ? Kind::Python
                          : roll < 80 ? Kind::Perl
                          : roll < 90 ? Kind::Golang
                                      : Kind::Data;
        // The word comes from the current group count, so no two generated groups share a word.
        Group& g = newGroup(kind, word(n));
        const std::string& w = g.word;
        // For example, ".so.7()(64bit)". With the word "ararbel" the soname becomes
        // "libararbel.so.7()(64bit)".
        const std::string so = ".so." + std::to_string(random.below(20)) + "()(64bit)";
        switch (kind) {
            case Kind::Library: {
                g.soname = "lib" + w + so;
                // Set before add() so it equals the index add() gives the library package.
                g.libsMember = packages.size();
                Pkg& lib = add(g, "lib" + w, "x86_64");
                lib.provides.push_back({g.soname, "", ""});
                // Adds one to three symbol-version provides. The part of the soname before '(' is
                // kept, so "libX.so.7()(64bit)" yields "libX.so.7(X_1.0)(64bit)".
                for (std::size_t k = 1 + random.below(3); k; --k)
                    lib.provides.push_back({g.soname.substr(0, g.soname.find('(')) + "(" + w + "_" +
                                                std::to_string(k) + ".0)(64bit)",
                                            "", ""});
                Pkg& devel = add(g, "lib" + w + "-devel", "x86_64");
                devel.provides.push_back({"pkgconfig(" + w + ")", "=", g.version});
                if (random.chance(30)) add(g, "lib" + w + "-doc", "noarch");
                if (random.chance(40)) add(g, "lib" + w + "-tools", "x86_64");
                if (random.chance(15)) add(g, "lib" + w + "-static", "x86_64");
                break;
            }
            case Kind::Program:
                add(g, w, "x86_64");
                if (random.chance(35)) {
                    g.soname = "lib" + w + so;
                    g.libsMember = packages.size();
                    add(g, w + "-libs", "x86_64").provides.push_back({g.soname, "", ""});
                }
                if (random.chance(40)) add(g, w + "-common", "noarch");
                if (random.chance(30)) add(g, w + "-doc", "noarch");
                if (random.chance(20)) add(g, w + "-data", "noarch");
                if (g.libsMember != SIZE_MAX && random.chance(60)) add(g, w + "-devel", "x86_64");
                break;
            case Kind::Python: {
                Pkg& p = add(g, "python3-" + w, "noarch");
                p.provides.push_back({"python3dist(" + w + ")", "=", g.version});
                p.provides.push_back({"python3.12dist(" + w + ")", "=", g.version});
                p.provides.push_back({"python3.12-" + w, "=", p.evr()});
                if (random.chance(25)) add(g, "python-" + w + "-doc", "noarch");
                if (random.chance(20)) add(g, "python3-" + w + "-tests", "noarch");
                break;
            }
            case Kind::Perl: {
                Pkg& p = add(g, "perl-" + w, "noarch");
                p.provides.push_back({"perl(" + w + ")", "=", g.version});
                p.provides.push_back({"perl(" + w + "::Util)", "", ""});
                if (random.chance(10)) add(g, "perl-" + w + "-tests", "noarch");
                break;
            }
            case Kind::Golang: {
                Pkg& p = add(g, "golang-github-" + w + "-devel", "noarch");
                for (std::size_t k = 2 + random.below(3); k; --k)
                    p.provides.push_back(
                        {"golang(github.com/" + w + "/" + w + "/p" + std::to_string(k) + ")", "=",
                         g.version});
                break;
            }
            case Kind::Data:
                add(g, w + "-data", "noarch");
                if (random.chance(30)) add(g, w + "-fonts", "noarch");
                break;
        }
        // About 1 group in 100 has its main package conflict with some already existing package
        // below version 1.0.
        if (random.chance(1))
            packages[g.members.front()].conflicts.push_back(
                {packages[random.below(packages.size())].name, "<", "1.0"});
        // About 4 in 100 obsolete a "-compat" name below the group's own EVR.
        if (random.chance(4))
            packages[g.members.front()].obsoletes.push_back(
                {packages[g.members.front()].name + "-compat", "<", g.evr()});
    }

    // A library's soname of any group, or "" when the distribution has none.
    const std::string& someLibrary() {
        for (int tries = 0; tries < 8; ++tries) {
            const Group& g = groups[random.below(groups.size())];
            if (!g.soname.empty()) return g.soname;
        }
        return groups.front().soname;  // glibc's is empty: the C library is required anyway
    }
    const Group& someGroup(Kind kind) {
        // When only base groups exist, glibc is returned.
        if (groups.size() <= special) return groups.front();
        // Draws only among non-base groups. After 16 misses it returns the first non-base group,
        // whatever its kind.
        for (int tries = 0; tries < 16; ++tries) {
            const Group& g = groups[special + random.below(groups.size() - special)];
            if (g.kind == kind && !g.members.empty()) return g;
        }
        return groups[special];
    }

    void requirements(const Group& g, Pkg& p) {
        // Skips a group emptied by run()'s trim, and glibc, which needs nothing.
        if (g.members.empty() || &groups.front() == &g) return;
        const bool compiled = p.arch != "noarch";
        const bool main = &p == &packages[g.members.front()];
        // Every compiled package needs libc, rtld and one to three libc symbol versions; the same
        // version may be drawn twice. It also gets up to five library sonames, leaving out its own
        // group's.
        if (compiled) {
            p.needs.push_back({"libc.so.6()(64bit)", "", ""});
            for (std::size_t k = 1 + random.below(3); k; --k)
                p.needs.push_back({std::string("libc.so.6(GLIBC_") +
                                       glibcVersions[random.below(std::size(glibcVersions))] +
                                       ")(64bit)",
                                   "", ""});
            p.needs.push_back({"rtld(GNU_HASH)", "", ""});
            for (std::size_t k = random.below(6); k; --k) {
                const std::string& lib = someLibrary();
                if (!lib.empty() && lib != g.soname) p.needs.push_back({lib, "", ""});
            }
        }
        if (random.chance(45)) p.needs.push_back({"/bin/sh", "", ""});
        // The subpackages of one source need each other at the exact version.
        if (!main) {
            const Pkg& first = packages[g.members.front()];
            p.needs.push_back({first.name, "=", first.evr()});
        } else if (g.libsMember != SIZE_MAX && g.libsMember != g.members.front()) {
            p.needs.push_back({packages[g.libsMember].name + "(x86-64)", "=", p.evr()});
        }
        // The name must be longer than "-devel" itself, so a package named just "-devel" is not
        // matched.
        if (p.name.size() > 6 && p.name.compare(p.name.size() - 6, 6, "-devel") == 0) {
            if (random.chance(50)) p.needs.push_back({"/usr/bin/pkg-config", "", ""});
            for (std::size_t k = random.below(3); k; --k)
                p.needs.push_back({"pkgconfig(" + someGroup(Kind::Library).word + ")", "", ""});
        }
        switch (g.kind) {
            case Kind::Python:
                p.needs.push_back({"python(abi)", "=", "3.12"});
                for (std::size_t k = random.below(4); k; --k) {
                    const Group& other = someGroup(Kind::Python);
                    p.needs.push_back({"python3.12dist(" + other.word + ")", ">=", other.version});
                }
                break;
            case Kind::Perl:
                p.needs.push_back({"perl(:MODULE_COMPAT_5.38.0)", "", ""});
                for (std::size_t k = random.below(4); k; --k)
                    p.needs.push_back({"perl(" + someGroup(Kind::Perl).word + ")", "", ""});
                break;
            default:
                break;
        }
        // About 1 package in 5 gets a versioned need on any package, using that package's version
        // without its release.
        if (random.chance(20)) {
            const Pkg& other = packages[random.below(packages.size())];
            p.needs.push_back({other.name, ">=", other.version});
        }
    }

    void fileList(const Group& g, Pkg& p, std::size_t wanted) {
        const std::string& w = g.word;
        // Only base packages come in with files. For all others, primary starts empty.
        std::vector<File> primary = std::move(p.files);
        std::vector<File> rest;
        const bool main = &p == &packages[g.members.front()];
        auto more = [&rest](std::string path, const char* type = "") {
            rest.push_back({std::move(path), type});
        };
        // Paths under /usr/bin and /etc go into primary. The man page and translations go only to
        // the rest, which appears only in filelists.xml.
        if (g.kind == Kind::Program && main && !g.base) {
            primary.push_back({"/usr/bin/" + w, ""});
            for (std::size_t k = random.below(3); k; --k)
                primary.push_back({"/usr/bin/" + w + "-tool" + std::to_string(k), ""});
            if (random.chance(30)) primary.push_back({"/etc/" + w + ".conf", ""});
            more("/usr/share/man/man1/" + w + ".1.gz");
            const std::size_t first = random.below(std::size(languages));
            // Up to eleven languages, consecutive and wrapping from a random start, so the same
            // package never lists a language twice.
            for (std::size_t k = random.below(12); k; --k)
                more(std::string("/usr/share/locale/") +
                     languages[(first + k) % std::size(languages)] + "/LC_MESSAGES/" + w + ".mo");
        }
        if (g.kind == Kind::Data || p.name.ends_with("-common")) more("/usr/share/" + w, "dir");
        // Only the package named by libsMember holds the library files, and only if its soname
        // survived run()'s trim.
        if (!g.soname.empty() && &p == &packages[g.libsMember]) {
            const std::string so = g.soname.substr(0, g.soname.find('('));
            more("/usr/lib64/" + so);
            more("/usr/lib64/" + so + "." + g.version);
        }
        if (p.name.ends_with("-devel") && g.kind != Kind::Golang) {
            more("/usr/include/" + w, "dir");
            for (std::size_t k = 0; k < 6; ++k)
                more("/usr/include/" + w + "/" + w + std::to_string(k) + ".h");
            more("/usr/lib64/lib" + w + ".so");
            more("/usr/lib64/pkgconfig/" + w + ".pc");
        }
        if (g.kind == Kind::Python) {
            const std::string site = "/usr/lib/python3.12/site-packages/" + w;
            more(site, "dir");
            more(site + "/__init__.py");
            more(site + "/__pycache__", "dir");
            for (std::size_t k = 0; k < 4; ++k) {
                more(site + "/m" + std::to_string(k) + ".py");
                more(site + "/__pycache__/m" + std::to_string(k) + ".cpython-312.pyc");
            }
        }
        if (g.kind == Kind::Perl) {
            more("/usr/share/perl5/vendor_perl/" + w + ".pm");
            more("/usr/share/perl5/vendor_perl/" + w + "/Util.pm");
            more("/usr/share/man/man3/" + w + ".3pm.gz");
        }
        if (g.kind == Kind::Golang) {
            const std::string src = "/usr/share/gocode/src/github.com/" + w + "/" + w;
            more(src, "dir");
            for (std::size_t k = 0; k < 12; ++k) more(src + "/f" + std::to_string(k) + ".go");
        }
        // Base packages drop their kind-specific files here. The documentation, licence and ghost
        // entries below can still be added to them.
        if (g.base) rest.clear();
        // Documentation and licences go by the source package, as
        // distributions lay them out: the main package has both, its
        // libraries and common files the licence, its -doc the rest.
        const std::string& source = packages[g.members.front()].name;
        if ((main && g.docs) || p.name.ends_with("-doc")) {
            more("/usr/share/doc/" + source, "dir");
            more("/usr/share/doc/" + source + "/" + (main ? "README.md" : "manual.pdf"));
            more("/usr/share/doc/" + source + "/" + (main ? "NEWS" : "examples.tar.gz"));
        }
        if (g.license && (main || p.name.ends_with("-libs") || p.name.ends_with("-common"))) {
            more("/usr/share/licenses/" + source, "dir");
            more("/usr/share/licenses/" + source + "/COPYING");
        }
        // About 2 packages in 100 own a ghost log file.
        if (random.chance(2)) more("/var/log/" + p.name + ".log", "ghost");
        p.files = primary;
        p.primaryFiles = primary.size();
        static const char* const tops[] = {"/usr/share/", "/usr/lib64/", "/usr/libexec/",
                                           "/usr/share/java/", "/usr/lib/"};
        // The own directory's top is chosen by group index modulo five. Group 7, for example, uses
        // tops[2], "/usr/libexec/".
        const std::string own = tops[(&g - groups.data()) % std::size(tops)] + w + "/" + p.name;
        // The rest is used first, then filler entries numbered from zero. A package ends with
        // max(wanted, primaryFiles) files, so once primary alone reaches wanted, none of the rest
        // is kept.
        for (std::size_t k = 0; p.files.size() < wanted; ++k)
            p.files.push_back(k < rest.size() ? rest[k] : filler(p, own, k - rest.size()));
        p.files.resize(std::max(wanted, p.primaryFiles));
    }

    // The k-th of the files that fill a package's list up: data in its own
    // directory `own` under names of its own or under names that many
    // packages use, and icons in the directories that all packages share.
    static File filler(const Pkg& p, const std::string& own, std::size_t k) {
        static const char* const common[] = {
            "index.html", "style.css",   "config.json", "en.json",  "de.json",     "schema.xml",
            "main.js",    "__init__.py", "Makefile",    "data.bin", "version.txt", "LICENSE"};
        static const char* const sizes[] = {"16x16", "22x22", "24x24",   "32x32",
                                            "48x48", "64x64", "128x128", "256x256"};
        const std::string n = std::to_string(k);
        // The three shapes repeat with k. k = 0 gives own/name-0.xml, k = 1 gives
        // own/d0/index.html, and k = 2 gives hicolor/16x16/apps/name.png. From k = 24 on, icon
        // names take a suffix: k = 26 gives 16x16/apps/name-1.png.
        switch (k % 3) {
            case 0:
                return {own + "/" + p.name + "-" + n + ".xml", ""};
            case 1:
                return {own + "/d" + std::to_string(k / 6) + "/" + common[k / 3 % 12], ""};
            default:
                return {std::string("/usr/share/icons/hicolor/") + sizes[k / 3 % 8] + "/apps/" +
                            p.name + (k / 24 ? "-" + std::to_string(k / 24) : "") + ".png",
                        ""};
        }
    }

    // Used both for glibc's provides and for the needs of compiled packages.
    static constexpr const char* glibcVersions[] = {"2.2.5", "2.3",  "2.3.4", "2.4",
                                                    "2.7",   "2.14", "2.17",  "2.28",
                                                    "2.32",  "2.33", "2.34",  "2.38"};

    std::size_t count;
    // The number of base groups, set at the end of base().
    std::size_t special = 0;
    Random random;
    std::vector<Group> groups;
    std::vector<Pkg> packages;
};

// Fields are separated by single spaces, for example "python(abi) = 3.12".
std::string depText(const Dep& d) {
    return d.op.empty() ? d.name : d.name + " " + d.op + " " + d.evr;
}

// Our header list: package-cache records with the files of primary.xml.
void writeHeaderList(const std::string& path, const std::vector<Pkg>& packages) {
    GzipWriter out(path);
    for (const Pkg& p : packages) {
        std::string r = "F:" + p.name + "-" + p.version + "-" + p.release + "." + p.arch +
                        ".rpm\nN:" + p.name + "\n" +
                        (p.epoch.empty() ? "" : "E:" + p.epoch + "\n") + "V:" + p.version +
                        "\nL:" + p.release + "\nA:" + p.arch +
                        "\nB:1700000000\ns:123456\nM:" + p.id.substr(0, 32) + "\n";
        for (const Dep& d : p.needs) r += "R:" + depText(d) + "\n";
        for (const Dep& d : p.provides) r += "P:" + depText(d) + "\n";
        for (const Dep& d : p.conflicts) r += "C:" + depText(d) + "\n";
        for (const Dep& d : p.obsoletes) r += "O:" + depText(d) + "\n";
        for (std::size_t k = 0; k < p.primaryFiles; ++k)
            r += "P:" + p.files[k].path + "\nm:33261\n5:" + p.id.substr(32) + "\n";
        out << r + "X:\n";
    }
}

// The same packages in libsolv's susetags, the files of primary.xml as provides.
void writeSusetags(const std::string& path, const std::vector<Pkg>& packages) {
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
        for (std::size_t k = 0; k < p.primaryFiles; ++k)
            provides.push_back({p.files[k].path, "", ""});
        out << "=Pkg: " + p.name + " " + (p.epoch.empty() ? "" : p.epoch + ":") + p.version + " " +
                   p.release + " " + p.arch + "\n" + section("Req", p.needs) +
                   section("Prv", provides) + section("Con", p.conflicts) +
                   section("Obs", p.obsoletes) + "=Tim: 1700000000\n=Siz: 123456 400000\n=Loc: 1 " +
                   p.name + "-" + p.version + "-" + p.release + "." + p.arch + ".rpm\n";
    }
}

// "1:2.3-4" gives epoch "1", ver "2.3" and rel "4". Without a colon the given epoch is used, and
// without a dash no rel is written, so "3.12" gives epoch "0" and ver "3.12".
std::string versionAttributes(const std::string& epoch, const std::string& evr) {
    const std::string::size_type colon = evr.find(':');
    const std::string rest = colon == std::string::npos ? evr : evr.substr(colon + 1);
    const std::string::size_type dash = rest.find('-');
    std::string s = " epoch=\"" + (colon == std::string::npos ? epoch : evr.substr(0, colon)) +
                    "\" ver=\"" + rest.substr(0, dash) + "\"";
    if (dash != std::string::npos) s += " rel=\"" + rest.substr(dash + 1) + "\"";
    return s;
}

// Each operator maps to its primary.xml flag name. An operator missing from the table would be
// written with version attributes but no flags.
void writePrimary(const std::string& path, const std::vector<Pkg>& packages) {
    static const std::pair<const char*, const char*> flags[] = {
        {">=", "GE"}, {"=", "EQ"}, {"<", "LT"}, {">", "GT"}, {"<=", "LE"}};
    auto entries = [](const char* tag, const std::vector<Dep>& deps) {
        if (deps.empty()) return std::string();
        std::string s = std::string("\n    <rpm:") + tag + ">";
        for (const Dep& d : deps) {
            s += "\n      <rpm:entry name=\"" + d.name + "\"";
            if (!d.op.empty()) {
                for (const auto& [op, flag] : flags)
                    if (d.op == op) s += std::string(" flags=\"") + flag + "\"";
                s += versionAttributes("0", d.evr);
            }
            s += "/>";
        }
        return s + "\n    </rpm:" + tag + ">";
    };
    GzipWriter out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<metadata "
           "xmlns=\"http://linux.duke.edu/metadata/common\" "
           "xmlns:rpm=\"http://linux.duke.edu/metadata/rpm\" packages=\"" +
               std::to_string(packages.size()) + "\">\n";
    for (const Pkg& p : packages) {
        std::string files;
        // Only the first primaryFiles entries go here; the whole list goes to filelists.xml.
        for (std::size_t k = 0; k < p.primaryFiles; ++k)
            files += std::string("\n    <file") +
                     (*p.files[k].type ? std::string(" type=\"") + p.files[k].type + "\"" : "") +
                     ">" + p.files[k].path + "</file>";
        const std::string file = p.name + "-" + p.version + "-" + p.release + "." + p.arch + ".rpm";
        out << "<package type=\"rpm\">\n  <name>" + p.name + "</name>\n  <arch>" + p.arch +
                   "</arch>\n  <version epoch=\"" + (p.epoch.empty() ? "0" : p.epoch) +
                   "\" ver=\"" + p.version + "\" rel=\"" + p.release +
                   "\"/>\n  <checksum type=\"sha256\" pkgid=\"YES\">" + p.id +
                   "</checksum>\n  <summary>The package " + p.name +
                   "</summary>\n  <description>A package of the generated distribution, "
                   "which does what its name says.</description>\n  <packager>Bench</packager>\n"
                   "  <url>http://localhost/</url>\n"
                   "  <time file=\"1700000100\" build=\"1700000000\"/>\n  <size "
                   "package=\"123456\" installed=\"400000\" archive=\"400100\"/>\n  <location "
                   "href=\"Packages/" +
                   file +
                   "\"/>\n  <format>\n    <rpm:license>GPL-2.0-or-later</rpm:license>\n"
                   "    <rpm:vendor>Bench</rpm:vendor>\n    <rpm:group>Unspecified</rpm:group>\n"
                   "    <rpm:buildhost>localhost</rpm:buildhost>\n    <rpm:sourcerpm>" +
                   p.name + "-" + p.version + "-" + p.release +
                   ".src.rpm</rpm:sourcerpm>\n    <rpm:header-range start=\"4504\" "
                   "end=\"23456\"/>" +
                   entries("provides", p.provides) + entries("requires", p.needs) +
                   entries("conflicts", p.conflicts) + entries("obsoletes", p.obsoletes) + files +
                   "\n  </format>\n</package>\n";
    }
    out << "</metadata>\n";
}

// Returns the number of file entries written, which is the sum of every package's list size.
std::size_t writeFilelists(const std::string& path, const std::vector<Pkg>& packages) {
    GzipWriter out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<filelists "
           "xmlns=\"http://linux.duke.edu/metadata/filelists\" packages=\"" +
               std::to_string(packages.size()) + "\">\n";
    std::size_t written = 0;
    for (const Pkg& p : packages) {
        std::string s = "<package pkgid=\"" + p.id + "\" name=\"" + p.name + "\" arch=\"" + p.arch +
                        "\">\n  <version epoch=\"" + (p.epoch.empty() ? "0" : p.epoch) +
                        "\" ver=\"" + p.version + "\" rel=\"" + p.release + "\"/>\n";
        for (const File& f : p.files)
            s += std::string("  <file") + (*f.type ? std::string(" type=\"") + f.type + "\"" : "") +
                 ">" + f.path + "</file>\n";
        out << s + "</package>\n";
        written += p.files.size();
    }
    out << "</filelists>\n";
    return written;
}

}  // namespace

// One generation feeds all four outputs, so they describe the same packages in the same order.
// Generator(count) always draws the same distribution for the same count and filesPerPackage.
DistributionFiles::DistributionFiles(const std::string& directory, std::size_t count,
                                     std::size_t filesPerPackage) {
    const std::vector<Pkg> packages = Generator(count).run(filesPerPackage);
    headerList = directory + "/headers.gz";
    writeHeaderList(headerList, packages);
    susetags = directory + "/packages.gz";
    writeSusetags(susetags, packages);
    yumRoot = directory + "/yum";
    std::filesystem::create_directories(yumRoot + "/repodata");
    std::FILE* repomd = std::fopen((yumRoot + "/repodata/repomd.xml").c_str(), "w");
    // If repomd.xml cannot be opened, the constructor throws and no file paths are set beyond the
    // ones already written.
    if (!repomd) throw std::runtime_error("cannot write " + yumRoot + "/repodata/repomd.xml");
    // repomd.xml gives both metadata locations relative to yumRoot, matching where primary and
    // filelists are written below.
    std::fputs(
        "<repomd><data type=\"primary\"><location href=\"repodata/primary.xml.gz\"/></data>"
        "<data type=\"filelists\"><location href=\"repodata/filelists.xml.gz\"/></data></repomd>",
        repomd);
    std::fclose(repomd);
    primary = yumRoot + "/repodata/primary.xml.gz";
    writePrimary(primary, packages);
    filelists = yumRoot + "/repodata/filelists.xml.gz";
    files = writeFilelists(filelists, packages);
}
