// The edits of the member attribute panel that move members rather than relabel them:
// eccentricities, reference members and directions, level moves, node levels and wall bottoms,
// pile lengths, wall openings, and the removal of an opening or a slab link.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "attrlabels.h"
#include "attrunits.h"
#include "membattrdockdlg.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classawop.h"
#include "platform/db/classmemg.h"
#include "platform/db/classpont.h"
#include "platform/db/classprel.h"
#include "platform/db/classstor.h"
#include "platform/db/classtwop.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/geomctrl.h"
#include "platform/db/initctrl.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modeler2.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

using namespace attrtext;

namespace {

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// A member without an offset record, or a missing table, yields a freshly initialized record, so
// the edits below can change single fields without asking first whether a record exists.
T_OFFS_D OffsetRecord(const CClassOffs* p, UINT nMembK) {
  T_OFFS_D r;
  if (!p || !p->Get(nMembK, r)) r.Initialize();
  return r;
}

// Whole positive numbers separated by blanks or commas; FALSE for anything else or none.
BOOL ParseNumbers(const std::string& text, std::vector<UINT>& numbers) {
  numbers.clear();
  std::string t = text;
  // Commas become blanks first, so "12, 15" and "12 15" both give 12 and 15.
  std::replace(t.begin(), t.end(), ',', ' ');
  std::istringstream in(t);
  std::string word;
  while (in >> word) {
    // A sign, a decimal point or a letter fails the whole text. The limit of nine digits keeps the
    // value at 999999999 or less, which stoul and a 32-bit UINT can hold. On FALSE the vector may
    // already hold the numbers read before the bad word, so callers must not use it then.
    if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9) return FALSE;
    numbers.push_back(static_cast<UINT>(std::stoul(word)));
  }
  return numbers.empty() ? FALSE : TRUE;
}

// Two numbers separated by a comma (blanks allowed); FALSE otherwise.
BOOL ParseTwoNumbers(const std::string& text, double& a, double& b) {
  const size_t comma = text.find(',');
  // Exactly one comma is accepted: "900" and "1,2,3" both fail.
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return FALSE;
  auto one = [](std::string s, double& v) {
    const size_t b0 = s.find_first_not_of(" \t"), e0 = s.find_last_not_of(" \t");
    if (b0 == std::string::npos) return false;
    s = s.substr(b0, e0 - b0 + 1);
    std::istringstream in(s);
    // The classic locale fixes the decimal point as '.', whatever locale the program runs under.
    in.imbue(std::locale::classic());
    in >> v;
    // Reaching the end of the text proves that the whole half was a number; "12a" stops at the
    // letter and fails.
    return !in.fail() && in.eof();
  };
  return one(text.substr(0, comma), a) && one(text.substr(comma + 1), b) ? TRUE : FALSE;
}

}  // namespace

void CMembAttrDockDlg::ApplyOperation(const T_ATTR_APPLY_RULE& rule) {
  const std::string op = rule.szOperation;
  // The record edits get the first look. A true answer means the operation was theirs, so the
  // names below are compared only for what is left.
  if (ApplyRecordOperation(op)) return;
  if (op == "ApplyEccentricity")
    ApplyEccentricity();
  else if (op == "ApplyRefMember")
    ApplyRefMember();
  else if (op == "ApplyRefDirection")
    ApplyRefDirection();
  else if (op == "ApplyLevelMove")
    ApplyLevelMove();
  else if (op == "ApplyNodeLevel")
    ApplyNodeLevel();
  else if (op == "ApplyLength")
    ApplyLength();
  else if (op == "ApplyOpening")
    ApplyOpening();
  else if (op == "DeleteOpeningItem")
    DeleteOpeningItem();
  else if (op == "SlabUnlink")
    DeleteSlabLink();
}

