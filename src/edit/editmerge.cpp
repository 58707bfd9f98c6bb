// The step functions of merge (MG): the normal form merges the selected points, or the selected
// beams and walls; the second form (test switch "Ovra210") makes beams one member group, or
// merges points into one target point in one undo step.
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/classpont.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/modeleropenings.h"
#include "platform/db/unitctrl.h"
#include "src/command/clcreatemembutil.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

// Keeps the members whose type is in one of the maps.
void KeepTypes(DB_CDataBase* pDB, std::vector<UINT>& keys, std::initializer_list<std::map<int, int>> maps) {
  // Only the map keys are member types; the mapped values are ignored. The list is narrowed in
  // place and may end up empty, which the callers must test.
  std::vector<int> types;
  for (const std::map<int, int>& m : maps)
    for (const auto& [type, unused] : m) types.push_back(type);
  pDB->GetClassMemb()->FilterByMembType(types, keys);
}

}  // namespace

// Points are held in aKeys1 and members in aKeys2, and a selection with both is refused. With
// something selected beforehand, one call runs from step 1 to the merge; otherwise it prompts and
// resumes at step 2. Members are merged within step 2, and only points reach step 3.
int CCommandHelper::CmdEditMerge(const std::string* /*text*/) {
  DB_CDataBase* pDB = edit::ModelDB();
  if (!pDB || !edit::ModelViewCtrl() || !AfxGetMainWnd()) return FALSE;
  if (m_nStep == 0) m_nStep = 1;
  T_CL_MERGE_D& rec = m_clMerge;
  // The selection must be cleared before the function calls itself: otherwise the same keys would
  // be read at step 1 and refused again without end.
  auto refuse = [&](const char* key) {
    AfxMessageBoxKey(key);
    edit::ClearModelSelection();
    m_nStep = 1;
    return CmdEditMerge(nullptr);
  };
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  if (m_nStep == 1) {
    edit::ReadSelection(rec.aKeys1, rec.aKeys2);
    if (!rec.aKeys1.empty() && !rec.aKeys2.empty()) return refuse("IDS_MAIN_GROUP_MEMB_SELECT_ERROR");
    // The step moves on before the empty test, so the call after the prompt starts at step 2 and
    // does not show the prompt again.
    m_nStep = 2;
    if (rec.aKeys1.empty() && rec.aKeys2.empty()) {
      edit::ShowPromptKey(*this, "IDS_MAIN_Select_Target");
      SetWaiting(TRUE);
      return TRUE;
    }
  }
  if (m_nStep == 2) {
    if (rec.aKeys1.empty() || rec.aKeys2.empty()) edit::ReadSelection(rec.aKeys1, rec.aKeys2);
    if (!rec.aKeys1.empty() && !rec.aKeys2.empty()) return refuse("IDS_MAIN_GROUP_MEMB_SELECT_ERROR");
    if (rec.aKeys1.empty() && rec.aKeys2.empty()) {
      SetWaiting(TRUE);
      return TRUE;
    }
    if (rec.aKeys1.empty()) {
      KeepTypes(pDB, rec.aKeys2, {CClassMemb::GetBeamTypeMap(), CClassMemb::GetWallTypeMap()});
      if (rec.aKeys2.empty()) return refuse("IDS_MAIN_COMMAND_BEAM_ISNOT_SELECTED");
      CCLCreateMembUtil().ResetViewSelectMode();
      SetWaiting(FALSE);
      // The tolerance is converted from a fixed unit, so that 0.001 means the same length
      // whichever units are current.
      const double dTol = CUnitCtrl::ConvValueTgtUnit2CurUnit(1, 2, 1, 0.001);
      if (CModeler2::Instance().TR_MergeMembers(rec.aKeys2, dTol, 1, 1, 0)) edit::ClearModelSelection();
      m_nStep = 0;
      ResetPrompt();
      return TRUE;
    }
    m_nStep = 3;
  }
  // Step 3: the points.
  if (CModeler2::Instance().TR_MergePoints(rec.aKeys1, -1.0, 1) && !edit::ClearModelSelection()) return FALSE;
  // A failed merge comes here as well: its selection is left in the view, but the command still
  // ends and the record is emptied.
  edit::EndEdit(*this);
  rec.Reset();
  return TRUE;
}

