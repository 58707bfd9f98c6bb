// Area loads, finishes and pile areas of the geometry service: regions drawn by rectangle or
// closed outline that carry a load or a finish record, and the ends of line pile groups.
#include <cmath>

#include "classfnld.h"
#include "classmemb.h"
#include "classplld.h"
#include "classpont.h"
#include "database.h"
#include "flagctrl.h"
#include "modeler2.h"
#include "modelerarea.h"
#include "modelercore.h"

namespace {

constexpr int kFinishType = 312;
constexpr int kAreaLoadType = 313;
constexpr int kLinePileType = 224;
const char* kStepKey = "IDS_WG_CMD_MC_Create_Member";

// Runs the creation of one region of the type and gives each new member its record.
template <class TABLE, class REC>
int AssignRegion(DB_CDataBase* pDB, int nType, const T_MODELER2_PARAM_MEMB& given, const REC& rec,
                 const std::function<int(CModelerArea&, const T_MODELER2_PARAM_MEMB&, std::vector<UINT>&)>& create) {
  // With no database the table pointer is null too, so the call returns 0 before a core is built
  // or a step is opened.
  TABLE* pTable = pDB ? pDB->GetTable<TABLE>() : nullptr;
  if (!pTable) return 0;
  // The type is set on a copy, so the nMembType the caller passed is ignored and the caller's
  // param stays as it was.
  T_MODELER2_PARAM_MEMB param = given;
  param.nMembType = nType;
  CModelerCore core(pDB);
  // Members and records share one step. If TR_Replace fails on the second of two keys, the 0
  // returned here makes Run cancel both members and the first record as well.
  return core.Run(kStepKey, CClassMemb::UR_MEMB_CMD, [&] {
    CModelerArea area(core);
    std::vector<UINT> keys;
    if (!create(area, param, keys) || keys.empty()) return 0;
    for (UINT k : keys)
      if (!pTable->TR_Replace(k, rec)) return 0;
    return 1;
  });
}

}  // namespace

int CModeler2::TR_AssignAreaLoadByRect(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                                       double dValue, int nNumber, int) {
  T_PLLD_D rec;
  rec.dValue = dValue;
  rec.nNumber = nNumber;
  // Tells apart how the region was given: 1 for a rectangle, 2 for an outline of lines.
  rec.nKind = 1;
  return AssignRegion<CClassPlld>(GetDataBase(), kAreaLoadType, param, rec,
                                  [&](CModelerArea& a, const T_MODELER2_PARAM_MEMB& p, std::vector<UINT>& keys) {
                                    return a.CreateByRect(p1, p2, p, keys);
                                  });
}

int CModeler2::TR_AssignAreaLoadByLines(const std::vector<T_LINE_G>& lines, const T_MODELER2_PARAM_MEMB& param,
                                        double dValue, int nNumber, int) {
  T_PLLD_D rec;
  rec.dValue = dValue;
  rec.nNumber = nNumber;
  rec.nKind = 2;
  return AssignRegion<CClassPlld>(GetDataBase(), kAreaLoadType, param, rec,
                                  [&](CModelerArea& a, const T_MODELER2_PARAM_MEMB& p, std::vector<UINT>& keys) {
                                    // The end distance is 0, so the region is not grown beyond the
                                    // outline given.
                                    return a.CreateByLines(lines, p, 0.0, keys);
                                  });
}

int CModeler2::TR_AssignFinishByRect(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                                     UINT nFmatK, int) {
  T_FNLD_D rec;
  rec.nFmatK = nFmatK;
  return AssignRegion<CClassFnld>(GetDataBase(), kFinishType, param, rec,
                                  [&](CModelerArea& a, const T_MODELER2_PARAM_MEMB& p, std::vector<UINT>& keys) {
                                    return a.CreateByRect(p1, p2, p, keys);
                                  });
}

int CModeler2::TR_AssignFinishByLines(const std::vector<T_LINE_G>& lines, const T_MODELER2_PARAM_MEMB& param,
                                      UINT nFmatK, int) {
  T_FNLD_D rec;
  rec.nFmatK = nFmatK;
  return AssignRegion<CClassFnld>(GetDataBase(), kFinishType, param, rec,
                                  [&](CModelerArea& a, const T_MODELER2_PARAM_MEMB& p, std::vector<UINT>& keys) {
                                    return a.CreateByLines(lines, p, 0.0, keys);
                                  });
}

// Lengthens straight line piles in plan by dStart at the first node and dEnd at the second;
// negative distances shorten them. A pile from (0,0) to (10,0) with 1 and 2 ends up from (-1,0) to
// (12,0). The distances apply to the current ends, so calling again extends the pile again.
int CModeler2::TR_AdjustPileArea(const std::vector<UINT>& membs, double dStart, double dEnd, int) {
  DB_CDataBase* pDB = GetDataBase();
  CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  if (!pMemb || !pPont) return 0;
  CModelerCore core(pDB);
  return core.Run(kStepKey, CClassMemb::UR_MEMB_CMD, [&] {
    const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
    int nChanged = 0;
    for (UINT k : membs) {
      const T_MEMB_D* pRec = pMemb->Find(k);
      // Members that do not fit are passed over, whereas a failure further down returns 0 and
      // undoes the piles already changed in this call.
      if (!pRec || pRec->nMembType != kLinePileType || pRec->bCurved || pRec->nodes.size() != 2) continue;
      T_MEMB_D rec = *pRec;
      const T_POINT3D a = core.PosOf(rec.nodes[0]), b = core.PosOf(rec.nodes[1]);
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double len = std::sqrt(dx * dx + dy * dy);
      // A pile with no plan length has no direction to move along, and shortening must not make
      // the ends meet or change places.
      if (len <= tol || len + dStart + dEnd <= tol) return 0;
      const double ux = dx / len, uy = dy / len;
      const T_POINT3D na{a.x - ux * dStart, a.y - uy * dStart, a.z};
      const T_POINT3D nb{b.x + ux * dEnd, b.y + uy * dEnd, b.z};
      const UINT oldNodes[2] = {rec.nodes[0], rec.nodes[1]};
      // PlaceNode may return a node that already stands at the new position, so both ends can come
      // back as the same key; that is refused below.
      const UINT ni = core.PlaceNode(na, rec.nStorK, 2);
      const UINT nj = core.PlaceNode(nb, rec.nStorK, 2);
      if (!ni || !nj || ni == nj) return 0;
      rec.nodes[0] = ni;
      rec.nodes[1] = nj;
      if (rec.coords.size() == 2) {
        rec.coords[0] = core.PosOf(ni);
        rec.coords[1] = core.PosOf(nj);
      }
      if (!pMemb->TR_Modify(k, rec)) return 0;
      // Old nodes are removed only after TR_Modify, because until then this pile itself still uses
      // them. A node that another member uses, or that serves as one of the new ends, stays.
      for (UINT n : oldNodes)
        if (n != ni && n != nj && pPont->Exist(n) && !pMemb->IsNodeUsed(n) && !pPont->TR_Del(n)) return 0;
      ++nChanged;
    }
    // The result is a success flag, not the number of piles; when no member fitted, 0 cancels the
    // step.
    return nChanged > 0 ? 1 : 0;
  });
}
