// A moment costs no allocation: everything a run needs (compiled series and
// their workspaces, angle tables) is made when the engine is constructed.
// This file counts every operator new of the test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "astro/Astropos.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace chengyao {
namespace {

TEST(Allocation, SetMomentAllocatesNothing) {
  MAstroPos pos;
  const CivilMoment moments[] = {{1900, 1, 1, 0, 0}, {1992, 10, 13, 8, 0}, {2050, 12, 31, 23, 59}};
  const long before = g_allocations.load();
  ASSERT_GT(before, 0);  // the counter sees the engine's construction
  for (const CivilMoment& m : moments) pos.SetMoment(m);
  EXPECT_EQ(g_allocations.load(), before);
}

}  // namespace
}  // namespace chengyao