// ---- Eccentricity --------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyEccentricity() {
  // The first member's type picks the branch for the whole selection: line members store one
  // offset for each end, columns and footings store an offset along two local axes.
  const UINT t = static_cast<UINT>(FirstType());
  const bool bColumn = CClassMemb::IsColumn(t, 0) != FALSE;
  const bool bLine = CClassMemb::IsBeam(t, 0) || CClassMemb::IsWall(t) || CClassMemb::IsBrace(t);
  const bool bFooting = t == CClassMemb::MEMB_FOOTING || t == CClassMemb::MEMB_PILECAP;
  if (!bColumn && !bLine && !bFooting) return;
  CClassOffs* pOffs = Table<CClassOffs>();
  if (!pOffs) return;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  double v = 0.0;
  // Everything that can refuse the input comes before Begin, so these early returns leave no
  // command open.
  if (!GetCurSelLength(v)) return;
  const std::string name = m_list.GetCurSelName();
  int nKind = 1;
  if (const CPostCtrl* pPost = m_pDoc->GetPostCtrl(); pPost && pPost->IsPostEnable()) {
    const CClassPrel* pPrel = Table<CClassPrel>();
    if (!pPrel) return;
    if (pPrel->ExistPreWallLackOfSelectionByPostWall(m_keys)) nKind = 11;
  }
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pOffs->GetDataName(), nKind, 0, 1, CClassOffs::UR_OFFS_CMD);
  if (!cmd.Begin()) return;
  std::vector<UINT> keys;
  std::vector<T_OFFS_D> recs;
  for (UINT k : m_keys) {
    T_OFFS_D r = OffsetRecord(pOffs, k);
    if (bLine) {
      // A typed distance replaces placement by reference, so the reference members and the
      // direction are cleared along with the type change.
      r.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
      r.nBaseMemb1 = r.nBaseMemb2 = 0;
      r.nDir = 0;
      if (!r.nEndsDiffer) r.dEccJ = r.dEcc1;
      if (Has(name, kIEndSub))
        r.dEcc1 = v;
      else
        r.dEccJ = v;
      // The flag is worked out again from the two values. 100 and 150 set it; typing 100 at J
      // afterwards clears it and puts dEccJ back to zero, the form that the copy above relies on.
      r.nEndsDiffer = std::fabs(r.dEcc1 - r.dEccJ) >= tol ? 1 : 0;
      if (!r.nEndsDiffer) r.dEccJ = 0.0;
    } else {
      // The global eccentricities the record gives, one of them replaced, back in the
      // member's local axes. A member whose points or axes cannot be read is left alone.
      T_POFFS_D g;
      double axes[3][3] = {};
      if (!pOffs->CalcOffs(k, r, g, 1) || !m_pMemb->CalcMembLocalVector(k, axes)) continue;
      // The row edits one global direction, but the record stores local components. Both global
      // values are therefore needed: the one not typed comes from the present offset, and the
      // height part is taken as zero.
      double x = g.dOffs[0], y = g.dOffs[1], z = 0.0;
      if (Has(name, kXDirSub))
        x = v;
      else
        y = v;
      // The conversion overwrites x, y and z in place. After it y and z are local components and
      // go to dEcc1 and dEcc2; the local x component is not stored.
      CMathFunc::mathGCS2UCS(x, y, z, axes);
      r.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
      r.nDir = 0;
      // Footings and pile caps keep the reference members in their record; for columns they are
      // cleared.
      if (bColumn) r.nBaseMemb1 = r.nBaseMemb2 = 0;
      r.dEcc1 = y;
      r.dEcc2 = z;
    }
    keys.push_back(k);
    recs.push_back(r);
  }
  // When all members were skipped this counts as success, so the command still goes on to the
  // connection check and may commit.
  BOOL bOk = keys.empty() ? TRUE : pOffs->TR_Add(keys, recs, TRUE);
  // The check covers the whole selection, skipped members included, and runs inside the command so
  // that its failure cancels the offsets too. After a failed write it is not run.
  if (CClassMemg* pMemg = Table<CClassMemg>()) bOk = bOk && pMemg->CheckConnectBeam_DataChange(m_keys);
  if (bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Reference member and direction --------------------------------------------------------

void CMembAttrDockDlg::ApplyRefMember() {
  const UINT t = static_cast<UINT>(FirstType());
  const bool bColumn = CClassMemb::IsColumn(t, 0) != FALSE;
  if (!bColumn && !CClassMemb::IsBeam(t, 0) && !CClassMemb::IsWall(t)) return;
  CClassOffs* pOffs = Table<CClassOffs>();
  const int i = m_list.GetCurSel();
  if (!pOffs || i < 0) return;
  std::vector<UINT> numbers;
  if (!ParseNumbers(m_list.GetItem(i).strText, numbers)) return;
  std::vector<UINT> found;
  // A number without a member gives key 0 and is left out, so a shorter list than was typed
  // reveals it. With three numbers typed and two found, the whole entry is refused rather than
  // applied in part.
  for (UINT n : numbers)
    if (const UINT k = m_pMemb->GetMembKeyByNo(n)) found.push_back(k);
  const char* refusal = nullptr;
  if (found.empty() || found.size() != numbers.size())
    refusal = kMsgRefMissing;
  else if (bColumn && found.size() > 2)
    refusal = kMsgRefTwoAtMost;
  else if (!bColumn && found.size() != 1)
    refusal = kMsgRefOnlyOne;
  // The refusal is shown before the command is opened, so no record has been touched yet.
  if (refusal) {
    AfxMessageBox(refusal);
    return;
  }
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pOffs->GetDataName(), 2, 0, 1, CClassOffs::UR_OFFS_CMD);
  if (!cmd.Begin()) return;
  BOOL bOk = TRUE;
  for (UINT k : m_keys) {
    T_OFFS_D r = OffsetRecord(pOffs, k);
    r.nOffsType = T_OFFS_D::OFFS_BY_BASE_MEMB;
    r.nBaseMemb1 = found[0];
    r.nBaseMemb2 = found.size() > 1 ? found[1] : 0;
    // Offsets by distance would compete with the reference members, so they are zeroed. The
    // direction and the level fields stay as the record had them.
    r.dEcc1 = r.dEcc2 = r.dEccJ = 0.0;
    r.nEndsDiffer = 0;
    // The single-record calls differ for new and existing records, hence the test for each key.
    // Once one fails, bOk keeps the remaining members from being written and the command is
    // cancelled.
    bOk = bOk && (pOffs->Exist(k) ? pOffs->PrivateModify(k, r) : pOffs->PrivateAdd(k, r));
  }
  if (CClassMemg* pMemg = Table<CClassMemg>()) bOk = bOk && pMemg->CheckConnectBeam_DataChange(m_keys);
  if (bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// Changes the reference direction and leaves the reference members and eccentricities of each
// record as they are. The choice is final before the command opens, and the records are written
// one by one as in ApplyRefMember.
void CMembAttrDockDlg::ApplyRefDirection() {
  const UINT t = static_cast<UINT>(FirstType());
  if (!CClassMemb::IsColumn(t, 0) && !CClassMemb::IsBeam(t, 0) && !CClassMemb::IsWall(t)) return;
  CClassOffs* pOffs = Table<CClassOffs>();
  const int i = m_list.GetCurSel();
  if (!pOffs || i < 0) return;
  const T_PROP2_ITEM& item = m_list.GetItem(i);
  auto it = std::find(item.options.begin(), item.options.end(), item.strText);
  // A typed text that is no option changes nothing.
  if (item.nKind != T_PROP2_ITEM::COMBO || it == item.options.end() || item.codes.empty()) return;
  // Options and codes run in parallel: the second option takes codes[1]. The two lists must keep
  // the same order and length.
  const int nCode = static_cast<int>(item.codes[static_cast<size_t>(it - item.options.begin())]);
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pOffs->GetDataName(), 2, 0, 1, CClassOffs::UR_OFFS_CMD);
  if (!cmd.Begin()) return;
  BOOL bOk = TRUE;
  for (UINT k : m_keys) {
    T_OFFS_D r = OffsetRecord(pOffs, k);
    r.nOffsType = T_OFFS_D::OFFS_BY_BASE_MEMB;
    r.nDir = nCode;
    bOk = bOk && (pOffs->Exist(k) ? pOffs->PrivateModify(k, r) : pOffs->PrivateAdd(k, r));
  }
  if (CClassMemg* pMemg = Table<CClassMemg>()) bOk = bOk && pMemg->CheckConnectBeam_DataChange(m_keys);
  if (bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Level move ----------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyLevelMove() {
  const std::string name = m_list.GetCurSelName();
  const UINT t = static_cast<UINT>(FirstType());
  const bool bSlab = CClassMemb::IsSlab(t) != FALSE;
  const bool bBeam = CClassMemb::IsBeam(t, 0) != FALSE;
  const bool bColumnOrWall = CClassMemb::IsColumn(t, 0) || CClassMemb::IsWall(t);
  if (!Has(name, kLevelSub) || (!bSlab && !bBeam && !bColumnOrWall)) return;
  CClassOffs* pOffs = Table<CClassOffs>();
  const int nRow = m_list.GetCurSel();
  if (!pOffs || nRow < 0) return;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  // The first member's record stands for the selection in the tests below that drop an edit
  // without change.
  const T_OFFS_D ref = OffsetRecord(pOffs, m_keys[0]);
  bool bDir = false;
  int nCode = 0;
  double d = 0.0;
  if (Has(name, kLevelMoveDirSub)) {
    const T_PROP2_ITEM& item = m_list.GetItem(nRow);
    auto it = std::find(item.options.begin(), item.options.end(), item.strText);
    if (item.nKind != T_PROP2_ITEM::COMBO || it == item.options.end() || item.codes.empty()) return;
    nCode = static_cast<int>(item.codes[static_cast<size_t>(it - item.options.begin())]);
    // A linked member passes even with the same mode, because the edit also turns the slab's move
    // into the member's own. Slabs are not tested here and are written again.
    if ((bBeam || bColumnOrWall) && ref.nLevelType != T_OFFS_D::LEVEL_LINKED && ref.nLevelMode == nCode) return;
    bDir = true;
  } else if (Has(name, kLevelMoveDistSub)) {
    if (!GetCurSelLength(d)) return;
    T_PREFERENCE pref;
    CInitCtrl::GetPreference(pref);
    const double m = pref.dLevelMoveLimit;
    // The limit holds in both directions and the small slack lets a distance exactly at the limit
    // through. With a limit of 100, -100 passes and -101 is refused.
    if (std::fabs(d) - m > 1e-8) {
      // The limit is kept in the database's unit and is converted for the message, which takes it
      // twice.
      const std::string shown = FormatC("%g", CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, 1, m));
      AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_CMD_ERROR_LEVELMOVE_DISTANCE"), {shown, shown}));
      return;
    }
    if (bBeam && ref.nLevelType != T_OFFS_D::LEVEL_LINKED && std::fabs(ref.dLevelDist - d) <= tol) return;
  } else {
    return;
  }
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pOffs->GetDataName(), 1, 0, 1, CClassOffs::UR_OFFS_CMD);
  if (!cmd.Begin()) return;
  std::vector<UINT> keys;
  std::vector<T_OFFS_D> recs;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    const UINT k = m_keys[i];
    // The type is read for each member here, so m_membs must stay in step with m_keys.
    const UINT ti = static_cast<UINT>(m_membs[i].nMembType);
    T_OFFS_D r = OffsetRecord(pOffs, k);
    // The vertical is the default normal. Walls are not asked for a normal below, so in mode 1
    // they move along this one.
    T_POINT3D n{0.0, 0.0, 1.0};
    if (CClassMemb::IsSlab(ti)) {
      r.nLevelType = T_OFFS_D::LEVEL_SLAB;
      if (bDir)
        r.nLevelMode = nCode;
      else
        r.dLevelDist = d;
      r.nLinkSlabK = 0;
      r.dLevelVecX = r.dLevelVecY = r.dLevelVecZ = 0.0;
      // Mode 1 needs a direction. A slab whose normal cannot be found is skipped and keeps its old
      // record.
      if (r.nLevelMode == 1 && !m_pMemb->GetSlabNormal(k, n)) continue;
    } else if (CClassMemb::IsBeam(ti, 0) || bColumnOrWall) {
      if (r.nLevelType == T_OFFS_D::LEVEL_LINKED) {
        // The member leaves its slab's move with the slab's values as its own.
        const T_OFFS_D own = r;
        // The slab's record becomes the base, which brings its level mode and distance, and the
        // member's own eccentricity fields are then put back. If the slab moves 200 in mode 1 and
        // 150 is typed, the member ends with mode 1 and 150.
        r = OffsetRecord(pOffs, own.nLinkSlabK);
        r.nOffsType = own.nOffsType;
        r.nBaseMemb1 = own.nBaseMemb1;
        r.nBaseMemb2 = own.nBaseMemb2;
        r.nDir = own.nDir;
        r.dEcc1 = own.dEcc1;
        r.dEcc2 = own.dEcc2;
        r.nEndsDiffer = own.nEndsDiffer;
        r.dEccJ = own.dEccJ;
      }
      r.nLevelType = T_OFFS_D::LEVEL_MEMB;
      if (bDir)
        r.nLevelMode = nCode;
      else
        r.dLevelDist = d;
      r.nLinkSlabK = 0;
      // Clearing the vector first matters when the mode leaves 1: the other branch sets Z alone,
      // and a former slanted move would otherwise leave its X and Y behind.
      r.dLevelVecX = r.dLevelVecY = r.dLevelVecZ = 0.0;
      if (r.nLevelMode == 1 && !CClassMemb::IsWall(ti)) {
        const BOOL bNormal = CClassMemb::IsColumn(ti, 0) ? m_pMemb->GetColmNormal(k, n) : m_pMemb->GetBeamNormal(k, n);
        if (!bNormal) continue;
      }
    } else {
      continue;
    }
    // In mode 1 the distance runs along the normal: with a normal of (0.6, 0, 0.8) and a distance
    // of 50 the vector is (30, 0, 40). In other modes the same 50 gives (0, 0, 50).
    if (r.nLevelMode == 1) {
      r.dLevelVecX = n.x * r.dLevelDist;
      r.dLevelVecY = n.y * r.dLevelDist;
      r.dLevelVecZ = n.z * r.dLevelDist;
    } else {
      r.dLevelVecZ = r.dLevelDist;
    }
    keys.push_back(k);
    recs.push_back(r);
  }
  // Unlike in ApplyEccentricity, an empty list cancels the command.
  if (!keys.empty() && pOffs->TR_Add(keys, recs, TRUE))
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Node levels ---------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyNodeLevel() {
  const UINT t = static_cast<UINT>(FirstType());
  const bool bColumn = CClassMemb::IsColumn(t, 0) != FALSE;
  const bool bWall = CClassMemb::IsWall(t) != FALSE;
  if (!CClassMemb::IsGeometryLine(t) && !bColumn) return;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  // The first member's story sets the permitted range, and the loops below skip members of other
  // stories, for which that range would not hold.
  const UINT nStor = m_membs[0].nStorK;
  CClassStor* pStor = m_pDB->GetClassStor();
  if (!pStor->Exist(nStor)) return;
  const double T = pStor->GetStorTopLevel(nStor), S = pStor->GetStorStartLevel(nStor);
  double v = 0.0;
  if (!GetCurSelLength(v)) return;
  // Both limits are included, widened by the tolerance: in a story from 3000 to 6000 either level
  // may be typed.
  if (v > T + tol || v < S - tol) {
    AfxMessageBox(kMsgOutsideStory);
    return;
  }
  const std::string name = m_list.GetCurSelName();
  // A wall's bottom is stored as an offset in its member record, so it is written there instead of
  // moving nodes.
  const bool bWallBottom = bWall && name == kNodeBottom;
  // The loop stops at the first curved member, so the notice appears once however many there are.
  // The wall-bottom branch handles curved walls as well and needs no notice.
  if (!bWallBottom) {
    for (const T_MEMB_D& m : m_membs)
      if (m.bCurved) {
        AfxMessageBox(kMsgCurvedSkipped);
        break;
      }
  }
  if (bWallBottom) {
    std::vector<UINT> keys;
    std::vector<T_MEMB_D> recs;
    for (size_t i = 0; i < m_keys.size(); ++i) {
      if (m_membs[i].nStorK != nStor) continue;
      std::vector<T_POINT3D> pts;
      // Start bottom, end bottom, start top, end top; a wall that has not all four is left alone.
      if (!m_pMemb->GetPontDList3DOfLineType(m_keys[i], pts) || pts.size() < 4) continue;
      // The new bottom must lie at least the tolerance below both top corners. One wall that fails
      // ends the edit for all of them, and nothing has been written because the records go out
      // together after the loop.
      if (v > pts[2].z - tol || v > pts[3].z - tol) {
        AfxMessageBox(kMsgBottomAboveTop);
        return;
      }
      // The bottom is kept above the story's level.
      const double b = std::fabs(v - S) <= tol ? 0.0 : v - S;
      // In a story starting at 3000 a typed 3200 gives an offset of 200. Walls that already have
      // it are left out of the write.
      if (std::fabs(m_membs[i].dBottomOffset - b) < tol) continue;
      T_MEMB_D rec = m_membs[i];
      rec.dBottomOffset = b;
      keys.push_back(m_keys[i]);
      recs.push_back(rec);
    }
    if (!keys.empty()) m_pMemb->TR_Modify(keys, recs);
    return;
  }
  int nEnd = -1;
  if (Has(name, kIEndSub) || Has(name, kBottomSub))
    nEnd = 0;
  else if (Has(name, kJEndSub) || Has(name, kTopSub))
    nEnd = 1;
  // A row name that tells neither end changes nothing.
  if (nEnd < 0) return;
  std::vector<UINT> keys;
  std::vector<T_POINT3D> pts;
  std::vector<int> ends;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    const T_MEMB_D& m = m_membs[i];
    if (m.nStorK != nStor || m.bCurved) continue;
    std::vector<T_POINT3D> shown;
    // Only members given by exactly two points have an end that 0 or 1 can index.
    if (!m_pMemb->GetPontDList3D(m_keys[i], shown) || shown.size() != 2) continue;
    // Returning here moves no member, since the ends are collected first and moved in one call
    // after the loop.
    if (bColumn && nEnd == 0 && v > shown[1].z - tol) {
      AfxMessageBox(kMsgBottomAboveTop);
      return;
    }
    if (std::fabs(shown[static_cast<size_t>(nEnd)].z - v) <= tol) continue;
    // The node goes where the shown end is typed; a lowered end keeps its lowering.
    T_POINT3D p = shown[static_cast<size_t>(nEnd)];
    // For a column the first node is read for the top; for line members the node index equals the
    // end.
    const size_t nNode = bColumn ? 0 : static_cast<size_t>(nEnd);
    T_POINT3D node = p;
    if (!(bColumn && nEnd == 0) && nNode < m.nodes.size()) m_pDB->GetClassPont()->Get3DPos(m.nodes[nNode], node);
    // The shown end may lie off its node by the member's offset, and that difference is added
    // back. With the node at 3500, the end shown at 3300 and 3400 typed, the node goes to 3600 so
    // that the end shows 3400. For a column's bottom node equals p, so the typed level is used
    // directly.
    p.z = v + (node.z - p.z);
    // A column's top takes the plan position of its node, without the shown offset, and exactly
    // the typed level.
    if (bColumn && nEnd == 1) p = {node.x, node.y, v};
    keys.push_back(m_keys[i]);
    pts.push_back(p);
    ends.push_back(nEnd);
  }
  // The three lists run in parallel, one entry for each moved end.
  if (!keys.empty()) CModeler2::Instance().MoveMembEndNodes(keys, pts, ends, 0);
}