// Step 3 has two meanings, told apart by nOption. While it is 1, step 3 follows the answer "R" and
// takes members out of their group; once points have been chosen it is 0, and step 3 expects the
// target point.
int CCommandHelper::CmdEditMergePoints(const std::string* text) {
  T_CL_MERGE_D& rec = m_clMerge;
  if (m_nStep == 0) {
    rec.nOption = 1;
    m_nStep = 1;
  }
  DB_CDataBase* pDB = edit::ModelDB();
  if (!pDB || !I_ModelBase::GetCurMySelfST() || !edit::ModelViewCtrl()) return FALSE;
  std::vector<UINT>& membs = m_aSelMemb;
  std::vector<UINT>& ponts = m_aMergePointKeys;
  auto refuse = [&](const char* key) {
    AfxMessageBoxKey(key);
    edit::ClearModelSelection();
    m_nStep = 1;
    return CmdEditMergePoints(nullptr);
  };
  auto end = [&] {
    m_nStep = 0;
    ResetPrompt();
    return TRUE;
  };
  if (m_nStep == 1) {
    edit::ReadSelection(ponts, membs);
    if (!ponts.empty() && !membs.empty()) return refuse("IDS_MAIN_GROUP_MEMB_SELECT_ERROR");
    m_nStep = 2;
    if (ponts.empty() && membs.empty()) {
      edit::ShowPromptKey(*this, "IDS_MAIN_GROUP_MEMB_PONT_SELECT");
      SetWaiting(TRUE);
      return TRUE;
    }
  }
  const std::string answer = text ? *text : std::string();
  // "R" counts only at step 2. While the target point is being asked for, the same text is ignored
  // and the selection is read.
  if (m_nStep == 2 && answer == "R") {
    edit::ShowPromptKey(*this, "IDS_MAIN_SELECT_MEMBER");
    m_nStep = 3;
    SetWaiting(TRUE);
    return TRUE;
  }
  // One list being empty is enough to read again. At step 3 this replaces the points of the
  // earlier call with the target just selected.
  if (ponts.empty() || membs.empty()) edit::ReadSelection(ponts, membs);
  if (!ponts.empty() && !membs.empty()) return refuse("IDS_MAIN_GROUP_MEMB_SELECT_ERROR");
  // An empty selection after the prompt ends the command, whereas CmdEditMerge goes on waiting.
  if (ponts.empty() && membs.empty()) return end();
  if (ponts.empty()) {
    // With nOption 0 the points to merge are already stored, so members cannot serve as the
    // target.
    if (rec.nOption == 0) return refuse("IDS_MAIN_COMMAND_POINT_ISNOT_SELECTED");
    KeepTypes(pDB, membs, {CClassMemb::GetBeamTypeMap()});
    if (membs.empty()) return refuse("IDS_MAIN_COMMAND_BEAM_ISNOT_SELECTED");
    CCLCreateMembUtil().ResetViewSelectMode();
    SetWaiting(FALSE);
    // At step 3 the members were asked for after "R": they leave their group.
    if (pDB->GetTable<CClassMemg>()->TR_AssignMemberGroup(membs, m_nStep == 3 ? 1 : 0)) edit::ClearModelSelection();
    return end();
  }
  rec.nOption = 0;
  if (m_nStep == 2) {
    // The points are saved here because ponts is reused for the target. Clearing the selection
    // keeps them from being read as targets on the next call.
    rec.aKeys1 = ponts;
    edit::ClearModelSelection();
    edit::ShowPromptKey(*this, "IDS_MAIN_Select_Target_Point");
    m_nStep = 3;
    SetWaiting(TRUE);
    return TRUE;
  }
  // Step 3: the one target point.
  if (ponts.size() > 1) {
    AfxMessageBoxKey("IDS_MAIN_ERROR_Select_Target_Point");
    edit::ClearModelSelection();
    return end();
  }
  const UINT nTarget = ponts.front();
  CDBCommand cmd(pDB);
  cmd.SetCmd("Merge Points", 2, 0, 1, CClassPont::UR_PONT_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  // A wall whose end goes to the target keeps its openings where they are, or nothing merges.
  CModelerOpenings openings(pDB);
  // The openings must be recorded before the first merge, while the walls still have their old
  // ends.
  openings.Track(rec.aKeys1);
  for (UINT k : rec.aKeys1) {
    // The target may be among the chosen points: with points 5, 7, 9 and target 7, only 5 and 9
    // are merged.
    if (k == nTarget) continue;
    // One failure cancels the whole step, so merges already made in this loop are undone too.
    if (!pDB->GetClassPont()->PrivateMerge(k, nTarget)) {
      pDB->CancelCommand(&cmd);
      end();
      return FALSE;
    }
  }
  // Openings are put back after the last merge but before the commit, so a failure here can still
  // cancel everything.
  if (!openings.Restore()) {
    pDB->CancelCommand(&cmd);
    edit::ClearModelSelection();
    return end();
  }
  pDB->CommitCommand(&cmd);
  edit::ClearModelSelection();
  return end();
}
