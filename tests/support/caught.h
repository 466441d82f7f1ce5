// The error an action raises, for tests that look at its messages and its
// classification; a test failure when it raises none.
#pragma once

#include <gtest/gtest.h>

#include "core/error.h"

namespace yb::test {

template <class Action>
error caught(Action action) {
    try {
        action();
    } catch (const error& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return error();
}

}  // namespace yb::test
