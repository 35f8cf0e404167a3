/*
 * Checks the bounds and repeatability of the random functions. They share one generator state, so
 * each test seeds it first and does not depend on what ran before.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace rf {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperEnd) {
    random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(random::range(3, 9));
    }
    // With 2000 draws over six values, a missing one would point to a wrong range and not to
    // chance.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7, 8}));
    // An empty range returns its lower end.
    EXPECT_EQ(random::range(5, 5), 5);
}

TEST(Random, FloatRangesStayInsideBothEnds) {
    random::seed(7);
    for (int i = 0; i < 2000; ++i) {
        const float f = random::range(-0.75f, 0.75f);
        EXPECT_GE(f, -0.75f);
        EXPECT_LE(f, 0.75f);
    }
}

TEST(Random, SameSeedSameSequence) {
    random::seed(42);
    const float a = random::value();
    const int b = random::range(0, 1000);
    random::seed(42);
    EXPECT_EQ(random::value(), a);
    EXPECT_EQ(random::range(0, 1000), b);
}

}  // namespace
}  // namespace rf
