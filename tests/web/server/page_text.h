// What the page tests look for in a rendered page.
#pragma once

#include <string>

namespace yb::test {

// Whether `part` occurs in `text`.
inline bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace yb::test
