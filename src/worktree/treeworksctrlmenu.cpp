// The context menu and the double-click of the model works tree (a file of CTreeWorksCtrl): the
// sub-menu of menu 834 for the first selected item and the mode, whose chosen command runs
// through the tree's command map, and what a double-click (or Enter) on an item starts.
#include <algorithm>

#include "platform/base/docview.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "treeworksctrl.h"
#include "treeworkshost.h"

namespace {

// What the information items send to the main window.
struct T_INFO_COMMAND {
  UINT nCode;
  UINT nID;
};
constexpr T_INFO_COMMAND kInfoCommands[] = {
    {TreeCode::INFO_PROJECT, 34718}, {TreeCode::INFO_STORY, 34719},      {TreeCode::INFO_STRUCTURE, 34720},
    {TreeCode::INFO_LOAD, 33178},    {TreeCode::INFO_ANAL_DESIGN, 34805},
};

}  // namespace

int CTreeWorksCtrl::GetContextMenu(std::vector<T_TREE_MENU_ENTRY>& entries) const {
  entries.clear();
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> sel;
  if (!pTree || !m_pDoc || GetSelectedTreeItems(sel) == 0) return -1;
  const HTREEITEM hFirst = sel.front();
  T_TREE_MENU_QUERY q;
  q.nCode = GetItemCode(hFirst);
  q.bPost = IsPost();
  q.nSelected = static_cast<int>(sel.size());
  if (q.nCode == TreeCode::LOAD_CASE)
    q.strLoadCase = GetLoadCaseType(hFirst);
  else if (q.nCode == TreeCode::BEAM_LOADS)
    q.strLoadCase = GetLoadCaseType(pTree->GetParentItem(hFirst));
  if (q.nCode == TreeCode::TRLN) {
    DB_CDataBase* pDB = GetModelDB();
    const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
    std::vector<UINT> keys;
    std::vector<T_STOR_D> recs;
    q.bTracingUsed = pStor && pStor->GetListByTrln(GetTrlnKeyOfItem(hFirst), keys, recs) > 0;
  }
  return CTreeWorksMenu::Choose(q, entries);
}

void CTreeWorksCtrl::OnContextMenu(int nX, int nY) {
  std::vector<T_TREE_MENU_ENTRY> entries;
  if (GetContextMenu(entries) < 0 || !m_fnPopup) return;
  const UINT nChosen = m_fnPopup(entries, nX, nY);
  const bool bOffered = nChosen != 0 && std::any_of(entries.begin(), entries.end(), [nChosen](const auto& e) {
                          return e.nID == nChosen && !e.bGrayed;
                        });
  if (bOffered) RunCommand(nChosen);
}

LRESULT CTreeWorksCtrl::OnDblClick() {
  SetPaintBufferDirty(1);
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> sel;
  if (!pTree || !m_pDoc || GetSelectedTreeItems(sel) == 0) return 0;
  const HTREEITEM hFirst = sel.front();
  const UINT nCode = GetItemCode(hFirst);
  for (const T_INFO_COMMAND& row : kInfoCommands)
    if (row.nCode == nCode)
      if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, row.nID, 0);
  if (CTreeWorksCodes::IsMemberCategoryCode(nCode) || !pTree->ItemHasChildren(hFirst)) {
    if (nCode == TreeCode::TRLN || nCode == TreeCode::TRLN_LAYER) {
      OnTracingShowOnly();
    } else if (nCode == TreeCode::ERECTION_SEQUENCE) {
      OnActive();
    } else {
      std::vector<UINT> ponts, membs, nodes, pmembs;
      if (GetSelectionKeys(nCode, ponts, membs, nodes, pmembs)) OnSelect();
    }
  }
  if (nCode == TreeCode::CHECK_NOTE)
    if (const UINT nKey = GetChknKeyOfItem(hFirst))
      if (ITreeWorksHost* pHost = ITreeWorksHost::Get()) pHost->EditCheckNote(nKey);
  return 0;
}

LRESULT CTreeWorksCtrl::OnReturn() {
  // The item's code is no command id: Enter acts as the double-click does.
  OnDblClick();
  return 0;
}
