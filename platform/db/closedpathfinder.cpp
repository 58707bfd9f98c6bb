#include "closedpathfinder.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct Edge {
  UINT memb;
  std::size_t u, v;  // node indices
};

// Marks the edges that lie on no cycle (iterative Tarjan; parallel edges count as a cycle).
std::vector<bool> FindBridges(std::size_t nodeCount, const std::vector<Edge>& edges) {
  std::vector<std::vector<std::size_t>> adj(nodeCount);
  for (std::size_t e = 0; e < edges.size(); ++e) {
    adj[edges[e].u].push_back(e);
    adj[edges[e].v].push_back(e);
  }
  std::vector<bool> bridge(edges.size(), false);
  std::vector<long> disc(nodeCount, -1), low(nodeCount, 0);
  long time = 0;
  struct Frame {
    std::size_t node;
    std::size_t viaEdge;  // edges.size() for a root
    std::size_t next;     // next index into adj[node]
  };
  for (std::size_t root = 0; root < nodeCount; ++root) {
    if (disc[root] >= 0) continue;
    std::vector<Frame> stack{{root, edges.size(), 0}};
    disc[root] = low[root] = time++;
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < adj[f.node].size()) {
        const std::size_t e = adj[f.node][f.next++];
        if (e == f.viaEdge) continue;
        const std::size_t w = edges[e].u == f.node ? edges[e].v : edges[e].u;
        if (disc[w] < 0) {
          disc[w] = low[w] = time++;
          stack.push_back({w, e, 0});
        } else {
          low[f.node] = std::min(low[f.node], disc[w]);
        }
      } else {
        const Frame done = f;
        stack.pop_back();
        if (!stack.empty()) {
          const std::size_t parent = stack.back().node;
          low[parent] = std::min(low[parent], low[done.node]);
          if (low[done.node] > disc[parent]) bridge[done.viaEdge] = true;
        }
      }
    }
  }
  return bridge;
}

}  // namespace

int IClosedPathFinder::Find(const std::vector<T_PATH_MEMB>& members, std::vector<T_CLOSED_PATH>& paths) {
  paths.clear();
  std::map<UINT, std::size_t> index;
  std::vector<UINT> nodeKeys;
  std::vector<T_POINT2D> pos;
  auto nodeOf = [&](UINT key, const T_POINT2D& p) {
    auto [it, added] = index.emplace(key, nodeKeys.size());
    if (added) {
      nodeKeys.push_back(key);
      pos.push_back(p);
    }
    return it->second;
  };
  std::vector<Edge> edges;
  for (const T_PATH_MEMB& m : members) {
    const std::size_t u = nodeOf(m.nNode1, m.pos1);
    const std::size_t v = nodeOf(m.nNode2, m.pos2);
    if (u != v) edges.push_back({m.nMembKey, u, v});
  }
  const std::vector<bool> bridge = FindBridges(nodeKeys.size(), edges);

  // Half-edges 2e (u→v) and 2e+1 (v→u); at each node the outgoing ones sorted by angle.
  const std::size_t halfCount = edges.size() * 2;
  auto from = [&](std::size_t h) { return h % 2 == 0 ? edges[h / 2].u : edges[h / 2].v; };
  auto to = [&](std::size_t h) { return h % 2 == 0 ? edges[h / 2].v : edges[h / 2].u; };
  auto angle = [&](std::size_t h) {
    const T_POINT2D& a = pos[from(h)];
    const T_POINT2D& b = pos[to(h)];
    return std::atan2(b.y - a.y, b.x - a.x);
  };
  std::vector<std::vector<std::size_t>> out(nodeKeys.size());
  for (std::size_t h = 0; h < halfCount; ++h)
    if (!bridge[h / 2]) out[from(h)].push_back(h);
  std::vector<std::size_t> rank(halfCount, 0);
  // Members between the same two nodes leave both in the same direction: they are ordered by
  // index at one node and the other way round at the other, as they lie side by side.
  auto tieKey = [&](std::size_t h) {
    const long e = static_cast<long>(h / 2);
    return from(h) < to(h) ? e : -e;
  };
  for (auto& list : out) {
    std::sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
      const double aa = angle(a), ab = angle(b);
      return aa != ab ? aa < ab : tieKey(a) < tieKey(b);
    });
    for (std::size_t i = 0; i < list.size(); ++i) rank[list[i]] = i;
  }
  // The face left of u→v goes on at v with the outgoing half-edge next clockwise from v→u.
  auto next = [&](std::size_t h) {
    const std::size_t twin = h ^ 1;
    const auto& list = out[to(h)];
    return list[(rank[twin] + list.size() - 1) % list.size()];
  };

  std::vector<bool> seen(halfCount, false);
  for (std::size_t start = 0; start < halfCount; ++start) {
    if (seen[start] || bridge[start / 2]) continue;
    std::vector<std::size_t> face;
    for (std::size_t h = start; !seen[h]; h = next(h)) {
      seen[h] = true;
      face.push_back(h);
    }
    double area2 = 0.0;
    for (std::size_t h : face) {
      const T_POINT2D& a = pos[from(h)];
      const T_POINT2D& b = pos[to(h)];
      area2 += (a.x - pos[from(face[0])].x) * (b.y - pos[from(face[0])].y) -
               (b.x - pos[from(face[0])].x) * (a.y - pos[from(face[0])].y);
    }
    if (!(area2 > 0.0)) continue;  // the outer face of a part, or a face without area
    std::size_t first = 0;
    for (std::size_t i = 1; i < face.size(); ++i)
      if (nodeKeys[from(face[i])] < nodeKeys[from(face[first])]) first = i;
    T_CLOSED_PATH path;
    for (std::size_t i = 0; i < face.size(); ++i) {
      const std::size_t h = face[(first + i) % face.size()];
      path.membKeys.push_back(edges[h / 2].memb);
      path.nodeKeys.push_back(nodeKeys[from(h)]);
    }
    paths.push_back(std::move(path));
  }
  std::sort(paths.begin(), paths.end(),
            [](const T_CLOSED_PATH& a, const T_CLOSED_PATH& b) { return a.nodeKeys < b.nodeKeys; });
  return static_cast<int>(paths.size());
}
