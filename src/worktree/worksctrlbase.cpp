/*
 * Links the works trees to the model document and gives them item insertion, colours and input
 * handling. AttachDocument stores the document and its controller, and the view and mode queries
 * then read the document's mode afresh at each call. InsertTreeItem stores a code as an item's
 * data, and OnReturn later sends that code to the main window as a command. Colours come from a
 * registered look first, otherwise from the profile. The control reaches its items through the kit
 * pointer and skips that work while it is null.
 */
#include "worksctrlbase.h"

#include <cstdlib>

#include "platform/base/docview.h"
#include "platform/base/registry.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "src/graphic/dispoptmgr.h"

namespace {

// The leading decimal integer of a text: blanks skipped, an optional sign, the digits up to the
// first other character; 0 without digits.
long LeadingInteger(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

std::string ReadWorksColor(const char* szValueName) {
  return CRegistry::GetProfileStringW(CDispOptMgr::GetProfileKey(), szValueName, "");
}

// One non-owning pointer shared by Get and Set. A look has to be taken out with Set(nullptr)
// before it is destroyed, because WorksColor calls through whatever is stored.
IWorksTreeLooks*& LooksSlot() {
  static IWorksTreeLooks* p = nullptr;
  return p;
}

// The look's colour when a look is registered, else the profile value (crDefault when empty).
DWORD WorksColor(IWorksTreeLooks::EColor eColor, const char* szValueName, DWORD crDefault) {
  if (const IWorksTreeLooks* pLooks = IWorksTreeLooks::Get()) return pLooks->GetWorksTreeColor(eColor);
  const std::string value = ReadWorksColor(szValueName);
  if (value.empty()) return crDefault;
  // Only an empty text selects crDefault: "255" gives 255, "12abc" gives 12, and "abc" gives 0,
  // not the default.
  return static_cast<DWORD>(LeadingInteger(value));
}

}  // namespace

IWorksTreeLooks* IWorksTreeLooks::Get() { return LooksSlot(); }
void IWorksTreeLooks::Set(IWorksTreeLooks* pLooks) { LooksSlot() = pLooks; }

void CWorksUtilBase::AttachDocument(int nAttach) {
  // Both pointers are set together or cleared together; asking for 1 while no document exists
  // clears them too.
  if (nAttach == 1 && CDBDoc::m_pDBDoc) {
    m_pDoc = CDBDoc::m_pDBDoc;
    m_pMDB = m_pDoc->GetMDBCtrl();
  } else {
    m_pDoc = nullptr;
    m_pMDB = nullptr;
  }
}

bool CWorksUtilBase::IsCurrentView3D() {
  const I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  return pView && pView->IsNQT3DViewMode();
}

CViewCtrl* CWorksUtilBase::GetViewCtrl() const {
  if (!m_pDoc || !m_pMDB) return nullptr;
  // Result mode is decided first, so the 3-D view matters only in modelling mode.
  if (!m_pDoc->IsPreMode()) return m_pMDB->GetDBPost()->GetViewCtrl();
  if (IsCurrentView3D()) return m_pMDB->GetDBPre3D()->GetViewCtrl();
  DB_CDataBase* pCur = m_pMDB->GetCurrentDB();
  return pCur ? pCur->GetViewCtrl() : nullptr;
}

int CWorksUtilBase::GetViewMode(int nVariant) const {
  if (!m_pDoc) return VIEWMODE_NONE;
  if (!m_pDoc->IsPreMode()) return VIEWMODE_POST;
  if (nVariant == 0) return VIEWMODE_PRE;
  // A 3-D model view borrows the result code, so IsPostModeView(1) is TRUE there although the
  // document is still in modelling mode.
  if (nVariant == 1) return IsCurrentView3D() ? VIEWMODE_POST : VIEWMODE_PRE;
  return nVariant;
}

// ---------------------------------------------------------------------------------------------

HTREEITEM InsertTreeItem(ITreeKit* pTree, HTREEITEM hParent, UINT nCode, const std::string& text, int nImage,
                         int nSelImage) {
  if (!pTree) return 0;
  TV_INSERTSTRUCT ins;
  ins.hParent = hParent;
  ins.hInsertAfter = TVI_LAST;
  // The mask names the fields that count. A picture of -1 leaves its bit out, so its index is not
  // passed on as a real picture.
  ins.mask = TVIF_TEXT | TVIF_PARAM;
  ins.strText = text;
  ins.lParam = nCode;
  if (nImage >= 0) {
    ins.mask |= TVIF_IMAGE;
    ins.iImage = nImage;
  }
  if (nSelImage >= 0) {
    ins.mask |= TVIF_SELECTEDIMAGE;
    ins.iSelectedImage = nSelImage;
  }
  return pTree->InsertItem(ins);
}

HTREEITEM InsertTreeRootItem(ITreeKit* pTree, const std::string& text, int nImage, int nSelImage) {
  return InsertTreeItem(pTree, TVI_ROOT, 0, text, nImage, nSelImage);
}

int CWorksCtrlBase::GetSelectedTreeItems(std::vector<HTREEITEM>& items) const {
  items.clear();
  items.shrink_to_fit();
  if (!m_pTree) return 0;
  for (HTREEITEM h = m_pTree->GetFirstSelectedItem(); h; h = m_pTree->GetNextSelectedItem(h)) items.push_back(h);
  return static_cast<int>(items.size());
}

DWORD CWorksCtrlBase::GetTextColor() const {
  // Black when empty: readable on the light background.
  return WorksColor(IWorksTreeLooks::COLOR_TEXT, "View\tWorktree Text:Value", 0);
}

DWORD CWorksCtrlBase::GetWorksTreeBkColor() const {
  return WorksColor(IWorksTreeLooks::COLOR_BACKGROUND, "View\tWorktree Background:Value", kDefaultBkColor);
}

DWORD CWorksCtrlBase::GetTitleBkColor(DWORD crDefault) const {
  return WorksColor(IWorksTreeLooks::COLOR_TITLE_BACKGROUND, "View\tWorktree BG Title:Value", crDefault);
}

void CWorksCtrlBase::HideAllItems(BOOL bHide) {
  m_bItemsHidden = bHide != FALSE;
  if (m_pTree) m_pTree->HideAllItems(m_bItemsHidden);
}

void CWorksCtrlBase::OnRButtonDown() {
  if (m_pTree) m_pTree->EnableToolTips(false);
}

LRESULT CWorksCtrlBase::OnReturn() {
  if (!m_pTree) return 0;
  HTREEITEM hItem = m_pTree->GetCaretItem();
  // The caret can rest on an item that is not selected; Enter then takes the first selected one.
  if (!hItem || !m_pTree->IsSelected(hItem)) hItem = m_pTree->GetFirstSelectedItem();
  if (!hItem || m_pTree->ItemHasChildren(hItem)) return 0;
  const DWORD dwCode = m_pTree->GetItemData(hItem);
  if (dwCode == 0) return 0;
  // Only the low 16 bits are the command id: code 0x18001 sends 0x8001, which is 32769.
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, dwCode & 0xFFFF, 0);
  return 0;
}

int CWorksCtrlBase::OnSelChanging(HTREEITEM hNewItem, bool bCtrlOrShiftHeld) const {
  std::vector<HTREEITEM> selected;
  if (!m_pTree || !bCtrlOrShiftHeld || GetSelectedTreeItems(selected) < 1) return 0;
  // Comparing with the first selected item is enough as long as the earlier additions passed this
  // same test.
  return m_pTree->GetParentItem(selected.front()) != m_pTree->GetParentItem(hNewItem) ? 1 : 0;
}

void CWorksCtrlBase::OnShowWindow(BOOL bShow) {
  if (bShow && m_pTree) m_pTree->EnableToolTips(true);
}

void CWorksCtrlBase::OnRButtonUp() {
  if (m_pTree) m_pTree->EnableToolTips(true);
}
