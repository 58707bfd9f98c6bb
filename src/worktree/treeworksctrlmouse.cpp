// Mouse and keys of the model works tree (a file of CTreeWorksCtrl): a property item dragged
// onto a model view gives its property to that view's selection, stories and plans are linked
// by dragging one onto the other, a click on a section or thickness item types its number into
// a command waiting for one, and the keys the tree uses or swallows.
#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "treeworksctrl.h"
#include "treeworkshost.h"

namespace {

// Items whose one property a drag gives to the view's selection.
constexpr UINT kDragAssignCodes[] = {
    501,  605,  606,
    // sections
    1014, 1018, 1034, 1050, 1052, 1056, 1080, 1082, 1092, 1102, 1112,
    // thicknesses
    1020, 1026, 1048, 1054, 1060, 1062, 1064, 1066, 1068, 1072, 1074, 1076, 1122,
    // piles, supports, releases, offsets
    1078, 1268, 1272, 1274,
    // codes of items the tree builds in result mode only or not at all
    1428, 202,  1012, 1016, 1022, 1024, 1028, 1030, 1032, 1036, 1038, 1044, 1046, 1201, 1351, 1352, 1353, 1354, 1633};

// Parents whose children stay among themselves in a multiple selection.
constexpr UINT kOwnParentCodes[] = {1014, 1018, 1020, 1022};

template <size_t N>
bool HasTreeCode(const UINT (&codes)[N], UINT nCode) {
  return std::find(std::begin(codes), std::end(codes), nCode) != std::end(codes);
}

}  // namespace

BOOL CTreeWorksCtrl::IsDragAssignCode(UINT nCode) { return HasTreeCode(kDragAssignCodes, nCode) ? TRUE : FALSE; }

LRESULT CTreeWorksCtrl::OnBeginDrag() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return 0;
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);
  const UINT nCode = sel.empty() ? 0 : GetItemCode(sel.front());
  // Stories and plans start refused: the moves decide for them.
  m_bDropAllowed = sel.size() == 1 && m_pUtil->IsPreModeView(0) && IsDragAssignCode(nCode);
  pTree->SetDragCursor(m_bDropAllowed ? IDC_DRAG_DROP : IDC_DRAG_NODROP);
  m_bDragging = true;
  m_hDragItem = pTree->GetCaretItem();
  pTree->SetMouseCapture(true);
  return 0;
}

BOOL CTreeWorksCtrl::OnMouseMove(int nX, int nY) {
  ITreeKit* pTree = GetTreeKit();
  if (!m_bDragging || !pTree) return TRUE;
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) == 0) return TRUE;
  const UINT nCode = GetItemCode(sel.front());
  std::vector<UINT> keys;
  UINT nAccepting = 0;
  if (nCode == TreeCode::STORY && GetSelectedStoryKeys(keys) > 0)
    nAccepting = TreeCode::PLAN;
  else if (nCode == TreeCode::PLAN && GetSelectedPlanKeys(keys) == 1)
    nAccepting = TreeCode::STORY;
  if (!nAccepting) return TRUE;
  const HTREEITEM hOver = pTree->HitTestItem(nX, nY);
  m_bDropAllowed = hOver && GetItemCode(hOver) == nAccepting;
  pTree->SetDragCursor(m_bDropAllowed ? IDC_DRAG_DROP : IDC_DRAG_NODROP);
  return TRUE;
}

void CTreeWorksCtrl::OnLButtonUp(int nX, int nY, bool bOverModelView) {
  ITreeKit* pTree = GetTreeKit();
  if (m_bDragging && pTree) {
    pTree->SetDragCursor(0);
    m_bDragging = false;
    pTree->SetMouseCapture(false);
    if (m_bDropAllowed) {
      std::vector<HTREEITEM> sel;
      const UINT nCode = GetSelectedTreeItems(sel) > 0 ? GetItemCode(sel.front()) : 0;
      if (nCode == TreeCode::STORY || nCode == TreeCode::PLAN) {
        if (const HTREEITEM hOver = pTree->HitTestItem(nX, nY)) DropSelection(hOver);
      } else if (bOverModelView) {
        // A property goes to the view's selection only when the drag ends over a model view.
        DropSelection(0);
      }
    }
    m_bDropAllowed = false;
  }
  SubmitSectionToCommand();
}

void CTreeWorksCtrl::SubmitSectionToCommand() {
  ITreeWorksHost* pHost = ITreeWorksHost::Get();
  std::vector<HTREEITEM> sel;
  if (!pHost || !pHost->IsSectionInputPending() || !m_pDoc || !m_pMDB || !m_pMDB->GetCurrentDB() ||
      GetSelectedTreeItems(sel) == 0)
    return;
  DB_CDataBase* pDB = GetModelDB();
  const UINT nCode = GetItemCode(sel.front());
  const bool bSection = CTreeWorksCodes::IsSectionItemCode(nCode) != FALSE;
  if (!pDB || (!bSection && !CTreeWorksCodes::IsThicknessItemCode(nCode))) return;
  std::vector<UINT> keys;
  if (GetSelectedSectionKeys(keys, GetMembTypeOfItemCode(nCode)) == 0) return;
  int nNo = 0;
  if (bSection) {
    T_SECT_D rec;
    const auto* pSect = pDB->GetTable<CClassSect>();
    if (!pSect || !pSect->Get(keys.front(), rec)) return;
    nNo = rec.nID;
  } else {
    T_THIK_D rec;
    const auto* pThik = pDB->GetTable<CClassThik>();
    if (!pThik || !pThik->Get(keys.front(), rec)) return;
    nNo = rec.nID;
  }
  pHost->SubmitInput(FormatC("%d", nNo));
}

void CTreeWorksCtrl::OnCaptureChanged(bool bToNoWindow) {
  // The drag keeps the mouse until the button is released.
  if (m_bDragging && bToNoWindow)
    if (ITreeKit* pTree = GetTreeKit()) pTree->SetMouseCapture(true);
}

BOOL CTreeWorksCtrl::OnKeyDown(UINT nChar) {
  SetPaintBufferDirty(1);
  if (nChar == VK_DELETE) {
    OnDelete();
    return TRUE;
  }
  if (nChar == VK_ESCAPE) {
    if (ITreeWorksHost* pHost = ITreeWorksHost::Get()) pHost->FocusCommandLine();
    return FALSE;
  }
  // Letters, digits, blanks and the plus and minus keys do nothing (no jump to an item).
  const bool bLetter = nChar >= 'A' && nChar <= 'Z';
  const bool bDigit = nChar >= '0' && nChar <= '9';
  if (bLetter || bDigit || nChar == VK_SPACE || nChar == VK_ADD || nChar == VK_SUBTRACT || nChar == VK_OEM_PLUS ||
      nChar == VK_OEM_MINUS)
    return FALSE;
  return TRUE;
}

int CTreeWorksCtrl::OnSelChanging(HTREEITEM hNewItem, bool bCtrlOrShiftHeld) const {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> sel;
  if (!pTree || !bCtrlOrShiftHeld || GetSelectedTreeItems(sel) == 0) return 0;
  const HTREEITEM hA = pTree->GetParentItem(sel.front());
  const HTREEITEM hB = pTree->GetParentItem(hNewItem);
  const UINT a = GetItemCode(hA), b = GetItemCode(hB);
  if (HasTreeCode(kOwnParentCodes, a) && HasTreeCode(kOwnParentCodes, b)) return hA == hB ? 0 : 1;
  return a == b ? 0 : 1;
}