// ---- Pile length ---------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyLength() {
  if (FirstType() != 224) return;
  double L1 = 0.0;
  if (!GetCurSelLength(L1)) return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + m_pMemb->GetDataName(), 2, 0, 0, 0);
  if (!cmd.Begin()) return;
  bool bChanged = false;
  BOOL bOk = TRUE;
  for (UINT k : m_keys) {
    double L = 0.0;
    // Members whose length cannot be read or already matches are passed over without failing the
    // others.
    if (!m_pMemb->CalcLengthArea(k, L) || std::fabs(L - L1) < 1e-12) continue;
    // Half the difference goes to each end, so the middle of the pile stays put. From 12 to 10
    // each end is trimmed by 1; from 12 to 14 the amount is -1 at each end.
    bOk = CModeler2::Instance().TrimMembEnds({k}, (L - L1) / 2.0, (L - L1) / 2.0, 0) != 0;
    if (!bOk) break;
    bChanged = true;
  }
  // The command is cancelled when no length changed, and also when one trim failed, so that the
  // selection is not left half edited.
  if (bChanged && bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Openings ------------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyOpening() {
  const std::string name = m_list.GetCurSelName();
  const int nRow = m_list.GetCurSel();
  if ((name != kOpeningBottom && name != kOpeningSize) || m_nMode != MODE_MEMB || m_bMixed || m_keys.size() != 1 ||
      nRow < 0)
    return;
  CClassAwop* pAwop = Table<CClassAwop>();
  CClassTwop* pTwop = Table<CClassTwop>();
  if (!pAwop || !pTwop) return;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  // The row carries the index of its opening in the wall's list. The list is read again here, so
  // the index is checked against its present size before use.
  const size_t n = m_list.GetItem(nRow).nData;
  T_AWOP_D list;
  if (!pAwop->Get(m_keys[0], list) || n >= list.items.size()) return;
  T_TWOP_D type;
  if (!pTwop->Get(list.items[n].nTwopK, type)) return;
  if (name == kOpeningBottom) {
    double v = 0.0;
    if (!GetCurSelLength(v)) return;
    if (v != 0.0 && std::fabs(v - type.dSill) <= tol) return;
    type.dSill = v;
  } else {
    // The size reads "width X height" with an upper-case X, or with a comma.
    std::string text = m_list.GetItem(nRow).strText;
    // "900X2100" becomes "900,2100" for the two-number parser. The results are in the row's unit
    // and must be converted before they are compared with the stored type.
    std::replace(text.begin(), text.end(), 'X', ',');
    double w = 0.0, h = 0.0;
    if (!ParseTwoNumbers(text, w, h)) return;
    w = attrunits::LengthToStored(w);
    h = attrunits::LengthToStored(h);
    if (std::fabs(w - type.dWidth) <= tol && std::fabs(h - type.dHeight) <= tol) return;
    type.dWidth = w;
    type.dHeight = h;
  }
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pAwop->GetDataName(), 2, 0, 1, CClassAwop::UR_AWOP_CMD);
  if (!cmd.Begin()) return;
  // Other walls with the former type keep it: this wall's entry takes an equal or new type.
  const UINT nType = pTwop->GetOrCreateOpeningType(type);
  // The type is looked up or made inside the command, so it belongs to the same step as the wall's
  // change. Key 0 means there is no type to point to, and the command is cancelled.
  if (!nType) {
    cmd.Cancel();
    return;
  }
  // The edited dimensions live in the type; the wall's list only changes which type this one entry
  // refers to.
  list.items[n].nTwopK = nType;
  if (pAwop->TR_Modify(m_keys[0], list))
    cmd.Commit();
  else
    cmd.Cancel();
}

