/*
 * Sorts the record keys of the model and analysis databases into the lists the export walks, and
 * converts lengths and areas to the current units. MakeModelData copies the keys of whole tables
 * first, then has the nodes, members and groups collected, and ends with the openings, releases
 * and lines. Members and groups are distributed by numeric type, and one group key may enter
 * several lists. The member and group steps append without clearing, so they count on lists that
 * start empty: one converter object serves one run.
 */
#include "hqvdbconverter.h"

#include "platform/base/mapex.h"
#include "platform/db/classdmln.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/classtwop.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbrebartool.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultlslb.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

namespace {

template <class TABLE>
void HqvKeysOf(const DB_CDataBase* pDB, std::vector<UINT>& keys) {
  // Clearing comes before the table is looked up, so a missing database or table leaves an empty
  // list and not the keys of an earlier call.
  keys.clear();
  if (const TABLE* p = pDB ? pDB->GetTable<TABLE>() : nullptr) p->GetKeyList(keys);
}

// The list an analysis member goes to by its member type (the stair and pedestal choices are
// made by the caller).
enum class EHqvMembList { None, Beam, ColumnOrPedestal, Brace, Wall, SlabOrStair, Stair, IsoFoot, MatFoot, LineFoot, PileFoot };

struct T_HQV_MEMB_ROUTE {
  int nType;
  EHqvMembList list;
};

constexpr T_HQV_MEMB_ROUTE kHqvMembRoutes[] = {
    {201, EHqvMembList::Beam},     {203, EHqvMembList::Beam},     {204, EHqvMembList::Beam},
    {205, EHqvMembList::Beam},     {210, EHqvMembList::Beam},     {213, EHqvMembList::Beam},
    {214, EHqvMembList::Beam},     {228, EHqvMembList::Beam},     {101, EHqvMembList::ColumnOrPedestal},
    {206, EHqvMembList::Brace},    {207, EHqvMembList::Brace},    {202, EHqvMembList::Wall},
    {208, EHqvMembList::Wall},     {209, EHqvMembList::Wall},     {216, EHqvMembList::Wall},
    {217, EHqvMembList::Wall},     {218, EHqvMembList::Wall},     {219, EHqvMembList::Wall},
    {301, EHqvMembList::SlabOrStair}, {303, EHqvMembList::SlabOrStair}, {305, EHqvMembList::SlabOrStair},
    {316, EHqvMembList::Stair},    {103, EHqvMembList::IsoFoot},  {310, EHqvMembList::MatFoot},
    {215, EHqvMembList::LineFoot}, {104, EHqvMembList::PileFoot},
};

// The first row with the type wins. A type without a row gives None, and CollectMemberKeys then
// puts the member in no list, so a new member type has to be added to the table to be exported.
EHqvMembList HqvRouteOf(int nType) {
  for (const T_HQV_MEMB_ROUTE& r : kHqvMembRoutes)
    if (r.nType == nType) return r.list;
  return EHqvMembList::None;
}

}  // namespace

// The second initializer reads m_pDoc, so m_pDoc must stay declared before m_pMDBCtrl in the
// class. Without a document both are null, and the two database getters below answer null.
CHQV_DBConverter::CHQV_DBConverter() : m_pDoc(CDBDoc::m_pDBDoc), m_pMDBCtrl(m_pDoc ? m_pDoc->GetMDBCtrl() : nullptr) {}

CHQV_DBConverter::~CHQV_DBConverter() = default;

DB_CDataBase* CHQV_DBConverter::ModelDB() const { return m_pMDBCtrl ? m_pMDBCtrl->GetDB() : nullptr; }

DB_CDataBase* CHQV_DBConverter::PostDB() const { return m_pMDBCtrl ? m_pMDBCtrl->GetDBPost() : nullptr; }

// The settings are read on each call, so the result follows the units in force at that moment.
// Without a model database the value comes back unconverted.
double CHQV_DBConverter::Length(double v) const {
  const DB_CDataBase* pDB = ModelDB();
  if (!pDB) return v;
  const T_DOC_SETTINGS& s = pDB->GetDocSettings();
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(s.nCurForceUnit, s.nCurLengthUnit, CUnitCtrl::KIND_LENGTH, v);
}

double CHQV_DBConverter::Area(double v) const {
  const DB_CDataBase* pDB = ModelDB();
  if (!pDB) return v;
  const T_DOC_SETTINGS& s = pDB->GetDocSettings();
  // An area needs its own kind because its factor is the square of the length's: from metres to
  // millimetres, 1,000,000 instead of 1,000.
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(s.nCurForceUnit, s.nCurLengthUnit, CUnitCtrl::KIND_AREA, v);
}

