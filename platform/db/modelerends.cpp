// Member ends of the geometry service: an end moved to a new point, and both ends of straight
// line members moved along their line.
#include <cmath>

#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"
#include "database.h"
#include "flagctrl.h"
#include "mathfunc.h"
#include "modeler2.h"
#include "modelercore.h"
#include "platform/base/msgdll.h"

namespace {

// Puts end nEnd of the member on the node at pt (made when missing) and deletes the node it
// left when nothing uses it any more. FALSE when the member would collapse or a write fails.
BOOL MoveLineEnd(CModelerCore& core, CClassMemb* pMemb, UINT nKey, size_t nEnd, const T_POINT3D& pt) {
  const T_MEMB_D* p = pMemb->Find(nKey);
  if (!p || nEnd >= p->nodes.size()) return FALSE;
  // The node itself never moves: the member is put on another node, and other members on the old
  // one stay where they are.
  T_MEMB_D rec = *p;
  const UINT nOld = rec.nodes[nEnd];
  const UINT nNew = core.PlaceNode(pt, rec.nStorK, 2);
  if (!nNew) return FALSE;
  // A point within the merge tolerance of the old node finds that same node, so there is nothing
  // to write.
  if (nNew == nOld) return TRUE;
  rec.nodes[nEnd] = nNew;
  pMemb->UpdateCoords(rec);
  if (pMemb->IsCollapsed(rec) || !pMemb->TR_Modify(nKey, rec)) return FALSE;
  CClassPont* pPont = core.GetDB()->GetClassPont();
  // This must follow TR_Modify, since until then the member itself still uses the old node.
  if (pPont->Exist(nOld) && !pMemb->IsNodeUsed(nOld) && !pPont->TR_Del(nOld)) return FALSE;
  return TRUE;
}

std::string StepName(const CClassMemb* pMemb) { return CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pMemb->GetDataName(); }

}  // namespace

int CModeler2::MoveMembEndNodes(const std::vector<UINT>& keys, const std::vector<T_POINT3D>& pts,
                                const std::vector<int>& ends, int) {
  DB_CDataBase* pDB = GetDataBase();
  CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  // The three lists run in parallel, one entry per move; a mismatch returns before any step is
  // opened.
  if (!pMemb || keys.size() != pts.size() || keys.size() != ends.size() || keys.empty()) return 0;
  CModelerCore core(pDB);
  return core.RunText(StepName(pMemb), CClassMemb::UR_MEMB_CMD, [&] {
    for (size_t i = 0; i < keys.size(); ++i) {
      const T_MEMB_D* p = pMemb->Find(keys[i]);
      if (!p || (ends[i] != 0 && ends[i] != 1)) return 0;
      const UINT t = static_cast<UINT>(p->nMembType);
      // A column's end 1 is its first node, while its end 0 is only an offset from the story's
      // start level. With a start level of 3.0, a point at z 2.5 gives dBottomOffset -0.5, and the
      // point's x and y are ignored.
      if (CClassMemb::IsColumn(t, 0)) {
        if (ends[i] == 1) {
          if (!MoveLineEnd(core, pMemb, keys[i], 0, pts[i])) return 0;
          continue;
        }
        T_MEMB_D rec = *p;
        rec.dBottomOffset = pts[i].z - pDB->GetClassStor()->GetStorStartLevel(rec.nStorK);
        // Turns the rounding residue of the subtraction into an exact zero.
        if (std::fabs(rec.dBottomOffset) < 1e-9) rec.dBottomOffset = 0.0;
        if (!pMemb->TR_Modify(keys[i], rec)) return 0;
        continue;
      }
      if (!CClassMemb::IsGeometryLine(t) || p->nodes.size() != 2) return 0;
      if (!MoveLineEnd(core, pMemb, keys[i], static_cast<size_t>(ends[i]), pts[i])) return 0;
    }
    return 1;
  });
}

int CModeler2::TrimMembEnds(const std::vector<UINT>& keys, double dStart, double dEnd, int) {
  DB_CDataBase* pDB = GetDataBase();
  CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb || keys.empty()) return 0;
  CModelerCore core(pDB);
  return core.RunText(StepName(pMemb), CClassMemb::UR_MEMB_CMD, [&] {
    const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
    for (UINT k : keys) {
      const T_MEMB_D* p = pMemb->Find(k);
      if (!p || p->bCurved || !CClassMemb::IsGeometryLine(static_cast<UINT>(p->nMembType)) || p->nodes.size() != 2)
        return 0;
      const T_POINT3D a = core.PosOf(p->nodes[0]), b = core.PosOf(p->nodes[1]);
      const double len = CMathFunc::mathLength(a, b);
      // What remains must be longer than the merge tolerance. Negative amounts lengthen the
      // member: length 6 with dStart -1 and dEnd 2 leaves 5.
      if (len <= tol || len - dStart - dEnd <= tol) return 0;
      const T_POINT3D u{(b.x - a.x) / len, (b.y - a.y) / len, (b.z - a.z) / len};
      const T_POINT3D na{a.x + u.x * dStart, a.y + u.y * dStart, a.z + u.z * dStart};
      // Both targets come from the original ends, so moving the first end cannot shift the second.
      // A member from x 0 to 6 trimmed by 1 and 2 runs from 1 to 4.
      const T_POINT3D nb{b.x - u.x * dEnd, b.y - u.y * dEnd, b.z - u.z * dEnd};
      if (!MoveLineEnd(core, pMemb, k, 0, na) || !MoveLineEnd(core, pMemb, k, 1, nb)) return 0;
    }
    return 1;
  });
}
