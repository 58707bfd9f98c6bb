/*
 * Keeps the nodes of each story in a hash grid of cells, each cell a quadtree whose nodes lie in
 * one shared array and refer to each other by index. Add and Remove find the cell from the
 * coordinates, clamp them into its box and go down by the same quadrant test, so Remove needs the
 * coordinates that Add was given. Freed array entries go to free lists for reuse. The counts along
 * a path are kept in step with the leaf items, because they decide when leaves join again.
 */
#include "pontplanindex.h"

#include <algorithm>
#include <cmath>

namespace {

// v within [lo, hi]; a value that is not a number goes to lo.
double Clamp(double v, double lo, double hi) {
  // Written as a negation because each comparison with NaN is false, which sends NaN to lo.
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

}  // namespace

std::int32_t CPontPlanIndex::CellIndex(double v) {
  // Indices stay within 32 bits: cells beyond some 1e12 units are shared by everything there.
  constexpr double lim = 2.0e9;
  // Rounds down rather than toward zero, so cells left of the origin keep their full width: 499
  // gives 0 and -1 gives -1.
  const double c = std::floor(v / kCell);
  if (std::isnan(c)) return 0;
  return static_cast<std::int32_t>(Clamp(c, -lim, lim));
}

CPontPlanIndex::Box CPontPlanIndex::CellBox(std::int32_t ix, std::int32_t iy) {
  const double x = ix, y = iy;
  return {x * kCell, y * kCell, (x + 1.0) * kCell, (y + 1.0) * kCell};
}

int CPontPlanIndex::Quadrant(const Box& b, double cx, double cy) {
  const double mx = b.x0 + (b.x1 - b.x0) / 2.0, my = b.y0 + (b.y1 - b.y0) / 2.0;
  // Bit 0 is the high x half and bit 1 the high y half; the midpoint counts as high. In a box from
  // 0 to 500, (250, 100) gives 1. ChildBox must cut at the same midpoint, or nodes would land
  // outside their box.
  return (cx >= mx ? 1 : 0) + (cy >= my ? 2 : 0);
}

CPontPlanIndex::Box CPontPlanIndex::ChildBox(const Box& b, int q) {
  const double mx = b.x0 + (b.x1 - b.x0) / 2.0, my = b.y0 + (b.y1 - b.y0) / 2.0;
  return {(q & 1) ? mx : b.x0, (q & 2) ? my : b.y0, (q & 1) ? b.x1 : mx, (q & 2) ? b.y1 : my};
}

std::int32_t CPontPlanIndex::NewNodes(int n) {
  // Single roots and groups of four have separate lists, because children are reached as first + q
  // and need adjacent entries.
  std::vector<std::int32_t>& free = n == 1 ? m_freeOne : m_freeFour;
  if (!free.empty()) {
    const std::int32_t first = free.back();
    free.pop_back();
    return first;
  }
  const auto first = static_cast<std::int32_t>(m_nodes.size());
  m_nodes.resize(m_nodes.size() + static_cast<size_t>(n));
  return first;
}

void CPontPlanIndex::FreeNodes(std::int32_t first, int n) {
  // Back to an empty leaf with count 0, the state NewNodes hands out when it reuses the entry.
  for (int i = 0; i < n; ++i) m_nodes[static_cast<size_t>(first + i)] = Node{};
  (n == 1 ? m_freeOne : m_freeFour).push_back(first);
}

void CPontPlanIndex::Clear() {
  m_roots.clear();
  m_nodes.clear();
  m_freeOne.clear();
  m_freeFour.clear();
}

void CPontPlanIndex::Reserve(size_t n) {
  m_nodes.reserve(n);
  m_roots.reserve(n);
}

void CPontPlanIndex::Split(std::int32_t n, const Box& b, int depth) {
  // The depth limit ends the recursion when more than kLeafItems nodes share one position, which
  // no split could part; such a leaf simply grows.
  if (m_nodes[static_cast<size_t>(n)].items.size() <= kLeafItems || depth >= kMaxDepth) return;
  const std::int32_t child = NewNodes(4);  // may move m_nodes: index it again below
  Node& node = m_nodes[static_cast<size_t>(n)];
  const CSmallVec<Item, 2> items = std::move(node.items);  // leaves the leaf's list empty
  node.nChild = child;
  for (const Item& it : items) {
    // The leaf's box holds the clamped position of each of its nodes.
    const int q = Quadrant(b, Clamp(it.x, b.x0, b.x1), Clamp(it.y, b.y0, b.y1));
    Node& c = m_nodes[static_cast<size_t>(child + q)];
    c.items.push_back(it);
    ++c.nCount;
  }
  // All items may have gone into one quadrant, so each child is tested again. The recursion may
  // move m_nodes, so the reference node must not be used from here on.
  for (int q = 0; q < 4; ++q) Split(child + q, ChildBox(b, q), depth + 1);
}

void CPontPlanIndex::Add(UINT nStorK, UINT nKey, double x, double y) {
  const std::int32_t ix = CellIndex(x), iy = CellIndex(y);
  auto [root, bNew] = m_roots.try_emplace(RootKey{nStorK, ix, iy}, -1);
  if (bNew) root->second = NewNodes(1);
  Box b = CellBox(ix, iy);
  const double cx = Clamp(x, b.x0, b.x1), cy = Clamp(y, b.y0, b.y1);
  std::int32_t n = root->second;
  int depth = 0;
  for (;;) {
    Node& node = m_nodes[static_cast<size_t>(n)];
    // Counted on the way down, leaf included, before the item itself is stored.
    ++node.nCount;
    if (node.nChild < 0) break;
    const int q = Quadrant(b, cx, cy);
    n = node.nChild + q;
    b = ChildBox(b, q);
    ++depth;
  }
  m_nodes[static_cast<size_t>(n)].items.push_back({nKey, x, y});
  Split(n, b, depth);
}

bool CPontPlanIndex::Remove(UINT nStorK, UINT nKey, double x, double y) {
  const std::int32_t ix = CellIndex(x), iy = CellIndex(y);
  auto root = m_roots.find(RootKey{nStorK, ix, iy});
  if (root == m_roots.end()) return false;
  Box b = CellBox(ix, iy);
  const double cx = Clamp(x, b.x0, b.x1), cy = Clamp(y, b.y0, b.y1);
  // Depths run from 0 to kMaxDepth, hence one entry more than the limit.
  std::int32_t path[kMaxDepth + 1];
  int depth = 0;
  path[0] = root->second;
  while (m_nodes[static_cast<size_t>(path[depth])].nChild >= 0) {
    const int q = Quadrant(b, cx, cy);
    path[depth + 1] = m_nodes[static_cast<size_t>(path[depth])].nChild + q;
    b = ChildBox(b, q);
    ++depth;
  }
  auto& items = m_nodes[static_cast<size_t>(path[depth])].items;
  // The coordinates only lead to the leaf; within it the key alone decides.
  auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.nKey == nKey; });
  if (it == items.end()) return false;
  *it = items.back();
  items.pop_back();
  // Counts drop only after the item was found, so a failed removal changes nothing.
  for (int d = 0; d <= depth; ++d) --m_nodes[static_cast<size_t>(path[d])].nCount;

  // Four leaves that hold few nodes join into their parent, up the path. (Below a node that
  // holds few, every node already is a leaf or was joined.)
  for (int d = depth - 1; d >= 0; --d) {
    Node& parent = m_nodes[static_cast<size_t>(path[d])];
    // Leaves join at 4 nodes or fewer but split only above 8, so adding and removing one node
    // around a limit does not split and join each time.
    if (parent.nCount > kLeafItems / 2) break;
    bool bLeaves = true;
    for (int q = 0; q < 4 && bLeaves; ++q) bLeaves = m_nodes[static_cast<size_t>(parent.nChild + q)].nChild < 0;
    if (!bLeaves) break;
    const std::int32_t child = parent.nChild;
    for (int q = 0; q < 4; ++q)
      for (const Item& i : m_nodes[static_cast<size_t>(child + q)].items) parent.items.push_back(i);
    parent.nChild = -1;
    FreeNodes(child, 4);
  }
  const Node& top = m_nodes[static_cast<size_t>(root->second)];
  // An emptied cell gives up its root, so m_roots holds only cells with nodes, which Query relies
  // on when it compares sizes.
  if (top.nChild < 0 && top.items.empty()) {
    FreeNodes(root->second, 1);
    m_roots.erase(root);
  }
  return true;
}

