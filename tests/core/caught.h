// The exception an action throws, for tests that compare its texts and
// numbers; a test failure (and a thrown logic_error) when it throws nothing.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/error.h"

template <class E = error, class F>
E caught(F action) {
    try {
        action();
    } catch (const E& e) {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    throw std::logic_error("nothing thrown");
}
