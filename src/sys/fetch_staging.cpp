// Staging of an update's downloads and their move into place.
#include "sys/fetch_staging.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"

namespace {

std::string withSlash(std::string dir) {
    fileops::add_trailing_char(dir, '/');
    return dir;
}

}  // namespace

// targetDir is declared before dir, so it is built first and dir can use this->targetDir; the
// parameter of the same name is not known to end with '/'. Example: "/srv/m" gives "/srv/m/" and
// dir "/srv/m/" + stagingName + "/".
FetchStaging::FetchStaging(const std::string& targetDir)
    : targetDir(withSlash(targetDir)), dir(this->targetDir + stagingName + "/") {
    // Removing first drops leftovers of a killed run, so holds() and the directory both start
    // empty.
    fileops::remove_all(dir);
    fileops::create_directory(dir);
}

FetchStaging::~FetchStaging() { clear(); }

void FetchStaging::clear() noexcept {
    // The names are forgotten first, so nothing counts as staged even if the removal below fails.
    order_.clear();
    try {
        fileops::remove_all(dir);
    } catch (const std::exception& e) {
        try {
            Log(0) << "Failed to remove " << dir << ": " << e.what() << "\n";
        } catch (...) {
        }
    }
}

std::string FetchStaging::stagedPath(const std::string& localName) const { return dir + localName; }

bool FetchStaging::holds(const std::string& localName) const {
    return order_.count(localName) != 0;
}

// Each call takes a new, larger number, so a name asked for again sorts after everything recorded
// so far.
void FetchStaging::arrived(const std::string& localName) { order_[localName] = next_++; }

void FetchStaging::discard(const std::string& localName) {
    std::remove(stagedPath(localName).c_str());
    order_.erase(localName);
}

// unordered_map keeps no order; sorting the (number, name) pairs restores arrival order, and since
// the numbers are unique there are no ties.
std::vector<std::string> FetchStaging::arrivals() const {
    std::vector<std::pair<std::uint64_t, std::string>> ordered;
    for (const auto& [name, when] : order_) ordered.emplace_back(when, name);
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::string> names;
    for (auto& entry : ordered) names.push_back(std::move(entry.second));
    return names;
}

void FetchStaging::commit() {
    std::vector<std::string> names = arrivals();
    // Walks backwards, so the file needed last is moved first. A name is forgotten only after its
    // rename succeeds, so after a raised error arrivals() lists exactly the files not yet moved.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const std::string to = targetDir + *name;
        fileops::create_directory(fileops::dirname(to));
        if (std::rename(stagedPath(*name).c_str(), to.c_str()) != 0)
            throw error(4, 1, 1, 2) << formatMessage("err_filewrite2", to, std::strerror(errno));
        order_.erase(*name);
    }
}
