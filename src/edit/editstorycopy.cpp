// Story copy (SCO): the selected points and members of one story are copied by the geometry
// service to the stories the user names.
#include "src/edit/editstorycopy.h"

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/modal.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace edit {

// Runs of separators yield no empty names: "2F,, 3F" gives "2F" and "3F". A story name that itself
// contains a blank is split as well.
std::vector<std::string> SplitStoryNames(const std::string& text) {
  std::vector<std::string> names;
  std::string cur;
  for (char c : text) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!cur.empty()) names.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) names.push_back(cur);
  return names;
}

void SuspendSelectKeywords(CCommandHelper& h) {
  // A restore still pending is run first, so the flag saved below is the one from before an
  // earlier suspension and not the false which that one set.
  h.RunEndRestore();
  const bool bWas = I_ModelBase::m_bCanSelectMode;
  I_ModelBase::m_bCanSelectMode = false;
  h.SetEndRestore([bWas] { I_ModelBase::m_bCanSelectMode = bWas; });
}

}  // namespace edit

int CCommandHelper::CmdEditStoryCopy(const std::string* text) {
  if (!AfxGetMainWnd()) return FALSE;
  if (m_nStep == 0) m_nStep = 1;
  m_clStoryCopy.Reset();
  m_clStoryCopy.nInt[2] = 1;
  DB_CDataBase* pDB = edit::ModelDB();
  if (!I_ModelBase::GetCurMySelfST() || !pDB) return FALSE;
  std::vector<UINT>& ponts = m_clStoryCopy.ponts;
  std::vector<UINT>& membs = m_clStoryCopy.membs;

  if (m_nStep <= 2) {
    // Step 2 always reads the selection made now.
    if (m_nStep == 2) {
      ponts.clear();
      membs.clear();
    }
    const int nSel = edit::RunSelectionSteps(*this, ponts, membs);
    if (nSel == edit::SEL_NO_VIEW) return FALSE;
    if (nSel != edit::SEL_READY) return TRUE;

    // The whole selection must lie on one story.
    UINT nStory = 0;
    bool bOneStory = true;
    // The first story key becomes the reference and a different later one clears the flag: 3, 3, 4
    // is refused. Points and members share the reference, so they must agree with each other too.
    auto takeStory = [&](UINT nStorK) {
      if (nStory == 0)
        nStory = nStorK;
      else if (nStorK != nStory)
        bOneStory = false;
    };
    for (UINT k : ponts) {
      T_PONT_D rec;
      if (!pDB->GetClassPont()->Get(k, rec)) return FALSE;
      takeStory(rec.nStorK);
    }
    for (UINT k : membs) {
      T_MEMB_D rec;
      if (!pDB->GetClassMemb()->Get(k, rec)) return FALSE;
      takeStory(rec.nStorK);
    }
    if (!bOneStory) {
      AfxMessageBoxKey("IDS_TM_STOR_ERROR_You_can_select_point_at_one_story");
      UnselectAll(FALSE);
      // The step is still 2 here, so the next run reads a new selection into the emptied lists.
      ponts.clear();
      membs.clear();
      m_bWaiting = TRUE;
      return TRUE;
    }
    SetPrompt(edit::Text("IDS_MAIN_CMD_STORY_COPY_HELP"));
    m_nStep = 3;
    // The answer will be a list of names, so point input is switched off, and the selection
    // keywords stay off until the end restore runs.
    edit::SetPointInput(0, 0);
    edit::SuspendSelectKeywords(*this);
    return TRUE;
  }

  // Step 3: the target stories by name.
  const std::string answer = text ? *text : std::string();
  CClassStor* pStor = pDB->GetClassStor();
  std::vector<UINT> stories;
  pStor->GetStoryKeyListByNameList(edit::SplitStoryNames(answer), stories);
  // With no story found the step stays 3 and the prompt is shown again, so the user can retype the
  // names.
  if (stories.empty()) {
    AddHistoryLine(DBFormatMessage(edit::Text("IDS_MAIN_CMD_STORY_COPY_NO_STORY_s"), answer));
    SetPrompt(edit::Text("IDS_MAIN_CMD_STORY_COPY_HELP"));
    return FALSE;
  }
  for (UINT k : stories) m_clStoryCopy.targetPlanKeys.push_back(pStor->GetPlanKey(k));
  // The selection is cleared after a successful copy alone; the command ends and drops its lists
  // in both cases.
  if (CModeler2::Instance().TR_CopyStory(m_clStoryCopy)) edit::ClearModelSelection();
  RunEndRestore();
  edit::EndEdit(*this);
  m_clStoryCopy.Reset();
  ponts.clear();
  membs.clear();
  return TRUE;
}
