// Names that a repository gives for files and directories (catalogue
// references, build description paths, package directories, includes) are
// joined to local directories and to the source's URL: they must stay inside
// the repository.
#pragma once

#include <string>

// Raises `error` (repository, 1, 1, 3) naming `file` when `name` is absolute or
// has a ".." component. The empty name passes: where one is not allowed, the
// reader that needs the name says so.
void requireRelativeName(const std::string& name, const std::string& file);
