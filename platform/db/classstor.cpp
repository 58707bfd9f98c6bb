/*
 * Keeps modules, plans and stories and answers questions about their order and levels. Levels are
 * not stored: GetStorStartLevel adds them up from the module's start level and the heights of its
 * stories with lower keys, and the top level, tracing level and lookup by height build on it.
 * Story order is key order, so putting a story in between means giving new keys to those above it;
 * TR_Insert does this in one command and carries the references in other tables along. The current
 * story sits beside the records and is checked against them when read.
 */
#include "classstor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <algorithm>
#include <map>

#include "classloadctrl.h"
#include "classmemb.h"
#include "classmems.h"
#include "classpont.h"
#include "database.h"
#include "dbcommand.h"
#include "leveloperutil.h"
#include "platform/base/msgdll.h"

// The order of the Field calls is the stored layout, so moving one would shift what is read after
// it in existing models.
void T_MDUL_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(dStartLevel);
}

void T_PLAN_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(nWallTypeID);
  ar.Field(nSlabTypeID);
}

void T_STOR_D::Serialize(CDBArchive& ar) {
  ar.Field(dHeight);
  ar.Field(strName);
  ar.Field(nMdulK);
  ar.Field(nPlanK);
  ar.Field(nTrlnK);
  ar.Field(nMatlK);
  ar.Field(nTracingLvlType);
  ar.Field(dTracingOffset);
}

UINT CClassMdul::GetKey(const std::string& strName) const {
  for (const auto& [k, r] : GetRecords())
    if (r.strName == strName) return k;
  return 0;
}

UINT CClassPlan::GetKey(const std::string& strName) const {
  for (const auto& [k, r] : GetRecords())
    if (r.strName == strName) return k;
  return 0;
}

// Falls back to plan 1 also when the current story's plan key is 0.
UINT CClassPlan::GetCurPlan() const {
  if (m_pDB)
    if (const CClassStor* pStor = m_pDB->GetClassStor())
      if (UINT k = pStor->GetPlanKey(pStor->GetCurStor())) return k;
  return 1;
}

UINT CClassStor::GetKey(const std::string& strName) const {
  for (const auto& [k, r] : GetRecords())
    if (r.strName == strName) return k;
  return 0;
}

// Checked on each read, because the story may have been deleted since it was set; it then reads as
// 0, and counts again if its key comes back.
UINT CClassStor::GetCurStor() const { return Exist(m_nCurStor) ? m_nCurStor : 0; }

BOOL CClassStor::SetCurStor(UINT nKey) {
  if (!Exist(nKey)) return FALSE;
  m_nCurStor = nKey;
  return TRUE;
}

UINT CClassStor::GetBaseStor() const { return GetRecords().empty() ? 0 : GetRecords().begin()->first; }

void CClassStor::GetKeyListWithoutBase(std::vector<UINT>& keys) const {
  GetKeyList(keys);
  if (!keys.empty()) keys.erase(keys.begin());
}

namespace {
constexpr int kCraneGirderMembType = 231;
}  // namespace

void CClassStor::GetKeyListByFLMode(std::vector<UINT>& keys) const {
  GetKeyListWithoutBase(keys);
  std::vector<std::pair<double, UINT>> byLevel;
  // The pair compares by level first and by key on equal levels: (3.0, 200004) comes before (3.0,
  // 200007) and after (0.0, 200009).
  for (UINT k : keys) byLevel.emplace_back(GetStorStartLevel(k), k);
  std::stable_sort(byLevel.begin(), byLevel.end());
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = byLevel[i].second;
}

void CClassStor::GetKeyListByCrane(std::vector<UINT>& keys) const {
  std::vector<UINT> floors;
  GetKeyListByFLMode(floors);
  keys.clear();
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  if (!pMemb) return;
  std::vector<UINT> membs;
  // Walking the sorted floor list gives the result its level order; the break lists a story once
  // however many girders it holds.
  for (UINT nStorK : floors) {
    pMemb->GetKeyListOfStory(nStorK, membs);
    for (UINT m : membs)
      if (const T_MEMB_D* p = pMemb->Find(m); p && p->nMembType == kCraneGirderMembType) {
        keys.push_back(nStorK);
        break;
      }
  }
}

