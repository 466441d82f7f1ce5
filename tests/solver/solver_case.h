// Solver cases as text (the format of tests/fixtures/solver/README.md): the
// reader, the repository a case describes, one resolution, and its result in
// the same format.
#pragma once

#include <algorithm>
#include <boost/format.hpp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/dependency.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "solver/pkg_manager.h"

namespace yb::test {

// A case as read from text, before any package is built. hasReport records that a [report] section
// was present, which the report text alone cannot tell when that section is empty.
struct SolverCase {
    std::string name;
    std::map<std::string, std::string> options;
    // Package sections in file order: (kind character, package-cache text).
    std::vector<std::pair<char, std::string>> packages;
    std::vector<std::string> request;
    std::map<std::string, std::string> expect;  // install, upgrade, remove, keep, error
    bool hasReport = false;
    std::string report;
};

// What one resolution gave.
struct SolverResult {
    std::map<std::string, std::string>
        sets;  // install, upgrade, remove, keep: sorted, blank-separated
    // When failed is set, error and report are filled and sets stays empty.
    bool failed = false;
    std::string error;
    std::string report;  // without its two leading line ends
    // Copied from the solver after the run, whether it succeeded or failed.
    PkgManager::work_t work;
};

// Returns the text between the first and last non-blank characters, inclusive. For example, "  ab
// \n" gives begin 2, end 3 and length 2, so "ab". All-blank text gives "".
inline std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Strips any mix of '\n' and '\r' from the end only; inner line ends stay.
inline std::string withoutTrailingLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A trimmed line of more than two characters inside brackets switches the section, so "[]" is
// never a header. Each package header opens a new entry, so two [available] sections give two
// entries. Lines before the first header are ignored. Errors are thrown as "name:line: why".
inline SolverCase parseSolverCase(const std::string& name, std::istream& in) {
    static const std::map<std::string, char> kinds = {
        {"installed", 's'}, {"available", 'u'}, {"build", 'b'}, {"thirdparty", 't'}};
    SolverCase c;
    c.name = name;
    std::string section;
    std::string line;
    int number = 0;
    // number is captured by reference, so an error names the line being read. After the loop, it
    // names the last line of the input.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(name + ":" + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string text = trimmed(line);
        if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
            section = text.substr(1, text.size() - 2);
            if (kinds.count(section)) {
                c.packages.emplace_back(kinds.at(section), "");
            } else if (section == "report") {
                c.hasReport = true;
            } else if (section != "options" && section != "request" && section != "expect") {
                fail("unknown section [" + section + "]");
            }
            continue;
        }
        if (kinds.count(section)) {
            // Package and report lines are kept raw, blanks and '#' lines included, since their
            // content is read later. back() always exists here, because entering a package section
            // pushed an entry.
            c.packages.back().second += line + "\n";
            continue;
        }
        if (section == "report") {
            c.report += line + "\n";
            continue;
        }
        // Only the request, options and expect sections skip blank lines and '#' comments.
        if (section.empty() || text.empty() || text[0] == '#') continue;
        if (section == "request") {
            std::istringstream words(text);
            // Words may be spread over several lines; each word is one start package.
            for (std::string word; words >> word;) c.request.push_back(word);
            continue;
        }
        // The key ends at the first colon, so the value may hold more colons. A repeated key keeps
        // its last value.
        const auto colon = text.find(':');
        if (colon == std::string::npos) fail("expected 'key: value'");
        const std::string key = trimmed(text.substr(0, colon));
        const std::string value = trimmed(text.substr(colon + 1));
        if (section == "options") {
            c.options[key] = value;
        } else {
            static const char* const keys[] = {"install", "upgrade", "remove", "keep", "error"};
            if (std::find_if(std::begin(keys), std::end(keys),
                             [&](const char* k) { return key == k; }) == std::end(keys))
                fail("unknown expectation '" + key + "'");
            c.expect[key] = value;
        }
    }
    // Final line ends of the report are dropped, so trailing blank lines in the file do not matter
    // when it is compared.
    c.report = withoutTrailingLineEnds(c.report);
    // arch and a request are both required, since runSolverCase reads the arch with at() and needs
    // a start list.
    if (!c.options.count("arch")) fail("no arch in [options]");
    if (c.request.empty()) fail("no [request]");
    return c;
}

