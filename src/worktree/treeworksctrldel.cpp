// Delete of the model works tree (a file of CTreeWorksCtrl): what the selected items stand for
// leaves the model in one step, with the refusals of the base plan and of the materials,
// sections and thicknesses that members still use.
#include <algorithm>
#include <set>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classchkn.h"
#include "platform/db/classelnk.h"
#include "platform/db/classloads.h"
#include "platform/db/classmadj.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/classsect.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeler2.h"
#include "treeworksctrl.h"

namespace {

// Turns a tree selection into record keys and removes those records in one step. DeleteSelection
// takes the code of the first selected item as the kind of the whole selection. It hands load
// items to the two load helpers; for the other kinds it fills a key list and a deferred delete
// function, which runs at the end inside a CDBCommandGuard. A branch that refuses or finds nothing
// to delete leaves without opening a step. The table functions work inside the step their caller
// has opened, and a FALSE from them makes that caller cancel it.
constexpr const char* kBasePlanRefusal = "IDS_MAIN_ERROR_CANT_DEL_BASE_PLAN";
constexpr const char* kInUseRefusal = "IDS_MAIN_ERR_CANT_DEL_ASSIGNED_MEMB";

// Foundation section items: the section numbered 0 of their type is the default one, which a
// delete leaves alone.
bool HasDefaultSection(UINT nCode) { return nCode == 1050 || nCode == 1052 || nCode == 1056; }

// Each pair holds a kind of reference and a key. Just the member kind counts here, so a record
// that other kinds alone refer to is not reported as used.
bool UsedByMember(const std::vector<std::pair<int, UINT>>& refs) {
  return std::any_of(refs.begin(), refs.end(), [](const auto& r) { return r.first == CClassMemb::UR_MEMB_CMD; });
}

// Deletes the keys of a table inside the open step; TRUE when there were none.
template <class T_TABLE>
BOOL DelKeys(T_TABLE* pTable, const std::vector<UINT>& keys) {
  // An empty list counts as success, so a load case without loads of one kind does not cancel the
  // step it shares with other kinds.
  if (!pTable || keys.empty()) return TRUE;
  return pTable->TR_Del(keys);
}

template <class T_TABLE>
BOOL DelAll(T_TABLE* pTable) {
  // The keys are copied out before the delete, so the table is not walked while it shrinks.
  if (!pTable) return TRUE;
  std::vector<UINT> keys;
  pTable->GetKeyList(keys);
  return DelKeys(pTable, keys);
}

// The loads of a case and of the kind of a load item's code, deleted inside the open step.
BOOL DelLoadsOfKind(DB_CDataBase* pDB, UINT nCase, UINT nCode) {
  // Collects the keys of one table's records that belong to the case and pass the predicate. A
  // missing table gives an empty list, which DelKeys takes as nothing to do.
  auto ofCase = [nCase](const auto* pTable, auto&& pred) {
    std::vector<UINT> keys;
    if (pTable)
      for (const auto& [k, r] : pTable->GetRecords())
        if (r.nLcK == nCase && pred(r)) keys.push_back(k);
    return keys;
  };
  auto any = [](const auto&) { return true; };
  // Line, beam and wall loads share one table and differ by nKind. Without this filter, deleting
  // the beam loads of a case would take its line and wall loads too.
  auto lineKind = [](int nKind) { return [nKind](const T_LNLD_D& r) { return r.nKind == nKind; }; };
  switch (nCode) {
    case TreeCode::POINT_LOADS:
      return DelKeys(pDB->GetTable<CClassPtld>(), ofCase(pDB->GetTable<CClassPtld>(), any));
    case TreeCode::SPECIFIED_DISPS:
      return DelKeys(pDB->GetTable<CClassSdsp>(), ofCase(pDB->GetTable<CClassSdsp>(), any));
    case TreeCode::SELF_WEIGHT:
      return DelKeys(pDB->GetTable<CClassSwgt>(), ofCase(pDB->GetTable<CClassSwgt>(), any));
    case TreeCode::COLUMN_LOADS:
      return DelKeys(pDB->GetTable<CClassCmld>(), ofCase(pDB->GetTable<CClassCmld>(), any));
    case TreeCode::LINE_LOADS:
      return DelKeys(pDB->GetTable<CClassLnld>(), ofCase(pDB->GetTable<CClassLnld>(), lineKind(T_LNLD_D::KIND_LINE)));
    case TreeCode::BEAM_LOADS:
      return DelKeys(pDB->GetTable<CClassLnld>(), ofCase(pDB->GetTable<CClassLnld>(), lineKind(T_LNLD_D::KIND_BEAM)));
    case TreeCode::WALL_LOADS:
      return DelKeys(pDB->GetTable<CClassLnld>(), ofCase(pDB->GetTable<CClassLnld>(), lineKind(T_LNLD_D::KIND_WALL)));
    case TreeCode::AREA_LOADS:
      return DelKeys(pDB->GetTable<CClassPres>(), ofCase(pDB->GetTable<CClassPres>(), any));
    // A code with no table here counts as done, so such a child item of a case does not cancel the
    // delete of the others.
    default:
      return TRUE;
  }
}

}  // namespace

