// The finishing-material branches of the model works tree (a builder of CTreeWorksCtrl): the
// floor finishes with the number of rooms finished with each, under the floor and ceiling
// header, and the column, wall and beam header.
#include "platform/base/msgdll.h"
#include "platform/db/classfmat.h"
#include "platform/db/classfnld.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "treeworksctrl.h"

HTREEITEM CTreeWorksCtrl::SetTreeItemFinishMatl(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !m_pDoc || !pDB || !m_hRoot || !IsPre() || CDBLib::IsCalyra()) return 0;
  m_finishFloorItems.clear();
  m_finishColumnItems.clear();

  // The model keeps floor finishes only, without finishing groups or a building-use load: every
  // finish material is listed under the floor and ceiling header, the column, wall and beam
  // header stays empty.
  const auto* pFmat = pDB->GetTable<CClassFmat>();
  const auto* pFnld = pDB->GetTable<CClassFnld>();
  std::vector<UINT> fmatKeys;
  if (pFmat) pFmat->GetKeyList(fmatKeys);
  const int nFloorCount = static_cast<int>(fmatKeys.size()), nColumnCount = 0;

  HTREEITEM hFloor = 0, hColumn = 0;
  bool bFloorExpanded = false, bColumnExpanded = false;
  if (bExpand) {
    hFloor = InsertTreeItem(pTree, m_hRoot, TreeCode::FINISH_FLOOR, ModeCaption(TreeCode::FINISH_FLOOR), 60, 60);
  } else {
    HTREEITEM hOldFloor = FindChildItemByCode(m_hRoot, TreeCode::FINISH_FLOOR);
    HTREEITEM hOldColumn = FindChildItemByCode(m_hRoot, TreeCode::FINISH_COLUMN);
    bFloorExpanded = hOldFloor && pTree->IsExpanded(hOldFloor);
    bColumnExpanded = hOldColumn && pTree->IsExpanded(hOldColumn);
    const int nRecreated = CTreeWorksCodes::GetRecreatedImage(TreeCode::FINISH_FLOOR);
    hFloor = PrepareTopBranchItem(TreeCode::FINISH_FLOOR, nFloorCount, nRecreated);
    hColumn = PrepareTopBranchItem(TreeCode::FINISH_COLUMN, nColumnCount,
                                   CTreeWorksCodes::GetRecreatedImage(TreeCode::FINISH_COLUMN));
    if (!hFloor)
      hFloor = InsertTreeItem(pTree, m_hRoot, TreeCode::FINISH_FLOOR, ModeCaption(TreeCode::FINISH_FLOOR), 60, 60);
  }
  if (!hColumn)
    hColumn = InsertTreeItem(pTree, m_hRoot, TreeCode::FINISH_COLUMN, ModeCaption(TreeCode::FINISH_COLUMN), 61, 61);

  if (hFloor) {
    std::vector<UINT> rooms;
    for (UINT nKey : fmatKeys) {
      T_FMAT_D fmat;
      if (!pFmat->Get(nKey, fmat)) continue;
      const int nRooms = pFnld ? pFnld->GetFnldListByFmat(nKey, rooms) : 0;
      const std::string text = FormatC("%s :%.2f/%.2f(%d)", fmat.strName.c_str(), fmat.dDL, fmat.dLL, nRooms);
      if (HTREEITEM h = InsertTreeItem(pTree, hFloor, TreeCode::FINISH_FLOOR_MATL, text, -1, -1))
        m_finishFloorItems[h] = nKey;
    }
  }

  if (hFloor && bFloorExpanded) pTree->Expand(hFloor, TVE_EXPAND);
  if (hColumn && bColumnExpanded) pTree->Expand(hColumn, TVE_EXPAND);
  if (bExpand && hFloor) pTree->Expand(hFloor, TVE_COLLAPSE);
  return hFloor;
}

UINT CTreeWorksCtrl::GetFinishMatlKeyOfItem(HTREEITEM hItem) const {
  const UINT nKey = FindKey(m_finishFloorItems, hItem);
  return nKey ? nKey : FindKey(m_finishColumnItems, hItem);
}
