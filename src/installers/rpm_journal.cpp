// The on-disk record of a package tool's unfinished work on the RPM database.
//
// The record is a text file of tab-separated lines:
//   reinstall <TAB> the command that installs packages again (may be empty)
//   since <TAB> record number   a tool runs that writes the records after it
//   unfinished <TAB> name <TAB> copies   a package a tool left unfinished
// where copies are rpm's "record:transaction" of each installed package of
// the name, sorted and joined by ','. rpm gives every package record it
// writes a number higher than any before (a package installed again gets a
// new one), so the records after the "since" number are the tool's work.
#include "installers/rpm_journal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/replacement_file.h"
#include "sys/command_line.h"
#include "sys/exec_cmd.h"
#include "sys/system_cmd.h"

namespace {

struct Record {
    std::string reinstall;
    // The record number a running tool writes after; empty when none runs.
    std::string since;
    // Unfinished package name -> its copies when it was found unfinished.
    std::map<std::string, std::string> unfinished;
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
        else if (fields.size() == 2 && fields[0] == "since")
            record.since = fields[1];
        else if (fields.size() == 3 && fields[0] == "unfinished")
            record.unfinished[fields[1]] = fields[2];
    }
    return record;
}

// Replaces the record as a whole; a record that holds nothing is removed.
void writeRecord(const Record& record) {
    if (record.since.empty() && record.unfinished.empty()) {
        fileops::remove(RpmJournal::path);
        return;
    }
    fileops::create_directory(fileops::dirname(RpmJournal::path));
    std::string text = "reinstall\t" + record.reinstall + "\n";
    if (!record.since.empty()) text += "since\t" + record.since + "\n";
    for (const auto& [name, copies] : record.unfinished)
        text += "unfinished\t" + name + "\t" + copies + "\n";
    ReplacementFile file(RpmJournal::path, 0644);
    file.write(text);
    file.commit();
}

// Every installed package with its record number. Raises when rpm cannot be
// run.
std::vector<std::pair<std::string, std::string>> installedRecords() {
    CommandLine query{"rpm", "-qa", "--queryformat", "%{NAME}\\t%{DBINSTANCE}:%{INSTALLTID}\\n"};
    query.environment = {"LANG=C", "LC_ALL=C"};
    SystemCmd rpm(query, SystemCmd::READ, true);
    std::vector<std::pair<std::string, std::string>> records;
    char line[4096];
    while (std::fgets(line, sizeof line, rpm.outFile)) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const std::size_t tab = text.find('\t');
        if (tab != std::string::npos)
            records.emplace_back(text.substr(0, tab), text.substr(tab + 1));
    }
    rpm.close();
    return records;
}

unsigned long long recordNumber(const std::string& copy) {
    return std::strtoull(copy.c_str(), nullptr, 10);
}

// The copies of every installed name, sorted and joined.
std::map<std::string, std::string> copiesByName(
    const std::vector<std::pair<std::string, std::string>>& records) {
    std::map<std::string, std::set<std::string>> sets;
    for (const auto& [name, copy] : records) sets[name].insert(copy);
    std::map<std::string, std::string> copies;
    for (const auto& [name, set] : sets) {
        std::string joined;
        for (const std::string& copy : set) joined += (joined.empty() ? "" : ",") + copy;
        copies[name] = joined;
    }
    return copies;
}

unsigned long long highestRecord() {
    unsigned long long highest = 0;
    for (const auto& record : installedRecords())
        highest = std::max(highest, recordNumber(record.second));
    return highest;
}

// Brings the record up to date with rpm's database: every package written
// after the "since" number is unfinished, and the "since" goes; an unfinished
// package stays so while its copies are the same. Returns the unfinished
// names; raises when rpm cannot be asked.
std::vector<std::string> settle(Record& record) {
    if (record.since.empty() && record.unfinished.empty()) return {};
    const auto records = installedRecords();
    const std::map<std::string, std::string> now = copiesByName(records);
    std::map<std::string, std::string> left;
    for (const auto& [name, copies] : record.unfinished) {
        const auto found = now.find(name);
        if (found != now.end() && found->second == copies) left[name] = copies;
    }
    if (!record.since.empty()) {
        const unsigned long long since = recordNumber(record.since);
        for (const auto& [name, copy] : records)
            if (recordNumber(copy) > since) left[name] = now.at(name);
    }
    record.since.clear();
    record.unfinished = left;
    std::vector<std::string> names;
    for (const auto& entry : left) names.push_back(entry.first);
    return names;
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
    record.since = std::to_string(highestRecord());
    writeRecord(record);
}

void RpmJournal::ended() {
    Record record = readRecord();
    record.since.clear();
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
        failure.push_message(6, 1, 3, 3) << unfinishedText(record, left);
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

bool RpmJournal::repair(const CommandLine& reinstall, const std::string& advice) {
    if (!fileops::exists(path)) return false;
    Record record = readRecord();
    const std::vector<std::string> left = settle(record);
    writeRecord(record);
    if (left.empty()) return false;
    std::string list;
    for (const std::string& name : left) list += " " + shellWord(name);
    Log(0) << "An earlier installation was interrupted and left packages unfinished:" << list
           << std::endl;
    CommandLine command = reinstall;
    command.append(left);
    Log(0) << "Installing them again: " << command.text() << std::endl;
    RpmJournal journal(left, advice);
    int status = 0;
    try {
        status = executeCommand(command, true, false, RunKind::packageTransaction);
    } catch (error& e) {
        journal.reportUnfinished(e);
        throw;
    }
    if (status != 0) {
        error failed(6, 1, 3, 3);
        failed << "'" << command.text() << "' ended with exit code " << status << ".";
        journal.reportUnfinished(failed);
        throw failed;
    }
    journal.ended();
    // Each must have been installed anew.
    requireFinished();
    Log(0) << "The unfinished packages are installed again." << std::endl;
    return true;
}

std::vector<std::string> RpmJournal::notInstalled(const std::vector<std::string>& names) {
    const std::map<std::string, std::string> copies = copiesByName(installedRecords());
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!copies.count(name)) missing.push_back(name);
    return missing;
}
