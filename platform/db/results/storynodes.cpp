/*
 * Walks the analysis members once, turns columns and four-cornered walls into pairs of upper and
 * lower node, and groups the pairs by the member's story. A second pass gives each story its
 * module and level, and a sort by level finishes the list.
 */
#include "storynodes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include "platform/db/database.h"
#include "platform/db/results/resultmodel.h"

bool CStoryNodes::IsBeamType(int nType) {
  static constexpr int kBeams[] = {201, 205, 214, 215, 228, 231, 232, 249, 250, 251, 263};
  return std::find(std::begin(kBeams), std::end(kBeams), nType) != std::end(kBeams);
}

std::vector<T_STORY_NODE_SET> CStoryNodes::Collect(const DB_CDataBase& post) {
  std::vector<T_STORY_NODE_SET> out;
  const CClassPMemb* pMembs = post.GetTable<CClassPMemb>();
  const CClassPNode* pNodes = post.GetTable<CClassPNode>();
  const CClassPStor* pStors = post.GetTable<CClassPStor>();
  if (!pMembs || !pNodes) return out;

  std::map<UINT, T_STORY_NODE_SET> byStory;
  std::map<UINT, std::set<UINT>> seen;  // story → its nodes so far
  auto add = [&](UINT nStorK, UINT nNodeK, UINT nLowerK) {
    // The first member to bring a node to a story decides its lower node; later pairs with the
    // same upper node are dropped.
    if (!seen[nStorK].insert(nNodeK).second) return;
    T_STORY_NODE_SET& s = byStory[nStorK];
    s.nStorK = nStorK;
    s.nodes.push_back({nNodeK, nLowerK});
  };
  for (const auto& [key, m] : pMembs->GetRecords()) {
    if (IsColumnType(m.nMembType) && !m.bFoundation && m.nodes.size() >= 2) {
      // The top is the highest node along the member, the lower node the lowest.
      const T_PNODE_D* top = nullptr;
      const T_PNODE_D* bottom = nullptr;
      UINT nTop = 0, nBottom = 0;
      for (UINT n : m.nodes) {
        const T_PNODE_D* p = pNodes->Find(n);
        if (!p) continue;
        if (!top || p->z > top->z) top = p, nTop = n;
        if (!bottom || p->z < bottom->z) bottom = p, nBottom = n;
      }
      // A member whose found nodes all share one height leaves top and bottom on the same node,
      // because both comparisons are strict, and adds nothing.
      if (top && bottom && nTop != nBottom) add(m.nStorK, nTop, nBottom);
    } else if (IsWallType(m.nMembType) && m.corners.size() == 4) {
      // Each upper corner over the lower corner nearest to it in plan.
      const T_PNODE_D* c[4] = {};
      for (size_t i = 0; i < 4; ++i) c[i] = pNodes->Find(m.corners[i]);
      if (!c[0] || !c[1] || !c[2] || !c[3]) continue;
      for (size_t u : {2u, 3u}) {
        auto dist = [&](size_t l) { return std::hypot(c[u]->x - c[l]->x, c[u]->y - c[l]->y); };
        // Corners 0 and 1 are the lower ones, 2 and 3 the upper. If corner 2 lies 0 from corner 1
        // and 5 from corner 0, it pairs with corner 1; a tie goes to corner 0.
        add(m.nStorK, m.corners[u], m.corners[dist(0) <= dist(1) ? 0 : 1]);
      }
    }
  }
  for (auto& [k, s] : byStory) {
    if (const T_PSTOR_D* p = pStors ? pStors->Find(k) : nullptr) {
      s.nMdulK = p->nMdulK;
      s.dLevel = p->dStartLevel;
    } else if (const T_PNODE_D* n = pNodes->Find(s.nodes.front().nNodeK)) {
      s.dLevel = n->z;
    }
    out.push_back(std::move(s));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const T_STORY_NODE_SET& a, const T_STORY_NODE_SET& b) { return a.dLevel < b.dLevel; });
  return out;
}
