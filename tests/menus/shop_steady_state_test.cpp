// The shop runs its row every frame: turning the centred character and following a held swipe
// must not allocate. Its own program, since it replaces the global allocator to count.
#include <gtest/gtest.h>

#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#include "shop_fixture.h"

namespace menus::test {
namespace {

TEST_F(ShopTest, TurningAndAHeldSwipeAllocateNothing) {
    prefs.setInt("COINS", 500);
    openShop();
    // Warm up: the first drag and the first frames size every buffer once.
    press({640, 360});
    for (int i = 1; i <= 5; ++i) {
        moveTo({640.0f - 3 * float(i), 360});
    }
    frames(10);

    const long before = rf::test::allocationCount();
    frames(120);
    for (int i = 1; i <= 60; ++i) {
        moveTo({625.0f - 2 * float(i), 360 + float(i % 3)});
    }
    EXPECT_EQ(rf::test::allocationCount() - before, 0);
    EXPECT_TRUE(scroller->hasMoved);
}

}  // namespace
}  // namespace menus::test
