// Automatic beams (option G of the beam command) and the sizing rules that the automatic
// sub-beams share: beams along the shown tracing lines of a story, from each column to the next
// column met along the line, with a rectangular concrete section sized by the span.
#include <algorithm>
#include <cmath>

#include "platform/base/msgdll.h"
#include "platform/db/classdmln.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classtrln.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/leveloperutil.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/create/clcreatemembmanager.h"

namespace {

// Null while no document is open; the callers test for it before they touch a table.
DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

// A length of unit 0 (mm) in the current unit.
double FromMm(double v) { return CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 0, CUnitCtrl::KIND_LENGTH, v); }
// A length of unit 2 (m) in the current unit.
double FromM(double v) { return CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 2, CUnitCtrl::KIND_LENGTH, v); }

// The span limit is in metres and goes through FromM; the width floor and the rounding step are in
// millimetres. The ratio is depth to width: a depth of 700 mm gives 432.5 mm, rounded to 450.
constexpr double kMaxSpanM = 15.0;
constexpr double kWidthFloorMm = 300.0;
constexpr double kStepMm = 50.0;
constexpr double kWidthRatio = 1.6183;

// Height is left out, so the span limit applies to the plan length.
double PlanDistance(const T_POINT3D& a, const T_POINT3D& b) { return CMathFunc::mathLength(b.x - a.x, b.y - a.y, 0.0); }

// The first column standing on the node, or 0.
UINT FirstColumnAt(const CClassPont& ponts, const CClassMemb& membs, UINT nNode) {
  std::vector<UINT> connected;
  ponts.GetConnectedMemb(nNode, connected);
  membs.FilterByMembType(CClassMemb::MEMB_COLUMN, connected);
  return connected.empty() ? 0 : connected.front();
}

// TRUE when one of the beams between the two nodes already is the line: a straight beam where
// the line is straight, or the same arc within the tolerance.
bool BeamExists(const CClassPont& ponts, const CClassMemb& membs, UINT n1, UINT n2, const T_LINE_G& line, double dTol) {
  // Looks only at beams that touch both nodes. A straight beam does not count as an existing arc,
  // nor an arc as a straight line; two arcs are compared by their width alone.
  std::vector<UINT> shared;
  ponts.GetConnectedMemb(n1, n2, shared);
  membs.FilterByMembType(CClassMemb::MEMB_BEAM, shared);
  for (UINT k : shared) {
    const T_MEMB_D* r = membs.Find(k);
    if (!r) continue;
    if (!r->bCurved && !line.bCurve) return true;
    if (r->bCurved && line.bCurve) {
      const T_CURV_D curv = line.GetCurvData();
      if (std::fabs(curv.dWidth - r->dArcWidth) <= dTol) return true;
    }
  }
  return false;
}

}  // namespace

// Sets bSelected when anything at all is selected, even if no column among it qualifies. The
// caller needs both results to tell "nothing selected", where any column will do, from "selected,
// but no usable column".
int CCLCreateMembManager::CollectSelectedColumns(int& bSelected, std::set<UINT>& columns) {
  columns.clear();
  std::vector<UINT> selected;
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->GetSelectedMembers(selected, 1);
  bSelected = selected.empty() ? 0 : 1;
  DB_CDataBase* pDB = ModelDB();
  if (!pDB) return 0;
  const CClassStor* pStor = pDB->GetClassStor();
  const UINT nCur = pStor->GetCurStor();
  if (nCur == 0 || !pStor->Exist(nCur)) return 0;
  const double dLevel = pStor->GetTracingLnLvl(nCur);
  const CClassMemb* pMemb = pDB->GetClassMemb();
  for (UINT k : selected) {
    if (!CClassMemb::IsColumn(static_cast<UINT>(pMemb->GetMembType(k)), 0)) continue;
    std::vector<T_POINT3D> pts;
    if (!pMemb->GetPontDList3D(k, pts) || pts.size() != 2) continue;
    // Keeps a column whose second point lies at the tracing level of the current story, within the
    // level tolerance.
    if (std::fabs(pts[1].z - dLevel) <= CLevelOperUtil::GetLevelTolerance()) columns.insert(k);
  }
  return static_cast<int>(columns.size());
}

