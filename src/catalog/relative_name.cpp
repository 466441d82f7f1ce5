/*
 * Checks a name taken from a repository with isSafeRelativeName and raises an error naming the
 * file that held it.
 */
#include "catalog/relative_name.h"

#include "core/error.h"
#include "sys/file_fetcher.h"

void requireRelativeName(const std::string& name, const std::string& file) {
    if (name.empty() || isSafeRelativeName(name)) return;
    throw error(1, 1, 1, 3) << "The path '" << name << "' in " << file
                            << " is not a relative path inside the repository.";
}