BOOL CHQV_DBConverter::MakeModelData() {
  const DB_CDataBase* pDB = ModelDB();
  const DB_CDataBase* pPost = PostDB();
  // Having no database counts as success with nothing to export; FALSE is kept for a dimension
  // line that cannot be read.
  if (!pDB || !pPost) return TRUE;
  HqvKeysOf<CClassSect>(pDB, m_arrSectKey);
  HqvKeysOf<CClassThik>(pDB, m_arrThikKey);
  HqvKeysOf<CClassTwop>(pDB, m_arrTwopKey);
  HqvKeysOf<CClassPMatl>(pPost, m_arrMatlKey);
  HqvKeysOf<CClassPMdul>(pPost, m_arrPMdulKey);
  HqvKeysOf<CClassPlan>(pDB, m_arrPlanKey);
  HqvKeysOf<CClassPStor>(pPost, m_arrStoryKey);
  // The story keys are held twice, in the same order, for the two lists that carry them.
  m_arrPStorKey = m_arrStoryKey;
  CollectNodeKeys();
  HqvKeysOf<CClassPElem>(pPost, m_arrElemKey);
  CollectMemberKeys();
  CollectGroupKeys();
  m_arrOpeningKey.clear();
  if (const CClassMemb* pMemb = pDB->GetTable<CClassMemb>()) {
    std::vector<UINT> keys;
    pMemb->GetKeyList(keys);
    // Openings are members of type 302 in the model's own member table. The other member lists
    // come from the analysis members, whose routing table has no row for this type.
    pMemb->FilterByMembType(302, keys);
    m_arrOpeningKey = keys;
  }
  HqvKeysOf<CClassPFrls>(pPost, m_arrFrlsKey);
  HqvKeysOf<CClassTrln>(pDB, m_arrTrlnKey);

  // Dimension lines: only the plain ones stay (first kind value 0, second 0 or 1).
  std::vector<UINT> dmln;
  HqvKeysOf<CClassDmln>(pDB, dmln);
  const CClassDmln* pDmln = pDB->GetTable<CClassDmln>();
  // Walking from the end lets erase remove an entry without shifting those still to be visited.
  // The test before the decrement stops at index 0 and skips an empty list, where a plain unsigned
  // countdown would wrap around.
  for (size_t i = dmln.size(); i-- > 0;) {
    T_DMLN_D rec;
    // Leaving here happens before m_arrDmlnKey is assigned, so no half-filtered list gets into it.
    if (!pDmln || !pDmln->Get(dmln[i], rec)) return FALSE;
    if (!(rec.nKind == 0 && (rec.nFlag == 0 || rec.nFlag == 1))) dmln.erase(dmln.begin() + static_cast<std::ptrdiff_t>(i));
  }
  m_arrDmlnKey = dmln;
  return TRUE;
}

void CHQV_DBConverter::CollectNodeKeys() {
  m_arrNodeKey.clear();
  const CClassPElem* pElem = PostDB() ? PostDB()->GetTable<CClassPElem>() : nullptr;
  if (!pElem) return;
  // The node set keeps the order of the class library's map of 17 buckets, never resized: the
  // Node table is written in that order.
  CMapEx<UINT, UINT, UINT, UINT> nodes;
  // Nodes are taken from the elements, so one that no element uses is not exported. One shared by
  // several is entered once: elements 1-2 and 2-3 give the three nodes 1, 2 and 3.
  for (const auto& [k, rec] : pElem->GetRecords())
    for (UINT n : rec.nodes)
      if (!nodes.PLookup(n)) nodes.SetAt(n, n);
  m_arrNodeKey.reserve(static_cast<size_t>(nodes.GetCount()));
  nodes.ForEach([this](UINT key, UINT) { m_arrNodeKey.push_back(key); });
}