inline SolverCase readSolverCase(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    // The case name is the part after the last slash. With no slash, find_last_of gives npos and
    // npos + 1 wraps to 0, which keeps the whole path.
    return parseSolverCase(path.substr(path.find_last_of('/') + 1), in);
}

// Fills "{key|argument|...}" with the current catalogue's texts and "$LOG"
// with the log file's name.
inline std::string expandCatalogTexts(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // "$LOG" is replaced wherever it stands, even inside braces text, before any '{' handling
        // of that position.
        if (text[i] == '$' && text.compare(i, 4, "$LOG") == 0) {
            out += Log::get_file_name();
            i += 4;
            continue;
        }
        if (text[i] != '{') {
            out += text[i++];
            continue;
        }
        // The first '}' closes the placeholder, so braces cannot nest. A '}' with no '{' before it
        // is copied unchanged.
        const std::size_t end = text.find('}', i);
        if (end == std::string::npos) throw std::runtime_error("unclosed '{' in " + text);
        // "{key|a|b}" gives the parts key, a and b. The first part is a catalog key, and the rest
        // are fed as format arguments in order.
        std::vector<std::string> parts;
        std::string part;
        for (std::size_t j = i + 1; j < end; ++j) {
            if (text[j] == '|') {
                parts.push_back(part);
                part.clear();
            } else {
                part += text[j];
            }
        }
        parts.push_back(part);
        boost::format f;
        // Turning off boost::format's error bits stops a mismatch between arguments and
        // placeholders from throwing while the text is built.
        f.exceptions(boost::io::no_error_bits);
        f.parse(Messages::getMessage(parts[0]));
        for (std::size_t k = 1; k < parts.size(); ++k) f % parts[k];
        out += f.str();
        i = end + 1;
    }
    return out;
}

// The printed form serves as a package's identity in requests, lookups and result sets.
inline std::string printedPackage(const Package* p) {
    std::ostringstream out;
    out << *p;
    return out.str();
}

// The repository of a case, owning its packages.
class CaseRepository {
public:
    // All sections are read first and requirements are resolved once at the end, so a requirement
    // may name a package from a later section.
    explicit CaseRepository(const SolverCase& c) {
        for (const auto& [kind, text] : c.packages) read(kind, text);
        repository.resolveRequires();
    }

    Repository repository;
    // Owns every package read; the repository is only given raw pointers to them.
    std::vector<std::unique_ptr<Package>> packages;

    // A start package by its printed form, or by a name that only one
    // package that is not installed has.
    const Package* find(const std::string& word) const {
        // An exact printed form matches any package, installed ones included.
        for (const auto& p : packages)
            if (printedPackage(p.get()) == word) return p.get();
        const Package* found = nullptr;
        for (const auto& p : packages) {
            // A bare name skips installed packages and must be unique, so an ambiguous request
            // throws rather than picking one.
            if (p->name != std::string(word) || p->type == 's') continue;
            if (found) throw std::runtime_error("request '" + word + "' names several packages");
            found = p.get();
        }
        if (!found) throw std::runtime_error("request '" + word + "' names no package");
        return found;
    }

private:
    void read(char kind, const std::string& text) {
        // fmemopen needs a writable buffer, and the text arrives as a const reference.
        std::string copy = text;
        FILE* stream = fmemopen(copy.data(), copy.size(), "r");
        if (!stream) throw std::runtime_error("fmemopen failed");
        int lines = 0;
        try {
            for (;;) {
                int ch;
                // Skips the blank lines between records. Reaching the end here means that no
                // record remains.
                while ((ch = std::fgetc(stream)) != EOF && std::isspace(ch)) {
                }
                if (ch == EOF) break;
                // Puts the first non-blank character back, so createFromCache reads the record
                // from its start.
                std::ungetc(ch, stream);
                // lines is shared by every record of the section.
                packages.emplace_back(Package::createFromCache(stream, &lines));
                Package* p = packages.back().get();
                // The section decides the package's kind, and this is set before the package joins
                // the repository.
                p->setType(kind);
                addSelfProvide(p);
                repository.addPackage(p, nullptr);
            }
        } catch (...) {
            std::fclose(stream);
            throw;
        }
        std::fclose(stream);
    }

