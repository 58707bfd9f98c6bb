// The step functions of delete (E) and extend (EX).
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "src/command/clcreatemembutil.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

// Deletes the selected points and members, or extends members to a boundary member, as commands
// that are called again for each user input and keep their place in m_nStep. When a selection is
// needed they prompt, set the waiting state and return TRUE, and the next call carries on. Delete
// works at once on what is already selected; if the selection is still empty at the second call,
// it ends without deleting. Extend keeps the boundary in m_nExtendBoundary and the members in
// m_aExtendKeys, then passes both to TR_ExtendMembers.
int CCommandHelper::CmdEditDelete(const std::string* /*text*/) {
  if (!AfxGetMainWnd()) return FALSE;
  if (m_nStep == 0) m_nStep = 1;
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  std::vector<UINT> ponts, membs;
  if (m_nStep == 1) {
    edit::ReadSelection(ponts, membs);
    m_nStep = 2;
    if (ponts.empty() && membs.empty()) {
      edit::ShowPromptKey(*this, "IDS_MAIN_Select_Target");
      SetWaiting(TRUE);
      return TRUE;
    }
  }
  SetWaiting(FALSE);
  edit::ReadSelection(ponts, membs);
  if (!ponts.empty() || !membs.empty()) CModeler::Instance().TR_DeleteObjects(0, ponts, 1, membs, edit::ViewKind());
  CCLCreateMembUtil().ResetViewSelectMode();
  m_nStep = 0;
  ResetPrompt();
  return TRUE;
}

int CCommandHelper::CmdEditExtend(const std::string* /*text*/) {
  if (!AfxGetMainWnd()) return FALSE;
  if (m_nStep == 0) m_nStep = 1;
  auto askBoundary = [&] {
    edit::ShowPromptKey(*this, "IDS_MAIN_Select_Boundary");
    m_nStep = 2;
    edit::SetPointInput(18, 1);
    SetWaiting(TRUE);
    return TRUE;
  };
  if (m_nStep == 1) {
    GetSelectedMembers(m_aSelMemb);
    // A single member selected beforehand is taken as the boundary, and step 2 follows in the same
    // call. Several are unselected first, since only one can be the boundary.
    if (m_aSelMemb.size() != 1) {
      if (m_aSelMemb.size() > 1) UnselectAll(TRUE);
      return askBoundary();
    }
    m_nStep = 2;
  }
  if (m_nStep == 2) {
    GetSelectedMembers(m_aSelMemb);
    if (m_aSelMemb.empty()) {
      EndCommand(TRUE, TRUE);
      return TRUE;
    }
    if (m_aSelMemb.size() > 1) {
      AfxMessageBoxKey("IDS_MAIN_CMD_MA_Pick_one_orginal_member");
      UnselectAll(FALSE);
      SetWaiting(TRUE);
      return TRUE;
    }
    m_nExtendBoundary = m_aSelMemb.front();
    // The boundary is unselected so that step 3 does not read it as one of the members to extend.
    UnselectAll(FALSE);
    edit::ShowPromptKey(*this, "IDS_MAIN_Select_Extend_Member");
    m_nStep = 3;
    edit::SetPointInput(0, 0);
    SetWaiting(TRUE);
    return TRUE;
  }
  // Step 3: the members to extend.
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  GetSelectedMembers(m_aExtendKeys);
  if (m_aExtendKeys.empty()) {
    AfxMessageBoxKey("IDS_MAIN_COMMAND_MEMBER_ISNOT_SELECTED");
    m_nStep = 2;
    return CmdEditExtend(nullptr);
  }
  CCLCreateMembUtil().ResetViewSelectMode();
  SetWaiting(FALSE);
  if (CModeler2::Instance().TR_ExtendMembers(m_aExtendKeys, m_nExtendBoundary) && !edit::ClearModelSelection())
    return FALSE;
  m_nStep = 0;
  ResetPrompt();
  ResetCurParamTool();
  return TRUE;
}
