// Whole lines from a C stream, however long, in one buffer that grows to fit.
#pragma once

#include <cstdio>
#include <cstdlib>

class LineReader {
public:
    explicit LineReader(FILE* stream) : stream(stream) {}
    ~LineReader() { std::free(buffer); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line with its line feed, valid until the next call; null at
    // the end of input.
    char* next() { return getline(&buffer, &capacity, stream) < 0 ? nullptr : buffer; }

private:
    FILE* stream;
    char* buffer = nullptr;
    std::size_t capacity = 0;
};