// Acts on the first selected wall and the opening whose index the row carries. Depending on the
// entry it deletes the opening's member, the wall's whole record or just the entry.
void CMembAttrDockDlg::DeleteOpeningItem() {
  const int nRow = m_list.GetCurSel();
  if (m_keys.empty() || nRow < 0 || m_list.GetCurSelName().find(kOpeningSub) == std::string::npos) return;
  CClassAwop* pAwop = Table<CClassAwop>();
  T_AWOP_D list;
  if (!pAwop || !pAwop->Get(m_keys[0], list)) return;
  const size_t n = m_list.GetItem(nRow).nData;
  if (n >= list.items.size()) return;
  // An opening that is a member goes with its record; the wall's list loses its entry with it
  // (an emptied list goes).
  if (const UINT nOpen = list.items[n].nOpenK; nOpen && m_pMemb->Exist(nOpen)) {
    CModeler::Instance().TR_DeleteObjects(0, {}, 0, {nOpen}, 1);
    return;
  }
  // Removing the last entry deletes the record, so no wall keeps an empty list.
  if (list.items.size() == 1) {
    pAwop->TR_Del(m_keys[0]);
    return;
  }
  // Later entries move down by one, so the indices held by the grid's rows are out of date until
  // the rows are rebuilt.
  list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(n));
  pAwop->TR_Modify(m_keys[0], list);
}

void CMembAttrDockDlg::DeleteSlabLink() {
  if (m_keys.empty()) return;
  CClassOffs* pOffs = Table<CClassOffs>();
  T_OFFS_D r;
  if (!pOffs || !pOffs->Get(m_keys[0], r) || r.nLevelType != T_OFFS_D::LEVEL_LINKED) return;
  // The record serves both the eccentricity and the level move. Without an eccentricity nothing
  // worth keeping remains and the record goes; otherwise just the level fields are reset below and
  // the offset survives the unlinking.
  if (r.nOffsType == T_OFFS_D::OFFS_NONE) {
    pOffs->TR_Del(m_keys[0]);
    return;
  }
  r.nLevelType = 0;
  r.nLevelMode = 0;
  r.dLevelDist = 0.0;
  r.nLinkSlabK = 0;
  r.dLevelVecX = r.dLevelVecY = r.dLevelVecZ = 0.0;
  pOffs->TR_Modify(m_keys[0], r);
}