void CPontPlanIndex::Collect(std::int32_t root, const Box& cell, const Box& rect, std::vector<UINT>& keys) const {
  // The rectangle clamped into the cell, as the positions of its nodes are.
  const Box q{Clamp(rect.x0, cell.x0, cell.x1), Clamp(rect.y0, cell.y0, cell.y1), Clamp(rect.x1, cell.x0, cell.x1),
              Clamp(rect.y1, cell.y0, cell.y1)};
  struct Pending {
    std::int32_t n;
    Box b;
  };
  // Each node taken off puts back at most four, a net gain of three per level: 1 + 3 * 30 = 91
  // entries at most, within the 94 here.
  Pending stack[3 * kMaxDepth + 4];
  int top = 0;
  stack[top++] = {root, cell};
  while (top > 0) {
    const Pending p = stack[--top];
    const Node& node = m_nodes[static_cast<size_t>(p.n)];
    if (node.nChild < 0) {
      for (const Item& i : node.items)
        if (i.x >= rect.x0 && i.x <= rect.x1 && i.y >= rect.y0 && i.y <= rect.y1) keys.push_back(i.nKey);
      continue;
    }
    for (int c = 0; c < 4; ++c) {
      const Box cb = ChildBox(p.b, c);
      // Boxes are compared with the clamped rectangle, since a node beyond the cell range sits in
      // the edge box; the leaf test above uses the true coordinates. Touching edges count as
      // overlap.
      if (cb.x1 < q.x0 || cb.x0 > q.x1 || cb.y1 < q.y0 || cb.y0 > q.y1) continue;
      stack[top++] = {node.nChild + c, cb};
    }
  }
}

