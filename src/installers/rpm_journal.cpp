// The on-disk record of a package tool's unfinished work on the RPM database.
//
// The record is a text file of tab-separated lines:
//   reinstall <TAB> the command that installs packages again (may be empty)
//   asked <TAB> name <TAB> copies   a package the running tool was asked for
//   unfinished <TAB> name <TAB> copies   a package a tool left unfinished
// where copies are rpm's "record:transaction" of each installed package of
// the name, sorted and joined by ',', or "-" when none is installed.
#include "installers/rpm_journal.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/replacement_file.h"
#include "sys/command_line.h"
#include "sys/system_cmd.h"

namespace {

constexpr const char* askedState = "asked";
constexpr const char* unfinishedState = "unfinished";

struct Entry {
    std::string state;
    std::string name;
    std::string copies;
};

struct Record {
    std::string reinstall;
    std::vector<Entry> entries;
};

Record readRecord() {
    Record record;
    std::ifstream in(RpmJournal::path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (fields.size() >= 1 && fields[0] == "reinstall")
            record.reinstall = fields.size() > 1 ? fields[1] : "";
        else if (fields.size() == 3 && (fields[0] == askedState || fields[0] == unfinishedState))
            record.entries.push_back({fields[0], fields[1], fields[2]});
    }
    return record;
}

// Replaces the record as a whole; a record without entries is removed.
void writeRecord(const Record& record) {
    if (record.entries.empty()) {
        fileops::remove(RpmJournal::path);
        return;
    }
    fileops::create_directory(fileops::dirname(RpmJournal::path));
    std::string text = "reinstall\t" + record.reinstall + "\n";
    for (const Entry& entry : record.entries)
        text += entry.state + "\t" + entry.name + "\t" + entry.copies + "\n";
    ReplacementFile file(RpmJournal::path, 0644);
    file.write(text);
    file.commit();
}

// The installed copies of each name, "-" for a name rpm does not know.
std::map<std::string, std::string> installedCopies(const std::vector<std::string>& names) {
    std::map<std::string, std::set<std::string>> found;
    for (const std::string& name : names) found[name];
    if (names.empty()) return {};
    CommandLine query{"rpm", "-q", "--queryformat", "%{NAME}\\t%{DBINSTANCE}:%{INSTALLTID}\\n",
                      "--"};
    query.environment = {"LANG=C", "LC_ALL=C"};
    query.append(names);
    SystemCmd rpm(query, SystemCmd::READ, false);
    char line[4096];
    while (std::fgets(line, sizeof line, rpm.outFile)) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos) continue;  // "package NAME is not installed"
        auto it = found.find(text.substr(0, tab));
        if (it != found.end()) it->second.insert(text.substr(tab + 1));
    }
    rpm.close();
    std::map<std::string, std::string> copies;
    for (const auto& [name, set] : found) {
        std::string joined;
        for (const std::string& copy : set) joined += (joined.empty() ? "" : ",") + copy;
        copies[name] = joined.empty() ? "-" : joined;
    }
    return copies;
}

// Brings the record up to date with rpm's database: an asked package whose
// copy changed is unfinished; an unfinished one stays so while its copy is
// the same. Returns the unfinished names; raises when rpm cannot be asked.
std::vector<std::string> settle(Record& record) {
    std::vector<std::string> names;
    for (const Entry& entry : record.entries) names.push_back(entry.name);
    const std::map<std::string, std::string> now = installedCopies(names);
    std::vector<Entry> kept;
    std::vector<std::string> left;
    for (const Entry& entry : record.entries) {
        const auto found = now.find(entry.name);
        const std::string current = found == now.end() ? "-" : found->second;
        const bool stays = entry.state == askedState ? current != entry.copies && current != "-"
                                                     : current == entry.copies;
        if (!stays || std::find(left.begin(), left.end(), entry.name) != left.end()) continue;
        kept.push_back({unfinishedState, entry.name, current});
        left.push_back(entry.name);
    }
    record.entries = std::move(kept);
    return left;
}

// The error text that names unfinished packages and how to finish them.
std::string unfinishedText(const Record& record, const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += " " + shellWord(name);
    std::string text = "The installation of these packages did not finish:" + list + ". ";
    if (record.reinstall.empty())
        text +=
            "Install them again from their package files with 'rpm -U --replacepkgs', then "
            "start the installation again.";
    else
        text += "Run '" + record.reinstall + list + "' as root, then start the installation again.";
    return text;
}

}  // namespace

RpmJournal::RpmJournal(std::vector<std::string> requested, std::string reinstall)
    : names(std::move(requested)) {
    Record record = readRecord();
    // An earlier record whose tool was never seen to end is settled first:
    // what it left unfinished stays recorded.
    settle(record);
    record.reinstall = std::move(reinstall);
    const std::map<std::string, std::string> copies = installedCopies(names);
    for (const std::string& name : names)
        record.entries.push_back({askedState, name, copies.at(name)});
    writeRecord(record);
}

void RpmJournal::ended() {
    Record record = readRecord();
    std::erase_if(record.entries, [](const Entry& entry) { return entry.state == askedState; });
    writeRecord(record);
}

void RpmJournal::confirm(const std::string& tool, const std::string& install) {
    ended();
    const std::vector<std::string> missing = notInstalled(names);
    if (missing.empty()) return;
    error failed(6, 1, 3, 3);
    failed << tool << " ended without an error, but these packages are not installed:";
    for (const std::string& name : missing) failed << " " << name;
    if (install.empty()) {
        failed << ". Start the installation again.";
        throw failed;
    }
    failed << ". Run '" << install;
    for (const std::string& name : missing) failed << " " << shellWord(name);
    failed << "' as root, or start the installation again.";
    throw failed;
}

void RpmJournal::reportUnfinished(error& failure) {
    try {
        Record record = readRecord();
        const std::vector<std::string> left = settle(record);
        writeRecord(record);
        if (left.empty()) return;
        const std::string text = unfinishedText(record, left);
        Log(0) << text << std::endl;
        failure.push_message(6, 1, 3, 3) << text;
    } catch (const error& e) {
        Log(0) << "Unable to find out which packages were left unfinished: " << e.get_messages();
    }
}

void RpmJournal::requireFinished() {
    if (!fileops::exists(path)) return;
    Record record = readRecord();
    const std::vector<std::string> left = settle(record);
    writeRecord(record);
    if (left.empty()) return;
    throw error(6, 1, 3, 3) << unfinishedText(record, left);
}

std::vector<std::string> RpmJournal::notInstalled(const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    const std::map<std::string, std::string> copies = installedCopies(names);
    for (const std::string& name : names)
        if (copies.at(name) == "-") missing.push_back(name);
    return missing;
}
