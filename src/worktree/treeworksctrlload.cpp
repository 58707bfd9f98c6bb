// The Static loads branch of the model works tree (a file of CTreeWorksCtrl): the static load
// cases with an item per kind of load each holds and its count, then the response-spectrum
// directions or cases and the erection sequence.
#include <cmath>
#include <limits>

#include "platform/base/msgdll.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classsprs.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modeltables.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultloads.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodes.h"
#include "treeworksctrl.h"

namespace worksload {

// The item of a code with the count in its caption, under the parent; the picture of the mode.
HTREEITEM InsertCounted(ITreeKit* pTree, HTREEITEM hParent, UINT nCode, int nCount, bool bPost) {
  // The code passed in must have a row in CTreeWorksCodes, because the row is read straight after
  // the lookup.
  const T_TREE_CODE* row = CTreeWorksCodes::Find(nCode);
  const int nImage = bPost ? row->nPostImage : row->nImage;
  const std::string text = SubstituteMsgArgs(CTreeWorksCodes::LoadText(row->szCaption), {std::to_string(nCount)});
  return InsertTreeItem(pTree, hParent, nCode, text, nImage, nImage);
}

// Unlike InsertCounted, this puts a ready-made text (a case name, an angle) into the caption and
// lets a row carry a separate caption for post mode. A row without one falls back to the ordinary
// caption.
HTREEITEM InsertBranchItem(ITreeKit* pTree, HTREEITEM hParent, UINT nCode, const std::string& arg, bool bPost) {
  const T_TREE_CODE* row = CTreeWorksCodes::Find(nCode);
  const char* szCaption = bPost && row->szPostCaption ? row->szPostCaption : row->szCaption;
  const int nImage = bPost ? row->nPostImage : row->nImage;
  return InsertTreeItem(pTree, hParent, nCode, SubstituteMsgArgs(CTreeWorksCodes::LoadText(szCaption), {arg}), nImage,
                        nImage);
}

// An angle in degrees truncated toward zero; false for one that is not a finite number an int
// holds (a damaged record), which shows no item.
bool TruncatedAngle(double dAngle, int& nAngle) {
  // The fraction is dropped, not rounded: 30.9 gives 30 and -45.5 gives -45.
  const double t = std::trunc(dAngle);
  // The range is tested while the value is still a double, since converting a double that an int
  // cannot hold is undefined behaviour. nAngle is left untouched when the test fails.
  if (!std::isfinite(t) || t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return false;
  nAngle = static_cast<int>(t);
  return true;
}

// Both response-spectrum switches of the load control are on.
bool SpectrumOn(const DB_CDataBase* pDB) {
  // The load control is read from record 1. A missing database, table or record counts as switched
  // off, and the flags are looked at only after Get has filled the record.
  const auto* pLdct = pDB ? pDB->GetTable<CClassLdct>() : nullptr;
  T_LDCT_D ldct;
  return pLdct && pLdct->Get(1, ldct) && ldct.bSpectrumLoad && ldct.bSpectrumAnalysis;
}

// A missing database or table counts as zero, so callers can add up several tables without testing
// each one.
template <class T_TABLE>
UINT CountOf(const DB_CDataBase* pDB) {
  const T_TABLE* p = pDB ? pDB->GetTable<T_TABLE>() : nullptr;
  return p ? p->GetCount() : 0;
}

}  // namespace worksload

HTREEITEM CTreeWorksCtrl::SetTreeItemLoad(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  // Leaving here keeps the item maps as they were; they are emptied only when the branch is really
  // going to be built.
  if (!pTree || !m_pDoc || !m_pMDB || !m_hRoot || CDBLib::IsCalyra()) return 0;
  // Both maps describe the items of the previous build. They are emptied before either mode's
  // builder runs, because the builders only add entries.
  m_loadCaseItems.clear();
  for (auto& m : m_loadKindMaps) m.clear();

  using worksload::CountOf;
  UINT nCount = 0;
  if (IsPost()) {
    const DB_CDataBase* pPost = m_pMDB->GetDBPost();
    // The header counts one for each static case and each spectrum case, and the erection sequence
    // as a single one however many records it has. With 5 static cases, 2 spectrum cases and 3
    // sequence records it is 5 + 2 + 1 = 8.
    nCount = CountOf<CClassPStld>(pPost) + CountOf<CClassPSplc>(pPost) + (CountOf<CClassPErsq>(pPost) > 0 ? 1 : 0);
  } else {
    // The model keeps no spectrum-case table of its own: the cases come from the spectrum record.
    const DB_CDataBase* pDB = GetModelDB();
    nCount = CountOf<CClassStld>(pDB) + CountOf<CClassSltp>(pDB) + (CountOf<CClassErsq>(pDB) > 0 ? 1 : 0);
  }
  // With bExpand set, PrepareTopBranchItem is not asked at all and the header is inserted below;
  // the same insertion serves when it returns 0.
  HTREEITEM hHeader = bExpand ? 0 : PrepareTopBranchItem(TreeCode::STATIC_LOADS, static_cast<int>(nCount), 51);
  if (!hHeader)
    hHeader = InsertTreeItem(pTree, m_hRoot, TreeCode::STATIC_LOADS, ModeCaption(TreeCode::STATIC_LOADS), 51, 51);
  if (!hHeader) return 0;
  return IsPost() ? SetTreeItemLoadPost(hHeader) : SetTreeItemLoadPre(hHeader, bExpand);
}

// Fills the header from the model database. Each case becomes an item with one child per kind of
// load it holds, and the spectrum directions and the erection sequence follow as siblings of the
// cases.
HTREEITEM CTreeWorksCtrl::SetTreeItemLoadPre(HTREEITEM hHeader, BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !m_pDoc || !pDB || IsPost()) return 0;
  using worksload::InsertCounted;

