// Whole lines from a C stream, however long, in one buffer that grows to fit.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    // The next line without its line feed, valid until the next call; null
    // at the end of input. A line that lies whole in the stream's buffer is
    // given where it lies, its line feed made its end, instead of being
    // copied: a header list's million lines would each be copied once more.
    char* nextInPlace() {
#ifdef __GLIBC__
        // As getc_unlocked reads the buffer: the stream is the caller's alone.
        char* start = stream->_IO_read_ptr;
        if (start && start < stream->_IO_read_end) {
            const auto held = static_cast<std::size_t>(stream->_IO_read_end - start);
            if (auto* feed = static_cast<char*>(std::memchr(start, '\n', held))) {
                stream->_IO_read_ptr = feed + 1;
                *feed = '\0';
                read = static_cast<std::size_t>(feed - start);
                return start;
            }
        }
#endif
        char* line = next();
        if (line && read > 0 && line[read - 1] == '\n') line[--read] = '\0';
        return line;
    }
    // The length of the line `next` or `nextInPlace` gave last (a NUL inside a line ends it
    // for every reader of the C text, but not this count).
    std::size_t length() const { return read; }

private:
    FILE* stream;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    std::size_t read = 0;
};
