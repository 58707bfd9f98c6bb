// New, Properties and Table on one item of the works tree: each hands the work to the rest of
// the program, as the rows of treeworksactions.cpp say per node-type code.
#include "platform/base/msgdll.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "treeworksactions.h"
#include "treeworksctrl.h"
#include "treeworkshost.h"

namespace {

// SendMessage returns after the command has been handled, so callers go on when its work is over.
// Without a main window nothing is sent.
void SendToMainFrame(UINT nID) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, nID, 0);
}

}  // namespace

// The result is that of the add, or 0 when a table is missing or the item has nothing to create.
int CTreeWorksCtrl::NewItem(HTREEITEM hItem) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !m_pDoc || !pDB) return 0;
  const UINT nCode = GetItemCode(hItem);
  // The story commands work on the item itself: it stays selected for them.
  if (nCode == TreeCode::MODULE) return AddStoryToModule();
  if (nCode == TreeCode::STORY) return AddStoryAfterStory();
  pTree->DeselectAllItems();
  switch (nCode) {
    case TreeCode::PLANS:
    case TreeCode::PLAN: {
      auto* pPlan = pDB->GetTable<CClassPlan>();
      if (!pPlan) return 0;
      T_PLAN_D plan;
      // A name counts as taken when GetKey finds a key for it; zero means it is free.
      plan.strName = NextFreeName(CMsgDll::pfuncLoadStr("IDS_MAIN_WORKSTREE_P50000"),
                                  [pPlan](const std::string& s) { return pPlan->GetKey(s) != 0; });
      return pPlan->TR_Add(pPlan->GetNewKey(), plan);
    }
    case TreeCode::STORIES: {
      auto* pMdul = pDB->GetTable<CClassMdul>();
      if (!pMdul) return 0;
      T_MDUL_D mdul;
      mdul.strName = NextFreeName(CMsgDll::pfuncLoadStr("IDS_MAIN_WORKSTREE_M50000"),
                                  [pMdul](const std::string& s) { return pMdul->GetKey(s) != 0; });
      return pMdul->TR_Add(pMdul->GetNewKey(), mdul);
    }
    case 201:
      // The command does the work elsewhere, so 0 is returned although something may have been
      // created.
      SendToMainFrame(32847);
      return 0;
    default:
      return 0;
  }
}

// The table row for the item's code picks the action. Most actions finish in the first switch;
// Special falls through to the second, which looks at the code itself.
void CTreeWorksCtrl::ShowItemProperties(HTREEITEM hItem) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc) return;
  pTree->DeselectAllItems();
  const UINT nCode = GetItemCode(hItem);
  const T_TREE_ACTION_ROW* row = CTreeWorksActions::FindProperties(nCode);
  ITreeWorksHost* pHost = ITreeWorksHost::Get();
  if (!row) return;
  const bool bPre = IsPre();
  const int nMembType = GetMembTypeOfItemCode(nCode);
  const int nPos = PositionOf(hItem);
  // Gives 0 for a position outside the list. In a list of three, positions 0 to 2 give their
  // entry, while -1 and 3 give 0.
  auto entryAt = [nPos](const auto& list) -> UINT {
    return nPos >= 0 && static_cast<size_t>(nPos) < list.size() ? static_cast<UINT>(list[static_cast<size_t>(nPos)])
                                                                : 0;
  };
  switch (row->action) {
    case ETreeAction::None:
      return;
    case ETreeAction::Send:
    case ETreeAction::SendMainWindow:
      SendToMainFrame(row->nValue);
      return;
    case ETreeAction::Keyword:
      if (pHost) pHost->RunKeyword(row->szText);
      return;
    case ETreeAction::RecordDialog:
      // Stories and modules share this action, so the code decides which of the two lookups gives
      // the key.
      if (pHost)
        pHost->OpenRecordDialog(row->szText,
                                nCode == TreeCode::STORY ? GetStoryKeyOfItem(hItem) : FindKey(m_mdulItems, hItem), 0);
      return;
    case ETreeAction::DlgBarMode:
      if (pHost) pHost->ShowDlgBarMode(static_cast<int>(row->nValue), 0);
      return;
    case ETreeAction::SectionList:
      // The key and the member type go whole: section keys run above 16 bits.
      if (CFrameWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(RegisterWindowMessage("WM_PROP_SECT_LIST"), static_cast<WPARAM>(FindKey(m_membItems, hItem)),
                           static_cast<LPARAM>(nMembType));
      return;
    case ETreeAction::SectionDialog:
      if (pHost) pHost->OpenRecordDialog(row->szText, FindKey(m_membItems, hItem), nMembType);
      return;
    case ETreeAction::ThicknessDialog:
      if (pHost)
        pHost->OpenRecordDialog(row->szText, FindKey(m_membItems, hItem),
                                CTreeWorksActions::ThicknessDialogMembType(nMembType));
      return;
    case ETreeAction::Special:
      break;
  }
  // The remaining cases need the host, so one test here covers them all.
  if (!pHost) return;
  switch (nCode) {
    case TreeCode::PLAN_BASE:
    case TreeCode::PLAN:
      if (const UINT nPlanK = GetPlanKeyOfItem(hItem)) pHost->OpenRecordDialog(row->szText, nPlanK, 0);
      return;
    case TreeCode::TRLN:
      if (const UINT nTrlnK = GetTrlnKeyOfItem(hItem)) pHost->OpenRecordDialog(row->szText, nTrlnK, 0);
      return;
    case TreeCode::STRUCT_MATL:
      // The two modes keep separate material lists, and a position is meaningful only in the list
      // of the mode the tree was built in.
      pHost->OpenRecordDialog(row->szText, entryAt(IsPost() ? m_pmatlKeys : m_matlKeys), 0);
      return;
    case TreeCode::CHECK_NOTE:
      if (const UINT nChknK = GetChknKeyOfItem(hItem)) pHost->EditCheckNote(nChknK);
      return;
    case 1042:
      pHost->ShowDlgBarMode(static_cast<int>(row->nValue), entryAt(m_madjKeys));
      return;
    case TreeCode::OFFSET_KIND: {
      static constexpr UINT kOffsetTables[] = {34202, 34203, 34204, 34205};
      const int nKind = static_cast<int>(entryAt(m_offsKinds));
      // The kind is one-based and 0 means no entry, so both ends are checked. Kind 2 sends 34203.
      if (nKind >= 1 && nKind <= 4) SendToMainFrame(kOffsetTables[nKind - 1]);
      return;
    }
    case TreeCode::SUPPORT_TYPE:
    case TreeCode::RELEASE_TYPE:
      // The boundary pages edit the modelling records only.
      if (bPre) pHost->ShowDlgBarMode(static_cast<int>(row->nValue), 0);
      return;
    default:
      return;
  }
}

void CTreeWorksCtrl::ShowItemTable(HTREEITEM hItem) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc) return;
  pTree->DeselectAllItems();
  // An item without a table gives 0 and no command is sent, though the tree selection has been
  // cleared by then.
  if (const UINT nID = CTreeWorksActions::FindTableCommand(GetItemCode(hItem))) SendToMainFrame(nID);
}