  const auto* pStld = pDB->GetTable<CClassStld>();
  const auto* pSwgt = pDB->GetTable<CClassSwgt>();
  const auto* pPtld = pDB->GetTable<CClassPtld>();
  const auto* pCmld = pDB->GetTable<CClassCmld>();
  const auto* pLnld = pDB->GetTable<CClassLnld>();
  const auto* pPres = pDB->GetTable<CClassPres>();
  const auto* pSdsp = pDB->GetTable<CClassSdsp>();
  std::vector<UINT> keys, kindKeys;
  // Without the case table keys stays empty, which is why the loop below can use pStld without
  // testing it.
  if (pStld) pStld->GetKeyList(keys, 1, 0);

  // A kind of load of the case: its item when the case holds any, and the size of the kind's
  // whole table in the kind's map.
  auto addKind = [&](HTREEITEM hCase, UINT nCase, UINT nCode, int nCount, int nMap, UINT nTableSize) {
    // A kind the case does not hold gets neither an item nor a map entry.
    if (nCount <= 0) return;
    // The map takes the size of the table, not the count of the case: a case with 3 of the model's
    // 40 point loads shows 3 in its caption and stores 40. A negative nMap, as the area loads
    // pass, means no entry.
    if (nMap >= 0) m_loadKindMaps[nMap][nCase] = static_cast<int>(nTableSize);
    InsertCounted(pTree, hCase, nCode, nCount, false);
  };
  for (UINT nKey : keys) {
    if (!pStld->Exist(nKey)) continue;
    HTREEITEM hCase =
        worksload::InsertBranchItem(pTree, hHeader, TreeCode::LOAD_CASE, pStld->GetFullLCName(nKey), false);
    if (!hCase) continue;
    m_loadCaseItems[hCase] = nKey;
    if (pSwgt)
      addKind(hCase, nKey, TreeCode::SELF_WEIGHT, pSwgt->GetCountOfCase(nKey), LKM_SELF_WEIGHT, pSwgt->GetCount());
    if (pPtld) addKind(hCase, nKey, TreeCode::POINT_LOADS, pPtld->GetCountOfCase(nKey), LKM_POINT, pPtld->GetCount());
    if (pCmld) addKind(hCase, nKey, TreeCode::COLUMN_LOADS, pCmld->GetCountOfCase(nKey), LKM_COLUMN, pCmld->GetCount());
    if (pLnld) {
      // kindKeys is wanted only for its size, the number of beam loads in the whole table; the
      // caption count comes from GetCountOfCase. The wall and line parts below work the same way.
      if (pLnld->GetCount_beam() > 0) {
        pLnld->GetKeyList_beam(kindKeys);
        addKind(hCase, nKey, TreeCode::BEAM_LOADS, pLnld->GetCountOfCase(T_LNLD_D::KIND_BEAM, nKey), LKM_LINE,
                static_cast<UINT>(kindKeys.size()));
      }
      if (pLnld->GetCount_wall() > 0) {
        pLnld->GetKeyList_wall(kindKeys);
        addKind(hCase, nKey, TreeCode::WALL_LOADS, pLnld->GetCountOfCase(T_LNLD_D::KIND_WALL, nKey), LKM_LINE,
                static_cast<UINT>(kindKeys.size()));
      }
      if (pLnld->GetCount_line() > 0) {
        pLnld->GetKeyList_line(kindKeys);
        addKind(hCase, nKey, TreeCode::LINE_LOADS, pLnld->GetCountOfCase(T_LNLD_D::KIND_LINE, nKey), LKM_LINE,
                static_cast<UINT>(kindKeys.size()));
      }
    }
    if (pPres && pPres->GetCount() > 0) addKind(hCase, nKey, TreeCode::AREA_LOADS, pPres->GetCountOfCase(nKey), -1, 0);
    if (pSdsp)
      addKind(hCase, nKey, TreeCode::SPECIFIED_DISPS, pSdsp->GetCountOfCase(nKey), LKM_DISPLACEMENT, pSdsp->GetCount());
  }

