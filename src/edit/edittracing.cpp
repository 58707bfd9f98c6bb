// Tracing move (TM): the level at which stories show their tracing lines. The picked lines'
// stories (or the current story) get the story top ("T"), bottom ("B") or their tracing
// offset moved by a typed distance.
#include <algorithm>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/strparser.h"
#include "platform/db/classdmln.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

// The view toggle of the member-edge object snap.
constexpr UINT kMemberEdgeSnap = 34834;

// Tests that a pick is running, because step 2 calls this directly and the end restore calls it
// again.
void EndTracingPick() {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (pView && pView->IsTracingLinePick()) pView->EndTracingLinePick();
}

// The toolbar button and the view are set separately, so both calls are needed to keep the button
// showing what the view does.
void SetMemberEdgeSnap(BOOL bOn) {
  edit::SetToolbarCheck(kMemberEdgeSnap, bOn);
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->SetViewToggle(kMemberEdgeSnap, bOn);
}

}  // namespace

int CCommandHelper::CmdEditTracingMove(const std::string* text) {
  DB_CDataBase* pDB = edit::ModelDB();
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!AfxGetMainWnd() || !CDBDoc::m_pDBDoc || !pDB || !pView) return FALSE;
  CClassStor* pStor = pDB->GetClassStor();
  std::vector<UINT>& stories = m_aTracingKeys;
  const std::string answer = text ? *text : std::string();

  if (m_nStep == 0) m_nStep = 1;
  if (m_nStep == 1) {
    stories.clear();
    RunEndRestore();
    pView->BeginTracingLinePick(1, 0, 0);
    // Registered right after the pick starts, so that a command ended early does not leave the
    // view picking lines.
    SetEndRestore([] { EndTracingPick(); });
    SetPrompt(edit::Text("IDS_MAIN_Select_Tracing"));
    m_nStep = 2;
    m_bWaiting = TRUE;
    return TRUE;
  }

  if (m_nStep == 2) {
    std::vector<UINT> lines;
    pView->GetPickedTracingLines(lines);
    stories.clear();
    // Going on without picked lines means the current story. A key of 0 means there is none, and
    // the empty list then cancels the command below.
    if (lines.empty()) {
      if (UINT nCur = pStor->GetCurStor()) stories.push_back(nCur);
    } else if (CClassDmln* pDmln = pDB->GetTable<CClassDmln>()) {
      for (UINT nLine : lines) {
        T_DMLN_D line;
        if (!pDmln->Get(nLine, line)) continue;
        std::vector<UINT> keys;
        pStor->GetStoryKeyListByDmlnK(line.nTrlnK, keys);
        stories.insert(stories.end(), keys.begin(), keys.end());
      }
      // Several lines can lead to the same story: keys 4, 2, 4 become 2, 4, so a record is written
      // once.
      std::sort(stories.begin(), stories.end());
      stories.erase(std::unique(stories.begin(), stories.end()), stories.end());
    }
    if (stories.empty()) {
      EndCommand(TRUE, TRUE);
      return TRUE;
    }
    EndTracingPick();
    m_util.ResetViewSelectMode();
    m_bWaiting = FALSE;
    SetPrompt(std::string("거리 입력(dz) [최하부(B)/ 최상부(T)] :"));
    m_nStep = 3;
    edit::SetPointInput(9, 3);
    SetMemberEdgeSnap(TRUE);
    // Takes the place of the restore set at step 1, because from here on the snap has to be
    // switched off as well.
    SetEndRestore([] {
      EndTracingPick();
      SetMemberEdgeSnap(FALSE);
    });
    return TRUE;
  }

  // Each story record gets its tracing level in one step; any failure ends the command with
  // nothing written.
  auto cancel = [this] {
    EndCommand(TRUE, TRUE);
    return FALSE;
  };
  auto write = [&](auto&& change) -> int {
    // The records are read and changed in memory before the transaction starts, so a failed read
    // needs no rollback, while a failed write takes back the ones before it.
    std::vector<T_STOR_D> recs(stories.size());
    for (size_t i = 0; i < stories.size(); ++i) {
      if (!pStor->Get(stories[i], recs[i])) return cancel();
      change(recs[i]);
    }
    CDBCommand cmd(pDB);
    cmd.SetCmd(edit::Text("IDS_DB_MODIFY") + pStor->GetDataName(), 1, 0, 0, 0);
    if (!pDB->BeginTransaction(&cmd)) return cancel();
    for (size_t i = 0; i < stories.size(); ++i) {
      if (!pStor->PrivateModify(stories[i], recs[i])) {
        pDB->RollbackTransaction(&cmd);
        return cancel();
      }
    }
    pDB->CommitTransaction(&cmd);
    RunEndRestore();
    edit::EndEdit(*this);
    return TRUE;
  };

  // T or B sets the step to 5 and goes on below in the same call, without a further answer.
  // Another answer has to read as a number, or the command is cancelled.
  if (m_nStep == 3 && (answer == "T" || answer == "B")) {
    m_nTracingTopBottom = answer == "T" ? 0 : 1;
    m_nStep = 5;
  }
  if (m_nStep == 5) {
    if (stories.empty()) return cancel();
    const int nType = m_nTracingTopBottom;
    return write([nType](T_STOR_D& rec) {
      rec.nTracingLvlType = nType;
      // Cleared so that a distance typed in a later run starts from 0 instead of an old offset.
      rec.dTracingOffset = 0.0;
    });
  }

  double v = 0.0;
  if (!CStrParser::GetFloatNumber(answer, v) || stories.empty()) return cancel();
  const double dz = CUnitCtrl::ConvValueModelLengthUnit2CurUnit(1, v);
  return write([dz](T_STOR_D& rec) {
    rec.nTracingLvlType = 2;
    // The distance adds to the stored offset: 100 moved by -30 gives 70.
    rec.dTracingOffset += dz;
  });
}
