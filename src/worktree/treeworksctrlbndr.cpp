// The Boundaries branch of the model works tree (a file of CTreeWorksCtrl): supports, beam end
// releases, member offsets and elastic links, gathered into numbered types with their counts.
#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/db/classelnk.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/classspts.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "treeworksctrl.h"

namespace {

// The analysis member type of a wall beam: its plate offsets count with the walls.
constexpr int kWallBeamType = 210;
constexpr const char* kCompNames[6] = {"Dx", "Dy", "Dz", "Rx", "Ry", "Rz"};
constexpr const char* kDirKeys[3] = {"IDS_TWCI_COMP_DX", "IDS_TWCI_COMP_DY", "IDS_TWCI_COMP_DZ"};
constexpr const char* kOffsetKeys[4] = {"IDS_TM_COLUMN_OFFSET_d", "IDS_TM_BEAM_OFFSET_d", "IDS_TM_WALL_OFFSET_d",
                                        "IDS_TM_SLAB_OFFSET_d"};
constexpr char kLinkLetters[4] = {'G', 'R', 'T', 'C'};

std::string Fix(const std::string& s) {
  // The copy is cut or filled with zeros to six characters, so the indexes below exist for an
  // input of any length: "11" becomes "110000" and an empty string becomes "000000".
  std::string t = s;
  t.resize(6, '0');
  return FormatC("%c%c%c%c%c%c", t[0], t[1], t[2], t[3], t[4], t[5]);
}

// Counts equal records into types in the order they first appear.
template <class T, class Eq>
void AddToTypes(std::vector<T>& types, std::vector<int>& counts, const T& rec, Eq equal) {
  // types[i] and counts[i] describe the same type, so the two lists must have equal length on
  // entry. Records A, B, A give types A, B with counts 2, 1. The first record of a type is the one
  // kept, which matters when the comparison looks at only some of the fields.
  for (size_t i = 0; i < types.size(); ++i)
    if (equal(types[i], rec)) {
      ++counts[i];
      return;
    }
  types.push_back(rec);
  counts.push_back(1);
}

std::string TypeItem(const std::string& caption, int nCount) { return FormatC("%s : %d", caption.c_str(), nCount); }

// Column, beam, wall, slab: 1 to 4, 0 for none.
int OffsetKindOfPre(int nType) {
  // The first test that holds decides. The result is one-based so that 0 can mean no kind; the
  // caller subtracts 1 to index its counts.
  const UINT t = static_cast<UINT>(nType);
  if (CClassMemb::IsColumn(t, 0)) return 1;
  if (CClassMemb::IsBeam(t, 0)) return 2;
  if (CClassMemb::IsWall(t)) return 3;
  if (CClassMemb::IsSlab(t)) return 4;
  return 0;
}

}  // namespace