void CPontPlanIndex::Query(UINT nStorK, double x0, double y0, double x1, double y1, std::vector<UINT>& keys) const {
  keys.clear();
  // Refuses a reversed range and also NaN bounds.
  if (!(x0 <= x1) || !(y0 <= y1)) return;
  const Box rect{x0, y0, x1, y1};
  const std::int32_t ix0 = CellIndex(x0), iy0 = CellIndex(y0), ix1 = CellIndex(x1), iy1 = CellIndex(y1);
  // Computed in double, because the number of cells can exceed a signed 64-bit integer.
  const double n = (static_cast<double>(ix1) - ix0 + 1.0) * (static_cast<double>(iy1) - iy0 + 1.0);
  if (n > static_cast<double>(m_roots.size())) {
    // A rectangle of more cells than there are: walk the cells there are.
    for (const auto& [key, root] : m_roots)
      if (key.nStorK == nStorK && key.ix >= ix0 && key.ix <= ix1 && key.iy >= iy0 && key.iy <= iy1)
        Collect(root, CellBox(key.ix, key.iy), rect, keys);
    return;
  }
  // Takes no more steps than there are cells in the index. Indices end at 2.0e9, so the increments
  // cannot overflow.
  for (std::int32_t ix = ix0; ix <= ix1; ++ix)
    for (std::int32_t iy = iy0; iy <= iy1; ++iy)
      if (auto root = m_roots.find(RootKey{nStorK, ix, iy}); root != m_roots.end())
        Collect(root->second, CellBox(ix, iy), rect, keys);
}