// Works with a row number because item handles taken before a delete cannot be relied on after the
// tree is rebuilt. If the item at row 7 is gone, the one that now stands at row 7 is selected; if
// no item stands there, the selection is left as it is.
void CTreeWorksCtrl::ReselectCaretRow(int nRow) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || nRow < 0) return;
  const HTREEITEM h = pTree->GetItemAtRow(nRow);
  if (!h) return;
  pTree->DeselectAllItems();
  pTree->SelectItem(h, true);
  pTree->SetCaretItem(h);
}

// Takes pairs of a load case key and an item code. The first pair that fails cancels the step and
// gives 0; 1 means that no delete failed, even if no record matched.
int CTreeWorksCtrl::DeleteLoadKinds(const std::vector<std::pair<UINT, UINT>>& caseKinds) {
  DB_CDataBase* pDB = GetModelDB();
  if (!pDB || caseKinds.empty()) return 0;
  // One guard spans the whole loop, so several cases and kinds form a single step. It is named
  // after CClassStld, although the records it removes are in the load tables.
  CDBCommandGuard step(pDB, CMsgDll::pfuncLoadStr("IDS_DB_DELETE") + pDB->GetTable<CClassStld>()->GetDataName(), 2,
                       pDB->GetTable<CClassStld>()->GetUndoCode(DBOP_CMD));
  for (const auto& [nCase, nCode] : caseKinds)
    if (!DelLoadsOfKind(pDB, nCase, nCode)) {
      step.Cancel();
      return 0;
    }
  return 1;
}

// The load cases themselves stay; only the loads of the kinds listed under them are deleted.
// Selected items without a load case key are passed over.
int CTreeWorksCtrl::DeleteLoadCaseLoads(const std::vector<HTREEITEM>& items) {
  ITreeKit* pTree = GetTreeKit();
  if (!m_pDoc || !pTree || IsPost() || items.empty()) return 0;
  const UINT nFirst = GetItemCode(items.front());
  // Another kind of first item gives back its own code instead of the 0 or 1 of a delete.
  // DeleteSelection has tested the code before it calls, so it does not meet this result.
  if (nFirst != TreeCode::LOAD_CASE) return static_cast<int>(nFirst);
  // Every kind shown under each selected case.
  std::vector<std::pair<UINT, UINT>> caseKinds;
  for (HTREEITEM h : items) {
    const UINT nCase = FindKey(m_loadCaseItems, h);
    if (!nCase) continue;
    // A case that shows point loads and beam loads gives two pairs with the same case key.
    for (HTREEITEM c = pTree->GetChildItem(h); c; c = pTree->GetNextSiblingItem(c))
      caseKinds.emplace_back(nCase, GetItemCode(c));
  }
  return DeleteLoadKinds(caseKinds);
}

int CTreeWorksCtrl::DeleteLoadCaseLoadKinds(const std::vector<HTREEITEM>& items) {
  ITreeKit* pTree = GetTreeKit();
  if (!m_pDoc || !pTree || IsPost() || items.empty()) return 0;
  std::vector<std::pair<UINT, UINT>> caseKinds;
  // Each item is judged by its own parent, so in a mixed selection the items that are not directly
  // under a load case are left out.
  for (HTREEITEM h : items)
    if (GetItemCode(pTree->GetParentItem(h)) == TreeCode::LOAD_CASE)
      if (const UINT nCase = LoadCaseOfLoadItem(h)) caseKinds.emplace_back(nCase, GetItemCode(h));
  return DeleteLoadKinds(caseKinds);
}

