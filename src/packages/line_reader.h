// Whole lines from a C stream, however long, in one buffer that grows to fit.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>

class LineReader {
public:
    explicit LineReader(FILE* stream) : stream(stream) {}
    // Reads from `other` from now on, keeping the buffer: a reader kept
    // across many short reads allocates it once.
    void readFrom(FILE* other) { stream = other; }
    ~LineReader() { std::free(buffer); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line with its line feed, valid until the next call; null at
    // the end of input.
    char* next() {
        const ssize_t n = getline(&buffer, &capacity, stream);
        if (n < 0) return nullptr;
        read = static_cast<std::size_t>(n);
        return buffer;
    }
    // The length of the line `next` gave last (a NUL inside a line ends it
    // for every reader of the C text, but not this count).
    std::size_t length() const { return read; }

private:
    FILE* stream;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    std::size_t read = 0;
};
