// The step function of the offset command (OM): eccentricity records of the selected members,
// by a displacement split into each member's local axes, or by base members and a side.
#include <charconv>
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/database.h"
#include "platform/db/geomctrl.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "src/command/clcreatemembutil.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

constexpr UINT ID_SNAP_MEMBER_EDGE = 34834;
// Values of rec.nSelKind. A column selection may use the two-member way ("T") and accepts only
// beams or walls as base members.
constexpr int kKindColumns = 101;
constexpr int kKindBeamsWalls = 201;
constexpr UINT kIsolatedFooting = 103;
constexpr UINT kPileFoundation = 104;

// A member number: the whole answer a positive whole number; 0 otherwise.
UINT MemberNumber(const std::string& text) {
  // The end pointer must reach the end of the text: "12" gives 12, while "12a", "-3", an empty
  // text and a number too large for UINT give 0. "0" gives 0 too, so it is refused like the
  // others.
  UINT n = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return (ec == std::errc() && ptr == text.data() + text.size()) ? n : 0;
}

// The member's record kept or a fresh one.
T_OFFS_D OffsetOf(CClassOffs* pOffs, UINT nMemb) {
  // Returned by value, so the caller changes a copy and the table stays untouched until TR_Add.
  // Starting from the kept record lets step 4 add to existing eccentricities.
  if (const T_OFFS_D* p = pOffs->Find(nMemb)) return *p;
  T_OFFS_D r;
  r.Initialize();
  return r;
}

bool IsFrameMember(UINT t) {
  // The truss tests come last because a member may pass one of the general type tests and still
  // have to be left out.
  return (CClassMemb::IsColumn(t, 0) || CClassMemb::IsBeam(t, 0) || CClassMemb::IsWall(t) ||
          CClassMemb::IsBrace(t)) &&
         !CClassMemb::IsTrussBeam(t) && !CClassMemb::IsTrussBrtr(t);
}

}  // namespace

