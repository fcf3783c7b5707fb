// A moment costs no allocation: everything a run needs (compiled series and
// their workspaces, angle tables) is made when the engine is constructed.
// This file counts every operator new of the test program. Every form is
// replaced, the nothrow ones (std::stable_sort takes its buffer so) and the
// over-aligned ones (the series coefficients) included: a form left to the
// library would go uncounted, and its memory would come back to our delete,
// which an address sanitizer reports as a mismatch.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "astro/Astropos.h"

namespace {
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  ++g_allocations;
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace chengyao {
namespace {

// The counter sees every form of new, and each comes back through our delete
// (under a sanitizer a stray form would show as a mismatch here).
TEST(Allocation, EveryFormOfNewIsCounted) {
  struct alignas(64) Wide {
    double lanes[8];
  };
  const long before = g_allocations.load();
  delete new int(1);
  delete[] new int[3];
  delete new (std::nothrow) int(2);
  delete[] new (std::nothrow) int[3];
  Wide* wide = new Wide;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % alignof(Wide), 0u);
  delete wide;
  delete[] new Wide[2];
  delete new (std::nothrow) Wide;
  EXPECT_EQ(g_allocations.load() - before, 7);
}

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