HTREEITEM CTreeWorksCtrl::SetTreeItemBndr(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  // These tests come before the lists are cleared, so a call that is turned away leaves the lists
  // of the last build as they were.
  if (!pTree || !m_pDoc || !m_pMDB || !m_hRoot || CDBLib::IsCalyra()) return 0;
  // Other methods find the record behind a row by the row's position in these lists. Each build
  // must therefore start from empty lists, since leftover entries would shift the positions and
  // throw the counts out of step.
  m_sptsTypes.clear();
  m_frlsTypes.clear();
  m_pconsTypes.clear();
  m_pfrlsTypes.clear();
  m_poffsRecs.clear();
  m_offsKinds.clear();
  m_elnkTypes.clear();

  UINT nCount = 0;
  if (IsPost()) {
    DB_CDataBase* p = m_pMDB->GetDBPost();
    // The casts to the common base let one loop add up tables of different classes. A table that
    // is missing adds nothing.
    for (const CClassBase* t : {static_cast<const CClassBase*>(p->GetTable<CClassPCons>()),
                                static_cast<const CClassBase*>(p->GetTable<CClassPFrls>()),
                                static_cast<const CClassBase*>(p->GetTable<CClassPOffs>()),
                                static_cast<const CClassBase*>(p->GetTable<CClassPElnk>())})
      if (t) nCount += t->GetCount();
  } else {
    DB_CDataBase* p = GetModelDB();
    for (const CClassBase* t : {static_cast<const CClassBase*>(p->GetTable<CClassSpts>()),
                                static_cast<const CClassBase*>(p->GetTable<CClassFrls>()),
                                static_cast<const CClassBase*>(p->GetTable<CClassOffs>()),
                                static_cast<const CClassBase*>(p->GetTable<CClassElnk>())})
      if (t) nCount += t->GetCount();
  }
  // A new header is inserted in two cases: when bExpand is set, and when PrepareTopBranchItem
  // returns 0.
  HTREEITEM hHeader = bExpand ? 0 : PrepareTopBranchItem(TreeCode::BOUNDARIES, static_cast<int>(nCount), 47);
  if (!hHeader)
    hHeader = InsertTreeItem(pTree, m_hRoot, TreeCode::BOUNDARIES, ModeCaption(TreeCode::BOUNDARIES), 47, 47);
  if (!hHeader) return 0;
  // The header is handed on to one of two builders. Both fill lists cleared above, so they depend
  // on being called from here.
  return IsPost() ? SetTreeItemBndrPost(hHeader) : SetTreeItemBndrPre(hHeader, bExpand);
}

