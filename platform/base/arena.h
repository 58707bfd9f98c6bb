// Arenas for the many small blocks of a model in memory: the nodes of the record tables and of
// their indices. Each container has an arena of its own (shared by the copies of its
// allocator); the arena carves blocks out of chunks it takes from a process-wide stock of
// large pieces of memory that the kernel may back with huge pages. A container filled in one
// go (a table read from a file) so gets its nodes side by side, one chunk after another, with
// neither a call to malloc nor a page fault per record; when the container goes, its arena
// gives its chunks back to the stock for the next model.
//
// Blocks above kArenaMaxBytes (bucket arrays, long lists) go to the ordinary heap.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CMemArena {
 public:
  static constexpr std::size_t kArenaMaxBytes = 512;

  CMemArena() = default;
  ~CMemArena();
  CMemArena(const CMemArena&) = delete;
  CMemArena& operator=(const CMemArena&) = delete;

  // A block of 1 to kArenaMaxBytes bytes, aligned to 16; std::bad_alloc when memory runs out.
  void* Allocate(std::size_t bytes);
  // Gives back a block of this arena with the size it was asked with.
  void Free(void* p, std::size_t bytes) noexcept;

  // Larger blocks (bucket arrays) up to kPieceMaxBytes: a piece of the stock of its own, so it
  // too is memory that a model before it already touched.
  static constexpr std::size_t kPieceMaxBytes = std::size_t{2} << 20;
  static void* TakePiece(std::size_t bytes);
  static void GivePiece(void* p, std::size_t bytes) noexcept;

  // Bytes of the stock's pieces in use by arenas and kept for reuse (for the benchmark).
  static std::size_t StockBytesInUse() noexcept;
  static std::size_t StockBytesKept() noexcept;

 private:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kClasses = kArenaMaxBytes / kGranule;
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Chunk {
    char* p;
    std::size_t size;
  };
  char* Carve(std::size_t size);

  FreeBlock* m_free[kClasses] = {};
  char* m_bump = nullptr;
  char* m_bumpEnd = nullptr;
  std::size_t m_nextChunk = 0;
  std::vector<Chunk> m_chunks;
};

// An allocator over an arena, for node-based containers. A default-made allocator makes a new
// arena; copies share it; a copied container gets an arena of its own; moved and swapped
// containers take theirs along.
template <class T>
struct CArenaAllocator {
  using value_type = T;
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  CArenaAllocator() : m_arena(std::make_shared<CMemArena>()) {}
  // A moved allocator stays as it was (so a moved-from container can still be used).
  CArenaAllocator(const CArenaAllocator&) noexcept = default;
  CArenaAllocator& operator=(const CArenaAllocator&) noexcept = default;
  template <class U>
  CArenaAllocator(const CArenaAllocator<U>& o) noexcept : m_arena(o.m_arena) {}

  CArenaAllocator select_on_container_copy_construction() const { return CArenaAllocator(); }

  T* allocate(std::size_t n) {
    if (Pooled(n)) return static_cast<T*>(m_arena->Allocate(n * sizeof(T)));
    if (Piece(n)) return static_cast<T*>(CMemArena::TakePiece(n * sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (Pooled(n))
      m_arena->Free(p, n * sizeof(T));
    else if (Piece(n))
      CMemArena::GivePiece(p, n * sizeof(T));
    else
      std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const CArenaAllocator<U>& o) const noexcept {
    return m_arena == o.m_arena;
  }

  std::shared_ptr<CMemArena> m_arena;

 private:
  static bool Pooled(std::size_t n) {
    return alignof(T) <= 16 && n <= CMemArena::kArenaMaxBytes / sizeof(T);
  }
  static bool Piece(std::size_t n) { return alignof(T) <= 16 && n <= CMemArena::kPieceMaxBytes / sizeof(T); }
};

// Maps whose nodes live in an arena of their own.
template <class K, class V, class Less = std::less<K>>
using CPoolMap = std::map<K, V, Less, CArenaAllocator<std::pair<const K, V>>>;
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
using CPoolHashMap = std::unordered_map<K, V, Hash, Eq, CArenaAllocator<std::pair<const K, V>>>;
