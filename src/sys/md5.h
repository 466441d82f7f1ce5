// MD5 sums (RFC 1321) of files, as the update server publishes them for every
// catalogue, package and installer binary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One running MD5 computation.
struct MD5Context {
    uint32_t state[4];
    uint64_t bitCount;
    unsigned char buffer[64];
};

void md5Init(MD5Context& context);
void md5Update(MD5Context& context, const void* data, size_t length);
// Finishes the computation into the 16-byte digest and wipes the context.
void md5Final(MD5Context& context, unsigned char digest[16]);

// Finishes the context and writes the digest as 32 lowercase hexadecimal
// digits and a NUL into `buffer` (33 bytes) or, when it is null, into a new
// malloc'ed area the caller frees. Returns that area; null when it cannot be
// allocated. The context is wiped.
char* md5HexDigest(MD5Context& context, char* buffer);

// The file's MD5 sum written as md5HexDigest does; null when the file cannot
// be opened or read to its end (errno tells why). Raises nothing.
char* md5File(const char* path, char* buffer);

// The file's MD5 sum as 32 lowercase hexadecimal digits, "" when the file
// cannot be opened or read.
std::string md5FileHex(const std::string& path);