// The items passed in serve for the first code and for the load branches; the key helpers of the
// other branches take no items.
void CTreeWorksCtrl::DeleteSelection(const std::vector<HTREEITEM>& items) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!m_pDoc || !pTree || !pDB || items.empty()) return;
  // The tree is rebuilt by the delete's notice: the row of the caret is selected again after it.
  const int nCaretRow = pTree->GetRowIndex(pTree->GetCaretItem());
  const HTREEITEM hFirst = items.front();
  const UINT nCode = GetItemCode(hFirst);
  const bool bPre = IsPre();

  // Load items carry the code of their kind, so they are recognised by their parent, before the
  // branches on nCode.
  if (GetItemCode(pTree->GetParentItem(hFirst)) == TreeCode::LOAD_CASE) {
    if (DeleteLoadCaseLoadKinds(items)) ReselectCaretRow(nCaretRow);
    return;
  }
  if (nCode == TreeCode::PLAN_BASE) {
    GMsgOutNF(CMsgDll::pfuncLoadStr(kBasePlanRefusal));
    // Nothing was deleted here, but this still reduces a multiple selection to the caret row.
    ReselectCaretRow(nCaretRow);
    return;
  }
  if (nCode == TreeCode::LOAD_CASE) {
    if (DeleteLoadCaseLoads(items)) ReselectCaretRow(nCaretRow);
    return;
  }

  // The step of the delete, named after the table that loses records, and what it deletes.
  std::vector<UINT> keys;
  // Stays empty while there is nothing to delete; the end of the method tests it before it opens a
  // step.
  std::function<BOOL()> fnDelete;
  const CClassBase* pMain = nullptr;
  auto selected = [&](auto* pTable, int nCount) {
    pMain = pTable;
    // The key list is captured by reference and read only when the function runs, so it has to
    // outlive the branches.
    if (nCount > 0 && pTable) fnDelete = [pTable, &keys] { return DelKeys(pTable, keys); };
  };
  // Empties the whole table, whatever else is selected. An empty table leaves fnDelete unset.
  auto all = [&](auto* pTable) {
    pMain = pTable;
    if (pTable && pTable->GetCount() > 0) fnDelete = [pTable] { return DelAll(pTable); };
  };
  // The geometry service deletes members with their attached records and the nodes with every
  // member on them, so that no member is left on a deleted node.
  auto objects = [&](std::vector<UINT> ponts, std::vector<UINT> membs) {
    pMain = pDB->GetClassMemb();
    if (ponts.empty() && membs.empty()) return;
    // The lists are moved into the function because these parameters are gone by the time it runs.
    fnDelete = [pDB, ponts = std::move(ponts), membs = std::move(membs)] {
      CModeler& modeler = CModeler::Instance();
      // The modeler is a shared instance: its database is switched for this one call and put back,
      // so that its other users do not go on with this one.
      DB_CDataBase* pOld = modeler.GetDataBase();
      modeler.SetDataBase(pDB);
      const int nDone = modeler.TR_DeleteObjects(0, ponts, 1, membs, 1);
      modeler.SetDataBase(pOld);
      return nDone ? TRUE : FALSE;
    };
  };
  // The records still in use refuse the whole selection with one message.
  auto refuseIfUsed = [&](const std::function<bool(UINT)>& fnUsed) {
    // One used key is enough: of the keys 3, 4 and 5 with only 4 in use, none is deleted. An empty
    // list is not refused.
    if (std::none_of(keys.begin(), keys.end(), fnUsed)) return false;
    AfxMessageBoxKey(kInUseRefusal, MB_OK);
    fnDelete = nullptr;
    return true;
  };
  auto matlUsed = [pDB](UINT k) {
    if (pDB->GetTable<CClassMatl>()->IsUsedMatl(k)) return true;
    const auto& stories = pDB->GetClassStor()->GetRecords();
    return std::any_of(stories.begin(), stories.end(), [k](const auto& s) { return s.second.nMatlK == k; });
  };

  if (nCode == TreeCode::PLAN) {
    selected(pDB->GetTable<CClassPlan>(), GetSelectedPlanKeys(keys));
  } else if (nCode == TreeCode::STORY) {
    selected(pDB->GetClassStor(), GetSelectedStoryKeys(keys));
  } else if (nCode == TreeCode::TRLNS) {
    all(pDB->GetTable<CClassTrln>());
  } else if (nCode == TreeCode::TRLN) {
    selected(pDB->GetTable<CClassTrln>(), GetSelectedTracingKeys(keys));
  } else if (nCode == TreeCode::STRUCT_MATLS || nCode == TreeCode::STRUCT_MATL) {
    // The header stands for every material, so a single used one refuses them all.
    // OnDeleteUnusedMaterials is the command that takes just the unused ones.
    if (nCode == TreeCode::STRUCT_MATLS)
      pDB->GetTable<CClassMatl>()->GetKeyList(keys);
    else
      GetSelectedMaterialKeys(keys);
    selected(pDB->GetTable<CClassMatl>(), static_cast<int>(keys.size()));
    // A material that a member or a story uses stays.
    if (refuseIfUsed(matlUsed)) return;
  } else if (CTreeWorksCodes::FindMembCategory(nCode) && nCode != 1041) {
    // Outside the pre mode the command ends without a message. Code 1041 is kept out of this
    // branch and left to the tests below.
    if (!bPre) return;
    std::vector<UINT> ponts, membs, nodes, pmembs;
    GetMemberKeysOfSelectedCategories(ponts, membs, nodes, pmembs);
    // The helper fills nodes and pmembs as well, but only the other two lists are handed on.
    objects(std::move(ponts), std::move(membs));
  } else if (nCode == 1078) {
    if (!bPre) return;
    std::vector<UINT> membs;
    // One item stands for two member types, so both are collected.
    GetMemberKeysByTypes(membs, {CClassMemb::MEMB_PILE, 224});
    objects({}, std::move(membs));
  } else if (CTreeWorksCodes::IsSectionItemCode(nCode) && GetMembTypeOfItemCode(nCode)) {
    const int nType = GetMembTypeOfItemCode(nCode);
    auto* pSect = pDB->GetTable<CClassSect>();
    GetSelectedSectionKeys(keys, nType);
    // Taken out before the count and the use check, so the default section neither goes nor causes
    // a refusal. If it was the only key, the list is empty and no step is opened.
    if (HasDefaultSection(nCode)) std::erase(keys, pSect->GetSectKeyByID(0, nType));
    selected(pSect, static_cast<int>(keys.size()));
    if (refuseIfUsed([pSect](UINT k) {
          std::vector<std::pair<int, UINT>> refs;
          pSect->GetAttrList(k, refs);
          return UsedByMember(refs);
        }))
      return;
  } else if (CTreeWorksCodes::IsThicknessItemCode(nCode) && GetMembTypeOfItemCode(nCode)) {
    auto* pThik = pDB->GetTable<CClassThik>();
    // The key collector is the one for sections, given the member type of the item; the keys are
    // then used in the thickness table.
    selected(pThik, GetSelectedSectionKeys(keys, GetMembTypeOfItemCode(nCode)));
    if (refuseIfUsed([pThik](UINT k) {
          std::vector<std::pair<int, UINT>> refs;
          pThik->GetAttrList(k, refs);
          return UsedByMember(refs);
        }))
      return;
  } else if (nCode == 1042) {
    selected(pDB->GetTable<CClassMadj>(), GetSelectedKeysByPosition(keys, m_madjKeys));
  } else if (nCode == TreeCode::SUPPORTS || nCode == TreeCode::RELEASES || nCode == TreeCode::OFFSETS ||
             nCode == TreeCode::ELASTIC_LINKS) {
    // The result side shows the analysis model's boundaries, which Delete leaves alone.
    if (!bPre) return;
    // nCode holds one value, so just one of these four lines acts. With the supports and releases
    // headers both selected, supports first, the releases stay.
    if (nCode == TreeCode::SUPPORTS) all(pDB->GetTable<CClassSpts>());
    if (nCode == TreeCode::RELEASES) all(pDB->GetTable<CClassFrls>());
    if (nCode == TreeCode::OFFSETS) all(pDB->GetTable<CClassOffs>());
    if (nCode == TreeCode::ELASTIC_LINKS) all(pDB->GetTable<CClassElnk>());
  } else if (nCode == TreeCode::SUPPORT_TYPE) {
    if (!bPre) return;
    selected(pDB->GetTable<CClassSpts>(), GetSelectedSupportKeys(keys));
  } else if (nCode == TreeCode::RELEASE_TYPE) {
    if (!bPre) return;
    selected(pDB->GetTable<CClassFrls>(), GetSelectedReleaseKeys(keys));
  } else if (nCode == TreeCode::OFFSET_KIND) {
    if (!bPre) return;
    selected(pDB->GetTable<CClassOffs>(), GetOffsetMemberKeys(keys));
  } else if (nCode == TreeCode::ELASTIC_LINK_TYPE) {
    if (!bPre) return;
    selected(pDB->GetTable<CClassElnk>(), GetSelectedElasticLinkKeys(keys));
  } else if (nCode == TreeCode::CHECK_NOTES) {
    all(pDB->GetTable<CClassChkn>());
  } else if (nCode == TreeCode::CHECK_NOTE) {
    selected(pDB->GetTable<CClassChkn>(), GetSelectedCheckNoteKeys(keys));
  }
  if (!fnDelete || !pMain) return;

  {
    // The braces end the guard before the caret row is looked up; inside them the step would still
    // be open.
    CDBCommandGuard step(pDB, CMsgDll::pfuncLoadStr("IDS_DB_DELETE") + pMain->GetDataName(), 2,
                         pMain->GetUndoCode(DBOP_CMD));
    if (!fnDelete()) {
      step.Cancel();
      return;
    }
  }
  ReselectCaretRow(nCaretRow);
}
