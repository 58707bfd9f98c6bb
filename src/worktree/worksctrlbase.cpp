#include "worksctrlbase.h"

#include <cstdlib>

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

}  // namespace

void CWorksUtilBase::AttachDocument(int nAttach) {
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
  if (!m_pDoc->IsPreMode()) return m_pMDB->GetDBPost()->GetViewCtrl();
  if (IsCurrentView3D()) return m_pMDB->GetDBPre3D()->GetViewCtrl();
  DB_CDataBase* pCur = m_pMDB->GetCurrentDB();
  return pCur ? pCur->GetViewCtrl() : nullptr;
}

int CWorksUtilBase::GetViewMode(int nVariant) const {
  if (!m_pDoc) return VIEWMODE_NONE;
  if (!m_pDoc->IsPreMode()) return VIEWMODE_POST;
  if (nVariant == 0) return VIEWMODE_PRE;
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
  const std::string value = ReadWorksColor("View\tWorktree Text:Value");
  if (value.empty()) return 0;  // black: readable on the light background
  return static_cast<DWORD>(LeadingInteger(value));
}

DWORD CWorksCtrlBase::GetWorksTreeBkColor() const {
  const std::string value = ReadWorksColor("View\tWorktree Background:Value");
  if (value.empty()) return kDefaultBkColor;
  return static_cast<DWORD>(LeadingInteger(value));
}

void CWorksCtrlBase::OnShowWindow(BOOL bShow) {
  if (bShow && m_pTree) m_pTree->EnableToolTips(true);
}

void CWorksCtrlBase::OnRButtonUp() {
  if (m_pTree) m_pTree->EnableToolTips(true);
}
