// The exception an action throws, for tests that look at its messages and its
// classification; a test failure (and a thrown logic_error) when it throws
// nothing.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/error.h"

namespace yb::test {

template <class E = error, class Action>
E caught(Action action) {
    try {
        action();
    } catch (const E& e) {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    throw std::logic_error("nothing thrown");
}

}  // namespace yb::test
