// What the selected items of the model works tree stand for, and the display state of each item
// (a file of CTreeWorksCtrl): the collectors of the selected records per table, the points and
// members a selection picks in either mode, and the usage states that colour the items.
#include <algorithm>
#include <set>

#include "platform/db/classelnk.h"
#include "platform/db/classfnld.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbquery.h"
#include "platform/db/modelbase.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultloads.h"
#include "platform/db/results/resultmodel.h"
#include "treeworksctrl.h"

namespace {

// The member type that each section or thickness item sizes.
struct T_ITEM_MEMB_TYPE {
  UINT nCode;
  int nMembType;
};
// A code missing from this table gets type 0 from GetMembTypeOfItemCode, and GetSelectionKeys then
// passes over its section and thickness branches for that item. A new section or thickness item
// therefore needs a row here before a selection can find its members. For example, 1056 gives 104.
constexpr T_ITEM_MEMB_TYPE kItemMembTypes[] = {
    {1014, 101}, {1018, 201}, {1020, 202}, {1026, 301}, {1034, 206}, {1048, 210}, {1050, 103}, {1052, 215}, {1054, 310},
    {1056, 104}, {1060, 216}, {1062, 217}, {1064, 218}, {1066, 219}, {1068, 314}, {1072, 221}, {1074, 222}, {1076, 315},
    {1078, 105}, {1080, 251}, {1082, 252}, {1092, 261}, {1102, 262}, {1112, 263}, {1122, 316},
};

// Thickness items whose result members are found by their elements in result mode.
bool IsElementThicknessItem(UINT nCode) { return nCode == 1020 || nCode == 1048 || nCode == 1072 || nCode == 1074; }

// The codes are not one closed range: 1178 to 1180, for instance, are not sub-groups.
// GetSelectionKeys uses this test first and then sends 1177, 1185 and 1186 to collectors of their
// own, and the rest to GetSubTypeMembers.
bool IsSubGroupItem(UINT nCode) {
  return nCode == 1161 || (nCode >= 1171 && nCode <= 1177) || nCode == 1181 || nCode == 1182 ||
         (nCode >= 1191 && nCode <= 1198) || nCode == 1185 || nCode == 1186;
}

// Duplicates are kept, so a key present in both lists appears twice in the result.
void Append(std::vector<UINT>& to, const std::vector<UINT>& from) { to.insert(to.end(), from.begin(), from.end()); }

// The result load kind of a load item under a case; 0 for another code.
int ResultLoadKindOf(UINT nCode) {
  // Point loads, specified displacements and area loads have no case here. GetResultLoadTargetKeys
  // deals with the first two itself, and an area load item collects nothing there because its kind
  // stays 0.
  switch (nCode) {
    case TreeCode::COLUMN_LOADS:
      return PLOAD_KIND_COLUMN;
    case TreeCode::LINE_LOADS:
      return PLOAD_KIND_LINE;
    case TreeCode::BEAM_LOADS:
      return PLOAD_KIND_BEAM;
    case TreeCode::WALL_LOADS:
      return PLOAD_KIND_WALL;
    case TreeCode::SLAB_LOADS:
      return PLOAD_KIND_SLAB;
    default:
      return 0;
  }
}

}  // namespace

// Callers use 0 as "no member type" and test the result as a condition, so no row of the table may
// carry type 0.
int CTreeWorksCtrl::GetMembTypeOfItemCode(UINT nCode) {
  for (const T_ITEM_MEMB_TYPE& row : kItemMembTypes)
    if (row.nCode == nCode) return row.nMembType;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Collectors.

std::vector<size_t> CTreeWorksCtrl::SelectedPositions() const {
  std::vector<size_t> positions;
  std::vector<HTREEITEM> sel;
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || GetSelectedTreeItems(sel) == 0) return positions;
  // n is the place of h among its siblings and m the count of selected items already matched, so
  // the search skips those. This holds only while the selection lists its items in sibling order.
  // With siblings A, B, C, D and B and D selected, m goes from 0 to 1 to 2 and the positions are 1
  // and 3. A selected item under another parent than the first one's matches no sibling and gives
  // no position.
  size_t m = 0, n = 0;
  for (HTREEITEM h = pTree->GetChildItem(pTree->GetParentItem(sel.front())); h; h = pTree->GetNextSiblingItem(h), ++n) {
    size_t nFound = 0;
    for (size_t i = m; i < sel.size(); ++i)
      if (sel[i] == h) {
        positions.push_back(n);
        ++nFound;
      }
    m += nFound;
  }
  return positions;
}

// Counts from 0 along the same sibling chain as SelectedPositions, so both give indexes into the
// same type and key vectors. A missing tree or a null item gives -1, which callers must test
// before they use the result as an index.
int CTreeWorksCtrl::PositionOf(HTREEITEM hItem) const {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !hItem) return -1;
  int n = 0;
  for (HTREEITEM h = pTree->GetChildItem(pTree->GetParentItem(hItem)); h; h = pTree->GetNextSiblingItem(h), ++n)
    if (h == hItem) return n;
  return -1;
}

