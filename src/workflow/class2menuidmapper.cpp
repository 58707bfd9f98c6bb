/*
 * Maps changed database tables to the ids of the menu commands that belong to them. One static
 * table of rows is the source: the constructor turns it into a lookup from table code and sub key
 * to menu id, GetMenuId reads that, and CollectMenuIds runs a list of database changes through it.
 * GetInstance creates the shared object on first use and leaves it with the module manager, where
 * later calls find it.
 */
#include "class2menuidmapper.h"

#include <algorithm>

#include "platform/db/classawop.h"
#include "platform/db/classelnk.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "src/workflow/tavrinmodulemgr.h"

namespace {

// Joins table and operation in one number: table 12 gives 120 + DBOP_CMD. The constructor and
// CollectMenuIds must build their codes the same way, or lookups miss.
int CommandCode(UINT nClassID) { return static_cast<int>(nClassID) * 10 + DBOP_CMD; }

}  // namespace

// The sub key is the member type in the member rows and 0 in the others, so the one member table
// leads to seven menu ids.
const std::vector<CClass2MenuIDMapper::T_ROW>& CClass2MenuIDMapper::GetRows() {
  static const std::vector<T_ROW> rows = {
      {kClassIdModelControl, 0, 32823},
      {CClassPlan::m_nClassID, 0, 33931},
      {CClassMdul::m_nClassID, 0, 32806},
      {CClassStor::m_nClassID, 0, 33932},
      {CClassMemb::m_nClassID, CClassMemb::MEMB_COLUMN, 33730},
      {CClassMemb::m_nClassID, CClassMemb::MEMB_BEAM, 33731},
      {CClassMemb::m_nClassID, CClassMemb::MEMB_SUBBEAM, 33734},
      {CClassMemb::m_nClassID, CClassMemb::MEMB_WALL, 33732},
      {CClassMemb::m_nClassID, CClassMemb::MEMB_SLAB, 33733},
      {CClassMemb::m_nClassID, CClassMemb::MEMB_BRACE, 33739},
      {CClassAwop::m_nClassID, 0, 32859},
      {CClassMemb::m_nClassID, CClassMemb::MEMB_OPENING, 33688},
      {CClassMatl::m_nClassID, 0, 32800},
      {CClassSect::m_nClassID, 0, 32808},
      {CClassThik::m_nClassID, 0, 32803},
      {CClassFrls::m_nClassID, 0, 32978},
      {CClassOffs::m_nClassID, 0, 33113},
      {CClassElnk::m_nClassID, 0, 33701},
      {CClassLnld::m_nClassID, 0, 33850},
      {CClassSbla::m_nClassID, 0, 33672},
  };
  return rows;
}

const std::vector<UINT>& CClass2MenuIDMapper::GetWatchedTables() {
  // The plan table is not watched: its step is looked at only when every step is.
  static const std::vector<UINT> tables = {kClassIdModelControl,   CClassMdul::m_nClassID, CClassStor::m_nClassID,
                                           CClassMemb::m_nClassID, CClassAwop::m_nClassID, CClassMatl::m_nClassID,
                                           CClassSect::m_nClassID, CClassThik::m_nClassID, CClassFrls::m_nClassID,
                                           CClassElnk::m_nClassID, CClassOffs::m_nClassID, CClassLnld::m_nClassID,
                                           CClassSbla::m_nClassID};
  return tables;
}

CClass2MenuIDMapper::CClass2MenuIDMapper() {
  for (const T_ROW& row : GetRows()) m_map.emplace(std::make_pair(CommandCode(row.nClassID), row.nSubKey), row.nMenuID);
}

CClass2MenuIDMapper* CClass2MenuIDMapper::GetInstance() {
  CDynModuleMgr& mgr = GetTavrinModuleMgr();
  if (auto* p = dynamic_cast<CClass2MenuIDMapper*>(mgr.GetDynModule(kModuleKey))) return p;
  auto* pMapper = new CClass2MenuIDMapper;
  mgr.AddDynModule(kModuleKey, pMapper);
  return pMapper;
}

UINT CClass2MenuIDMapper::GetMenuId(int nCode, int nSubKey) const {
  auto it = m_map.find({nCode, nSubKey});
  return it == m_map.end() ? 0 : it->second;
}

BOOL CClass2MenuIDMapper::CollectMenuIds(const T_UPDATE_DBCHANGES* pHint, std::set<UINT>& ids) const {
  // New ids are added to the set without clearing it. TRUE means only that there were changes to
  // look at; the set may be unchanged, for example when the changed table is not watched.
  if (!pHint || pHint->items.empty()) return FALSE;
  const std::vector<UINT>& watched = GetWatchedTables();
  const CClassMemb* pMemb = pHint->pDB ? pHint->pDB->GetClassMemb() : nullptr;
  for (const T_DB_CHANGE_ITEM& item : pHint->items) {
    // Model control stands among the watched tables but is skipped here, so its row adds no menu
    // id through this method.
    if (item.nClassID == kClassIdModelControl ||
        std::find(watched.begin(), watched.end(), item.nClassID) == watched.end())
      continue;
    const int nCode = CommandCode(item.nClassID);
    if (item.nClassID != CClassMemb::m_nClassID) {
      if (const UINT nMenuID = GetMenuId(nCode, 0)) ids.insert(nMenuID);
      continue;
    }
    if (const T_MEMB_D* pRec = pMemb ? pMemb->Find(item.nKey) : nullptr) {
      if (const UINT nMenuID = GetMenuId(nCode, pRec->nMembType)) ids.insert(nMenuID);
      continue;
    }
    // Without a record the member type is unknown, as for a member already deleted, so the menu
    // ids of all member rows are added.
    for (const T_ROW& row : GetRows())
      if (row.nClassID == CClassMemb::m_nClassID) ids.insert(row.nMenuID);
  }
  return TRUE;
}