// Works story by story: collects the column-to-column lines first, then sizes and creates the
// beams, because the common depth depends on the longest line of the story. Returns 0 on failure
// and 1 otherwise, also when there was nothing to create. The caller's param is used as working
// storage: its story key and, unless the section is steel, its section key are overwritten.
int CCLCreateMembManager::AutoCreateBeams(T_MODELER2_PARAM_MEMB& param) {
  DB_CDataBase* pDB = ModelDB();
  if (!pDB) return 0;
  const double dMaxSpan = FromM(kMaxSpanM);
  const double dTol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  int bSelected = 0;
  std::set<UINT> columns;
  CollectSelectedColumns(bSelected, columns);
  // Returns before the command is opened, so there is nothing to cancel.
  if (bSelected && columns.empty()) return 1;

  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"), 2, 0, 0, CClassMemb::UR_MEMB_CMD);
  // One command spans all stories, so a failure on a late story also cancels the beams of the
  // earlier ones.
  if (!pDB->BeginCommand(&cmd)) return 0;

  CClassSect* pSect = pDB->GetTable<CClassSect>();
  const CClassStor* pStor = pDB->GetClassStor();
  const CClassPont* pPont = pDB->GetClassPont();
  const CClassMemb* pMemb = pDB->GetClassMemb();
  const CClassTrln* pTrln = pDB->GetTable<CClassTrln>();
  const CClassDmln* pDmln = pDB->GetTable<CClassDmln>();
  // Remembered here and put back by finish after commit and cancel alike; every return below must
  // therefore go through finish.
  const UINT nSavedSect = pSect->GetCurSectK(CClassMemb::MEMB_BEAM);
  // Every way out cancels unless the run created beams without a failure.
  auto finish = [&](int nResult, bool bCommit) {
    if (bCommit)
      pDB->CommitCommand(&cmd);
    else
      pDB->CancelCommand(&cmd);
    pSect->SetCurSectK(nSavedSect, CClassMemb::MEMB_BEAM);
    return nResult;
  };

  std::vector<UINT> stories;
  // View kind 1 handles just the story given in param; any other kind handles all stories except
  // the base.
  if (param.nViewKind == 1)
    stories.push_back(param.nStorK);
  else
    pStor->GetKeyListWithoutBase(stories);
  if (stories.empty()) return finish(1, false);

  const I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  bool bCreated = false;
  // Accepts a node as a beam end: it carries a column, one of the selected when columns were
  // selected.
  auto columnEnd = [&](UINT nNode) {
    if (nNode == 0) return false;
    const UINT nColumn = FirstColumnAt(*pPont, *pMemb, nNode);
    return nColumn != 0 && (!bSelected || columns.count(nColumn) != 0);
  };

  for (UINT nStorK : stories) {
    param.nStorK = nStorK;
    T_STOR_D story;
    if (!pStor->Get(nStorK, story)) continue;
    T_TRLN_D drawing;
    if (!pTrln || !pTrln->Get(story.nTrlnK, drawing) || drawing.nKind != T_TRLN_D::KIND_LAYERED || !drawing.nShow ||
        !pView || !pView->IsTracingLineShown(story.nTrlnK))
      continue;
    if (!pStor->Exist(nStorK)) return finish(0, false);
    const double dLevel = pStor->GetTracingLnLvl(nStorK);

    std::vector<T_LINE_G> lines;
    std::vector<UINT> lineKeys;
    pDmln->GetKeyList(story.nTrlnK, lineKeys);
    for (auto it = lineKeys.rbegin(); it != lineKeys.rend(); ++it) {
      T_DMLN_D rec;
      rec.Initialize();
      if (!pDmln->Get(*it, rec) || rec.nFlag) continue;
      T_LINE_G tracing;
      if (!pDmln->GetLineInfo(*it, tracing)) continue;
      std::vector<T_POINT3D> crossings;
      if (pDmln->GetTracingLineIntersectPart(*it, crossings, 1) == 0) continue;
      // The crossings are moved to the story's tracing level so that the node lookups below search
      // at that height.
      for (T_POINT3D& p : crossings) p.z = dLevel;
      const T_PONT_D first = pPont->ConvertGCSToPosOfStory(crossings[0].x, crossings[0].y, dLevel);
      // The story found for the first crossing serves all node lookups on this line; without one
      // the whole run is cancelled.
      if (first.nStorK == 0) return finish(0, false);

      // Pairs each column with the next one and passes over crossings without a column. With
      // columns at crossings 0, 2 and 3, the pairs are 0-2 and 2-3. Writing i + 1 < size() avoids
      // the unsigned wrap that size() - 1 would give on an empty list.
      for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        const UINT nNodeP = pPont->GetByPos(crossings[i], first.nStorK);
        if (!columnEnd(nNodeP)) continue;
        size_t j = i + 1;
        UINT nNodeQ = 0;
        for (; j < crossings.size(); ++j) {
          nNodeQ = pPont->GetByPos(crossings[j], first.nStorK);
          if (columnEnd(nNodeQ)) break;
        }
        if (j == crossings.size()) continue;
        // A span over the limit is left out, not divided or shortened.
        if (PlanDistance(crossings[i], crossings[j]) > dMaxSpan) continue;
        // Tracing lines are straight, so is the beam.
        T_LINE_G line;
        line.SetLine(crossings[i], crossings[j]);
        if (BeamExists(*pPont, *pMemb, nNodeP, nNodeQ, line, dTol)) continue;
        lines.push_back(line);
      }
    }
    if (lines.empty()) continue;

    double dLongest = 0.0;
    for (const T_LINE_G& l : lines) dLongest = std::max(dLongest, l.GetLineLength(0));
    // The longest span sets one depth for all concrete beams of the story.
    const double dGoverning = std::min(dLongest, dMaxSpan);
    T_SECT_D current;
    // A steel section is used as it stands and its key is never replaced below, so this test gives
    // the same answer for every story.
    const bool bSteel = pSect->Get(param.nSectK, current) && current.nKind == T_SECT_D::KIND_STEEL;
    const double dStoryDepth = bSteel ? 0.0 : GetBeamDepthBySpan(dGoverning);

    for (const T_LINE_G& l : lines) {
      if (!bSteel) {
        const double dSpan = std::min(l.GetLineLength(0), dMaxSpan);
        const double d = GetBeamDepthBySpan(dSpan);
        double w = RoundToStep(std::max(FromMm(kWidthFloorMm), d / kWidthRatio), kStepMm);
        double dDepth = d;
        // A beam raised to the story depth gets narrower in proportion, but not below 300 mm.
        // Beside a 15 m span (depth 1050), a 12 m span starts as 500 x 850; 500 * 850 / 1050 =
        // 404.8 rounds to 400, giving 400 x 1050.
        if (dStoryDepth > d) {
          w = RoundToStep(std::max(FromMm(kWidthFloorMm), w * d / dStoryDepth), kStepMm);
          dDepth = dStoryDepth;
        }
        param.nSectK = FindOrAddRectBeamSection(w, dDepth, param.nMembType);
      }
      T_CURV_D curv;
      curv.Initialize();
      // Stays null for a straight line, which tells the modeller that there is no arc.
      const T_CURV_D* pCurv = nullptr;
      if (l.bCurve) {
        curv = l.GetCurvData();
        pCurv = &curv;
      }
      if (!CModeler2::Instance().TR_CreateLineMemberBy2Pos(l.p1, l.p2, param, 0, pCurv, 0, 0, 0, 0, 0))
        return finish(0, false);
      bCreated = true;
    }
  }
  // A run that created nothing is cancelled, yet still reports 1.
  return finish(1, bCreated);
}

