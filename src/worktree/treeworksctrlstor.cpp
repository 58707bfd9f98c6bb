// The story and module commands of the works tree: new stories and modules with free names,
// copies of stories, and stories renamed after their levels. Every command writes the modelling
// database (whose keys the tree's item maps hold and whose commits rebuild the tree) in one
// table call, so that it is one undo entry.
#include <algorithm>
#include <cstdio>

#include "platform/base/autoidmaker.h"
#include "platform/base/msgdll.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/mathfunc.h"
#include "platform/db/unitctrl.h"
#include "src/dialogs/generalinputdlg.h"
#include "treeworksctrl.h"

namespace {

// What AskCount answers when the first selected item shows nowhere to put the strip under.
constexpr int kNoStrip = -1;

// The stories of a module in story order.
std::vector<UINT> StoriesOfModule(const CClassStor* pStor, UINT nMdulK) {
  // The keys come out in the iteration order of GetRecords(). SourceOfNewStory depends on that
  // order, since it takes the last entry as the module's last story.
  std::vector<UINT> keys;
  for (const auto& [k, r] : pStor->GetRecords())
    if (r.nMdulK == nMdulK) keys.push_back(k);
  return keys;
}

// Story names only have to be unique within one module, so an equal name in another module does
// not count. The scan sees stored records only; callers building a batch must check their own
// pending names as well.
bool StoryNameTaken(const CClassStor* pStor, UINT nMdulK, const std::string& name) {
  for (const auto& [k, r] : pStor->GetRecords())
    if (r.nMdulK == nMdulK && r.strName == name) return true;
  return false;
}

// The story a new story of the module copies: the module's last story unless that is the base
// story; 0 for none.
UINT SourceOfNewStory(const CClassStor* pStor, UINT nMdulK) {
  const std::vector<UINT> keys = StoriesOfModule(pStor, nMdulK);
  // The empty test has to come first, because back() on an empty vector is undefined.
  if (keys.empty() || pStor->IsBaseStor(keys.back())) return 0;
  return keys.back();
}

// The plan of a new story of the module: that of the story it copies, else the base plan.
UINT PlanOfNewStory(const CClassStor* pStor, UINT nMdulK) {
  const UINT nSrc = SourceOfNewStory(pStor, nMdulK);
  return nSrc != 0 ? pStor->GetPlanKey(nSrc) : 1;
}

// Hands out consecutive keys starting at GetNewKey(). The list comes back short if the key is 0 at
// the start or wraps to 0, so callers compare its size with the count they asked for. Nothing is
// reserved in the table: the keys must be used before anything else is added.
std::vector<UINT> NewKeys(const CClassBase* pTable, size_t nCount) {
  std::vector<UINT> keys;
  UINT nKey = pTable->GetNewKey();
  for (size_t i = 0; i < nCount && nKey != 0; ++i) keys.push_back(nKey++);
  return keys;
}

}  // namespace

// The start name itself is never returned, even if it is free: it is advanced once before the
// first test. A caller can therefore pass the last name it gave out and get the following free
// one.
std::string CTreeWorksCtrl::NextFreeName(const std::string& strStart,
                                         const std::function<bool(const std::string&)>& isTaken) {
  std::string name = CAutoIDMaker::GetNextName(strStart, 1);
  while (isTaken(name)) name = CAutoIDMaker::GetNextName(name, 1);
  return name;
}

// Builds the name from the base and number that SplitNameNumber finds, counting up from the next
// number. With base "F" and number 3 it tries "F-4", then "F-5" if that is taken. The list given
// holds names already handed out in the same batch, which isTaken cannot see yet.
std::string CTreeWorksCtrl::NextCopyName(const std::string& strName,
                                         const std::function<bool(const std::string&)>& isTaken,
                                         const std::vector<std::string>& given) {
  int n = 0;
  const std::string base = SplitNameNumber(strName, n);
  // Counting in long long keeps n + 1 from overflowing when the name already carries the largest
  // int.
  for (long long i = static_cast<long long>(n) + 1;; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "-%lld", i);
    const std::string name = base + buf;
    if (!isTaken(name) && std::find(given.begin(), given.end(), name) == given.end()) return name;
  }
}