// Steps 1 and 2 settle the members. Step 3 takes a base point, then step 4 the target, or "M" for
// step 5, which takes a base member and leads to step 7 for the side. For columns, "T" at step 5
// leads to step 6 and two base members. Steps 4, 6 and 7 build the records and finish through
// write.
int CCommandHelper::CmdEditOffset(const std::string* text) {
  DB_CDataBase* pDB = edit::ModelDB();
  if (!AfxGetMainWnd() || !pDB) return FALSE;
  if (m_nStep == 0) m_nStep = 1;
  T_CL_OFFSET_D& rec = m_clOffset;
  CClassMemb* pMemb = pDB->GetClassMemb();
  CClassOffs* pOffs = pDB->GetTable<CClassOffs>();
  const std::string answer = text ? *text : std::string();

  // Returns TRUE so that a branch can leave with "return end()". It also unchecks the snap button
  // that was checked on entering step 3.
  auto end = [&] {
    m_nStep = 0;
    edit::SetToolbarCheck(ID_SNAP_MEMBER_EDGE, FALSE);
    ResetPrompt();
    edit::SetPointInput(0, 0);
    ResetCurParamTool();
    return TRUE;
  };
  auto write = [&](const std::vector<UINT>& keys, const std::vector<T_OFFS_D>& recs) {
    // All records go into one TR_Add call. With no keys the table is not touched, and an add that
    // fails still ends the command; FALSE comes only from a selection that could not be cleared
    // after a successful add.
    if (!keys.empty() && pOffs->TR_Add(keys, recs, 1) && !edit::ClearModelSelection()) return FALSE;
    return end();
  };
  // Leaves m_nStep alone, so after a refusal the next answer is read as a member number again.
  auto askMember = [&] {
    edit::SetPointInput(18, 1);
    return TRUE;
  };
  // A base member number: its key, 0 when refused (the message was shown).
  auto baseMember = [&](UINT& nType) -> UINT {
    const UINT nNo = MemberNumber(answer);
    const UINT nKey = nNo ? pMemb->GetMembKeyByNo(nNo) : 0;
    if (nKey == 0) {
      AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_MEMBERID");
      return 0;
    }
    nType = static_cast<UINT>(pMemb->GetMembType(nKey));
    if (rec.nSelKind == kKindColumns && !CClassMemb::IsBeam(nType, 0) && !CClassMemb::IsWall(nType)) {
      AfxMessageBox("보 또는 벽체 타입의 부재를 선택하셔야 합니다.");
      return 0;
    }
    return nKey;
  };

  // With members already selected this falls through into step 2 within the same call; otherwise
  // the command waits and step 2 reads the selection on the next call.
  if (m_nStep == 1) {
    if (!I_ModelBase::GetCurMySelfST()) return FALSE;
    GetSelectedMembers(rec.aMembKeys);
    m_nStep = 2;
    if (rec.aMembKeys.empty()) {
      edit::ShowPromptKey(*this, "IDS_MAIN_Select_Target");
      SetWaiting(TRUE);
      return TRUE;
    }
  }
  if (m_nStep == 2) {
    if (rec.aMembKeys.empty()) {
      if (!I_ModelBase::GetCurMySelfST()) return FALSE;
      GetSelectedMembers(rec.aMembKeys);
    }
    if (rec.aMembKeys.empty()) {
      EndCommand(TRUE, TRUE);
      return TRUE;
    }
    // Each filter gets its own copy, so rec.aMembKeys stays whole for the later steps.
    std::vector<UINT> c41 = rec.aMembKeys, c42 = rec.aMembKeys, c44 = rec.aMembKeys;
    const int n41 = pMemb->FilterByFilterType(41, c41);
    const int n42 = pMemb->FilterByFilterType(42, c42);
    const int n44 = pMemb->FilterByFilterType(44, c44);
    const int s = n41 + n42 + n44;
    const int n = static_cast<int>(rec.aMembKeys.size());
    if (s > 0) {
      // Either all selected members pass one of the three filters or none does. With 3 columns and
      // 2 beams s equals n, but n41 is 3, neither 5 nor 0, so the mix is refused further down.
      if (s != n) {
        AfxMessageBox("기둥,보,벽 부재는 다른 벽체와 함께 선택하실 수 없습니다.");
        EndCommand(TRUE, TRUE);
        return TRUE;
      }
      if (n41 == n) {
        rec.nSelKind = kKindColumns;
      } else if (n41 == 0) {
        rec.nSelKind = kKindBeamsWalls;
      } else {
        AfxMessageBox("기둥부재와 보/벽을 같이 선택할 수 없습니다.");
        EndCommand(TRUE, TRUE);
        return TRUE;
      }
    }
    CCLCreateMembUtil().ResetViewSelectMode();
    SetWaiting(FALSE);
    edit::ShowPromptKey(*this, "IDS_MAIN_CMD_OFFSET_BASE_COORDINATE");
    m_nStep = 3;
    edit::SetPointInput(2, 3);
    edit::SetToolbarCheck(ID_SNAP_MEMBER_EDGE, TRUE);
    return TRUE;
  }

  std::vector<double> v;
  switch (m_nStep) {
    case 3: {
      if (answer == "M") {
        edit::ShowPromptKey(*this, rec.nSelKind == kKindColumns ? "IDS_MAIN_CMD_OFFSET_BASE_MEMBER2"
                                                                : "IDS_MAIN_CMD_OFFSET_BASE_MEMBER");
        m_nStep = 5;
        // Step 6 tells the first base member from the second by nBaseMemb1 being 0, so values from
        // an earlier run must go.
        rec.nBaseMemb1 = rec.nBaseMemb2 = 0;
        return askMember();
      }
      if (edit::ReadPointAnswer(*this, answer, v) != edit::POINT_OK) return TRUE;
      // The base point stays the current point, where the answer left it.
      edit::ShowPromptKey(*this, "IDS_MAIN_CMD_TARGET_POINT");
      m_nStep = 4;
      edit::SetPointInput(26, 3);
      edit::SetRelativeBase(m_ptCurrent);
      return TRUE;
    }
    case 4: {
      // Taken before the answer is read, because reading may move m_ptCurrent. On a snap keyword
      // or a bad answer it is put back, so the next try is still measured from the base point.
      const T_POINT3D b = m_ptCurrent;
      if (edit::ReadPointAnswer(*this, answer, v) != edit::POINT_OK) {
        m_ptCurrent = b;
        return TRUE;
      }
      const double d[3] = {v[0] - b.x, v[1] - b.y, v[2] - b.z};
      std::vector<UINT> keys;
      std::vector<T_OFFS_D> recs;
      for (UINT k : rec.aMembKeys) {
        const T_MEMB_D* pRec = pMemb->Find(k);
        std::vector<T_POINT3D> pts;
        // A member without a record or points is skipped and the others still get theirs.
        if (!pRec || !pMemb->GetPontDList3D(k, pts) || pts.empty()) continue;
        const UINT t = static_cast<UINT>(pRec->nMembType);
        T_OFFS_D r = OffsetOf(pOffs, k);
        // Eccentricities by value carry their own sign (docs/geometry.md): beams, walls and
        // braces positive to the left of start -> end, which is their local y.
        r.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
        r.nDir = 0;
        double axes[3][3] = {};
        // mathGCS2UCS turns these three from global into local components in place, so each member
        // needs a fresh copy of d.
        double lx = d[0], ly = d[1], lz = d[2];
        if (IsFrameMember(t)) {
          if (pts.size() < 2 || !CGeomCtrl::CalcFrameLocalVector(pts[0], pts[1], pRec->dAngle, axes)) continue;
          CMathFunc::mathGCS2UCS(lx, ly, lz, axes);
          const bool bColumn = CClassMemb::IsColumn(t, 0);
          // Added to what the record holds: 0.10 kept and 0.05 now give 0.15. The lx part is
          // dropped for all members, and lz is used only for columns here.
          r.dEcc1 += ly;
          if (bColumn) r.dEcc2 += lz;
        } else if (t == kIsolatedFooting || t == kPileFoundation) {
          const T_POINT3D top = pts[0];
          // A footing is placed by one point, but the local axes need two. A point one unit lower
          // supplies an upward axis, as for a vertical column.
          const T_POINT3D below{top.x, top.y, top.z - 1.0};
          if (!CGeomCtrl::CalcFrameLocalVector(below, top, pRec->dAngle, axes)) continue;
          CMathFunc::mathGCS2UCS(lx, ly, lz, axes);
          r.dEcc1 += ly;
          r.dEcc2 += lz;
        } else {
          continue;
        }
        keys.push_back(k);
        recs.push_back(r);
      }
      return write(keys, recs);
    }
    case 5: {
      // For other selections "T" is not a choice: it reaches baseMember, reads as number 0 and is
      // refused with the message.
      if (answer == "T" && rec.nSelKind == kKindColumns) {
        edit::ShowPromptKey(*this, "IDS_MAIN_CMD_OFFSET_BASE_FIRST_MEMBER");
        m_nStep = 6;
        return askMember();
      }
      UINT nType = 0;
      const UINT nKey = baseMember(nType);
      if (nKey == 0) return askMember();
      rec.nBaseMemb1 = nKey;
      edit::SetPointInput(0, 0);
      ResetCurParamTool();
      edit::ShowPromptKey(*this, "IDS_MAIN_CMD_OFFSET_BASE_DIRECTION");
      m_nStep = 7;
      return TRUE;
    }
    case 6: {
      UINT nType = 0;
      const UINT nKey = baseMember(nType);
      if (nKey == 0) return askMember();
      // The step stays 6 for both members; the first accepted answer fills nBaseMemb1, the next
      // one is the second.
      if (rec.nBaseMemb1 == 0) {
        rec.nBaseMemb1 = nKey;
        edit::ShowPromptKey(*this, "IDS_MAIN_CMD_OFFSET_BASE_SECOND_MEMBER");
        return askMember();
      }
      // A second member of another type is refused, but the first is kept, so only the second is
      // asked for again.
      if (static_cast<int>(nType) != pMemb->GetMembType(rec.nBaseMemb1)) {
        AfxMessageBox("처음 선택하셨던 부재와 같은 타입의 부재를 선택하셔야 합니다.");
        return askMember();
      }
      rec.nBaseMemb2 = nKey;
      std::vector<UINT> keys;
      std::vector<T_OFFS_D> recs;
      for (UINT k : rec.aMembKeys) {
        const T_MEMB_D* pRec = pMemb->Find(k);
        if (!pRec) continue;
        const UINT t = static_cast<UINT>(pRec->nMembType);
        // Two base members apply to columns only, so anything else in the list is passed over
        // without a message.
        if (!CClassMemb::IsColumn(t, 0) || CClassMemb::IsTrussBeam(t) || CClassMemb::IsTrussBrtr(t)) continue;
        T_OFFS_D r = OffsetOf(pOffs, k);
        r.nOffsType = T_OFFS_D::OFFS_BY_BASE_MEMB;
        r.nBaseMemb1 = rec.nBaseMemb1;
        r.nBaseMemb2 = rec.nBaseMemb2;
        r.nDir = rec.nDirection;
        keys.push_back(k);
        recs.push_back(r);
      }
      return write(keys, recs);
    }
    case 7: {
      // "L" is stored as 0 and "R" as 1. Anything else repeats the question without leaving step
      // 7.
      if (answer == "L" || answer == "R") {
        rec.nDirection = answer == "L" ? 0 : 1;
      } else {
        AfxMessageBox("편심 방향 지정이 잘못되었습니다.");
        edit::ShowPromptKey(*this, "IDS_MAIN_CMD_OFFSET_BASE_DIRECTION");
        return TRUE;
      }
      std::vector<UINT> keys;
      std::vector<T_OFFS_D> recs;
      for (UINT k : rec.aMembKeys) {
        const T_MEMB_D* pRec = pMemb->Find(k);
        std::vector<T_POINT3D> pts;
        if (!pRec || !pMemb->GetPontDList3D(k, pts)) continue;
        const UINT t = static_cast<UINT>(pRec->nMembType);
        // Narrower than IsFrameMember: braces are left out here, although a displacement can
        // offset them.
        if (!(CClassMemb::IsColumn(t, 0) || CClassMemb::IsBeam(t, 0) || CClassMemb::IsWall(t)) ||
            CClassMemb::IsTrussBeam(t) || CClassMemb::IsTrussBrtr(t))
          continue;
        T_OFFS_D r = OffsetOf(pOffs, k);
        r.nOffsType = T_OFFS_D::OFFS_BY_BASE_MEMB;
        r.nBaseMemb1 = rec.nBaseMemb1;
        // Still 0 on this path: "M" cleared it and step 5 sets only the first base member.
        r.nBaseMemb2 = rec.nBaseMemb2;
        r.nDir = rec.nDirection;
        keys.push_back(k);
        recs.push_back(r);
      }
      return write(keys, recs);
    }
    default:
      return end();
  }
}