    // Every rpm provides its own name at its version.
    static void addSelfProvide(Package* p) {
        // The loop ends when getProvide returns null. Any provide of the package's own name, at
        // whatever version, means nothing is added.
        for (unsigned i = 0; const Dependency* d = p->getProvide(i); ++i)
            if (d->getName() == p->name) return;
        p->addProvideDependency(
            new DependencyLogical(std::string(p->name) + " = " + p->getVersion()->toString(), p));
    }
};

// Sorts its own copy, so the order of the input does not change the text. An empty list gives "".
inline std::string joined(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Resolves the case's request as a back end does.
inline SolverResult runSolverCase(const SolverCase& c) {
    CaseRepository cr(c);
    Repository& repository = cr.repository;

    PkgManager::options_t options;
    // Only the exact value "yes" turns the option on.
    options.upgradeSystemPackages = c.options.count("upgrade-system-packages") &&
                                    c.options.at("upgrade-system-packages") == "yes";
    if (c.options.count("preferred")) {
        std::istringstream names(c.options.at("preferred"));
        // Names are added through a static member function, not to this solver object.
        for (std::string name; names >> name;) PkgManager::addPreferredPackage(name);
    }
    cpkgs_t list;
    for (const auto& word : c.request) list.push_back(cr.find(word));

    SolverResult result;
    PkgManager solver(repository, list, options);
    solver.os_arch = c.options.at("arch");
    // std::stoi throws on a level that is not a number; that exception is not caught here.
    if (c.options.count("level")) solver.level = std::stoi(c.options.at("level"));
    try {
        // Sits inside the try, so a failure while black-listing is reported like a failed
        // resolution.
        if (c.options.count("blacklist-unresolved") &&
            c.options.at("blacklist-unresolved") == "yes")
            solver.blackListUnresolved();
        solver.findNecessaryPackages(false);
    } catch (const error& e) {
        result.failed = true;
        // Only the last message part is kept, without its trailing line ends.
        result.error = withoutTrailingLineEnds(e.parts.back());
        std::string report = solver.getProblemsReport();
        // The report starts with two line ends when there is a head; they are dropped to match the
        // format of the case files.
        if (report.compare(0, 2, "\n\n") == 0) report.erase(0, 2);
        result.report = withoutTrailingLineEnds(report);
    }
    result.work = solver.getWork();
    if (result.failed) return result;

    std::vector<std::string> install, upgrade, remove, keep;
    // Installed entries are kept. Any entry other than a 'd' one is an upgrade when an installed
    // package has its name, else an install. Every entry, 'd' ones included, removes the installed
    // packages it obsoletes.
    for (const Package* p : list) {
        if (p->type == 's') {
            keep.push_back(printedPackage(p));
            continue;
        }
        if (p->type != 'd')
            (repository.findInstalled(p->name) ? upgrade : install).push_back(printedPackage(p));
        for (const auto& entry : repository.getObsoleted(p))
            if (entry.second->type == 's') remove.push_back(printedPackage(entry.second));
    }
    // Several listed packages may obsolete the same installed one, so duplicates are removed after
    // sorting.
    std::sort(remove.begin(), remove.end());
    remove.erase(std::unique(remove.begin(), remove.end()), remove.end());
    result.sets = {{"install", joined(install)},
                   {"upgrade", joined(upgrade)},
                   {"remove", joined(remove)},
                   {"keep", joined(keep)}};
    return result;
}

// The result in the case-file format.
inline std::string printSolverResult(const SolverResult& r) {
    std::string out = "[expect]\n";
    // Work counts go into a '#' line, which the reader skips, so they never take part in a
    // comparison.
    out += "# passes " + std::to_string(r.work.passes) + ", restarts " +
           std::to_string(r.work.restarts) + ", trials " + std::to_string(r.work.trials) +
           ", repository copies " + std::to_string(r.work.repositoryCopies) + "\n";
    if (r.failed) {
        out += "error: " + r.error + "\n";
        out += "\n[report]\n" + r.report + "\n";
        return out;
    }
    // Only non-empty sets are printed, always in the order install, upgrade, remove, keep.
    for (const char* key : {"install", "upgrade", "remove", "keep"})
        if (!r.sets.at(key).empty()) out += std::string(key) + ": " + r.sets.at(key) + "\n";
    return out;
}

}  // namespace yb::test
