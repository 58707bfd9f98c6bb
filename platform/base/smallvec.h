// A vector of plain values that keeps up to N of them inside itself and goes to the heap only
// beyond that: the node lists of line and point members, and the short lists of the indices,
// cost no allocation. Its calls are those of std::vector that the model code uses; it converts
// to and from std::vector.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <memory>

// Stores a short list of plain values in a union that holds either N inline slots or a pointer to
// a heap block, with the capacity alone telling which of the two is live. Reads and writes go
// through data(), which makes that choice, so a pointer or iterator into the vector goes stale
// once the storage grows or is moved. Growth passes through Grow, which copies the values before
// releasing the old block, while moves and swap pass through Steal, which takes over a heap block
// or copies the inline values. Size and capacity are kept in 32 bits.
template <class T, std::size_t N>
class CSmallVec {
  // Values are moved about with memcpy and memmove and no destructor is ever run for them, which
  // is right only for trivially copyable types.
  static_assert(std::is_trivially_copyable_v<T>, "CSmallVec holds plain values only");
  // NextCap doubles from N, so a zero N would never reach the capacity asked for.
  static_assert(N > 0);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  // Leaves the inline slots uninitialised; only the first m_size of them may be read.
  CSmallVec() noexcept {}
  CSmallVec(std::initializer_list<T> il) { assign(il.begin(), il.end()); }
  explicit CSmallVec(size_type n, const T& v = T{}) { assign(n, v); }
  // The unnamed template parameter drops this overload for types that are no iterators, so that
  // two integers reach the count-and-value constructor instead.
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  CSmallVec(It first, It last) {
    assign(first, last);
  }
  CSmallVec(const std::vector<T>& v) { assign(v.begin(), v.end()); }  // NOLINT: converts like a vector copy
  CSmallVec(const CSmallVec& o) { assign(o.begin(), o.end()); }
  CSmallVec(CSmallVec&& o) noexcept { Steal(o); }
  ~CSmallVec() { Release(); }

  CSmallVec& operator=(const CSmallVec& o) {
    if (this != &o) assign(o.begin(), o.end());
    return *this;
  }
  // Release frees the old block first, because Steal overwrites the union without looking at it.
  // Without the self check the block just freed would be taken over again.
  CSmallVec& operator=(CSmallVec&& o) noexcept {
    if (this != &o) {
      Release();
      Steal(o);
    }
    return *this;
  }
  CSmallVec& operator=(const std::vector<T>& v) {
    assign(v.begin(), v.end());
    return *this;
  }
  CSmallVec& operator=(std::initializer_list<T> il) {
    assign(il.begin(), il.end());
    return *this;
  }
  operator std::vector<T>() const { return std::vector<T>(begin(), end()); }  // NOLINT

  size_type size() const noexcept { return m_size; }
  bool empty() const noexcept { return m_size == 0; }
  size_type capacity() const noexcept { return m_cap; }
  T* data() noexcept { return IsHeap() ? m_heap : m_inline; }
  const T* data() const noexcept { return IsHeap() ? m_heap : m_inline; }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + m_size; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + m_size; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
  // The index is not checked here; at() throws for one outside the size.
  T& operator[](size_type i) noexcept { return data()[i]; }
  const T& operator[](size_type i) const noexcept { return data()[i]; }
  T& at(size_type i) {
    if (i >= m_size) throw std::out_of_range("CSmallVec::at");
    return data()[i];
  }
  const T& at(size_type i) const {
    if (i >= m_size) throw std::out_of_range("CSmallVec::at");
    return data()[i];
  }
  T& front() noexcept { return data()[0]; }
  const T& front() const noexcept { return data()[0]; }
  T& back() noexcept { return data()[m_size - 1]; }
  const T& back() const noexcept { return data()[m_size - 1]; }

  void reserve(size_type n) {
    if (n > m_cap) Grow(n);
  }
  // Keeps the storage, so refilling up to the same capacity allocates nothing.
  void clear() noexcept { m_size = 0; }
  void resize(size_type n, const T& v = T{}) {
    reserve(n);
    for (size_type i = m_size; i < n; ++i) data()[i] = v;
    m_size = static_cast<std::uint32_t>(n);
  }
  void push_back(const T& v) {
    if (m_size == m_cap) {
      const T copy = v;  // v may lie in this vector
      Grow(m_cap * 2);
      data()[m_size++] = copy;
      return;
    }
    data()[m_size++] = v;
  }
  template <class... A>
  T& emplace_back(A&&... a) {
    push_back(T{std::forward<A>(a)...});
    return back();
  }
  // The vector must not be empty; this is not checked.
  void pop_back() noexcept { --m_size; }

  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  void assign(It first, It last) {
    // Contiguous iterators over T become plain pointers and go to the pointer overloads, which
    // handle a source inside this vector. Other iterators are read once into a temporary, which
    // also gives the count for single-pass sources.
    if constexpr (std::contiguous_iterator<It> && std::is_same_v<std::iter_value_t<It>, T>) {
      // Values side by side (a vector's): copied straight from where they are.
      assign(std::to_address(first), std::to_address(last));
    } else {
      // The source may lie in this vector: copy it out first when it might.
      std::vector<T> tmp(first, last);
      clear();
      reserve(tmp.size());
      if (!tmp.empty()) std::memcpy(data(), tmp.data(), tmp.size() * sizeof(T));
      m_size = static_cast<std::uint32_t>(tmp.size());
    }
  }
  void assign(const T* first, const T* last) {
    const size_type n = static_cast<size_type>(last - first);
    // The source is a stretch of this vector, so it already fits: memmove shifts it to the front,
    // overlap allowed, and no storage is released under it. Assigning elements 2 to 4 of a
    // five-element vector leaves those three at indices 0 to 2.
    if (first >= begin() && first < end()) {
      std::memmove(data(), first, n * sizeof(T));
      m_size = static_cast<std::uint32_t>(n);
      return;
    }
    clear();
    reserve(n);
    if (n) std::memcpy(data(), first, n * sizeof(T));
    m_size = static_cast<std::uint32_t>(n);
  }
  // Non-const pointers need this exact match: otherwise they would select the iterator template,
  // which would hand them back to itself without end.
  void assign(T* first, T* last) { assign(static_cast<const T*>(first), static_cast<const T*>(last)); }
  void assign(size_type n, const T& v) {
    // v may be one of this vector's own values, which resize overwrites or frees.
    const T copy = v;
    clear();
    resize(n, copy);
  }

