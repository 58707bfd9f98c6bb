#include "arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Huge pages of address space mapped at a time (see Stock::MapHugePage).
constexpr std::size_t kReservedPages = 16;
// An arena's chunks start small, so a small table costs little, and double up to a huge page.
constexpr std::size_t kFirstChunk = 4 << 10;
// At most this much of given-back pieces is kept for reuse; the rest goes back to the system.
constexpr std::size_t kKeepLimit = std::size_t{256} << 20;

// Pieces of memory for the arenas' chunks, in powers of two from kFirstChunk to a huge page.
// Huge pages are mapped on a huge-page boundary with the advice to back them so; smaller
// pieces are cut from huge pages, each aligned to its size. Given-back pieces are kept by size
// for the next arena (up to kKeepLimit of huge pages), so a model read after another touches
// memory that is already there.
class Stock {
 public:
  char* Take(std::size_t size) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inUse += size;
    try {
      return TakeLocked(size);
    } catch (...) {
      m_inUse -= size;
      throw;
    }
  }

  void Give(char* p, std::size_t size) noexcept {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inUse -= size;
    if (size < kHugePage || m_kept[kClasses - 1].size() * kHugePage < kKeepLimit) {
      try {
        m_kept[ClassOf(size)].push_back(p);
        return;
      } catch (...) {
        // Without room to note it, a small piece is lost; a huge page goes back to the system.
      }
    }
    if (size == kHugePage) ::munmap(p, kHugePage);
  }

  std::size_t InUse() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inUse;
  }
  std::size_t Kept() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (std::size_t c = 0; c < kClasses; ++c) n += m_kept[c].size() * (kFirstChunk << c);
    return n;
  }

 private:
  static constexpr std::size_t kClasses = 10;  // 4 KiB ... 2 MiB
  static_assert((kFirstChunk << (kClasses - 1)) == kHugePage);

  static std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0;
    while ((kFirstChunk << c) < size) ++c;
    return c;
  }

  char* TakeLocked(std::size_t size) {
    std::vector<char*>& kept = m_kept[ClassOf(size)];
    if (!kept.empty()) {
      char* p = kept.back();
      kept.pop_back();
      return p;
    }
    if (size == kHugePage) return MapHugePage();
    // Cut from the current huge page, aligned to the size; when it does not fit, the rest of
    // the page is kept in pieces and a new page is cut.
    std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(m_cut) + size - 1) & ~(size - 1);
    if (!m_cut || at + size > reinterpret_cast<std::uintptr_t>(m_cutEnd)) {
      KeepRest();
      m_cut = MapHugePage();
      m_cutEnd = m_cut + kHugePage;
      at = reinterpret_cast<std::uintptr_t>(m_cut);
    }
    m_cut = reinterpret_cast<char*>(at + size);
    return reinterpret_cast<char*>(at);
  }

  // The uncut rest of the huge page being cut, as aligned pieces of the stock's sizes.
  void KeepRest() {
    if (!m_cut) return;
    std::uintptr_t p = reinterpret_cast<std::uintptr_t>(m_cut);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(m_cutEnd);
    p = (p + kFirstChunk - 1) & ~(kFirstChunk - 1);
    while (p < end) {
      std::size_t c = kClasses - 2;
      while (c > 0 && ((p & ((kFirstChunk << c) - 1)) != 0 || p + (kFirstChunk << c) > end)) --c;
      m_kept[c].push_back(reinterpret_cast<char*>(p));
      p += kFirstChunk << c;
    }
    m_cut = m_cutEnd = nullptr;
  }

  // Huge pages come from address space mapped kReservedPages at a time. Every map, unmap and
  // advice changes the process's memory map under a lock that the page faults of the other
  // threads wait for: a model read on one thread while another starts up (the read ahead while
  // the main window is made) held the other back with three or four calls per huge page. The
  // reserved space costs no memory until a page of it is used.
  char* MapHugePage() {
    if (m_reserved == m_reservedEnd && !Reserve(kReservedPages)) {
      // Where the system will not give that much address space at once, a page at a time.
      if (!Reserve(1)) throw std::bad_alloc();
    }
    char* p = m_reserved;
    m_reserved += kHugePage;
    return p;
  }

  // Maps n huge pages of address space on a huge-page boundary (over-mapped, then trimmed at both
  // ends) for MapHugePage to hand out; false when the system refuses.
  bool Reserve(std::size_t n) {
    const std::size_t size = n * kHugePage;
    const std::size_t mapped = size + kHugePage;
    void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return false;
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (base + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > base) ::munmap(raw, aligned - base);
    const std::uintptr_t end = base + mapped;
    if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    // Only advice: without huge pages the pieces work the same, page by page.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    m_reserved = reinterpret_cast<char*>(aligned);
    m_reservedEnd = m_reserved + size;
    return true;
  }

  std::mutex m_mutex;
  std::vector<char*> m_kept[kClasses];
  char* m_cut = nullptr;
  char* m_cutEnd = nullptr;
  char* m_reserved = nullptr;
  char* m_reservedEnd = nullptr;
  std::size_t m_inUse = 0;
};

// Never destroyed: arenas of static objects may give back their chunks after any destructor.
Stock& TheStock() {
  static Stock* s = new Stock;
  return *s;
}

}  // namespace

CMemArena::~CMemArena() {
  for (const Chunk& c : m_chunks) TheStock().Give(c.p, c.size);
}

void* CMemArena::Allocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  const std::size_t c = (bytes + kGranule - 1) / kGranule - 1;
  if (FreeBlock* b = m_free[c]) {
    m_free[c] = b->next;
    return b;
  }
  return Carve((c + 1) * kGranule);
}

void CMemArena::Free(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  const std::size_t c = (bytes + kGranule - 1) / kGranule - 1;
  auto* b = static_cast<FreeBlock*>(p);
  b->next = m_free[c];
  m_free[c] = b;
}

char* CMemArena::Carve(std::size_t size) {
  if (static_cast<std::size_t>(m_bumpEnd - m_bump) < size) {
    // The rest of the current chunk is too small for this block: it is left unused (at most
    // one block of the largest class per chunk).
    const std::size_t chunk = m_nextChunk ? m_nextChunk : kFirstChunk;
    m_chunks.reserve(m_chunks.size() + 1);
    char* p = TheStock().Take(chunk);
    m_chunks.push_back({p, chunk});
    m_bump = p;
    m_bumpEnd = p + chunk;
    m_nextChunk = chunk < kHugePage ? chunk * 2 : chunk;
  }
  char* p = m_bump;
  m_bump += size;
  return p;
}

namespace {
std::size_t PieceSize(std::size_t bytes) {
  std::size_t size = kFirstChunk;
  while (size < bytes) size *= 2;
  return size;
}
}  // namespace

void* CMemArena::TakePiece(std::size_t bytes) { return TheStock().Take(PieceSize(bytes)); }
void CMemArena::GivePiece(void* p, std::size_t bytes) noexcept {
  if (p) TheStock().Give(static_cast<char*>(p), PieceSize(bytes));
}

std::size_t CMemArena::StockBytesInUse() noexcept { return TheStock().InUse(); }
std::size_t CMemArena::StockBytesKept() noexcept { return TheStock().Kept(); }
