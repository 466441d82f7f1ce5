/*
 * Maps 0 to 15 to lowercase hexadecimal digits, rejecting larger numbers.
 */
#include "packages/htos.h"

#include "core/error.h"

char htos(const void*, unsigned value) {
    if (value >= 16) throw error(3, 1, 1, 3) << " htos(): number too big (" << value << ")";
    return "0123456789abcdef"[value];
}
