// The tests of the lowest layers name the shared helper unqualified.
#pragma once

#include "support/caught.h"

using yb::test::caught;