// The list must be in the order of the tree items, because a position is used directly as its
// index. Positions past the end are dropped: positions 1 and 3 on the list 7, 9, 12 give only key
// 9.
int CTreeWorksCtrl::GetSelectedKeysByPosition(std::vector<UINT>& keys, const std::vector<UINT>& list) const {
  keys.clear();
  for (size_t n : SelectedPositions())
    if (n < list.size()) keys.push_back(list[n]);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetSelectedPlanKeys(std::vector<UINT>& keys) const {
  keys.clear();
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);
  // Plans are looked up by item handle, not by position, so the order of the items under their
  // parent does not matter here. A selected item that stands for no plan is passed over.
  for (HTREEITEM h : sel)
    if (auto it = m_planItems.find(h); it != m_planItems.end()) keys.push_back(it->second);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetSelectedStoryKeys(std::vector<UINT>& keys) const {
  keys.clear();
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);
  // Each mode has its own map of story items, and the keys belong to the story records of that
  // mode.
  const std::map<HTREEITEM, UINT>& map = IsPost() ? m_pstorItems : m_storItems;
  for (HTREEITEM h : sel)
    if (auto it = map.find(h); it != map.end()) keys.push_back(it->second);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetSelectedMaterialKeys(std::vector<UINT>& keys) const {
  return GetSelectedKeysByPosition(keys, IsPost() ? m_pmatlKeys : m_matlKeys);
}

int CTreeWorksCtrl::GetSelectedCheckNoteKeys(std::vector<UINT>& keys) const {
  keys.clear();
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);
  // FindKey gives 0 for an item that is not in the map, so 0 can never be collected as a key.
  for (HTREEITEM h : sel)
    if (UINT k = FindKey(m_chknItems, h)) keys.push_back(k);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetSelectedTracingKeys(std::vector<UINT>& keys) const {
  keys.clear();
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);
  for (HTREEITEM h : sel)
    if (UINT k = FindKey(m_trlnItems, h)) keys.push_back(k);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetSelectedSupportKeys(std::vector<UINT>& keys) const {
  keys.clear();
  const auto* pSpts = GetModelDB() ? GetModelDB()->GetTable<CClassSpts>() : nullptr;
  if (!pSpts) return 0;
  // An item stands for a pattern that many records can share, not for one record. The positions
  // first pick the patterns, then each record equal to one of them is collected, so the keys come
  // in table order and each only once, whatever the order of the selection.
  std::vector<T_SPTS_D> patterns;
  for (size_t n : SelectedPositions())
    if (n < m_sptsTypes.size()) patterns.push_back(m_sptsTypes[n]);
  for (const auto& [k, r] : pSpts->GetRecords())
    if (std::find(patterns.begin(), patterns.end(), r) != patterns.end()) keys.push_back(k);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetSelectedConstraintKeys(std::vector<UINT>& keys) const {
  keys.clear();
  const auto* pCons = m_pMDB && m_pMDB->GetDBPost() ? m_pMDB->GetDBPost()->GetTable<CClassPCons>() : nullptr;
  if (!pCons) return 0;
  // Constraints are matched by their strCons text alone. The record keys are node keys:
  // GetSelectionKeys takes them straight into its node list.
  std::set<std::string> patterns;
  for (size_t n : SelectedPositions())
    if (n < m_pconsTypes.size()) patterns.insert(m_pconsTypes[n].strCons);
  for (const auto& [k, r] : pCons->GetRecords())
    if (patterns.count(r.strCons)) keys.push_back(k);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetSelectedReleaseKeys(std::vector<UINT>& keys) const {
  keys.clear();
  const auto* pFrls = GetModelDB() ? GetModelDB()->GetTable<CClassFrls>() : nullptr;
  if (!pFrls) return 0;
  // The same two steps as for supports, but these record keys are member keys, which
  // GetSelectionKeys adds to its member list.
  std::vector<T_FRLS_D> patterns;
  for (size_t n : SelectedPositions())
    if (n < m_frlsTypes.size()) patterns.push_back(m_frlsTypes[n]);
  for (const auto& [k, r] : pFrls->GetRecords())
    if (std::find(patterns.begin(), patterns.end(), r) != patterns.end()) keys.push_back(k);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetSelectedResultReleaseKeys(std::vector<UINT>& keys) const {
  keys.clear();
  const auto* pFrls = m_pMDB && m_pMDB->GetDBPost() ? m_pMDB->GetDBPost()->GetTable<CClassPFrls>() : nullptr;
  if (!pFrls) return 0;
  // The pointers refer into m_pfrlsTypes, which must not change while this method runs. A record
  // matches only when both its text and its value are exactly those of the pattern. The keys
  // collected are element keys, so GetSelectionKeys still has to turn them into members.
  std::vector<const T_PFRLS_D*> patterns;
  for (size_t n : SelectedPositions())
    if (n < m_pfrlsTypes.size()) patterns.push_back(&m_pfrlsTypes[n]);
  for (const auto& [k, r] : pFrls->GetRecords())
    if (std::any_of(patterns.begin(), patterns.end(),
                    [&](const T_PFRLS_D* p) { return p->strRelease == r.strRelease && p->dValue == r.dValue; }))
      keys.push_back(k);
  return static_cast<int>(keys.size());
}

namespace {

// The links of each selected group (type + 1) in the order of the items.
template <class T_TABLE>
int LinksOfGroups(const T_TABLE* pTable, const std::vector<size_t>& positions, const std::vector<int>& groups,
                  std::vector<UINT>& keys) {
  keys.clear();
  if (!pTable) return 0;
  // A group number is the link type plus one, so that 0 can mean no group. With groups 1 and 3 and
  // position 1 selected, groups[1] is 3 and the links of type 2 are taken. The range tests on the
  // record type and on the group number both keep the index inside these four lists.
  std::vector<UINT> byType[4];
  for (const auto& [k, r] : pTable->GetRecords())
    if (r.nType >= 0 && r.nType < 4) byType[r.nType].push_back(k);
  for (size_t n : positions)
    if (n < groups.size() && groups[n] >= 1 && groups[n] <= 4) Append(keys, byType[groups[n] - 1]);
  return static_cast<int>(keys.size());
}

}  // namespace

// This method and its result counterpart both read m_elnkTypes, so that vector has to describe the
// link items of the mode now shown.
int CTreeWorksCtrl::GetSelectedElasticLinkKeys(std::vector<UINT>& keys) const {
  return LinksOfGroups(GetModelDB() ? GetModelDB()->GetTable<CClassElnk>() : nullptr, SelectedPositions(), m_elnkTypes,
                       keys);
}

int CTreeWorksCtrl::GetSelectedResultElasticLinkKeys(std::vector<UINT>& keys) const {
  return LinksOfGroups(m_pMDB && m_pMDB->GetDBPost() ? m_pMDB->GetDBPost()->GetTable<CClassPElnk>() : nullptr,
                       SelectedPositions(), m_elnkTypes, keys);
}

// Each section or thickness item keeps its key (sections without members may have no item, so
// the items do not follow the table's list).
int CTreeWorksCtrl::GetSelectedSectionKeys(std::vector<UINT>& keys, int /*nMembType*/) const {
  keys.clear();
  // Sections and thicknesses share m_membItems, and the key alone does not tell which table it
  // belongs to. The caller has to decide that from the item code, as SubmitSectionToCommand does.
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);
  for (HTREEITEM h : sel)
    if (auto it = m_membItems.find(h); it != m_membItems.end()) keys.push_back(it->second);
  return static_cast<int>(keys.size());
}

BOOL CTreeWorksCtrl::GetMemberKeysOfCategory(UINT nCode, std::vector<UINT>& ponts, std::vector<UINT>& membs,
                                             std::vector<UINT>& nodes, std::vector<UINT>& pmembs) const {
  // The lists are emptied before any test, so a FALSE return leaves nothing from an earlier call.
  // TRUE only says that the category could be looked up; its list may still be empty.
  ponts.clear();
  membs.clear();
  nodes.clear();
  pmembs.clear();
  const T_TREE_MEMB_CATEGORY* cat = CTreeWorksCodes::FindMembCategory(nCode);
  if (!m_pDoc || !m_pMDB || !cat) return FALSE;
  if (IsPre()) {
    DB_CDataBase* pDB = m_pMDB->GetCurrentDB() ? m_pMDB->GetCurrentDB() : GetModelDB();
    if (!pDB || !pDB->GetClassMemb() || !pDB->GetClassPont()) return FALSE;
    if (cat->nSource == TMS_POINTS) {
      pDB->GetClassPont()->GetKeyList(ponts);
      return TRUE;
    }
    // Zeros in preTypes are unused slots and are left out, so that the filter is given real member
    // types only.
    std::vector<int> types;
    for (int t : cat->preTypes)
      if (t) types.push_back(t);
    // The list must hold all the member keys before the filter runs, because the filter narrows
    // that list in place.
    pDB->GetClassMemb()->GetKeyList(membs);
    pDB->GetClassMemb()->FilterByMembType(types, membs);
    return TRUE;
  }
  DB_CDataBase* pPost = m_pMDB->GetDBPost();
  const auto* pPMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr;
  const auto* pNode = pPost ? pPost->GetTable<CClassPNode>() : nullptr;
  if (!pPMemb || !pNode) return FALSE;
  if (cat->nSource == TMS_POINTS) {
    pNode->GetKeyList(nodes);
    return TRUE;
  }
  // postTypes can hold zeros as unused slots too. Without the test against 0, a record of type 0
  // would match such a slot and be counted in the category.
  for (const auto& [k, r] : pPMemb->GetRecords())
    if (std::find(std::begin(cat->postTypes), std::end(cat->postTypes), r.nMembType) != std::end(cat->postTypes) &&
        r.nMembType != 0)
      pmembs.push_back(k);
  return TRUE;
}

int CTreeWorksCtrl::GetMemberKeysOfSelectedCategories(std::vector<UINT>& ponts, std::vector<UINT>& membs,
                                                      std::vector<UINT>& nodes, std::vector<UINT>& pmembs) const {
  ponts.clear();
  membs.clear();
  nodes.clear();
  pmembs.clear();
  std::vector<HTREEITEM> sel;
  if (!m_pDoc || GetSelectedTreeItems(sel) == 0) return 0;
  const UINT nFirst = GetItemCode(sel.front());
  if (!CTreeWorksCodes::FindMembCategory(nFirst)) return 0;
  // The first item that is not a category ends the loop, and what was gathered up to there is
  // kept. Two selected categories that share a member type put its members in the list twice.
  for (HTREEITEM h : sel) {
    std::vector<UINT> p, m, n, pm;
    if (!GetMemberKeysOfCategory(GetItemCode(h), p, m, n, pm)) break;
    Append(ponts, p);
    Append(membs, m);
    Append(nodes, n);
    Append(pmembs, pm);
  }
  // The count returned covers one list only, chosen by the source of the first item's category and
  // by the mode. When points come first and a member category follows, the member list is filled
  // as well but is not counted.
  const bool bPost = IsPost();
  if (CTreeWorksCodes::FindMembCategory(nFirst)->nSource == TMS_POINTS)
    return static_cast<int>(bPost ? nodes.size() : ponts.size());
  return static_cast<int>(bPost ? pmembs.size() : membs.size());
}

int CTreeWorksCtrl::GetMemberKeysByTypes(std::vector<UINT>& keys, const std::vector<int>& types) const {
  keys.clear();
  if (!m_pDoc || !m_pMDB) return 0;
  // All members of the wanted types are listed first and the selected positions then pick from
  // that list. The items must therefore stand in the tree in the same order as this list, which is
  // key-list order in modelling mode and table order in result mode.
  std::vector<UINT> all;
  if (m_pDoc->IsPostMode()) {
    const auto* pPMemb = m_pMDB->GetDBPost() ? m_pMDB->GetDBPost()->GetTable<CClassPMemb>() : nullptr;
    if (!pPMemb) return 0;
    for (const auto& [k, r] : pPMemb->GetRecords())
      if (std::find(types.begin(), types.end(), r.nMembType) != types.end()) all.push_back(k);
  } else {
    const CClassMemb* pMemb = GetModelDB() ? GetModelDB()->GetClassMemb() : nullptr;
    if (!pMemb) return 0;
    pMemb->GetKeyList(all);
    pMemb->FilterByMembType(types, all);
  }
  return GetSelectedKeysByPosition(keys, all);
}

int CTreeWorksCtrl::GetOffsetMemberKeys(std::vector<UINT>& keys) const {
  keys.clear();
  DB_CDataBase* pDB = GetModelDB();
  const auto* pOffs = pDB ? pDB->GetTable<CClassOffs>() : nullptr;
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pOffs || !pMemb) return 0;
  // One list for each of columns, beams, walls and slabs, in that order. m_offsKinds holds the
  // same kinds counted from 1, so an item of kind 3 takes byKind[2], the walls.
  std::vector<UINT> byKind[4];
  for (const auto& [k, r] : pOffs->GetRecords()) {
    // An offset record has the key of its member, so the member's type can be read directly. An
    // offset whose member does not exist is left out.
    const T_MEMB_D* m = pMemb->Find(k);
    if (!m) continue;
    const UINT t = static_cast<UINT>(m->nMembType);
    // The tests form a chain, so a member goes into the first kind that accepts it and never into
    // two. A type that none of them accepts gives -1 and is dropped.
    const int nKind = CClassMemb::IsColumn(t, 0) ? 0
                      : CClassMemb::IsBeam(t, 0) ? 1
                      : CClassMemb::IsWall(t)    ? 2
                      : CClassMemb::IsSlab(t)    ? 3
                                                 : -1;
    if (nKind >= 0) byKind[nKind].push_back(k);
  }
  for (size_t n : SelectedPositions())
    if (n < m_offsKinds.size() && m_offsKinds[n] >= 1 && m_offsKinds[n] <= 4) Append(keys, byKind[m_offsKinds[n] - 1]);
  return static_cast<int>(keys.size());
}

int CTreeWorksCtrl::GetResultOffsetMemberKeys(std::vector<UINT>& keys) const {
  keys.clear();
  DB_CDataBase* pPost = m_pMDB ? m_pMDB->GetDBPost() : nullptr;
  const auto* pPMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr;
  if (!pPMemb) return 0;
  std::vector<UINT> byKind[4];
  // Result offsets are kept by element, so each is first traced to its member. An element without
  // a member is ignored.
  auto add = [&](UINT nElem, bool bPlate) {
    const UINT m = pPMemb->GetMembKeyByElemKey(nElem);
    const T_PMEMB_D* r = m ? pPMemb->Find(m) : nullptr;
    if (!r) return;
    const UINT t = static_cast<UINT>(r->nMembType);
    int nKind = -1;
    // bPlate tells which pair of kinds the element may belong to. A bar offset counts only for a
    // column or beam and a plate offset only for a wall or slab, so a member of the other sort is
    // dropped. Type 210 is added to the walls by hand.
    if (!bPlate)
      nKind = CClassMemb::IsColumn(t, 0) ? 0 : CClassMemb::IsBeam(t, 0) ? 1 : -1;
    else
      nKind = CClassMemb::IsWall(t) || r->nMembType == 210 ? 2 : CClassMemb::IsSlab(t) ? 3 : -1;
    // A member can have several elements with offsets. If elements 11 and 12 both belong to member
    // 4, the second call finds 4 already in the list and adds nothing.
    if (nKind >= 0 && std::find(byKind[nKind].begin(), byKind[nKind].end(), m) == byKind[nKind].end())
      byKind[nKind].push_back(m);
  };
  if (const auto* pOffs = pPost->GetTable<CClassPOffs>())
    for (const auto& [k, r] : pOffs->GetRecords())
      if (r.nType == 1 || r.nType == 5) add(k, false);
  if (const auto* pPofs = pPost->GetTable<CClassPPofs>())
    for (const auto& [k, r] : pPofs->GetRecords()) add(k, true);
  for (size_t n : SelectedPositions())
    if (n < m_offsKinds.size() && m_offsKinds[n] >= 1 && m_offsKinds[n] <= 4) Append(keys, byKind[m_offsKinds[n] - 1]);
  return static_cast<int>(keys.size());
}

// The case of a load item is the one its case item stands for.
UINT CTreeWorksCtrl::LoadCaseOfLoadItem(HTREEITEM hItem) const {
  // The answer is 0 when the parent is not a load case item, and callers take 0 as "no case" and
  // pass the item over.
  ITreeKit* pTree = GetTreeKit();
  return pTree && hItem ? FindKey(m_loadCaseItems, pTree->GetParentItem(hItem)) : 0;
}

void CTreeWorksCtrl::GetLoadTargetKeys(std::vector<UINT>& ponts, std::vector<UINT>& membs) const {
  DB_CDataBase* pDB = GetModelDB();
  std::vector<HTREEITEM> sel;
  // The lists are not emptied here: keys are added to what the caller passes in, and
  // GetSelectionKeys clears them beforehand. Duplicates stay, so a member with two loads in the
  // case is listed twice.
  if (!pDB || !IsPre() || GetSelectedTreeItems(sel) == 0) return;
  for (HTREEITEM h : sel) {
    const UINT nCase = LoadCaseOfLoadItem(h);
    if (!nCase) continue;
    switch (GetItemCode(h)) {
      case TreeCode::POINT_LOADS:
        if (const auto* p = pDB->GetTable<CClassPtld>())
          for (const auto& [k, r] : p->GetRecords())
            if (r.nLcK == nCase) ponts.push_back(r.nPontK);
        break;
      case TreeCode::SPECIFIED_DISPS:
        if (const auto* p = pDB->GetTable<CClassSdsp>())
          for (const auto& [k, r] : p->GetRecords())
            if (r.nLcK == nCase) ponts.push_back(r.nPontK);
        break;
      case TreeCode::COLUMN_LOADS:
        if (const auto* p = pDB->GetTable<CClassCmld>())
          for (const auto& [k, r] : p->GetRecords())
            if (r.nLcK == nCase) membs.push_back(r.nMembK);
        break;
      case TreeCode::LINE_LOADS:
      case TreeCode::BEAM_LOADS:
      case TreeCode::WALL_LOADS: {
        // Three item codes share one load table, so the code is turned into the record kind that
        // tells their loads apart.
        const int nKind = GetItemCode(h) == TreeCode::LINE_LOADS   ? T_LNLD_D::KIND_LINE
                          : GetItemCode(h) == TreeCode::BEAM_LOADS ? T_LNLD_D::KIND_BEAM
                                                                   : T_LNLD_D::KIND_WALL;
        if (const auto* p = pDB->GetTable<CClassLnld>())
          for (const auto& [k, r] : p->GetRecords()) {
            if (r.nLcK != nCase || r.nKind != nKind) continue;
            // A free line load stands on two nodes, the others on their member.
            if (r.nMembK)
              membs.push_back(r.nMembK);
            else
              ponts.insert(ponts.end(), {r.nPontI, r.nPontJ});
          }
        break;
      }
      case TreeCode::AREA_LOADS:
        if (const auto* p = pDB->GetTable<CClassPres>())
          for (const auto& [k, r] : p->GetRecords())
            if (r.nLcK == nCase) membs.push_back(r.nMembK);
        break;
      default:
        break;
    }
  }
}

void CTreeWorksCtrl::GetResultLoadTargetKeys(std::vector<UINT>& nodes, std::vector<UINT>& pmembs) const {
  DB_CDataBase* pPost = m_pMDB ? m_pMDB->GetDBPost() : nullptr;
  const auto* pPMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr;
  std::vector<HTREEITEM> sel;
  if (!pPMemb || !IsPost() || GetSelectedTreeItems(sel) == 0) return;
  // The sets start with the keys the caller already holds, so neither those nor the new ones are
  // added twice. The vectors keep the order in which keys are first found, which the sets alone
  // would lose.
  std::set<UINT> seenNodes(nodes.begin(), nodes.end()), seenMembs(pmembs.begin(), pmembs.end());
  auto node = [&](UINT n) {
    if (n && seenNodes.insert(n).second) nodes.push_back(n);
  };
  // Loads are stored by element while the selection wants members, so many elements of one loaded
  // wall shrink to a single key. Member key 0 means the element belongs to none and is skipped.
  auto elem = [&](UINT e) {
    const UINT m = pPMemb->GetMembKeyByElemKey(e);
    if (m && seenMembs.insert(m).second) pmembs.push_back(m);
  };
  for (HTREEITEM h : sel) {
    const UINT nCase = LoadCaseOfLoadItem(h);
    const UINT nCode = GetItemCode(h);
    if (!nCase) continue;
    const int nKind = nCode == TreeCode::POINT_LOADS ? PLOAD_KIND_POINT : ResultLoadKindOf(nCode);
    // Displacements have to be handled before the test for kind 0, because ResultLoadKindOf gives
    // them 0 and that test would skip them.
    if (nCode == TreeCode::SPECIFIED_DISPS) {
      if (const auto* p = pPost->GetTable<CClassPSdsp>())
        for (const auto& [k, r] : p->GetRecords())
          if (r.nLcK == nCase) node(r.nNodeK);
      continue;
    }
    if (nKind == 0) continue;
    // The nodal, beam and wall load tables are all searched for the same kind, since each record
    // carries the kind of load it came from and the kind does not tell which table holds it.
    if (const auto* p = pPost->GetTable<CClassPCnld>())
      for (const auto& [k, r] : p->GetRecords())
        if (r.nLcK == nCase && r.nLoadKind == nKind) node(r.nNodeK);
    if (const auto* p = pPost->GetTable<CClassPBmld>())
      for (const auto& [k, r] : p->GetRecords())
        if (r.nLcK == nCase && r.nLoadKind == nKind) elem(r.nElemK);
    if (const auto* p = pPost->GetTable<CClassPWlld>())
      for (const auto& [k, r] : p->GetRecords())
        if (r.nLcK == nCase && r.nLoadKind == nKind) elem(r.nElemK);
    // The two pressure tables are matched by case alone, with no kind to compare. Reading them for
    // any other item would add slab targets to, say, a line load selection.
    if (nKind == PLOAD_KIND_SLAB) {
      if (const auto* p = pPost->GetTable<CClassPPres>())
        for (const auto& [k, r] : p->GetRecords())
          if (r.nLcK == nCase) elem(r.nElemK);
      if (const auto* p = pPost->GetTable<CClassPSpres>())
        for (const auto& [k, r] : p->GetRecords())
          if (r.nLcK == nCase) elem(r.nElemK);
    }
  }
}

std::string CTreeWorksCtrl::GetLoadCaseType(HTREEITEM hItem) const {
  // Only a load case item has a type. For a load below a case the caller must pass the parent
  // item, as GetContextMenu does for beam loads; otherwise the result is an empty string.
  if (GetItemCode(hItem) != TreeCode::LOAD_CASE || !m_pMDB) return {};
  const UINT nCase = FindKey(m_loadCaseItems, hItem);
  if (!nCase) return {};
  if (IsPost()) {
    const auto* p = m_pMDB->GetDBPost() ? m_pMDB->GetDBPost()->GetTable<CClassPStld>() : nullptr;
    const auto* r = p ? p->Find(nCase) : nullptr;
    return r ? r->strType : std::string();
  }
  const auto* p = GetModelDB() ? GetModelDB()->GetTable<CClassStld>() : nullptr;
  const T_STLD_D* r = p ? p->Find(nCase) : nullptr;
  return r ? r->strType : std::string();
}

BOOL CTreeWorksCtrl::GetViewSelection(std::vector<UINT>& ponts, std::vector<UINT>& membs) const {
  ponts.clear();
  membs.clear();
  // Without a current view both lists stay empty and the result is FALSE, the same answer as for a
  // view in which nothing is selected.
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pView) return FALSE;
  pView->GetSelectedPoints(ponts, 1);
  pView->GetSelectedMembers(membs, 1);
  return !ponts.empty() || !membs.empty() ? TRUE : FALSE;
}

int CTreeWorksCtrl::CountExistingSupports(const std::vector<UINT>& keys) const {
  const auto* pSpts = GetModelDB() ? GetModelDB()->GetTable<CClassSpts>() : nullptr;
  if (!pSpts) return 0;
  // Each entry of the list is tested by itself, so a key given twice counts twice.
  return static_cast<int>(std::count_if(keys.begin(), keys.end(), [&](UINT k) { return pSpts->Exist(k); }));
}

// ---------------------------------------------------------------------------------------------

BOOL CTreeWorksCtrl::GetSelectionKeys(UINT nCode, std::vector<UINT>& ponts, std::vector<UINT>& membs,
                                      std::vector<UINT>& nodes, std::vector<UINT>& pmembs) const {
  // A branch below ends in one of two ways. Either it fills the output lists itself and returns,
  // or it only sets the kind of query and the record keys and falls through to the query at the
  // end. A TRUE return does not promise any keys: several branches give it with all lists empty.
  ponts.clear();
  membs.clear();
  nodes.clear();
  pmembs.clear();
  if (!m_pDoc || !m_pMDB) return FALSE;
  const bool bPost = IsPost();
  CQueryCondition cond;
  std::vector<UINT> keys;
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);

  if (nCode == TreeCode::PLAN_BASE || nCode == TreeCode::PLAN) {
    GetSelectedPlanKeys(keys);
    cond.nKind = CDBQuery::KIND_PLAN;
  } else if (nCode == TreeCode::STORY) {
    GetSelectedStoryKeys(keys);
    cond.nKind = CDBQuery::KIND_STORY;
  } else if (nCode == TreeCode::FINISH_FLOOR_MATL || nCode == TreeCode::FINISH_COLUMN_MATL) {
    const auto* pFnld = GetModelDB() ? GetModelDB()->GetTable<CClassFnld>() : nullptr;
    // Only the first selected item counts for finish materials, and an empty selection asks for
    // key 0. Unlike most branches, this one returns TRUE only when members were found.
    const UINT nFmat = sel.empty() ? 0 : GetFinishMatlKeyOfItem(sel.front());
    return pFnld && pFnld->GetFnldListByFmat(nFmat, membs) > 0 ? TRUE : FALSE;
  } else if (CTreeWorksCodes::FindMembCategory(nCode)) {
    return GetMemberKeysOfSelectedCategories(ponts, membs, nodes, pmembs) > 0 ? TRUE : FALSE;
  } else if (nCode == TreeCode::STRUCT_MATL) {
    GetSelectedMaterialKeys(keys);
    cond.nKind = CDBQuery::KIND_MATERIAL;
  } else if (CTreeWorksCodes::IsSectionItemCode(nCode) && GetMembTypeOfItemCode(nCode)) {
    GetSelectedSectionKeys(keys, GetMembTypeOfItemCode(nCode));
    cond.nKind = CDBQuery::KIND_SECTION;
  } else if (CTreeWorksCodes::IsThicknessItemCode(nCode) && GetMembTypeOfItemCode(nCode) && nCode != 1078) {
    GetSelectedSectionKeys(keys, GetMembTypeOfItemCode(nCode));
    // These items are solved here in result mode only. In modelling mode, and for the other
    // thickness items, the keys go to the general query.
    if (bPost && IsElementThicknessItem(nCode)) {
      // A result wall counts under its thinnest element.
      const std::set<UINT> wanted(keys.begin(), keys.end());
      DB_CDataBase* pPost = m_pMDB->GetDBPost();
      const auto* pPMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr;
      const auto* pPElem = pPost ? pPost->GetTable<CClassPElem>() : nullptr;
      const auto* pPThik = pPost ? pPost->GetTable<CClassPThik>() : nullptr;
      if (!pPMemb || !pPElem || !pPThik) return FALSE;
      const int nType = GetMembTypeOfItemCode(nCode);
      // Result walls are kept as walls, or as the two kinds an analysis model splits them into.
      std::vector<int> types =
          nType == CClassMemb::MEMB_WALL ? std::vector<int>{202, 209, 223} : std::vector<int>{nType};
      // The members are collected type by type into a local list, so pmembs stays empty if a
      // missing element makes the search below return FALSE.
      std::vector<UINT> list;
      for (int t : types)
        for (const auto& [k, r] : pPMemb->GetRecords())
          if (r.nMembType == t) list.push_back(k);
      // The loop runs backwards because it erases as it goes. Removing index 1 from 4, 7, 9 moves
      // only 9, which has already been tested, so no member is skipped.
      for (size_t i = list.size(); i-- > 0;) {
        const T_PMEMB_D* m = pPMemb->Find(list[i]);
        UINT nThik = 0;
        double dThin = 0.0;
        // Elements of 0.25, 0.20 and 0.20 leave the key of the second, since only a strictly
        // smaller value replaces the first. A missing thickness record counts as 0.0 and so
        // becomes the thinnest. A member without elements keeps key 0 and stays only if 0 is among
        // the wanted keys.
        for (size_t e = 0; m && e < m->elems.size(); ++e) {
          const T_PELEM_D* el = pPElem->Find(m->elems[e]);
          if (!el) return FALSE;
          const T_PTHIK_D* t = pPThik->Find(el->nSectK);
          const double d = t ? t->dThickness : 0.0;
          if (e == 0 || d < dThin) {
            nThik = el->nSectK;
            dThin = d;
          }
        }
        if (!wanted.count(nThik)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      }
      pmembs = std::move(list);
      return TRUE;
    }
    cond.nKind = CDBQuery::KIND_THICKNESS;
  } else if (nCode == 1078) {
    // Item 1078 has a member type in the table, yet it is kept out of the thickness branch because
    // its items stand for single members. They are picked by position from the list of both pile
    // types, so no query is needed.
    GetMemberKeysByTypes(keys, {CClassMemb::MEMB_PILE, 224});
    (m_pDoc->IsPostMode() ? pmembs : membs) = keys;
    return TRUE;
  } else if (IsSubGroupItem(nCode)) {
    if (nCode == 1177)
      GetConnectedBeamMembers(membs, pmembs);
    else if (nCode == 1185 || nCode == 1186)
      GetTrussSetMembers(membs, pmembs, nCode);
    else
      GetSubTypeMembers(membs, pmembs, nCode);
    return TRUE;
  } else if (nCode == TreeCode::SUPPORT_TYPE) {
    if (bPost)
      GetSelectedConstraintKeys(nodes);
    else
      GetSelectedSupportKeys(ponts);
    return TRUE;
  } else if (nCode == TreeCode::RELEASES) {
    if (!bPost) return FALSE;
    cond.nKind = CDBQuery::KIND_RELEASE;
    cond.nFlag1 = 1;
    cond.keys = {"1"};
    CDBQuery::GetKeyListByAttr(m_pMDB->GetDBPost(), cond, nodes, pmembs);
    return TRUE;
  } else if (nCode == TreeCode::RELEASE_TYPE) {
    if (bPost) {
      const auto* pPMemb = m_pMDB->GetDBPost() ? m_pMDB->GetDBPost()->GetTable<CClassPMemb>() : nullptr;
      if (!pPMemb) return FALSE;
      GetSelectedResultReleaseKeys(keys);
      // A release belongs to an element here, so a member whose two end elements both match is
      // added twice.
      for (UINT k : keys)
        if (UINT m = pPMemb->GetMembKeyByElemKey(k)) pmembs.push_back(m);
    } else {
      const auto* pFrls = GetModelDB() ? GetModelDB()->GetTable<CClassFrls>() : nullptr;
      if (!pFrls) return FALSE;
      GetSelectedReleaseKeys(keys);
      for (UINT k : keys)
        if (pFrls->Exist(k)) membs.push_back(k);
    }
    return TRUE;
  } else if (nCode == TreeCode::OFFSET_KIND) {
    if (bPost)
      GetResultOffsetMemberKeys(pmembs);
    else
      GetOffsetMemberKeys(membs);
    return TRUE;
  } else if (nCode == TreeCode::ELASTIC_LINK_TYPE) {
    if (bPost) {
      const auto* p = m_pMDB->GetDBPost() ? m_pMDB->GetDBPost()->GetTable<CClassPElnk>() : nullptr;
      if (!p) return FALSE;
      GetSelectedResultElasticLinkKeys(keys);
      // A link has no list of its own in the output and is represented by its two end nodes. A
      // node shared by two selected links appears twice.
      for (UINT k : keys)
        if (const T_PELNK_D* r = p->Find(k)) nodes.insert(nodes.end(), {r->nNodeI, r->nNodeJ});
    } else {
      const auto* p = GetModelDB() ? GetModelDB()->GetTable<CClassElnk>() : nullptr;
      if (!p) return FALSE;
      GetSelectedElasticLinkKeys(keys);
      for (UINT k : keys)
        if (const T_ELNK_D* r = p->Find(k)) ponts.insert(ponts.end(), {r->nPontI, r->nPontJ});
    }
    return TRUE;
  } else if (nCode == TreeCode::SLAB_LOADS) {
    // Slab load items exist only under the result cases.
    if (bPost) GetResultLoadTargetKeys(nodes, pmembs);
    return TRUE;
  } else if (nCode == TreeCode::POINT_LOADS || nCode == TreeCode::SPECIFIED_DISPS || nCode == TreeCode::COLUMN_LOADS ||
             nCode == TreeCode::LINE_LOADS || nCode == TreeCode::BEAM_LOADS || nCode == TreeCode::WALL_LOADS ||
             nCode == TreeCode::AREA_LOADS) {
    if (bPost)
      GetResultLoadTargetKeys(nodes, pmembs);
    else
      GetLoadTargetKeys(ponts, membs);
    return TRUE;
  } else {
    return FALSE;
  }

  // The query on the database the tree shows.
  FillQueryCondition(cond, keys);
  // The mode decides which pair of lists is filled: nodes and result members, or points and
  // members. The other pair stays empty, as it was cleared at the start.
  DB_CDataBase* pShown = m_pUtil->GetShownDB();
  if (bPost)
    CDBQuery::GetKeyListByAttr(pShown, cond, nodes, pmembs);
  else
    CDBQuery::GetKeyListByAttrPre(pShown, cond, ponts, membs);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Display states.

int CTreeWorksCtrl::GetMaterialUsage(HTREEITEM hItem) const {
  DB_CDataBase* pDB = GetModelDB();
  const int n = PositionOf(hItem);
  const auto* pMatl = pDB ? pDB->GetTable<CClassMatl>() : nullptr;
  // An item that cannot be matched to a material, because it has no position or lies past the end
  // of m_matlKeys, is drawn as normal rather than as unused.
  if (!pMatl || n < 0 || static_cast<size_t>(n) >= m_matlKeys.size()) return STATE_NORMAL;
  const UINT nKey = m_matlKeys[static_cast<size_t>(n)];
  // A material in use is red when its record no longer exists and normal otherwise. One that this
  // test finds unused is still blue if a story names it, and only a material without either is
  // grey.
  if (pMatl->IsUsedMatl(nKey)) return pMatl->Exist(nKey) ? STATE_NORMAL : STATE_RED;
  if (const CClassStor* pStor = pDB->GetClassStor())
    for (const auto& [k, s] : pStor->GetRecords())
      if (s.nMatlK == nKey) return STATE_BLUE;
  return STATE_GREY;
}

int CTreeWorksCtrl::IsSupportItemUsed(HTREEITEM hItem) const {
  const int n = PositionOf(hItem);
  const auto* pSpts = GetModelDB() ? GetModelDB()->GetTable<CClassSpts>() : nullptr;
  if (n < 0 || static_cast<size_t>(n) >= m_sptsTypes.size() || !pSpts) return STATE_NORMAL;
  const std::string& fix = m_sptsTypes[static_cast<size_t>(n)].strFix;
  for (const auto& [k, r] : pSpts->GetRecords())
    if (r.strFix == fix) return STATE_NORMAL;
  return STATE_GREY;
}

int CTreeWorksCtrl::IsReleaseItemUsed(HTREEITEM hItem) const {
  const int n = PositionOf(hItem);
  const auto* pFrls = GetModelDB() ? GetModelDB()->GetTable<CClassFrls>() : nullptr;
  if (n < 0 || static_cast<size_t>(n) >= m_frlsTypes.size() || !pFrls) return STATE_NORMAL;
  const T_FRLS_D& pattern = m_frlsTypes[static_cast<size_t>(n)];
  for (const auto& [k, r] : pFrls->GetRecords())
    if (r == pattern) return STATE_NORMAL;
  return STATE_GREY;
}

int CTreeWorksCtrl::IsLoadItemUsed(HTREEITEM hItem) const {
  // nMap is an index into m_loadKindMaps. It never stays at -1, because the default case returns
  // before the map is read.
  int nMap = -1;
  switch (GetItemCode(hItem)) {
    case TreeCode::POINT_LOADS:
      nMap = LKM_POINT;
      break;
    case TreeCode::SELF_WEIGHT:
      nMap = LKM_SELF_WEIGHT;
      break;
    case TreeCode::COLUMN_LOADS:
      nMap = LKM_COLUMN;
      break;
    case TreeCode::SPECIFIED_DISPS:
      nMap = LKM_DISPLACEMENT;
      break;
    case TreeCode::LINE_LOADS:
    case TreeCode::BEAM_LOADS:
    case TreeCode::WALL_LOADS:
      nMap = LKM_LINE;
      break;
    default:
      return STATE_NORMAL;
  }
  const UINT nCase = LoadCaseOfLoadItem(hItem);
  if (!nCase) return STATE_NORMAL;
  // A case with no entry in the map counts as used. Only an entry with a count of 0 or less turns
  // the item grey.
  const auto it = m_loadKindMaps[nMap].find(nCase);
  return it == m_loadKindMaps[nMap].end() || it->second > 0 ? STATE_NORMAL : STATE_GREY;
}

int CTreeWorksCtrl::IsTracingItemShown(HTREEITEM hItem) const {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  const UINT nKey = FindKey(m_trlnItems, hItem);
  return pView && nKey && pView->IsTracingLineShown(nKey) ? STATE_NORMAL : STATE_GREY;
}

int CTreeWorksCtrl::ComputeItemState(HTREEITEM hItem) const {
  const UINT nCode = GetItemCode(hItem);
  // Tracing items are settled before the test of the mode, so their colour follows what the view
  // shows in result mode too.
  if (nCode == TreeCode::TRLN) return IsTracingItemShown(hItem);
  if (nCode == TreeCode::TRLN_LAYER) {
    ITreeKit* pTree = GetTreeKit();
    const int nLayer = GetTrlnLayerOfItem(hItem);
    const UINT nTrln = FindKey(m_trlnItems, pTree->GetParentItem(hItem));
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    // The layer number is used as an index below, so it must be within the array before the view
    // is asked.
    if (nLayer < 0 || nLayer >= I_ModelBase::kTracingLayerCount || !nTrln || !pView) return STATE_GREY;
    int layers[I_ModelBase::kTracingLayerCount] = {0, 0, 0, 0, 0};
    pView->GetTracingLineLayers(nTrln, layers);
    return layers[nLayer] == 1 ? STATE_NORMAL : STATE_GREY;
  }
  // The other rules hold in modelling mode; in result mode every item is drawn as used.
  if (!IsPre()) return STATE_NORMAL;
  switch (nCode) {
    case TreeCode::PLAN_BASE:
    case TreeCode::PLAN: {
      const UINT nPlan = FindKey(m_planItems, hItem);
      if (!nPlan) return STATE_NONE;
      return nPlan == m_pUtil->GetCurPlan() ? STATE_RED : STATE_NORMAL;
    }
    case TreeCode::STORY: {
      const UINT nStor = FindKey(m_storItems, hItem);
      if (!nStor) return STATE_NONE;
      // The current story is tested before the empty one, so a current story without content is
      // red, not grey.
      if (nStor == m_pUtil->GetCurStor()) return STATE_RED;
      const CClassStor* pStor = GetModelDB() ? GetModelDB()->GetClassStor() : nullptr;
      return pStor && pStor->IsEmptyStory(nStor) ? STATE_GREY : STATE_NORMAL;
    }
    case TreeCode::STRUCT_MATL:
      return GetMaterialUsage(hItem);
    case TreeCode::SUPPORT_TYPE:
      return IsSupportItemUsed(hItem);
    case TreeCode::RELEASE_TYPE:
      return IsReleaseItemUsed(hItem);
    case TreeCode::POINT_LOADS:
    case TreeCode::SELF_WEIGHT:
    case TreeCode::COLUMN_LOADS:
    case TreeCode::LINE_LOADS:
    case TreeCode::BEAM_LOADS:
    case TreeCode::WALL_LOADS:
      return IsLoadItemUsed(hItem);
    case TreeCode::SPECIFIED_DISPS: {
      // A displacement item without a case counts as used.
      const UINT nCase = LoadCaseOfLoadItem(hItem);
      if (!nCase) return STATE_NORMAL;
      // A case missing from the map is grey here, whereas IsLoadItemUsed treats a missing case as
      // used.
      const auto& map = m_loadKindMaps[LKM_DISPLACEMENT];
      const auto it = map.find(nCase);
      return it != map.end() && it->second > 0 ? STATE_NORMAL : STATE_GREY;
    }
    default:
      return STATE_NORMAL;
  }
}

int CTreeWorksCtrl::GetItemState(HTREEITEM hItem) const {
  // A state is worked out once per item and then served from m_itemStates. After a change to the
  // records, the current plan or the mode, the old colour stays until the item's entry is removed
  // from the map.
  if (auto it = m_itemStates.find(hItem); it != m_itemStates.end()) return it->second;
  const int nState = ComputeItemState(hItem);
  m_itemStates[hItem] = nState;
  return nState;
}

void CTreeWorksCtrl::RefreshItemColors() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc || !m_nBuilt || GetAttached() != 1) return;
  const DWORD crText = GetTextColor();
  // The shown rows: every item whose ancestors are all expanded.
  HTREEITEM h = pTree->GetRootItem();
  while (h) {
    DWORD cr = crText;
    switch (GetItemState(h)) {
      case STATE_GREY:
        cr = kGreyColor;
        break;
      case STATE_BLUE:
        cr = kBlueColor;
        break;
      case STATE_RED:
        cr = kRedColor;
        break;
      case STATE_NONE:
        cr = TREE_DEFAULT_COLOR;
        break;
      default:
        break;
    }
    pTree->SetItemTextColor(h, cr);
    // The next row is the first child of an expanded item, or else the next sibling of the item or
    // of its nearest ancestor that has one. With A and B under the root and a1 under the expanded
    // A, the walk goes root, A, a1, B. After the last row the climb runs out of parents and the
    // loop ends. Rows under a collapsed item are not coloured until a later call finds it
    // expanded.
    HTREEITEM hNext = pTree->IsExpanded(h) ? pTree->GetChildItem(h) : 0;
    for (HTREEITEM p = h; !hNext && p; p = pTree->GetParentItem(p)) hNext = pTree->GetNextSiblingItem(p);
    h = hNext;
  }
}

void CTreeWorksCtrl::SetPaintBufferDirty(int nDirty) {
  // Any value but 0 also recolours the shown rows at once, while 0 only stores the flag.
  m_nPaintDirty = nDirty;
  if (nDirty) RefreshItemColors();
}
