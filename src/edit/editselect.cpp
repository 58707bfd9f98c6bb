/*
 * Helpers shared by the edit commands' step functions. A command calls RunSelectionSteps until it
 * reports SEL_READY, reads its points with ReadPointAnswer, and after the operation clears the
 * selection and calls EndEdit. The progress lives in the helper's step number and in the key lists
 * the caller passes in, so those lists must survive from one call to the next. The database and
 * view are looked up afresh on each use and may be missing.
 */
#include "src/edit/editselect.h"

#include <charconv>

#include "platform/base/docview.h"
#include "platform/base/mainframeservice.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemg.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/viewctrl.h"
#include "src/command/clcreatemembutil.h"
#include "src/command/commandhelper.h"
#include "src/truss/trusseditmemb.h"

namespace edit {

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

CViewCtrl* ModelViewCtrl() {
  DB_CDataBase* pDB = ModelDB();
  return pDB ? pDB->GetViewCtrl() : nullptr;
}

// Without a current view the answer is 1, the same as for a view that is not in story mode.
int ViewKind() {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  return pView && pView->IsKVWStoryViewMode() ? 2 : 1;
}

BOOL ReadSelection(std::vector<UINT>& ponts, std::vector<UINT>& membs) {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pView) return FALSE;
  pView->GetSelectedPoints(ponts, 1);
  pView->GetSelectedMembers(membs, 1);
  return TRUE;
}

BOOL ClearModelSelection() {
  CViewCtrl* pCtrl = ModelViewCtrl();
  if (!pCtrl) return FALSE;
  pCtrl->UnselectAll(nullptr, TRUE);
  return TRUE;
}

// Works on members alone: the points are dropped, and so are members that belong to no truss set.
void ExpandTrussSelection(std::vector<UINT>& ponts, std::vector<UINT>& membs) {
  ponts.clear();
  DB_CDataBase* pDB = ModelDB();
  CClassMemg* pMemg = pDB ? pDB->GetTable<CClassMemg>() : nullptr;
  if (!pMemg) {
    membs.clear();
    return;
  }
  // The truss set of a member: the truss-set group that holds it (the lowest key).
  auto trussSetOf = [&](UINT nMemb) -> UINT {
    for (const auto& [k, g] : pMemg->GetRecords())
      if (g.nKind == T_MEMG_D::KIND_TRUSS_SET)
        for (UINT m : g.membs)
          if (m == nMemb) return k;
    return 0;
  };
  std::vector<UINT> collected;
  // Runs backwards so that an erase shifts only entries already visited: in {5, 8, 9}, removing 8
  // moves 9, which is done, and 5 is still found at index 0. The found keys are appended after the
  // loop.
  for (size_t i = membs.size(); i-- > 0;) {
    const UINT nSet = trussSetOf(membs[i]);
    if (nSet == 0) {
      membs.erase(membs.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    std::vector<UINT> same;
    pMemg->GetSamePosMembKeyInSameMemgK(nSet, membs[i], same, 0);
    collected.insert(collected.end(), same.begin(), same.end());
  }
  membs.insert(membs.end(), collected.begin(), collected.end());
}

int RunSelectionSteps(CCommandHelper& h, std::vector<UINT>& ponts, std::vector<UINT>& membs, bool bTrussExpand,
                      const char* promptKey) {
  if (!AfxGetMainWnd()) return SEL_NO_VIEW;
  if (h.GetStep() == 0) h.SetStep(1);
  if (h.GetStep() == 1) {
    if (!ReadSelection(ponts, membs)) return SEL_NO_VIEW;
    h.SetStep(2);
    if (ponts.empty() && membs.empty()) {
      ShowPromptKey(h, promptKey);
      h.SetWaiting(TRUE);
      return SEL_WAITING;
    }
  }
  // Reads the view only while both lists are empty, so a command that returns to step 2 keeps its
  // first selection.
  if (ponts.empty() && membs.empty() && !ReadSelection(ponts, membs)) return SEL_NO_VIEW;
  // Must precede the next test, since the expansion can leave both lists empty and the command
  // then has to be cancelled.
  if (bTrussExpand && CTrussEditMemb::GetInstance()->IsEditMode()) ExpandTrussSelection(ponts, membs);
  if (ponts.empty() && membs.empty()) {
    h.EndCommand(TRUE, TRUE);
    return SEL_CANCELLED;
  }
  CCLCreateMembUtil().ResetViewSelectMode();
  h.SetWaiting(FALSE);
  return SEL_READY;
}

int ReadPointAnswer(CCommandHelper& h, const std::string& text, std::vector<double>& values, bool bShowError) {
  CCLCreateMembUtil util;
  // Tried first because a keyword only sets the snap for the point to come; ResetOsnap would
  // otherwise be followed by an attempt to parse it as coordinates.
  if (util.RunOsnapKeyword(text)) return POINT_SNAP;
  util.ResetOsnap();
  values.clear();
  // Fewer than three values count as a bad point, so callers may index v[0] to v[2] after
  // POINT_OK.
  if (util.ParsePointInput(text, h.m_ptCurrent, values) && values.size() >= 3) return POINT_OK;
  if (bShowError) AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_COOR");
  return POINT_BAD;
}

void SetPointInput(int nType, int nSubKind) { CCLCreateMembUtil().SetInputParamType(nType, nSubKind); }

void SetRelativeBase(const T_POINT3D& point) { CCLCreateMembUtil().SetRelativeBasePoint(point); }

void ShowPromptKey(CCommandHelper& h, const char* key) { h.SetPrompt(Text(key)); }

void EndEdit(CCommandHelper& h, bool bPointInputOff) {
  h.SetStep(0);
  h.ResetPrompt();
  if (bPointInputOff) SetPointInput(0, 0);
  h.ResetCurParamTool();
}

void SetToolbarCheck(UINT nID, BOOL bOn) {
  if (I_MainFrameBase* pServices = I_MainFrameBase::GetMySelf()) pServices->SetCheckToolbarButtonImpl(nID, bOn);
}

double LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand: "
  // +12.5x" gives 12.5. No number, or one out of range, gives 0.
  if (i < text.size() && text[i] == '+') ++i;
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  return ec == std::errc() ? value : 0.0;
}

}  // namespace edit