// nX and nY are written only on success. The point is the left edge of the first selected item,
// one pixel below its bottom, so the strip does not cover the item.
bool CTreeWorksCtrl::PointUnderFirstSelected(int& nX, int& nY) const {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> sel;
  if (!pTree || GetSelectedTreeItems(sel) == 0) return false;
  int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
  if (!pTree->GetItemScreenRect(sel.front(), nLeft, nTop, nRight, nBottom)) return false;
  nX = nLeft;
  nY = nBottom + 1;
  return true;
}

// Has three outcomes: kNoStrip when there is no place to show the input, IDCANCEL for every dialog
// result other than IDOK, and IDOK. nCount is set only with IDOK, so callers must test the answer
// before using it.
int CTreeWorksCtrl::AskCount(const char* szLabelKey, int nDefault, int nMax, int& nCount) const {
  int nX = 0, nY = 0;
  if (!PointUnderFirstSelected(nX, nY)) return kNoStrip;
  CMainGeneralInputDlg dlg;
  dlg.m_nPosX = nX;
  dlg.m_nPosY = nY;
  dlg.m_strLabel = CMsgDll::pfuncLoadStr(szLabelKey);
  dlg.SetIntValue(nDefault, 1, nMax, TRUE);
  if (dlg.DoModal() != IDOK) return IDCANCEL;
  dlg.GetIntValue(nCount);
  return IDOK;
}

// nSrcK is the story used as a template; 0 means a default T_STOR_D. Module, plan, nTrlnK and name
// are overwritten in each case, so only the other fields come from the source. Returns 0 without
// writing if the source cannot be read or the keys run short.
int CTreeWorksCtrl::AddStoriesToModule(UINT nMdulK, UINT nSrcK, int nCount) {
  DB_CDataBase* pDB = GetModelDB();
  CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  if (!pStor || nCount <= 0) return 0;
  T_STOR_D tmpl;
  if (nSrcK != 0 && !pStor->Get(nSrcK, tmpl)) return 0;
  tmpl.nMdulK = nMdulK;
  tmpl.nPlanK = PlanOfNewStory(pStor, nMdulK);
  tmpl.nTrlnK = 0;
  const std::vector<UINT> keys = NewKeys(pStor, static_cast<size_t>(nCount));
  if (keys.size() != static_cast<size_t>(nCount)) return 0;
  std::vector<T_STOR_D> recs;
  std::string name = CMsgDll::pfuncLoadStr("IDS_MAIN_WORKSTREE_50000F");
  for (int i = 0; i < nCount; ++i) {
    // Each search continues from the previous name. The records collected so far are tested too,
    // because they reach the table only with the final TR_Add.
    name = NextFreeName(name, [&](const std::string& s) {
      return StoryNameTaken(pStor, nMdulK, s) ||
             std::any_of(recs.begin(), recs.end(), [&](const T_STOR_D& r) { return r.strName == s; });
    });
    recs.push_back(tmpl);
    recs.back().strName = name;
  }
  return pStor->TR_Add(keys, recs);
}

int CTreeWorksCtrl::AddStoryToModule() {
  DB_CDataBase* pDB = GetModelDB();
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);
  UINT nMdulK = 0;
  // Takes the first selected item that is a module; nMdulK stays 0 if there is none.
  for (HTREEITEM h : sel)
    if ((nMdulK = FindKey(m_mdulItems, h)) != 0) break;
  if (!pDB || !pDB->GetClassStor() || nMdulK == 0) return 0;
  return AddStoriesToModule(nMdulK, SourceOfNewStory(pDB->GetClassStor(), nMdulK), 1);
}

