// The versions that packages and name dependencies share. A distribution
// repeats version texts across its packages and the entries that name them
// ("1.0-1.el9", "= 1.0-1.el9", ">= 2.36"), so each distinct version is
// parsed and stored once and kept until the process ends, like interned
// names. Plain versions are also numbered, so that an entry counted by the
// hundred thousand holds four bytes instead of an address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class Version;

class SharedVersions {
public:
    // The shared version of `text`: a Version, or a DebVersion when
    // `debian`. Texts whose parts read the same share one. An empty text
    // throws as the Version constructor does.
    static Version* find(std::string_view text, bool debian);
    // The number of the plain shared version of `text`, from 1.
    static std::uint32_t numberOf(std::string_view text);
    // The version of a number numberOf gave; null for 0.
    static const Version* at(std::uint32_t number);

    // Numbers fit in 29 bits (an entry keeps three bits beside them).
    static constexpr std::size_t limit = std::size_t{1} << 29;
};
