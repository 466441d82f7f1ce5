// Owner of one open C stream.
#include "sys/file_handle.h"

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"

// `writing` depends only on a 'w' in the mode and chooses the write or read wording of the
// messages.
FileHandle::FileHandle(const std::string& path, const char* mode)
    : file(nullptr), path(path), writing(std::strchr(mode, 'w') != nullptr) {
    file = std::fopen(path.c_str(), mode);
    if (!file)
        throw error(4, 1, 1, 2) << formatMessage(writing ? "err_filewrite1" : "err_fileread1", path,
                                                 std::strerror(errno));
}

// A destructor must not throw, so a failed close here is only logged; close() is the call that
// raises it.
FileHandle::~FileHandle() {
    if (!file) return;
    if (std::fclose(file) != 0)
        Log(0) << "Warning: "
               << formatMessage(writing ? "err_filewrite2" : "err_fileread2", path,
                                std::strerror(errno))
               << "\n";
}

void FileHandle::close() {
    if (!file) return;
    FILE* f = file;
    // The member is cleared before fclose, so even when close() raises, the destructor does not
    // close the stream a second time.
    file = nullptr;
    if (std::fclose(f) != 0)
        throw error(4, 1, 1, 2) << formatMessage(writing ? "err_filewrite2" : "err_fileread2", path,
                                                 std::strerror(errno));
}