  // Two items per spectrum direction: the direction and the one at right angles to it.
  T_SPKR_D spkr;
  const auto* pSpkr = pDB->GetTable<CClassSpkr>();
  if (worksload::SpectrumOn(pDB) && pSpkr && pSpkr->Get(1, spkr))
    for (const T_SPKR_ANGLE& a : spkr.angles) {
      int n0 = 0, n90 = 0;
      // Both angles must convert before either item is inserted, so a direction shows two items or
      // none. The 90 degrees are added before truncation: 30.7 gives 30 and 120, while -45.5 gives
      // -45 and 44.
      if (!worksload::TruncatedAngle(a.dAngle, n0) || !worksload::TruncatedAngle(a.dAngle + 90.0, n90)) continue;
      for (int n : {n0, n90})
        worksload::InsertBranchItem(pTree, hHeader, TreeCode::SPECTRUM_CASE, std::to_string(n), false);
    }

  const auto* pActl = pDB->GetTable<CClassActl>();
  const auto* pErsq = pDB->GetTable<CClassErsq>();
  T_ACTL_D actl;
  T_ERSQ_D ersq;
  // The sequence item needs both the switch in the analysis control and a sequence record with a
  // count other than zero.
  if (pActl && pActl->Get(1, actl) && actl.bErectionSequence && pErsq && pErsq->Get(1, ersq) && ersq.nCount != 0)
    InsertCounted(pTree, hHeader, TreeCode::ERECTION_SEQUENCE, ersq.nCount, false);

  if (bExpand) pTree->Expand(hHeader, TVE_COLLAPSE);
  return hHeader;
}

