// Drawing members (DM): the story on which the selected members are drawn, one member-story
// record per member; with option R those records are removed.
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmems.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modelbase.h"
#include "src/command/commandframe.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"
#include "src/edit/editstorycopy.h"

namespace {

// The member types that take a drawing story.
const std::vector<int> kDrawMembTypes = {201, 205, 101, 202, 301, 315, 306, 307, 316};

// Crane girders, crane cross beams and crane braces.
bool IsCraneMember(const CClassMemb& memb, UINT nKey) {
  const int nType = memb.GetMembType(nKey);
  return nType >= 231 && nType <= 233;
}

// A line of the message pane, after what it holds.
void AppendMessage(const std::string& text) {
  if (ICommandFrame* pFrame = ICommandFrame::Get()) pFrame->PrintMessage(0, 0, text);
}

}  // namespace

// The command runs over several calls, with m_nStep as its memory. Step 1 takes up an existing
// selection, step 2 waits for members or R, step 3 waits for the members whose records go, step 4
// reads the story answer and writes, and step 5 removes.
int CCommandHelper::CmdPropDrawMemb(const std::string* text) {
  if (m_nStep == 0) m_nStep = 1;
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  DB_CDataBase* pDB = edit::ModelDB();
  if (!pView || !pDB) return FALSE;
  CClassMemb* pMemb = pDB->GetClassMemb();
  CClassMems* pMems = pDB->GetTable<CClassMems>();
  CClassStor* pStor = pDB->GetClassStor();
  if (!pMemb || !pMems || !pStor) return FALSE;
  const std::string answer = text ? *text : std::string();

  // Step 4 leaves through this on failure as well as on success, so its selected keys are not
  // carried into a later run.
  auto finish = [this] {
    RunEndRestore();
    edit::EndEdit(*this);
    m_aSelMemb.clear();
  };

  // Members selected beforehand let the same call run on into step 2. Otherwise the prompt is set
  // and the next call brings the answer.
  if (m_nStep == 1) {
    pView->GetSelectedMembers(m_aSelMemb, 1);
    m_nStep = 2;
    if (m_aSelMemb.empty()) {
      SetPrompt(edit::Text("IDS_MAIN_DRAW_MEMB_SELECT"));
      m_bWaiting = TRUE;
      return TRUE;
    }
  }

  if (m_nStep == 2 || m_nStep == 3) {
    if (m_nStep == 2 && answer == "R") {
      SetPrompt(edit::Text("IDS_MAIN_SELECT_MEMBER"));
      m_nStep = 3;
      m_bWaiting = TRUE;
      return TRUE;
    }
    pView->GetSelectedMembers(m_aSelMemb, 1);
    pMemb->FilterByMembType(kDrawMembTypes, m_aSelMemb);
    if (m_aSelMemb.empty()) {
      EndCommand(TRUE, TRUE);
      AppendMessage(edit::Text("IDS_MAIN_ERR_DRAW_MEMB_NO"));
      return TRUE;
    }
    m_util.ResetViewSelectMode();
    m_bWaiting = FALSE;
    SetPrompt(edit::Text("IDS_MAIN_CMD_STORY_COPY_HELP2"));
    // The step number keeps the choice between drawing and removal: 2 becomes 4 and 3 becomes 5.
    m_nStep += 2;
    edit::SetPointInput(0, 0);
    edit::SuspendSelectKeywords(*this);
    return TRUE;
  }

  if (m_nStep == 4) {
    UINT nStorK = 0;
    int nKind = T_MEMS_D::STORY_LAST;
    // RR takes the last key of the story list. Any other answer is read as story names, of which
    // the first match counts. nStorK stays 0 when nothing is found, and that ends the command
    // before a transaction is opened.
    if (answer == "RR") {
      std::vector<UINT> keys;
      pStor->GetKeyList(keys);
      if (!keys.empty()) nStorK = keys.back();
    } else {
      std::vector<UINT> keys;
      pStor->GetStoryKeyListByNameList(edit::SplitStoryNames(answer), keys);
      if (!keys.empty()) nStorK = keys.front();
      nKind = T_MEMS_D::STORY_BY_NAME;
    }
    if (nStorK == 0) {
      finish();
      return FALSE;
    }
    CDBCommand cmd(pDB);
    cmd.SetCmd(edit::Text("IDS_DB_CHANGE") + pMems->GetDataName(), 2, 0, 1, CClassMems::UR_MEMS_CMD);
    // Without an open step nothing is written.
    if (!pDB->BeginTransaction(&cmd)) {
      finish();
      return FALSE;
    }
    T_MEMS_D rec;
    rec.nStorKind = nKind;
    rec.nStorK = nStorK;
    BOOL bOk = TRUE;
    for (UINT k : m_aSelMemb) {
      if (IsCraneMember(*pMemb, k)) continue;
      // The record is keyed by the member key, so a member that already has one is modified and
      // does not get a second. The same rec serves each member of the loop.
      bOk = pMems->Exist(k) ? pMems->PrivateModify(k, rec) : pMems->PrivateAdd(k, rec);
      if (!bOk) {
        pDB->RollbackTransaction(&cmd);
        break;
      }
    }
    // A failed write has already rolled the transaction back, so the commit must be reached only
    // while bOk still holds.
    if (bOk) bOk = pDB->CommitTransaction(&cmd);
    finish();
    return bOk;
  }

  // Step 5: the records of the chosen members go.
  if (m_aSelMemb.empty()) pView->GetSelectedMembers(m_aSelMemb, 1);
  pMemb->FilterByMembType(kDrawMembTypes, m_aSelMemb);
  if (m_aSelMemb.empty()) {
    AddHistoryLine(edit::Text("IDS_MAIN_ERR_DRAW_MEMB_NO"));
    EndCommand(TRUE, TRUE);
    return TRUE;
  }
  m_util.ResetViewSelectMode();
  m_bWaiting = FALSE;
  // Members without a record are left out, so TR_Del receives just keys that exist in the table.
  std::vector<UINT> keys;
  for (UINT k : m_aSelMemb)
    if (pMems->Exist(k)) keys.push_back(k);
  if (keys.empty()) return FALSE;
  if (pMems->TR_Del(keys)) edit::ClearModelSelection();
  finish();
  return TRUE;
}
