/*
 * Turns a generated truss into model nodes, members and one set record. The static entry builds a
 * core on the service's database and hands over to Create, which checks base nodes, insertion
 * points and placement before it opens the step, so those refusals touch nothing. Inside the step
 * the nodes come first, because members are built through the map from truss node to model node.
 * The set comes last, because it lists the member keys.
 */
#include "modelertruss.h"

#include <cmath>
#include <map>
#include <vector>

#include "classmemb.h"
#include "classmemg.h"
#include "classpont.h"
#include "database.h"
#include "flagctrl.h"
#include "modeler2.h"
#include "modelercore.h"
#include "textprogressctrl.h"

namespace {

const char* const kStepText = "IDS_WG_CMD_MC_Create_Member";

}  // namespace

// Takes the offset from base node 1, turns its plan part and adds it to the insertion point;
// heights are only shifted. With base (0,0,0), insertion (10,5,3) and a quarter turn, node (2,0,1)
// lands on (10,7,4).
void T_TRUSS_PLACEMENT::Apply(const TW_NODE_D& n, double out[3]) const {
  const double dx = n.dX - base[0], dy = n.dY - base[1], dz = n.dZ - base[2];
  const double c = std::cos(dAngle), s = std::sin(dAngle);
  out[0] = insert[0] + c * dx - s * dy;
  out[1] = insert[1] + s * dx + c * dy;
  out[2] = insert[2] + dz;
}

const char* CModelerTruss::ComputePlacement(const TW_NODE_D& b1, const TW_NODE_D& b2, const double p1[3],
                                            const double p2[3], double dTol, T_TRUSS_PLACEMENT& out) {
  const double bx = b2.dX - b1.dX, by = b2.dY - b1.dY;
  const double ix = p2[0] - p1[0], iy = p2[1] - p1[1];
  // Lengths are taken in plan, so two points one above the other are refused however far apart:
  // they give no direction to turn to.
  if (std::hypot(ix, iy) <= dTol) return "IDS_DB_TRUSS_INSERT_SAME_PLAN";
  if (std::hypot(bx, by) <= dTol) return "IDS_DB_TRUSS_BASE_SAME_PLAN";
  out = T_TRUSS_PLACEMENT{};
  out.base[0] = b1.dX;
  out.base[1] = b1.dY;
  out.base[2] = b1.dZ;
  for (int i = 0; i < 3; ++i) out.insert[i] = p1[i];
  // The difference may leave the range of one half turn either way (170 less -170 degrees gives
  // 340), which does no harm because Apply uses only its sine and cosine. The spans need not
  // match: a base span of 10 on an insertion span of 12 ends 2 short of the second point.
  out.dAngle = std::atan2(iy, ix) - std::atan2(by, bx);
  return nullptr;
}

int CModelerTruss::Create(const CTrussNodeMap& nodes, const CTrussElemMap& elems, UINT nMatlK, const UINT sects[3],
                          double /*dJointWeight*/, UINT nBase1, UINT nBase2, UINT nInsert1, UINT nInsert2,
                          CTextProgressCtrl* pProgress) {
  DB_CDataBase* pDB = m_core.GetDB();
  if (!pDB || !pDB->GetClassPont() || !pDB->GetClassMemb()) return 0;
  const TW_NODE_D* b1 = nodes.PLookup(nBase1);
  const TW_NODE_D* b2 = nodes.PLookup(nBase2);
  if (!b1 || !b2) {
    CModelerCore::Refuse("IDS_DB_TRUSS_NO_BASE_NODE");
    return 0;
  }
  T_POINT3D p1, p2;
  const CClassPont* pPont = pDB->GetClassPont();
  if (!nInsert1 || !nInsert2 || !pPont->Get3DPos(nInsert1, p1) || !pPont->Get3DPos(nInsert2, p2)) {
    CModelerCore::Refuse("IDS_DB_TRUSS_NO_INSERT_POINT");
    return 0;
  }
  const double a1[3] = {p1.x, p1.y, p1.z}, a2[3] = {p2.x, p2.y, p2.z};
  T_TRUSS_PLACEMENT place;
  if (const char* key = ComputePlacement(*b1, *b2, a1, a2, CFlagCtrl::GetMergeToleranceCurrentUnit(), place)) {
    CModelerCore::Refuse(key);
    return 0;
  }
  std::vector<UINT> nodeKeys, elemKeys;
  nodes.GetSortedKeys(nodeKeys);
  elems.GetSortedKeys(elemKeys);
  if (pProgress) pProgress->SetRange(0, static_cast<int>(elemKeys.size()));
  return m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int {
    std::map<UINT, UINT> placed;  // truss node -> model node
    for (UINT k : nodeKeys) {
      double g[3];
      place.Apply(*nodes.PLookup(k), g);
      const UINT n = m_core.PlaceNode(T_POINT3D{g[0], g[1], g[2]}, 0, 2);
      if (!n) return 0;
      placed[k] = n;
    }
    std::vector<UINT> membs;
    for (UINT k : elemKeys) {
      const TW_ELEM_D& e = *elems.PLookup(k);
      const auto i = placed.find(e.nNodeI), j = placed.find(e.nNodeJ);
      if (i == placed.end() || j == placed.end()) return 0;
      // Two truss nodes can share one model node, since placement reuses points. Such an element
      // would have no length, so it is passed over without failing the step, and the bar still
      // advances.
      if (i->second != j->second) {
        T_MEMB_D rec;
        const bool bChord = e.nKind == kTrussUpperChord || e.nKind == kTrussLowerChord;
        rec.nMembType = bChord ? kChordType : kWebType;
        // A chord's kind is itself the index, so the kind values must agree with the order upper,
        // lower, diagonal in which CreateTruss fills the array.
        rec.nSectK = bChord ? sects[e.nKind] : sects[2];
        rec.nMatlK = nMatlK;
        rec.nodes = {i->second, j->second};
        const UINT hi = m_core.PosOf(j->second).z > m_core.PosOf(i->second).z ? j->second : i->second;
        rec.nStorK = pPont->GetStorK(hi);
        const UINT m = m_core.AddMember(rec);
        if (!m) return 0;
        membs.push_back(m);
      }
      if (pProgress) pProgress->StepIt();
    }
    if (membs.empty()) return 0;
    CClassMemg* pMemg = pDB->GetTable<CClassMemg>();
    // Without a set table the members alone count as success.
    if (!pMemg) return 1;
    const UINT nSet = pMemg->GetNewKey();
    T_MEMG_D set;
    set.nKind = T_MEMG_D::KIND_TRUSS_SET;
    set.strName = "Truss_" + std::to_string(nSet);
    set.membs = membs;
    set.nSetK = nSet;
    return pMemg->PrivateAdd(nSet, set) ? 1 : 0;
  });
}

int CModelerTruss::CreateTruss(const CTrussNodeMap& nodes, const CTrussElemMap& elems, UINT nMatlK,
                               UINT nSectUpper, UINT nSectLower, UINT nSectDiagonal, double dJointWeight,
                               UINT nBaseNode1, UINT nBaseNode2, UINT nInsertPont1, UINT nInsertPont2,
                               CTextProgressCtrl* pProgress) {
  CModelerCore core(CModeler2::Instance().GetDataBase());
  const UINT sects[3] = {nSectUpper, nSectLower, nSectDiagonal};
  return CModelerTruss(core).Create(nodes, elems, nMatlK, sects, dJointWeight, nBaseNode1, nBaseNode2, nInsertPont1,
                                    nInsertPont2, pProgress);
}
