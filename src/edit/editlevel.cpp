// Level move (LM): slabs, beams, columns and walls raised or lowered without moving their
// nodes, by a level offset in each member's offset record. The normal form takes one vertical
// distance; the second form (test switch "Ovra210") also offers a distance along each
// member's normal.
#include <cmath>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/modal.h"
#include "platform/base/testenv.h"
#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/initctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

// Serves both as the test for zero and as the slack on the upper limit: 5e-9 is refused as no
// distance, while a value equal to the limit still passes after rounding.
constexpr double kZeroDistance = 1e-8;

// The members a level move takes: the slab types, beams, sub-beams, columns, walls and user walls.
std::vector<int> LevelMoveTypes() {
  std::vector<int> types;
  for (const auto& [t, n] : CClassMemb::GetSlabTypeMap()) types.push_back(t);
  for (int t : {201, 205, 301, 101, 202, 219}) types.push_back(t);
  return types;
}

bool IsLinearMember(int nType) {
  const UINT t = static_cast<UINT>(nType);
  return CClassMemb::IsBeam(t, 0) || CClassMemb::IsColumn(t, 0) || CClassMemb::IsWall(t);
}

}  // namespace

// Called again for each answer, with m_nStep telling where to resume: 1 reads the current
// selection, 2 checks it and asks for the distance, 3 and 4 take the distance. TRUE also covers
// waiting and an ended command; FALSE means that the document, view or tables are unavailable, or
// that the database command failed.
int CCommandHelper::CmdEditLevelMove(const std::string* text) {
  DB_CDataBase* pDB = edit::ModelDB();
  if (!AfxGetMainWnd() || !CDBDoc::m_pDBDoc || !pDB) return FALSE;
  CClassMemb* pMemb = pDB->GetClassMemb();
  CClassOffs* pOffs = pDB->GetTable<CClassOffs>();
  if (!pMemb || !pOffs) return FALSE;
  const bool bPlaneForm = CProduct::GetTestEnvValue("Ovra210") == "yes";
  const std::string answer = text ? *text : std::string();
  // A reference on purpose: the members accepted in step 2 must still be there when a later call
  // brings the distance.
  std::vector<UINT>& keys = m_clLink.aKeys;

  auto finish = [this] {
    edit::EndEdit(*this);
    m_clLink.Reset();
    return TRUE;
  };

  if (m_nStep == 0) m_nStep = 1;
  if (m_nStep == 1) {
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    if (!pView) return FALSE;
    pView->GetSelectedMembers(keys, 1);
    pMemb->FilterByMembType(LevelMoveTypes(), keys);
    // Set before the empty test, so that a usable selection falls through to step 2 and an empty
    // one resumes there after the pick.
    m_nStep = 2;
    if (keys.empty()) {
      SetPrompt(edit::Text("IDS_MAIN_Select_Target"));
      m_bWaiting = TRUE;
      return TRUE;
    }
  }

  if (m_nStep == 2) {
    if (keys.empty()) GetSelectedMembers(keys);
    if (keys.empty()) {
      EndCommand(TRUE, TRUE);
      return TRUE;
    }
    // One unsuitable member refuses the whole selection. The keys are cleared and the step stays
    // at 2, so the next call reads a fresh selection instead of the refused one.
    for (UINT k : keys) {
      T_MEMB_D rec;
      if (!pMemb->Get(k, rec)) continue;
      const UINT t = static_cast<UINT>(rec.nMembType);
      if (!CClassMemb::IsSlab(t) && !IsLinearMember(rec.nMembType)) {
        keys.clear();
        return NotifyAndWaitSelection(edit::Text("IDS_CMD_SELECT_SLAB_AND_BEAM"));
      }
      // The vertical form takes only members that are lateral or vertical; the form with normals
      // also accepts sloped ones.
      if (!bPlaneForm && !pMemb->IsLateral(k, 0, 0.0) && !pMemb->IsVertical(k, 0.0)) {
        keys.clear();
        return NotifyAndWaitSelection(edit::Text("IDS_CMD_EXCEPT_SLOPE_MEMB"));
      }
    }
    m_util.ResetViewSelectMode();
    m_bWaiting = FALSE;
    SetPrompt(edit::Text(bPlaneForm ? "IDS_MAIN_CMD_SPECIFY_PERPENDICULAR_DISTANCE" : "IDS_MAIN_CMD_LM_DISTANCE"));
    m_nStep = 3;
    edit::SetPointInput(0, 0);
    return TRUE;
  }

  // Steps 3 and 4: a distance, or the other form's keyword.
  if (bPlaneForm && m_nStep == 3 && answer == "T") {
    SetPrompt(edit::Text("IDS_MAIN_CMD_SPECIFY_PLANE_NORMAL_DISTANCE"));
    m_nStep = 4;
    return TRUE;
  }
  // The two keywords only switch between steps 3 and 4 and are compared exactly. Any other answer
  // goes on to be parsed as a length.
  if (bPlaneForm && m_nStep == 4 && answer == "G") {
    SetPrompt(edit::Text("IDS_MAIN_CMD_SPECIFY_PERPENDICULAR_DISTANCE"));
    m_nStep = 3;
    return TRUE;
  }
  const bool bNormal = m_nStep == 4;
  double d = 0.0;
  T_PREFERENCE pref;
  CInitCtrl::GetPreference(pref);
  const double limit = pref.dLevelMoveLimit;
  // The keys are still held, so going back to step 2 checks them again, shows the prompt and
  // leaves the command at step 3. After a bad value in step 4 the user is therefore back at the
  // first distance form.
  auto askAgain = [this] {
    m_nStep = 2;
    return CmdEditLevelMove(nullptr);
  };
  if (!m_util.ParseLengthInput(answer, d) || std::fabs(d) < kZeroDistance) {
    AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_DISTANCE");
    return askAgain();
  }
  // The limit holds in both directions: with a limit of 3, both 3 and -3 pass and -3.1 is refused.
  // The sign is kept for the move itself.
  if (std::fabs(d) > limit + kZeroDistance) {
    const std::string shown = FormatC("%g", CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, 1, limit));
    AfxMessageBox(CCLCreateMembUtil::FormatMsg(edit::Text("IDS_MAIN_CMD_ERROR_LEVELMOVE_DISTANCE"), {shown, shown}));
    return askAgain();
  }
  m_clLink.dDist = d;

  std::vector<UINT> membKeys, slabKeys;
  std::vector<T_OFFS_D> membRecs, slabRecs;
  for (UINT k : keys) {
    T_MEMB_D memb;
    if (!pMemb->Exist(k) || !pMemb->Get(k, memb)) continue;
    T_OFFS_D rec;
    // An existing record is the starting point, so offsets other than the level survive the move.
    if (!pOffs->Get(k, rec)) rec.Initialize();
    const UINT t = static_cast<UINT>(memb.nMembType);
    const bool bSlab = CClassMemb::IsSlab(t);
    if (!bSlab && !IsLinearMember(memb.nMembType)) continue;
    rec.nLevelType = bSlab ? T_OFFS_D::LEVEL_SLAB : T_OFFS_D::LEVEL_MEMB;
    rec.dLevelDist = d;
    // A moved member has its own level again, so a link to a slab ends here.
    rec.nLinkSlabK = 0;
    if (!bNormal) {
      rec.nLevelMode = 0;
      rec.dLevelVecX = 0.0;
      rec.dLevelVecY = 0.0;
      rec.dLevelVecZ = d;
    } else {
      // Mode 1 stores the normal times the distance: n = (0.6, 0, 0.8) and d = 2 give the vector
      // (1.2, 0, 1.6), while dLevelDist stays 2.
      rec.nLevelMode = 1;
      T_POINT3D n;
      if (CClassMemb::IsWall(t)) {
        // A wall moves straight up or down.
        n = {0.0, 0.0, 1.0};
      } else if (bSlab ? !pMemb->GetSlabNormal(k, n)
                       : CClassMemb::IsColumn(t, 0) ? !pMemb->GetColmNormal(k, n) : !pMemb->GetBeamNormal(k, n)) {
        // A member whose normal can't be found is left out; the others still move.
        continue;
      }
      rec.dLevelVecX = n.x * d;
      rec.dLevelVecY = n.y * d;
      rec.dLevelVecZ = n.z * d;
    }
    (bSlab ? slabKeys : membKeys).push_back(k);
    (bSlab ? slabRecs : membRecs).push_back(rec);
  }

  if (membKeys.empty() && slabKeys.empty()) return finish();
  CDBCommand cmd(pDB);
  cmd.SetCmd(edit::Text("IDS_DB_ADD") + pOffs->GetDataName(), 1, 0, 1, CClassOffs::UR_OFFS_CMD);
  if (!pDB->BeginCommand(&cmd)) {
    finish();
    return FALSE;
  }
  // Members and slabs are added by separate calls inside one command, so a failure of either
  // cancels both.
  if ((!membKeys.empty() && !pOffs->TR_Add(membKeys, membRecs, 1)) ||
      (!slabKeys.empty() && !pOffs->TR_Add(slabKeys, slabRecs, 1))) {
    pDB->CancelCommand(&cmd);
    finish();
    return FALSE;
  }
  if (pDB->CommitCommand(&cmd)) edit::ClearModelSelection();
  return finish();
}
