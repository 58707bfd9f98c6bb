// A plan index of the nodes of each story. The plane is cut into square cells of a fixed size
// (a hash grid, so any extent costs only the cells that hold nodes), and each cell is a
// quadtree: a leaf that comes to hold more than kLeafItems nodes splits into four, and four
// leaves that come to hold few join again. However closely the nodes lie in the current unit
// (a mesh a few units apart, a grid thousands apart), adding a node, removing one and finding
// the nodes near a point each look at a small, bounded number of entries.
//
// Any double is taken without undefined behaviour: positions beyond the cells' range (some
// 1e12 units) fall into the edge cells, and a position that is not a number into the cell at
// the origin. The node table refuses such records before they get here.
//
// The node table owns one and feeds it every change of its records; answers do not depend on
// the order the nodes came in (callers sort them).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/arena.h"
#include "platform/base/smallvec.h"
#include "platform/base/types.h"

class CPontPlanIndex {
 public:
  void Clear();
  // Room for about n nodes (before adding many at once).
  void Reserve(size_t n);
  void Add(UINT nStorK, UINT nKey, double x, double y);
  // Removes the node added with these values; FALSE when there is none such.
  bool Remove(UINT nStorK, UINT nKey, double x, double y);
  // Every node of the story whose position lies in [x0, x1] x [y0, y1], in no set order.
  void Query(UINT nStorK, double x0, double y0, double x1, double y1, std::vector<UINT>& keys) const;

  static constexpr double kCell = 500.0;
  static constexpr size_t kLeafItems = 8;
  static constexpr int kMaxDepth = 30;

 private:
  struct Item {
    UINT nKey;
    double x, y;
  };
  struct Node {
    std::int32_t nChild = -1;  // the first of four children (x low/high, then y low/high), or -1: a leaf
    std::uint32_t nCount = 0;  // the nodes in the box
    CSmallVec<Item, 2> items;  // a leaf's nodes
  };
  struct Box {
    double x0, y0, x1, y1;
  };
  // A cell of a story by its indices; its root node is that of the cell's quadtree.
  struct RootKey {
    UINT nStorK;
    std::int32_t ix, iy;
    bool operator==(const RootKey&) const = default;
  };
  struct RootHash {
    size_t operator()(const RootKey& c) const {
      std::uint64_t h = c.nStorK;
      h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(c.ix);
      h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(c.iy);
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };

  static std::int32_t CellIndex(double v);
  static Box CellBox(std::int32_t ix, std::int32_t iy);
  static int Quadrant(const Box& b, double cx, double cy);
  static Box ChildBox(const Box& b, int q);

  std::int32_t NewNodes(int n);
  void FreeNodes(std::int32_t first, int n);
  // Splits the leaf n of box b at depth while it holds too many, going down into its children.
  void Split(std::int32_t n, const Box& b, int depth);
  void Collect(std::int32_t root, const Box& cell, const Box& rect, std::vector<UINT>& keys) const;

  // One table of the cells of every story (in one arena).
  CPoolHashMap<RootKey, std::int32_t, RootHash> m_roots;
  std::vector<Node> m_nodes;
  std::vector<std::int32_t> m_freeOne, m_freeFour;
};