void CClassStor::GetKeyListByPlanK(UINT nPlanK, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.nPlanK == nPlanK) keys.push_back(k);
}

std::string CClassStor::GetNameWithModule(UINT nKey) const {
  const T_STOR_D* p = Find(nKey);
  if (!p) return std::string();
  const CClassMdul* pMdul = m_pDB ? m_pDB->GetTable<CClassMdul>() : nullptr;
  // With a single module the prefix would tell nothing, so m stays null and the plain name is
  // returned, as it is when the story's module key has no record.
  const T_MDUL_D* m = pMdul && pMdul->GetCount() > 1 ? pMdul->Find(p->nMdulK) : nullptr;
  return m ? m->strName + ":" + p->strName : p->strName;
}

UINT CClassStor::GetPlanKey(UINT nKey) const {
  const T_STOR_D* p = Find(nKey);
  return p ? p->nPlanK : 0;
}

UINT CClassStor::GetMatlK(UINT nKey) const {
  const T_STOR_D* p = Find(nKey);
  return p ? p->nMatlK : 0;
}

double CClassStor::GetStorStartLevel(UINT nKey) const {
  const T_STOR_D* p = Find(nKey);
  if (!p) return 0.0;
  double level = 0.0;
  if (m_pDB)
    if (const CClassMdul* pMdul = m_pDB->GetTable<CClassMdul>())
      if (const T_MDUL_D* m = pMdul->Find(p->nMdulK)) level = m->dStartLevel;
  // Key order allows the loop to stop at the story itself. With a module start of 10 and heights
  // 4, 3 and 5, the third story starts at 10 + 4 + 3 = 17; stories of other modules in between add
  // nothing.
  for (const auto& [k, r] : GetRecords()) {
    if (k >= nKey) break;
    if (r.nMdulK == p->nMdulK) level += r.dHeight;
  }
  return level;
}

double CClassStor::GetStorTopLevel(UINT nKey) const { return GetStorStartLevel(nKey) + GetStoryHeight(nKey); }

double CClassStor::GetStoryHeight(UINT nKey) const {
  const T_STOR_D* p = Find(nKey);
  return p ? p->dHeight : 0.0;
}

double CClassStor::GetTracingLnLvl(UINT nKey) const {
  const T_STOR_D* p = Find(nKey);
  if (!p) return 0.0;
  // For a story at level 3 with height 4 and offset 0.5, types 0, 1 and 2 give 7, 3 and 7.5. The
  // offset counts for type 2 alone, and an unknown type is taken as top.
  switch (p->nTracingLvlType) {
    case 1:
      return GetStorStartLevel(nKey);
    case 2:
      return GetStorTopLevel(nKey) + p->dTracingOffset;
    default:
      return GetStorTopLevel(nKey);
  }
}

namespace {

// Inside the open step: every record of the table that fix changes is written back.
template <class TABLE, class FIX>
bool FollowMovedStories(TABLE* pTable, const FIX& fix) {
  if (!pTable) return true;
  // Changes are gathered first and written after the loop, so that the table is not modified while
  // its records are being iterated.
  std::vector<std::pair<UINT, typename TABLE::Record>> changed;
  for (const auto& [k, r] : pTable->GetRecords()) {
    typename TABLE::Record rec = r;
    if (fix(rec)) changed.emplace_back(k, std::move(rec));
  }
  for (const auto& [k, rec] : changed)
    if (!pTable->PrivateModify(k, rec)) return false;
  return true;
}

}  // namespace

