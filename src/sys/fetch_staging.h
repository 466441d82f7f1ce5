// The files of an update that must take their places in a directory all
// together or not at all (the repository mirror's). A FileFetcher that carries
// a staging area downloads into it, at the same relative names, instead of
// into its target directory; commit then moves every staged file to its
// place. Until then the directory keeps every file it had, so a failed or
// cancelled update changes nothing there.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class FetchStaging {
public:
    // The staging directory is `targetDir` + stagingName + "/". One that a
    // killed run left behind goes first (whatever update comes next), and it is
    // made anew. Raises the errors of fileops.
    explicit FetchStaging(const std::string& targetDir);
    // clear().
    ~FetchStaging();
    FetchStaging(const FetchStaging&) = delete;
    FetchStaging& operator=(const FetchStaging&) = delete;

    // Where the file `localName` (relative to the target directory) is staged.
    std::string stagedPath(const std::string& localName) const;
    // Whether `localName` was staged by this update.
    bool holds(const std::string& localName) const;
    // Records that `localName` lies whole in its staged place and is needed
    // now; a name recorded again (asked for a second time) counts from now.
    void arrived(const std::string& localName);
    // Removes the staged copy of `localName` and forgets it: a copy whose
    // checksum turned out wrong never takes a place.
    void discard(const std::string& localName);

    // Moves every staged file to its place, the one needed last first: a file
    // that names others (a catalogue, a build description, an index) is
    // fetched before they are asked for, so it takes its place after them, and
    // a reader of the directory never meets a name whose file is not there
    // yet. Raises "err_filewrite2" when a move fails.
    void commit();

    // Removes the staging directory with whatever it still holds and forgets
    // it; a failure is logged, not raised.
    void clear() noexcept;

    // The names staged and not yet moved, in the order they were last needed.
    std::vector<std::string> arrivals() const;

    static constexpr const char* stagingName = ".yarrowby-staging";
    const std::string targetDir;
    const std::string dir;

private:
    std::unordered_map<std::string, std::uint64_t> order_;
    std::uint64_t next_ = 0;
};
