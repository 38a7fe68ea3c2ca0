#pragma once
// Whole-level runs (many levels, many seeds, minutes of game time) belong to the optimised test pass;
// the sanitizer pass, many times slower, leaves them out. Put this first in such a test.
#include <gtest/gtest.h>

#ifdef TAMBLO_SANITIZED_TESTS
#define TAMBLO_LONG_RUN() GTEST_SKIP() << "a long whole-level run: left to the optimised pass"
#else
#define TAMBLO_LONG_RUN() (void)0
#endif