// The type lists must be empty on entry: the local counts start empty and grow together with them,
// so a leftover type that matched a record would be counted at an index that does not exist.
HTREEITEM CTreeWorksCtrl::SetTreeItemBndrPre(HTREEITEM hHeader, BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !m_pDoc || !pDB || IsPost()) return 0;

  std::vector<UINT> keys;
  if (const auto* pSpts = pDB->GetTable<CClassSpts>(); pSpts && pSpts->GetCount() > 0) {
    HTREEITEM hGroup = InsertTreeItem(pTree, hHeader, TreeCode::SUPPORTS,
                                      CTreeWorksCodes::LoadText("IDS_WG_TREEMENU_Supports"), 47, 47);
    std::vector<int> counts;
    pSpts->GetKeyList(keys);
    // A key whose record is not found is passed over, so the counts cover records that were really
    // read.
    for (UINT k : keys)
      if (const T_SPTS_D* r = pSpts->Find(k)) AddToTypes(m_sptsTypes, counts, *r, std::equal_to<T_SPTS_D>());
    for (size_t n = 0; hGroup && n < m_sptsTypes.size(); ++n) {
      const T_SPTS_D& t = m_sptsTypes[n];
      std::string values, dirs;
      // A component is listed with its spring value when its character is '0' or the string ends
      // before it. For "111000" that gives Rx, Ry and Rz. Each entry adds its own separator in
      // front, so the text begins with one.
      for (int c = 0; c < 6; ++c)
        if (c >= static_cast<int>(t.strFix.size()) || t.strFix[c] == '0')
          values = FormatC("%s , %s=%g", values.c_str(), kCompNames[c], t.dSpring[c]);
      // The text so far goes back in as the first argument, so each direction builds on the ones
      // before it. A value of 1 gives a plus and 2 gives a minus; other values add nothing.
      for (int d = 0; d < 3; ++d)
        if (t.nDir[d] == 1 || t.nDir[d] == 2)
          dirs = CTreeWorksCodes::FormatText(kDirKeys[d], {dirs, t.nDir[d] == 1 ? "+" : "-"});
      const std::string caption = CTreeWorksCodes::FormatText("IDS_MAIN_WORKSTREE_Format_Support_Info_strstrstr",
                                                              {std::to_string(n + 1), Fix(t.strFix), values, dirs});
      InsertTreeItem(pTree, hGroup, TreeCode::SUPPORT_TYPE, TypeItem(caption, counts[n]), -1, -1);
    }
  }

  if (const auto* pFrls = pDB->GetTable<CClassFrls>(); pFrls && pFrls->GetCount() > 0) {
    HTREEITEM hGroup = InsertTreeItem(pTree, hHeader, TreeCode::RELEASES,
                                      CTreeWorksCodes::LoadText("IDS_WG_TREEMENU_Beam_End_Release"), 49, 49);
    std::vector<int> counts;
    pFrls->GetKeyList(keys);
    for (UINT k : keys)
      if (const T_FRLS_D* r = pFrls->Find(k)) AddToTypes(m_frlsTypes, counts, *r, std::equal_to<T_FRLS_D>());
    for (size_t n = 0; hGroup && n < m_frlsTypes.size(); ++n) {
      std::string rel;
      for (int v : m_frlsTypes[n].nRelI) rel += v == 1 ? '1' : '0';
      rel += ' ';
      for (int v : m_frlsTypes[n].nRelJ) rel += v == 1 ? '1' : '0';
      const std::string caption =
          CTreeWorksCodes::FormatText("IDS_TM_WORK_BEam_End_Release_Info", {std::to_string(n + 1), rel});
      InsertTreeItem(pTree, hGroup, TreeCode::RELEASE_TYPE, TypeItem(caption, counts[n]), -1, -1);
    }
  }

  if (const auto* pOffs = pDB->GetTable<CClassOffs>(); pOffs && pOffs->GetCount() > 0) {
    HTREEITEM hGroup = InsertTreeItem(pTree, hHeader, TreeCode::OFFSETS,
                                      CTreeWorksCodes::LoadText("IDS_TREEMENU_Member_Offset"), 45, 45);
    int counts[4] = {0, 0, 0, 0};
    const CClassMemb* pMemb = pDB->GetClassMemb();
    pOffs->GetKeyList(keys);
    for (UINT k : keys) {
      const T_MEMB_D* m = pMemb ? pMemb->Find(k) : nullptr;
      // An offset whose member cannot be found is not counted, because the member's type decides
      // the kind.
      if (!pOffs->Find(k) || !m) continue;
      if (const int nKind = OffsetKindOfPre(m->nMembType)) ++counts[nKind - 1];
    }
    for (int i = 0; hGroup && i < 4; ++i) {
      if (counts[i] == 0) continue;
      InsertTreeItem(pTree, hGroup, TreeCode::OFFSET_KIND,
                     CTreeWorksCodes::FormatText(kOffsetKeys[i], {std::to_string(counts[i])}), -1, -1);
      // Kinds without members get no row, so the row position alone does not tell the kind. With
      // beams and slabs only, the list becomes 2, 4 and the second row stands for kind 4.
      m_offsKinds.push_back(i + 1);
    }
  }

  if (const auto* pElnk = pDB->GetTable<CClassElnk>(); pElnk && pElnk->GetCount() > 0) {
    std::vector<int> types;
    // The link types are copied into a plain list so that both record formats can share
    // SetTreeItemElnkTypes.
    for (const auto& [k, r] : pElnk->GetRecords()) types.push_back(r.nType);
    SetTreeItemElnkTypes(hHeader, types);
  }

  if (bExpand) pTree->Expand(hHeader, TVE_COLLAPSE);
  return hHeader;
}

