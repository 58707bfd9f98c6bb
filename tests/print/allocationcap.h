// While a CAllocationCap lives, an allocation through operator new larger than its limit is
// refused with std::bad_alloc and counted, so a test shows that a count or length read from a
// file never sizes a buffer beyond the file, and a fault does not take the machine's memory.
#pragma once

#include <cstddef>

class CAllocationCap {
 public:
  explicit CAllocationCap(std::size_t nLimit);
  ~CAllocationCap();
  CAllocationCap(const CAllocationCap&) = delete;
  CAllocationCap& operator=(const CAllocationCap&) = delete;

  // Allocations refused since the cap was set.
  std::size_t GetRefused() const;
};