BOOL CClassStor::TR_Insert(const std::vector<T_STOR_D>& recs, int nPos) {
  DB_CDataBase* pDB = GetDB();
  std::vector<UINT> keys;
  GetKeyList(keys);
  // The base story stays the first: nothing goes below it.
  if (!pDB || recs.empty() || nPos < 2 || static_cast<size_t>(nPos) > keys.size() + 1) return FALSE;
  const UINT nFirstNew = GetNewKey();
  // With keys 200000 to 200002, nPos 2, two new records and a first new key of 200003, two stories
  // move: the new ones take 200003 and 200004, and 200001 and 200002 become 200005 and 200006.
  const size_t nMoved = keys.size() - static_cast<size_t>(nPos - 1);
  // New and moved stories take consecutive keys from nFirstNew; the subtraction tests for room
  // without itself overflowing.
  if (nFirstNew == 0 || 0xFFFFFFFFu - nFirstNew < recs.size() + nMoved) return FALSE;

  // The stories from place nPos on, old key to new key.
  std::map<UINT, UINT> moved;
  for (size_t i = 0; i < nMoved; ++i)
    moved[keys[static_cast<size_t>(nPos - 1) + i]] = nFirstNew + static_cast<UINT>(recs.size() + i);
  // Rewrites a story key in place and tells whether it did, so that records naming no moved story
  // are not written back.
  auto follow = [&moved](UINT& nStorK) {
    auto it = moved.find(nStorK);
    if (it == moved.end()) return false;
    nStorK = it->second;
    return true;
  };

  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_ADD") + GetDataName(), 2, 0, static_cast<int>(recs.size()), UR_STOR_CMD);
  if (!cmd.Begin()) return FALSE;
  auto fail = [&cmd] {
    cmd.Cancel();
    return FALSE;
  };
  // Read before the records move: GetCurStor returns 0 once the story's old key is deleted.
  const UINT nCurStor = GetCurStor();
  for (const auto& [nOld, nNew] : moved) {
    // A copy, since the deletion below removes the record that Find points to.
    const T_STOR_D rec = *Find(nOld);
    if (!PrivateDel(nOld) || !PrivateAdd(nNew, rec)) return fail();
  }
  for (size_t i = 0; i < recs.size(); ++i)
    if (!PrivateAdd(nFirstNew + static_cast<UINT>(i), recs[i])) return fail();
  const auto fixStory = [&follow](auto& rec) { return follow(rec.nStorK); };
  const auto fixStages = [&follow](T_ERSQ_D& rec) {
    bool bChanged = false;
    // follow stands first on purpose: with bChanged in front, the short circuit would skip the
    // remaining stages after the first change.
    for (UINT& nStorK : rec.stageStories) bChanged = follow(nStorK) || bChanged;
    return bChanged;
  };
  if (!moved.empty() &&
      (!FollowMovedStories(pDB->GetClassPont(), fixStory) || !FollowMovedStories(pDB->GetClassMemb(), fixStory) ||
       !FollowMovedStories(pDB->GetTable<CClassMems>(), fixStory) ||
       !FollowMovedStories(pDB->GetTable<CClassErsq>(), fixStages)))
    return fail();
  if (!cmd.Commit()) return FALSE;
  // Set after the commit, so a failed insert leaves the setting as it was; SetCurStor also needs
  // the new key to exist.
  if (auto it = moved.find(nCurStor); it != moved.end()) SetCurStor(it->second);
  return TRUE;
}

// Counts as TR_Insert does: GetSeq(k) + 1 is the nPos that inserts directly above story k.
int CClassStor::GetSeq(UINT nKey) const {
  const auto& recs = GetRecords();
  auto it = recs.find(nKey);
  return it == recs.end() ? 0 : static_cast<int>(std::distance(recs.begin(), it)) + 1;
}

UINT CClassStor::GetLowerStory(UINT nKey) const {
  const auto& recs = GetRecords();
  auto it = recs.find(nKey);
  if (it == recs.end() || it == recs.begin()) return 0;
  return std::prev(it)->first;
}

UINT CClassStor::GetNearUpperStory(UINT nKey) const {
  const auto& recs = GetRecords();
  auto it = recs.find(nKey);
  if (it == recs.end()) return 0;
  ++it;
  return it == recs.end() ? 0 : it->first;
}