int CTreeWorksCtrl::AddStoryAfterStory() {
  DB_CDataBase* pDB = GetModelDB();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  std::vector<UINT> keys;
  T_STOR_D stor;
  if (!pStor || IsPost() || GetSelectedStoryKeys(keys) == 0 || !pStor->Get(keys.front(), stor)) return 0;
  // A base story is not used as a template, but the new story still goes into its module.
  return AddStoriesToModule(stor.nMdulK, pStor->IsBaseStor(keys.front()) ? 0 : keys.front(), 1);
}

int CTreeWorksCtrl::AddStories() {
  DB_CDataBase* pDB = GetModelDB();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  if (!pStor || IsPost()) return 0;
  int nCount = 0;
  const int nAnswer = AskCount("IDS_TW_INPUT_NUMBER_OF_STORIES", 5, 100, nCount);
  if (nAnswer == kNoStrip) return 0;
  // Cancelling returns 1, unlike the 0 given when the strip could not be shown.
  if (nAnswer != IDOK || nCount <= 0) return 1;
  std::vector<UINT> keys;
  // A selected story wins over a selected module: its module receives the new stories and it
  // serves as template. Modules are looked at only if no story is selected.
  if (GetSelectedStoryKeys(keys) > 0) {
    T_STOR_D stor;
    if (!pStor->Get(keys.front(), stor)) return 0;
    return AddStoriesToModule(stor.nMdulK, pStor->IsBaseStor(keys.front()) ? 0 : keys.front(), nCount);
  }
  std::vector<HTREEITEM> sel;
  GetSelectedTreeItems(sel);
  for (HTREEITEM h : sel)
    if (const UINT nMdulK = FindKey(m_mdulItems, h))
      return AddStoriesToModule(nMdulK, SourceOfNewStory(pStor, nMdulK), nCount);
  return 0;
}

int CTreeWorksCtrl::AddModules() {
  DB_CDataBase* pDB = GetModelDB();
  auto* pMdul = pDB ? pDB->GetTable<CClassMdul>() : nullptr;
  if (!pMdul || IsPost()) return 0;
  int nCount = 0;
  const int nAnswer = AskCount("IDS_TW_INPUT_NUMBER_OF_MODULES", 2, 10, nCount);
  if (nAnswer == kNoStrip) return 0;
  if (nAnswer != IDOK || nCount <= 0) return 1;
  const std::vector<UINT> keys = NewKeys(pMdul, static_cast<size_t>(nCount));
  if (keys.size() != static_cast<size_t>(nCount)) return 0;
  std::vector<T_MDUL_D> recs;
  std::string name = CMsgDll::pfuncLoadStr("IDS_MAIN_WORKSTREE_M50000");
  for (int i = 0; i < nCount; ++i) {
    // Module names are checked against the whole table through GetKey, not within a parent as
    // story names are.
    name = NextFreeName(name, [&](const std::string& s) {
      return pMdul->GetKey(s) != 0 ||
             std::any_of(recs.begin(), recs.end(), [&](const T_MDUL_D& r) { return r.strName == s; });
    });
    recs.emplace_back();
    recs.back().strName = name;
  }
  return pMdul->TR_Add(keys, recs);
}

// Copies stay in their source's module and are only prepared here; the caller writes them. The
// result can be shorter than keys, so callers must size by copies. Two sources in one batch that
// both lead to "F-2" get "F-2" and "F-3", because given is shared by the whole batch.
int CTreeWorksCtrl::BuildStoryCopies(const std::vector<UINT>& keys, std::vector<T_STOR_D>& copies) const {
  DB_CDataBase* pDB = GetModelDB();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  copies.clear();
  if (!pStor) return 0;
  std::vector<std::string> given;
  for (UINT nKey : keys) {
    T_STOR_D stor;
    // A story that cannot be read is not copied.
    if (!pStor->Get(nKey, stor)) continue;
    stor.strName = NextCopyName(
        stor.strName, [&](const std::string& s) { return StoryNameTaken(pStor, stor.nMdulK, s); }, given);
    stor.nTrlnK = 0;
    given.push_back(stor.strName);
    copies.push_back(stor);
  }
  return static_cast<int>(copies.size());
}

