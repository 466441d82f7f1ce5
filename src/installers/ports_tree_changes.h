// The changes that one deployment of ports archives makes to the ports tree,
// kept so that a failure can take them all back. Until the deployment is
// committed nothing is lost: an entry that a new one replaces only moves aside
// into the deployment's temporary directory, which lies inside the ports
// directory, so every move is a rename and every undo is one too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PortsTreeChanges {
public:
    PortsTreeChanges() = default;
    // Undoes every change unless the deployment was committed; what cannot be
    // put back is logged at level 0, nothing is raised.
    ~PortsTreeChanges();
    PortsTreeChanges(const PortsTreeChanges&) = delete;
    PortsTreeChanges& operator=(const PortsTreeChanges&) = delete;

    // Makes the directory `path` with its missing parents (fileops); the
    // directories made here are removed again by an undo.
    void makeDirectory(const std::string& path);
    // A temporary directory of the deployment: an undo removes it with
    // everything in it, after the entries that came from it went back.
    void addTemporary(const std::string& dir);
    // Moves the entry at `path`, when there is one, to `aside`. The moves
    // raise the file-system library's exception, as fileops::rename does.
    void moveAside(const std::string& path, const std::string& aside);
    // Moves `from` to `to`, where nothing stands.
    void moveIn(const std::string& from, const std::string& to);
    // Puts `from` at `to`; what stood at `to` moves to `aside`.
    void replace(const std::string& from, const std::string& to, const std::string& aside) {
        moveAside(to, aside);
        moveIn(from, to);
    }

    // Keeps the changes and removes what they moved aside; returns how many
    // files and directories that removed. A removal that fails is logged:
    // the temporary directory that holds it goes at the end of the run.
    std::uintmax_t commit();
    // Puts the tree back as it was before the first change, newest change
    // first. Failures are logged and the undo goes on.
    void undo();

private:
    enum class Kind { Made, Temporary, Aside, In };
    struct Step {
        Kind kind;
        std::string path;   // the directory, or the entry's place in the tree
        std::string other;  // where it was moved aside, or where it came from
    };
    std::vector<Step> steps;
};