HTREEITEM CTreeWorksCtrl::SetTreeItemBndrPost(HTREEITEM hHeader) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = m_pMDB ? m_pMDB->GetDBPost() : nullptr;
  if (!pTree || !m_pDoc || !pDB) return 0;

  if (const auto* pCons = pDB->GetTable<CClassPCons>(); pCons && pCons->GetCount() > 0) {
    HTREEITEM hGroup = InsertTreeItem(pTree, hHeader, TreeCode::SUPPORTS,
                                      CTreeWorksCodes::LoadText("IDS_WG_TREEMENU_Supports"), 47, 47);
    std::vector<int> counts;
    // Two supports count as one type when their strCons match, whatever their other fields hold.
    // The strings are compared as stored, before Fix evens out their length.
    for (const auto& [k, r] : pCons->GetRecords())
      AddToTypes(m_pconsTypes, counts, r,
                 [](const T_PCONS_D& a, const T_PCONS_D& b) { return a.strCons == b.strCons; });
    for (size_t n = 0; hGroup && n < m_pconsTypes.size(); ++n) {
      const std::string caption = CTreeWorksCodes::FormatText("IDS_TM_WORK_Point_Spring_Support_Info",
                                                              {std::to_string(n + 1), Fix(m_pconsTypes[n].strCons)});
      InsertTreeItem(pTree, hGroup, TreeCode::SUPPORT_TYPE, TypeItem(caption, counts[n]), -1, -1);
    }
  }

  if (const auto* pFrls = pDB->GetTable<CClassPFrls>(); pFrls && pFrls->GetCount() > 0) {
    HTREEITEM hGroup = InsertTreeItem(pTree, hHeader, TreeCode::RELEASES,
                                      CTreeWorksCodes::LoadText("IDS_WG_TREEMENU_Beam_End_Release"), 49, 49);
    std::vector<int> counts;
    // Both the release string and dValue must match. Two releases can therefore show the same
    // digits in the caption and still stand in separate rows.
    for (const auto& [k, r] : pFrls->GetRecords())
      AddToTypes(m_pfrlsTypes, counts, r, [](const T_PFRLS_D& a, const T_PFRLS_D& b) {
        return a.strRelease == b.strRelease && a.dValue == b.dValue;
      });
    for (size_t n = 0; hGroup && n < m_pfrlsTypes.size(); ++n) {
      std::string s = m_pfrlsTypes[n].strRelease;
      // Brought to twelve characters so that the loop can read each index. The space goes in
      // before index 6, so "100000000001" is shown as "100000 000001".
      s.resize(12, '0');
      std::string rel;
      for (int i = 0; i < 12; ++i) {
        if (i == 6) rel += ' ';
        rel += s[i] == '1' ? '1' : '0';
      }
      const std::string caption =
          CTreeWorksCodes::FormatText("IDS_TM_WORK_BEam_End_Release_Info", {std::to_string(n + 1), rel});
      InsertTreeItem(pTree, hGroup, TreeCode::RELEASE_TYPE, TypeItem(caption, counts[n]), -1, -1);
    }
  }

  const auto* pOffs = pDB->GetTable<CClassPOffs>();
  const auto* pPofs = pDB->GetTable<CClassPPofs>();
  std::vector<UINT> kept;
  // Offsets of other types are left out before the group is made, so they neither open it nor add
  // to its counts.
  if (pOffs)
    for (const auto& [k, r] : pOffs->GetRecords())
      if (r.nType == 1 || r.nType == 5) kept.push_back(k);
  if (!kept.empty() || (pPofs && pPofs->GetCount() > 0)) {
    HTREEITEM hGroup = InsertTreeItem(pTree, hHeader, TreeCode::OFFSETS,
                                      CTreeWorksCodes::LoadText("IDS_TREEMENU_Member_Offset"), 45, 45);
    const auto* pElem = pDB->GetTable<CClassPElem>();
    const auto* pPMemb = pDB->GetTable<CClassPMemb>();
    std::vector<UINT> counted;
    int counts[4] = {0, 0, 0, 0};
    // The analysis member of an element, once per member.
    auto memberOf = [&](UINT nElem) -> const T_PMEMB_D* {
      // The way from an element to its member has two steps, and a failed lookup at either gives
      // null. e is read in the next test only when m was found, and m can be found only if e was.
      const T_PELEM_D* e = pElem ? pElem->Find(nElem) : nullptr;
      const T_PMEMB_D* m = e && pPMemb ? pPMemb->Find(e->nPMembK) : nullptr;
      // The counted list is shared by both loops below. A wall split into four elements adds 1 to
      // the wall count, and a member met in the first loop is not counted again in the second.
      if (!m || std::find(counted.begin(), counted.end(), e->nPMembK) != counted.end()) return nullptr;
      counted.push_back(e->nPMembK);
      return m;
    };
    for (UINT k : kept) {
      // The key was taken from this same table just above, so the lookup finds it and the result
      // can be dereferenced.
      const T_POFFS_D& r = *pOffs->Find(k);
      const T_PMEMB_D* m = memberOf(k);
      if (!m) continue;
      const UINT t = static_cast<UINT>(m->nMembType);
      if (CClassMemb::IsColumn(t, 0))
        ++counts[0];
      else if (CClassMemb::IsBeam(t, 0))
        ++counts[1];
      // Equal records are kept once. The test is reached once per member, so offsets on a member's
      // further elements do not enter this list.
      if (std::none_of(m_poffsRecs.begin(), m_poffsRecs.end(), [&](const T_POFFS_D& o) { return o == r; }))
        m_poffsRecs.push_back(r);
    }
    if (pPofs)
      for (const auto& [k, r] : pPofs->GetRecords()) {
        // Plate offsets go through the same lookup, so their keys are element keys too.
        const T_PMEMB_D* m = memberOf(k);
        if (!m) continue;
        const UINT t = static_cast<UINT>(m->nMembType);
        if (CClassMemb::IsWall(t) || m->nMembType == kWallBeamType)
          ++counts[2];
        else if (CClassMemb::IsSlab(t))
          ++counts[3];
      }
    for (int i = 0; hGroup && i < 4; ++i) {
      if (counts[i] == 0) continue;
      InsertTreeItem(pTree, hGroup, TreeCode::OFFSET_KIND,
                     CTreeWorksCodes::FormatText(kOffsetKeys[i], {std::to_string(counts[i])}), -1, -1);
      // Stored one-based, in the same form as the other builder uses, so that one reader serves
      // both.
      m_offsKinds.push_back(i + 1);
    }
  }

  if (const auto* pElnk = pDB->GetTable<CClassPElnk>(); pElnk && pElnk->GetCount() > 0) {
    std::vector<int> types;
    for (const auto& [k, r] : pElnk->GetRecords()) types.push_back(r.nType);
    SetTreeItemElnkTypes(hHeader, types);
  }
  return hHeader;
}