  iterator insert(const_iterator pos, const T& v) { return insert(pos, size_type{1}, v); }
  iterator insert(const_iterator pos, size_type n, const T& v) {
    // The copy is taken before anything moves, as v may lie in this vector; the position is kept
    // as an index because Grow makes pos stale.
    const T copy = v;
    const size_type at = static_cast<size_type>(pos - begin());
    if (m_size + n > m_cap) Grow(NextCap(m_size + n));
    T* d = data();
    // Opens a gap of n slots by shifting the tail, back over itself when the two stretches
    // overlap. Inserting two v at index 1 of {a, b, c} moves b and c to indices 3 and 4 and gives
    // {a, v, v, b, c}.
    std::memmove(d + at + n, d + at, (m_size - at) * sizeof(T));
    for (size_type i = 0; i < n; ++i) d[at + i] = copy;
    m_size += static_cast<std::uint32_t>(n);
    return d + at;
  }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  iterator insert(const_iterator pos, It first, It last) {
    const size_type at = static_cast<size_type>(pos - begin());
    // Copied out first, since the source may lie in this vector and would be shifted or freed
    // below.
    std::vector<T> tmp(first, last);
    const size_type n = tmp.size();
    if (m_size + n > m_cap) Grow(NextCap(m_size + n));
    T* d = data();
    std::memmove(d + at + n, d + at, (m_size - at) * sizeof(T));
    if (n) std::memcpy(d + at, tmp.data(), n * sizeof(T));
    m_size += static_cast<std::uint32_t>(n);
    return d + at;
  }
  iterator insert(const_iterator pos, std::initializer_list<T> il) { return insert(pos, il.begin(), il.end()); }
  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  // Closes the gap by moving the tail down; the capacity stays. Erasing indices 1 and 2 of five
  // values has a = 1 and b = 3, moves two values down and leaves a size of 3.
  iterator erase(const_iterator first, const_iterator last) {
    T* d = data();
    const size_type a = static_cast<size_type>(first - d), b = static_cast<size_type>(last - d);
    std::memmove(d + a, d + b, (m_size - b) * sizeof(T));
    m_size -= static_cast<std::uint32_t>(b - a);
    return d + a;
  }
  void swap(CSmallVec& o) noexcept {
    CSmallVec t(std::move(o));
    o = std::move(*this);
    *this = std::move(t);
  }

  friend bool operator==(const CSmallVec& a, const CSmallVec& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
  friend bool operator==(const CSmallVec& a, const std::vector<T>& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
  friend bool operator<(const CSmallVec& a, const CSmallVec& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // The tag of the union: a capacity of exactly N means inline, more means heap. A heap block must
  // therefore always be larger than N.
  bool IsHeap() const noexcept { return m_cap > N; }
  // The smallest N times a power of two that holds need: with N = 4, a need of 9 gives 16.
  static size_type NextCap(size_type need) {
    size_type c = N;
    while (c < need) c *= 2;
    return c;
  }
  // Call it only with n above the present capacity. With n up to N the new block would get
  // capacity N and be taken for inline storage.
  void Grow(size_type n) {
    n = NextCap(n);
    T* p = std::allocator<T>().allocate(n);
    // Must come before m_heap is set, because the pointer shares its bytes with the inline values.
    if (m_size) std::memcpy(p, data(), m_size * sizeof(T));
    Release();
    m_heap = p;
    m_cap = static_cast<std::uint32_t>(n);
  }
  // Leaves m_size alone, since Grow still needs the count; the block is given back with the same
  // count it was allocated with.
  void Release() noexcept {
    if (IsHeap()) std::allocator<T>().deallocate(m_heap, m_cap);
    m_cap = N;
  }
  // Expects this vector to own no heap block, as after Release or in a constructor. The source is
  // left empty and inline, so its destructor frees nothing.
  void Steal(CSmallVec& o) noexcept {
    m_size = o.m_size;
    m_cap = o.m_cap;
    if (o.IsHeap())
      m_heap = o.m_heap;
    else
      std::memcpy(m_inline, o.m_inline, o.m_size * sizeof(T));
    o.m_size = 0;
    o.m_cap = N;
  }

  std::uint32_t m_size = 0;
  std::uint32_t m_cap = N;
  union {
    T m_inline[N];
    T* m_heap;
  };
};
