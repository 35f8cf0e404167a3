// The shop runs its row every frame: turning the centred character and following a held swipe
// must not allocate. Its own program, since it replaces the global allocator to count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "shop_fixture.h"

namespace {
long gAllocations = 0;

void* countedAllocation(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so each allocation and its release pair up in malloc/free.
void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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

    const long before = gAllocations;
    frames(120);
    for (int i = 1; i <= 60; ++i) {
        moveTo({625.0f - 2 * float(i), 360 + float(i % 3)});
    }
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_TRUE(scroller->hasMoved);
}

}  // namespace
}  // namespace menus::test
