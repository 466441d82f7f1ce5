// Files under fixed, well-known names in directories that other users can
// write to (/tmp): a name planted there by someone else, as a symbolic link or
// a hard link to a system file, must never redirect what the installer writes.
#pragma once

#include <sys/types.h>

#include <string>

#include "core/unique_fd.h"

// Opens `path` with `access` (O_RDONLY, O_WRONLY or O_RDWR, optionally with
// O_APPEND) and close-on-exec, never following a symbolic link. A missing file
// is created exclusively with `mode` (less the umask). An existing file is
// used only when it is a regular file with a single name owned by the
// effective user; with `truncate` it is then emptied. On failure the result
// is invalid and `why` holds the reason.
UniqueFd openFixedFile(const std::string& path, int access, mode_t mode, bool truncate,
                       std::string& why);
