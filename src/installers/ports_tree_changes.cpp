// The undo record of a ports deployment.
#include "installers/ports_tree_changes.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/fileops.h"
#include "core/log.h"

namespace {

namespace fs = std::filesystem;

// Moves `from` to `to` unless something stands there; the system's reason
// when that fails, else empty.
std::string moveBack(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE makes the move fail when something now stands at the target, so undo never
    // overwrites anything created since the change.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return "";
    return std::strerror(errno);
}

void warnNotPutBack(const std::string& path, const std::string& why) {
    Log(0) << "Warning: can't put " << path
           << " back as it was before the ports were deployed: " << why << "\n";
}

}  // namespace

// commit() empties the steps, so only an uncommitted record is undone here. Any exception is
// logged and swallowed, so none leaves the destructor.
PortsTreeChanges::~PortsTreeChanges() {
    try {
        undo();
    } catch (const std::exception& e) {
        Log(0) << "Warning: the ports tree could not be put back: " << e.what() << "\n";
    } catch (...) {
        Log(0) << "Warning: the ports tree could not be put back.\n";
    }
}

void PortsTreeChanges::makeDirectory(const std::string& path) {
    // The ancestors that do not exist yet are collected up to the first existing one or the root,
    // so undo removes just the directories this call created. Example: with /a existing, /a/b/c
    // gives /a/b then /a/b/c.
    std::vector<std::string> missing;  // outermost first
    for (fs::path dir = path; !dir.empty() && dir != dir.root_path() && !fileops::exists(dir);
         dir = dir.parent_path())
        missing.insert(missing.begin(), dir.string());
    try {
        fileops::create_directory(path);
    } catch (...) {
        // After a partial failure, only the directories that now exist are recorded; then the
        // error continues.
        for (const std::string& dir : missing)
            if (fileops::exists(dir)) steps.push_back({Kind::Made, dir, ""});
        throw;
    }
    // Recorded outermost first, they are undone innermost first, since undo walks the steps from
    // the back and rmdir needs an empty directory.
    for (const std::string& dir : missing) steps.push_back({Kind::Made, dir, ""});
}

void PortsTreeChanges::addTemporary(const std::string& dir) {
    steps.push_back({Kind::Temporary, dir, ""});
}

void PortsTreeChanges::moveAside(const std::string& path, const std::string& aside) {
    std::error_code ec;
    // symlink_status makes a dangling link count as present; an absent path records no step.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return;
    // The step is recorded only after the rename succeeded, so a failed rename leaves nothing to
    // undo.
    fileops::rename(path, aside);
    steps.push_back({Kind::Aside, path, aside});
}

void PortsTreeChanges::moveIn(const std::string& from, const std::string& to) {
    fileops::rename(from, to);
    steps.push_back({Kind::In, to, from});
}

// Committing keeps the new tree and deletes the moved-aside originals. A removal failure is only
// logged, and the count covers only entries actually removed.
std::uintmax_t PortsTreeChanges::commit() {
    std::uintmax_t removed = 0;
    for (const Step& step : steps) {
        if (step.kind != Kind::Aside) continue;
        std::error_code ec;
        const std::uintmax_t count = fs::remove_all(step.other, ec);
        if (ec)
            Log(1) << "Warning: can't remove " << step.other << ": " << ec.message() << "\n";
        else
            removed += count;
    }
    steps.clear();
    return removed;
}

void PortsTreeChanges::undo() {
    // Steps are undone in reverse, so a path moved aside is restored only after what was moved
    // into its place has gone back.
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        switch (step.kind) {
            case Kind::In:
                if (const std::string why = moveBack(step.path, step.other); !why.empty())
                    warnNotPutBack(step.path, why);
                break;
            case Kind::Aside:
                if (const std::string why = moveBack(step.other, step.path); !why.empty())
                    warnNotPutBack(step.path, why);
                break;
            case Kind::Temporary: {
                std::error_code ec;
                fs::remove_all(step.path, ec);
                if (ec)
                    Log(1) << "Warning: can't remove " << step.path << ": " << ec.message() << "\n";
                break;
            }
            case Kind::Made:
                // A directory already missing counts as gone; a non-empty one fails rmdir and is
                // only warned about.
                if (::rmdir(step.path.c_str()) != 0 && errno != ENOENT)
                    warnNotPutBack(step.path, std::strerror(errno));
                break;
        }
    }
}
