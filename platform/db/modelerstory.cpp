/*
 * Copies chosen nodes and members to each story whose plan is among the target plans, reusing
 * CModelerTransform to place nodes and add member copies. For each target the given nodes go
 * first, then the members, whose nodes are shifted by the same number of stories as the member
 * itself. One map of finished node copies serves both, so a node that is given and also used by
 * members is placed once per destination.
 */
#include "modelerstory.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"
#include "database.h"
#include "modeler2.h"
#include "modelercore.h"
#include "modelertransform.h"

int CModelerStory::CopyStory(const T_CL_STORY_COPY_D& rec) {
  const CClassStor* pStor = m_core.GetDB()->GetClassStor();
  const CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  std::vector<UINT> stories;
  pStor->GetKeyList(stories);
  std::map<UINT, int> index;
  // Shifts between stories are differences of positions in this list, so its order decides which
  // story a node goes to.
  for (size_t i = 0; i < stories.size(); ++i) index[stories[i]] = static_cast<int>(i);
  const std::set<UINT> plans(rec.targetPlanKeys.begin(), rec.targetPlanKeys.end());
  std::vector<UINT> targets;
  for (UINT s : stories)
    if (plans.count(pStor->GetPlanKey(s))) targets.push_back(s);

  CModelerTransform tf(m_core);
  // The copy of a node on a story, made once.
  std::map<std::pair<UINT, UINT>, UINT> copies;
  // Expects a node that exists, since the result of Find is used unchecked; both callers look the
  // node up first. A failed placement returns 0 and is not remembered.
  auto copyNode = [&](UINT n, UINT nDest) -> UINT {
    auto it = copies.find({n, nDest});
    if (it != copies.end()) return it->second;
    T_PONT_D node = *pPont->Find(n);
    node.nStorK = nDest;
    const UINT k = tf.PlacePontRecord(node);
    if (k) copies[{n, nDest}] = k;
    return k;
  };

  bool bAny = false;
  std::set<UINT> given(rec.ponts.begin(), rec.ponts.end());
  std::set<UINT> membs(rec.membs.begin(), rec.membs.end());
  for (UINT nTarget : targets) {
    for (UINT n : given) {
      const T_PONT_D* p = pPont->Find(n);
      if (!p || p->nStorK == nTarget) continue;
      bAny = true;
      if (!copyNode(n, nTarget)) return 0;
    }
    for (UINT m : membs) {
      const T_MEMB_D* pm = pMemb->Find(m);
      if (!pm || pm->nStorK == nTarget || !index.count(pm->nStorK)) continue;
      bAny = true;
      // A node of another story than the member's keeps its distance in stories.
      const int shift = index[nTarget] - index[pm->nStorK];
      std::map<UINT, UINT> dest;
      bool bFits = true;
      for (UINT n : CModelerTransform::NodesOf(*pm)) {
        const T_PONT_D* p = pPont->Find(n);
        auto si = p ? index.find(p->nStorK) : index.end();
        // For a member at index 2 with a node at index 1, target index 5 gives shift 3 and the
        // node goes to index 4. A missing node or unknown story gives -1, which fails the range
        // test below.
        const int i = si == index.end() ? -1 : si->second + shift;
        if (i < 0 || i >= static_cast<int>(stories.size())) {
          bFits = false;
          break;
        }
        dest[n] = stories[static_cast<size_t>(i)];
      }
      // The whole member is skipped for this target before any of its nodes is copied; bAny is
      // already set, so the call can still return 1.
      if (!bFits) continue;
      T_MEMB_D copy = *pm;
      copy.nStorK = nTarget;
      auto mapNodes = [&](auto& keys) {
        for (UINT& n : keys) {
          const UINT k = copyNode(n, dest[n]);
          if (!k) return false;
          n = k;
        }
        return true;
      };
      if (!mapNodes(copy.nodes) || (copy.bCurved && !mapNodes(copy.keys2))) return 0;
      // The nodes already placed for a member skipped here stay.
      if (pMemb->IsCollapsed(copy) || tf.FindSameMember(copy)) continue;
      if (!tf.AddMemberCopy(m, copy)) return 0;
    }
  }
  return bAny ? 1 : 0;
}

// --- the service's entry point

int CModeler2::TR_CopyStory(const T_CL_STORY_COPY_D& rec) {
  CModelerCore core(GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_STORY_COPY", CClassMemb::UR_MEMB_CMD,
                  [&] { return CModelerStory(core).CopyStory(rec); });
}
