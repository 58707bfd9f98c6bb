#include "tests/print/allocationcap.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

// No cap unless one is set; tests run on one thread.
std::size_t g_nLimit = std::numeric_limits<std::size_t>::max();
std::size_t g_nRefused = 0;

}  // namespace

CAllocationCap::CAllocationCap(std::size_t nLimit) {
  g_nLimit = nLimit;
  g_nRefused = 0;
}

CAllocationCap::~CAllocationCap() { g_nLimit = std::numeric_limits<std::size_t>::max(); }

std::size_t CAllocationCap::GetRefused() const { return g_nRefused; }

// The test program's operator new: malloc, as the library's own, with the cap in front.
void* operator new(std::size_t n) {
  if (n > g_nLimit) {
    ++g_nRefused;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
