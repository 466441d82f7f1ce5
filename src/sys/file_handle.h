// An open C stream owned by the function that reads or writes it: opening and
// closing failures become errors with the file's name, and the stream is closed
// on every path.
#pragma once

#include <cstdio>
#include <string>

class FileHandle {
public:
    // Opens `path` with fopen(`mode`). Raises `error` (4, 1, 1, 2) with
    // "err_filewrite1" when the mode writes ('w' in it), else "err_fileread1",
    // completed with the path and the system's error text.
    FileHandle(const std::string& path, const char* mode);
    // Closes the stream if close() has not; a failure is logged, never raised.
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Closes the stream now. Raises `error` (4, 1, 1, 2) with "err_filewrite2"
    // (writing) or "err_fileread2", completed with the path and the system's
    // error text, when buffered data cannot be written or the close fails.
    void close();

    FILE* file;
    std::string path;
    bool writing;
};
