// The hexadecimal digit of a number, as the package sources write digests.
#pragma once

// '0'..'9', 'a'..'f' for 0..15; 16 or more is an internal error. The first
// argument is not used.
char htos(const void* unused, unsigned value);