void CHQV_DBConverter::CollectMemberKeys() {
  const CClassPMemb* pMemb = PostDB() ? PostDB()->GetTable<CClassPMemb>() : nullptr;
  if (!pMemb) return;
  std::vector<UINT> keys;
  pMemb->GetKeyList(keys);
  for (UINT k : keys) {
    T_PMEMB_D rec;
    // An analysis member that cannot be read is left out and the run goes on, unlike a dimension
    // line, which ends it.
    if (!pMemb->Get(k, rec)) continue;
    switch (HqvRouteOf(rec.nMembType)) {
      case EHqvMembList::Beam: m_arrBeamKey.push_back(k); break;
      // Type 101 covers columns and pedestals; the table alone cannot separate them, so the member
      // itself is asked. The slab types are split from stairs in the same way.
      case EHqvMembList::ColumnOrPedestal: (pMemb->IsPedestal(k) ? m_arrPedestalKey : m_arrColumnKey).push_back(k); break;
      case EHqvMembList::Brace: m_arrBraceKey.push_back(k); break;
      case EHqvMembList::Wall: m_arrWallKey.push_back(k); break;
      case EHqvMembList::SlabOrStair: (pMemb->IsStair(k, 1) ? m_arrStairKey : m_arrSlabKey).push_back(k); break;
      case EHqvMembList::Stair: m_arrStairKey.push_back(k); break;
      case EHqvMembList::IsoFoot: m_arrIsoFootKey.push_back(k); break;
      case EHqvMembList::MatFoot: m_arrMatFootKey.push_back(k); break;
      case EHqvMembList::LineFoot: m_arrLineFootKey.push_back(k); break;
      case EHqvMembList::PileFoot: m_arrPileFootKey.push_back(k); break;
      case EHqvMembList::None: break;
    }
  }
  std::vector<UINT> lslb;
  HqvKeysOf<CClassPLslb>(PostDB(), lslb);
  // The slab list thus holds keys of two tables, the slab members first and the CClassPLslb
  // records after them, with no mark where one ends and the other begins.
  m_arrSlabKey.insert(m_arrSlabKey.end(), lslb.begin(), lslb.end());
}

void CHQV_DBConverter::CollectGroupKeys() {
  const DB_CDataBase* pDB = ModelDB();
  if (!pDB) return;
  if (const CClassUgrp* pUgrp = pDB->GetTable<CClassUgrp>()) {
    std::vector<UINT> keys;
    std::vector<T_UGRP_D> recs;
    pUgrp->GetList(keys, recs);
    for (size_t i = 0; i < keys.size(); ++i) {
      // Columns and walls get their group lists from the user groups; their member groups go to
      // the sub-group and design lists further down.
      if (recs[i].nType == 101) m_arrColumnGroupKey.push_back(keys[i]);
      if (recs[i].nType == 202) m_arrWallGroupKey.push_back(keys[i]);
    }
  }
  const CClassMgrp* pMgrp = pDB->GetTable<CClassMgrp>();
  if (!pMgrp) return;
  std::vector<UINT> keys;
  std::vector<T_MGRP_D> recs;
  pMgrp->GetList(keys, recs);
  for (size_t i = 0; i < keys.size(); ++i) {
    const UINT k = keys[i];
    // A key is entered once for each table that needs it: a group of type 201 goes to the beam
    // sub-group, design and group lists. A type without a case goes to none.
    switch (recs[i].nType) {
      case 101:
        m_arrColumnSubGroupKey.push_back(k);
        m_arrRcColumnGroupKey.push_back(k);
        break;
      case 103: m_arrIsoFootGroupKey.push_back(k); break;
      case 104: m_arrPileFootGroupKey.push_back(k); break;
      case 201:
      case 205:
      case 210:
        m_arrBeamSubGroupKey.push_back(k);
        m_arrRcBeamGroupKey.push_back(k);
        m_arrBeamGroupKey.push_back(k);
        break;
      case 202:
        m_arrWallSubGroupKey.push_back(k);
        m_arrRcWallGroupKey.push_back(k);
        break;
      case 206:
        m_arrBraceSubGroupKey.push_back(k);
        m_arrRcBraceGroupKey.push_back(k);
        m_arrBraceGroupKey.push_back(k);
        break;
      case 215: m_arrLineFootGroupKey.push_back(k); break;
      case 301:
        m_arrSlabSubGroupKey.push_back(k);
        m_arrRahmenSlabGroupKey.push_back(k);
        m_arrSlabGroupKey.push_back(k);
        break;
      case 306:
      case 307: m_arrStairGroupKey.push_back(k); break;
      case 310: m_arrMatFootGroupKey.push_back(k); break;
      default: break;
    }
  }
}

// Hands the bars to CDB_RebarTool and returns its value as it is, without the unit conversion that
// Length and Area make.
double CHQV_DBConverter::GetSlabRebarArea(T_GSLAB_REBAR rebar) const {
  return CDB_RebarTool::Get_RebarArea_Slab_PerUnitLength(rebar);
}

std::string CHQV_DBConverter::GetSlabRebarName(const std::string& strName1, const std::string& strName2) const {
  return CDB_RebarTool::Get_RebarName_Slab(strName1, strName2);
}

double CHQV_DBConverter::GetSlabRebarSpace(T_GSLAB_REBAR rebar) const { return CDB_RebarTool::Get_RebarSpace_Multi(rebar); }
