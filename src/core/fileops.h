// Path-text helpers, file and directory operations, and the home directory of
// the effective user. Failures the operations detect themselves are raised as
// `error` with catalogue texts; failures inside the file-system library pass
// through as std::filesystem::filesystem_error, as noted per operation.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace fileops {

// Path texts; '/' is the only separator.
std::string same_path(const std::string& path);
// The text after the last '/' (the whole path without one, empty after a trailing '/').
std::string basename(const std::string& path);
std::string get_file_name(const std::string& path);
// The text before the last '/' (empty without one, or when it is the first character).
std::string dirname(const std::string& path);
std::string get_dir(const std::string& path);
// Appends `c` unless `text` already ends with it.
void add_trailing_char(std::string& text, char c);
// Removes every trailing `c`.
void strip_trailing_char(std::string& text, char c);

// False for "http://" and "ftp://" names and for paths that do not exist
// (ENOENT, ENOTDIR); any other answer of the system counts as existing.
bool exists(const std::string& path);
// Follows symbolic links; filesystem_error when the status cannot be read.
bool is_directory(const std::string& path);
bool is_file(const std::string& path);
// filesystem_error for a missing path or a directory.
std::uintmax_t file_size(const std::string& path);
// Seconds since the epoch; filesystem_error for a missing path.
std::time_t last_write_time(const std::string& path);

// Makes the directory and its missing parents (mode 0755 less the umask).
// False when the path already exists; `error` "err_mkdir" on failure.
bool create_directory(const std::string& path);
// Refuses (filesystem_error) when `to` exists.
void rename(const std::string& from, const std::string& to);
// Leaves a missing path alone; removes a file, a link or an empty directory.
void remove(const std::string& path);
void remove_all(const std::string& path);
// Replaces `to` by a copy of `from` with from's owner, group and mode: the
// copy that the backup of a system file is. The copy is written to a new file
// next to `to`, which has that owner, group and mode before it holds a byte
// (never readable by more users than `from`), and is renamed over `to` only
// when every byte is on disk, so a failed copy leaves no partial target and
// is raised as `error`. A link at `to` is replaced, not followed; `from`
// itself must not be a symbolic link ("err_fileread1"): the copy would then
// not carry the file's own owner and mode, and its restore would put a file
// where the link was.
void copy_file(const std::string& from, const std::string& to);
// copy_file for a copy whose owner, group and mode are those of `like` when it
// is given (a file that stands in for an existing one), and otherwise the
// process's own with mode 0666 less the umask, whoever owns `from` (a file
// that another user may own, as in a local products source).
void copy_contents(const std::string& from, const std::string& to,
                   const struct stat* like = nullptr);
// Copies in place (created or truncated) and flushes `to` to the disk;
// every failure is raised as `error`.
void copy_with_fsync(const std::string& from, const std::string& to);

}  // namespace fileops

// The home directory of the effective user from the password database (not
// $HOME); "/root" or "/" when the user has no entry. Computed once.
std::string get_home_dir();
