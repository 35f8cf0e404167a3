// Counts heap allocations in a test program, for tests that pin "a steady frame allocates
// nothing". Link tests/support/allocation_counter.cpp into the program: it replaces the global
// operator new and delete.
#pragma once

namespace rf::test {

// Allocations made through operator new since the program started.
long allocationCount();

}  // namespace rf::test