void CTreeWorksCtrl::SetTreeItemElnkTypes(HTREEITEM hHeader, const std::vector<int>& types) {
  ITreeKit* pTree = GetTreeKit();
  HTREEITEM hGroup = InsertTreeItem(pTree, hHeader, TreeCode::ELASTIC_LINKS,
                                    CTreeWorksCodes::LoadText("IDS_WG_TREEMENU_Elastic_Link"), 50, 50);
  if (!hGroup) return;
  int counts[4] = {0, 0, 0, 0};
  // Types outside 0 to 3 are dropped, since they have neither a counter nor a letter.
  for (int t : types)
    if (t >= 0 && t < 4) ++counts[t];
  // m numbers the rows shown, not the types. Counts of 3, 0, 2, 0 give row 1 with letter G and 3
  // links and row 2 with letter T and 2 links, and m_elnkTypes becomes 1, 3.
  int m = 1;
  for (int t = 0; t < 4; ++t) {
    if (counts[t] == 0) continue;
    const std::string text =
        CTreeWorksCodes::FormatText("IDS_TM_ELASTIC_LINK_TYPE_d_s_d",
                                    {std::to_string(m), std::string(1, kLinkLetters[t]), std::to_string(counts[t])});
    InsertTreeItem(pTree, hGroup, TreeCode::ELASTIC_LINK_TYPE, text, -1, -1);
    m_elnkTypes.push_back(t + 1);
    ++m;
  }
}