double CCLCreateMembManager::GetBeamDepthBySpan(double dSpan) {
  double d = 0.0;
  if (dSpan > FromMm(9000 + 10)) {
    d = dSpan / 14;
    if (FromMm(700) - 1e-12 > d) d = FromMm(700);
  } else if (dSpan > FromMm(6000 + 10)) {
    d = dSpan / 13;
    if (FromMm(500) - 1e-12 > d) d = FromMm(500);
  } else {
    d = dSpan / 12;
  }
  d = std::max(FromMm(500), d);
  return RoundToStep(d, kStepMm);
}

// Takes the value in the current unit and the step in millimetres. Subtracting half a step and
// then rounding up gives the nearest multiple: with step 50, 432.5 becomes 407 and then 450, while
// exactly 425 becomes 400 and stays there. The tiny addend keeps 400 from being cut to 399 by
// floating-point error.
double CCLCreateMembManager::RoundToStep(double dValue, double dStep) {
  const double dHalf = FromMm(dStep / 2);
  double v = std::trunc(
      CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, CUnitCtrl::KIND_LENGTH, std::fabs(dValue - dHalf + 1e-9)));
  const double dRest = std::fmod(v, dStep);
  if (dRest != 0.0) v += dStep - dRest;
  return CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 0, CUnitCtrl::KIND_LENGTH, v);
}

