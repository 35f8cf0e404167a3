/*
 * Routes the plain and nothrow forms of operator new through malloc and counts each request in one
 * shared counter, which allocationCount reads; the matching deletes hand memory back to free and
 * leave the counter alone.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

long allocations = 0;

void* countedAllocation(std::size_t size) {
    ++allocations;
    // A request for 0 bytes asks malloc for 1, because malloc(0) may return null and that would be
    // taken for a failure here.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

long rf::test::allocationCount() {
    return allocations;
}

// Every plain form is replaced, so each allocation and its release pair up in malloc/free.
void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counted before malloc runs, so a request that fails counts too.
    ++allocations;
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
