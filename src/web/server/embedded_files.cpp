/*
 * Finds an embedded file by exact name through a linear scan.
 */
#include "web/server/embedded_files.h"

const EmbeddedFile* findEmbeddedFile(const std::string& name) {
    for (const EmbeddedFile& file : embeddedFiles())
        if (name == file.name) return &file;
    return nullptr;
}