// Builds the same branch from the result database. m_loadKindMaps gets no entries here, so in post
// mode it stays as SetTreeItemLoad emptied it.
HTREEITEM CTreeWorksCtrl::SetTreeItemLoadPost(HTREEITEM hHeader) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pPost = m_pMDB ? m_pMDB->GetDBPost() : nullptr;
  if (!pTree || !m_pDoc || !pPost || !IsPost()) return 0;
  using worksload::InsertCounted;
  // The result database keeps no model tables: the area loads of the snow cases and the load
  // control are the model's.
  DB_CDataBase* pModel = GetModelDB();

  const auto* pStld = pPost->GetTable<CClassPStld>();
  const auto* pCnld = pPost->GetTable<CClassPCnld>();
  const auto* pBmld = pPost->GetTable<CClassPBmld>();
  const auto* pWlld = pPost->GetTable<CClassPWlld>();
  const auto* pPPres = pPost->GetTable<CClassPPres>();
  const auto* pSpres = pPost->GetTable<CClassPSpres>();
  const auto* pSdsp = pPost->GetTable<CClassPSdsp>();
  const auto* pPres = pModel ? pModel->GetTable<CClassPres>() : nullptr;
  std::vector<UINT> keys;
  if (pStld) pStld->GetKeyList(keys, 1, 1);
  const UINT nSnowB = pStld ? pStld->GetBalanceSnowCaseKey() : 0;
  const UINT nSnowU = pStld ? pStld->GetUnbalanceSnowCaseKey() : 0;

  // The element and node loads of a case and load kind, in the three tables together.
  auto kindCount = [&](UINT nCase, int nKind) {
    // A missing table adds nothing. The parentheses matter, because the conditional operator binds
    // more loosely than the addition.
    return (pBmld ? pBmld->GetCountOfCase(nCase, nKind) : 0) + (pCnld ? pCnld->GetCountOfCase(nCase, nKind) : 0) +
           (pWlld ? pWlld->GetCountOfCase(nCase, nKind) : 0);
  };
  auto addKind = [&](HTREEITEM hCase, UINT nCode, int nCount) {
    if (nCount > 0) InsertCounted(pTree, hCase, nCode, nCount, true);
  };
  struct T_KIND_ITEM {
    int nKind;
    UINT nCode;
  };
  // The order of the rows is the order of the items under a case, between the point loads and the
  // slab loads.
  constexpr T_KIND_ITEM kKindItems[] = {{PLOAD_KIND_COLUMN, TreeCode::COLUMN_LOADS},
                                        {PLOAD_KIND_BEAM, TreeCode::BEAM_LOADS},
                                        {PLOAD_KIND_WALL, TreeCode::WALL_LOADS},
                                        {PLOAD_KIND_LINE, TreeCode::LINE_LOADS}};
  for (UINT nKey : keys) {
    if (!pStld->Exist(nKey)) continue;
    HTREEITEM hCase =
        worksload::InsertBranchItem(pTree, hHeader, TreeCode::LOAD_CASE, pStld->GetFullLCName(nKey), true);
    if (!hCase) continue;
    m_loadCaseItems[hCase] = nKey;
    // The two snow cases show their area loads and nothing else; the continue passes over the
    // result tables for them.
    if (nKey == nSnowB || nKey == nSnowU) {
      addKind(hCase, TreeCode::AREA_LOADS, pPres ? pPres->GetCountOfCase(nKey) : 0);
      continue;
    }
    // Point loads are counted in the node load table alone, not through kindCount, which adds up
    // three tables.
    addKind(hCase, TreeCode::POINT_LOADS, pCnld ? pCnld->GetCountOfCase(nKey, PLOAD_KIND_POINT) : 0);
    for (const T_KIND_ITEM& k : kKindItems) addKind(hCase, k.nCode, kindCount(nKey, k.nKind));
    // One item gathers the slab loads of five tables: the three behind kindCount and the two
    // pressure tables. Counts of 2, 3 and 1 show as 6.
    addKind(hCase, TreeCode::SLAB_LOADS,
            kindCount(nKey, PLOAD_KIND_SLAB) + (pPPres ? pPPres->GetCountOfCase(nKey) : 0) +
                (pSpres ? pSpres->GetCountOfCase(nKey) : 0));
    addKind(hCase, TreeCode::SPECIFIED_DISPS, pSdsp ? pSdsp->GetCountOfCase(nKey) : 0);
  }

  // Here a spectrum case has its own record and gives one item under its display name, where the
  // model branch makes two items per direction.
  if (const auto* pSplc = pPost->GetTable<CClassPSplc>(); pSplc && worksload::SpectrumOn(pModel)) {
    pSplc->GetKeyList(keys);
    for (UINT nKey : keys)
      worksload::InsertBranchItem(pTree, hHeader, TreeCode::SPECTRUM_CASE, pSplc->GetDisplayName(nKey), true);
  }

  // The count is tested first because keys.front() needs at least one key. Only the first record
  // supplies the number shown.
  if (const auto* pErsq = pPost->GetTable<CClassPErsq>(); pErsq && pErsq->GetCount() > 0) {
    pErsq->GetKeyList(keys);
    T_PERSQ_D ersq;
    if (pErsq->Get(keys.front(), ersq) && ersq.nCount != 0)
      InsertCounted(pTree, hHeader, TreeCode::ERECTION_SEQUENCE, ersq.nCount, true);
  }
  return hHeader;
}