// The first key met of each module wins. If 200001 and 200003 belong to module 1 and 200002 and
// 200004 to module 2, the list for 200001 is 200002, 200003.
void CClassStor::GetNearUpperStoryKeyList(UINT nKey, std::vector<UINT>& keys) const {
  keys.clear();
  if (!Exist(nKey)) return;
  std::vector<UINT> modules;
  for (auto it = GetRecords().upper_bound(nKey); it != GetRecords().end(); ++it)
    if (std::find(modules.begin(), modules.end(), it->second.nMdulK) == modules.end()) {
      modules.push_back(it->second.nMdulK);
      keys.push_back(it->first);
    }
}

BOOL CClassStor::IsEmptyStory(UINT nKey) const {
  if (!m_pDB) return TRUE;
  if (const CClassPont* pPont = m_pDB->GetClassPont())
    if (pPont->HasPontOfStory(nKey)) return FALSE;
  if (const CClassMemb* pMemb = m_pDB->GetClassMemb())
    if (pMemb->HasMembOfStory(nKey)) return FALSE;
  return TRUE;
}

// Unknown names are skipped, so the keys may be fewer than the names and their positions need not
// match.
void CClassStor::GetStoryKeyListByNameList(const std::vector<std::string>& names, std::vector<UINT>& keys) const {
  keys.clear();
  for (const std::string& n : names)
    if (UINT k = GetKey(n)) keys.push_back(k);
}

void CClassStor::GetStoryKeyListByDmlnK(UINT nTrlnK, std::vector<UINT>& keys) const {
  keys.clear();
  // Key 0 means no drawing; without the test, asking for 0 would return the stories that show
  // none.
  for (const auto& [k, r] : GetRecords())
    if (nTrlnK != 0 && r.nTrlnK == nTrlnK) keys.push_back(k);
}

int CClassStor::GetListByTrln(UINT nTrlnK, std::vector<UINT>& keys, std::vector<T_STOR_D>& recs) const {
  GetStoryKeyListByDmlnK(nTrlnK, keys);
  recs.clear();
  for (UINT k : keys) recs.push_back(*Find(k));
  return static_cast<int>(keys.size());
}

int CClassStor::GetTracingLevelTypeString(std::vector<std::string>& names) {
  names = {CMsgDll::pfuncLoadStr("IDS_DB_TRACING_LEVEL_TOP"), CMsgDll::pfuncLoadStr("IDS_DB_TRACING_LEVEL_LEVEL"),
           CMsgDll::pfuncLoadStr("IDS_DB_TRACING_LEVEL_TOP_OFFSET")};
  return static_cast<int>(names.size());
}

UINT CClassStor::GetStoryAtZ(double z) const {
  const auto& recs = GetRecords();
  if (recs.empty()) return 0;
  const double tol = CLevelOperUtil::GetLevelTolerance();
  UINT lowest = 0, highest = 0;
  double lowestLevel = 0.0, highestTop = 0.0;
  for (const auto& [k, r] : recs) {
    const double level = GetStorStartLevel(k);
    const double top = level + r.dHeight;
    // The lower bound is open and the upper closed, so a floor plane belongs to the story beneath
    // it: with ranges 0 to 4 and 4 to 7, z = 4 gives the first story. Where modules overlap, the
    // lowest key wins.
    if (z > level + tol && z <= top + tol) return k;
    if (!lowest || level < lowestLevel) {
      lowest = k;
      lowestLevel = level;
    }
    if (!highest || top >= highestTop) {
      highest = k;
      highestTop = top;
    }
  }
  // Reached when no range holds z. The bottom plane of the lowest story lands here too and goes to
  // that story; on equal tops the highest is the one with the larger key.
  return z <= lowestLevel + tol ? lowest : highest;
}

DB_DEFINE_TABLE(CClassMdul)
DB_DEFINE_TABLE(CClassPlan)
DB_DEFINE_TABLE(CClassStor)