// Reuses a matching section so that equal beams share one record, and adds one otherwise. Returns
// 0 for a member type that is not a beam, without a model or when adding fails. AutoCreateBeams
// calls it inside its open command.
UINT CCLCreateMembManager::FindOrAddRectBeamSection(double dWidth, double dDepth, int nMembType) {
  if (!CClassMemb::IsBeam(static_cast<UINT>(nMembType), 0)) return 0;
  DB_CDataBase* pDB = ModelDB();
  CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  if (!pSect) return 0;
  auto toMm = [](double v) { return CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, CUnitCtrl::KIND_LENGTH, std::fabs(v)); };
  // Rounded before the cast, because a conversion that yields 499.9999 would otherwise be cut to
  // 499.
  const int nWidth = static_cast<int>(CMathFunc::mathRoundOff(toMm(dWidth), 1));
  const int nDepth = static_cast<int>(CMathFunc::mathRoundOff(toMm(dDepth), 1));

  std::vector<UINT> keys;
  pSect->GetKeyListByMembType(keys, nMembType, 1, 0);
  for (UINT k : keys) {
    if (k == 0) break;
    T_SECT_D s;
    if (!pSect->Get(k, s)) continue;
    // Size 0 is the depth and size 1 the width, the same order in which a new record is filled
    // below.
    if (s.nKind == T_SECT_D::KIND_CONCRETE && s.nMembType == nMembType && s.strShape == "SB" &&
        static_cast<int>(toMm(s.dSize[1])) == nWidth && static_cast<int>(toMm(s.dSize[0])) == nDepth)
      return k;
  }

  T_SECT_D s;
  s.Initialize();
  s.nID = pSect->GetNewID(nMembType, 1);
  s.nDataType = 1;
  s.nKind = T_SECT_D::KIND_CONCRETE;
  s.nMembType = nMembType;
  // Width comes first in the name: width 400 and depth 1050 give "400X1050".
  s.strName = FormatC("%dX%d", nWidth, nDepth);
  s.strShape = "SB";
  s.dSize[0] = CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 0, CUnitCtrl::KIND_LENGTH, nDepth);
  s.dSize[1] = CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 0, CUnitCtrl::KIND_LENGTH, nWidth);
  // Must follow the shape and sizes it works from, and come before the record is added.
  CSectUtil::CalcSectData(s);
  const UINT nKey = pSect->GetNewKey();
  return pSect->TR_Add(nKey, s) ? nKey : 0;
}