int CTreeWorksCtrl::CopyStories() {
  DB_CDataBase* pDB = GetModelDB();
  CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  std::vector<UINT> keys;
  std::vector<T_STOR_D> copies;
  if (!pStor || IsPost() || GetSelectedStoryKeys(keys) == 0 || BuildStoryCopies(keys, copies) == 0) return 0;
  const std::vector<UINT> newKeys = NewKeys(pStor, copies.size());
  if (newKeys.size() != copies.size()) return 0;
  return pStor->TR_Add(newKeys, copies);
}

// Returns 0 when no selected story has a position. For selected positions 3 and 5, above gives 6,
// just past the highest, and below gives 3, the place of the lowest.
int CTreeWorksCtrl::GetStoryInsertPosition(BOOL bAbove) const {
  DB_CDataBase* pDB = GetModelDB();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  std::vector<UINT> keys;
  if (!pStor || GetSelectedStoryKeys(keys) == 0) return 0;
  std::vector<int> seqs;
  for (UINT k : keys)
    if (const int n = pStor->GetSeq(k)) seqs.push_back(n);
  if (seqs.empty()) return 0;
  return bAbove ? *std::max_element(seqs.begin(), seqs.end()) + 1 : *std::min_element(seqs.begin(), seqs.end());
}

int CTreeWorksCtrl::InsertStoryCopies(BOOL bAbove) {
  DB_CDataBase* pDB = GetModelDB();
  CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  std::vector<UINT> keys;
  std::vector<T_STOR_D> copies;
  if (!pStor || IsPost() || GetSelectedStoryKeys(keys) == 0) return 0;
  const int nPos = GetStoryInsertPosition(bAbove);
  // TR_Insert takes a position instead of keys, so no NewKeys call is needed here.
  if (nPos <= 0 || BuildStoryCopies(keys, copies) == 0) return 0;
  return pStor->TR_Insert(copies, nPos);
}

int CTreeWorksCtrl::InsertStoriesAbove() { return InsertStoryCopies(TRUE); }
int CTreeWorksCtrl::InsertStoriesBelow() { return InsertStoryCopies(FALSE); }

// Works on all stories except base ones, whatever is selected, and does nothing with fewer than
// two stories. One unreadable story ends the command before anything is written, as TR_Modify
// comes last.
int CTreeWorksCtrl::RenameStoriesByLevel() {
  DB_CDataBase* pDB = GetModelDB();
  CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  if (!pStor || IsPost()) return 0;
  std::vector<UINT> all;
  pStor->GetKeyList(all);
  if (all.size() < 2) return 0;
  std::vector<UINT> keys;
  std::vector<T_STOR_D> recs;
  for (UINT k : all) {
    if (pStor->IsBaseStor(k)) continue;
    T_STOR_D stor;
    if (!pStor->Get(k, stor)) return 0;
    const double dLevel = pStor->GetStorStartLevel(k);
    const double v = CMathFunc::mathRoundOff(CUnitCtrl::ConvertCurUnitData2TgtUnit(1, 2, 1, dLevel), 2);
    char buf[64];
    // printf writes a minus by itself but no plus, so the plus is added for levels from zero up:
    // 3.5 becomes "+3.5", 0 becomes "+0.0" and -2 becomes "-2.0".
    std::snprintf(buf, sizeof buf, dLevel >= 0.0 ? "+%.1f" : "%.1f", v);
    std::string name = buf;
    if (name.find('.') == std::string::npos) name += ".0";
    stor.strName = name;
    keys.push_back(k);
    recs.push_back(stor);
  }
  return pStor->TR_Modify(keys, recs);
}
