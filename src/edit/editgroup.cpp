// GR and GRD: member groups and their user groups, and the rules that resolve a typed or picked
// group and split a user group of beams into member groups of one section and material.
#include "src/edit/editgroup.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/mainframeservice.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"

namespace {

// These codes are kept in m_nSubCmd between calls. CmdGrouping sets one at step 2 and uses it at
// step 3 to find the method that continues.
constexpr int SUBCMD_ADD = 29;
constexpr int SUBCMD_MODIFY = 30;
constexpr int SUBCMD_DELETE = 31;
constexpr int SUBCMD_RENAME = 32;
constexpr UINT ID_SNAP_POINT = 33147;

// A row maps up to seven member types to one toolbar button. Rows with fewer types are filled up
// with zeros by the initialization, so 0 marks an empty slot and cannot serve as a type here.
struct T_GROUP_FILTER {
  int types[7];
  UINT nButton;
};
constexpr T_GROUP_FILTER kGroupFilters[] = {
    {{101}, 33718},
    {{201, 231, 240, 241, 242, 243, 271}, 33719},
    {{205, 272}, 34537},
    {{202, 210, 221, 222}, 33721},
    {{206}, 33722},
    {{103, 104, 215, 310}, 34866},
    {{226, 261, 262}, 34867},
    {{301}, 33723},
    {{306, 316}, 34865},
};

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }
std::string Fmt(const char* key, const std::string& arg) { return DBFormatMessage(Text(key), arg); }

// The table pointers that the group commands share. Ok() must be checked before any of them is
// used, because GetTables returns early with the remaining pointers still null.
struct Tables {
  DB_CDataBase* pDB = nullptr;
  CClassMgrp* pMgrp = nullptr;
  CClassUgrp* pUgrp = nullptr;
  CClassMemb* pMemb = nullptr;
  bool Ok() const { return pDB && pMgrp && pUgrp && pMemb; }
};
Tables GetTables() {
  Tables t;
  if (!CDBDoc::m_pDBDoc) return t;
  t.pDB = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  if (!t.pDB) return t;
  t.pMgrp = t.pDB->GetTable<CClassMgrp>();
  t.pUgrp = t.pDB->GetTable<CClassUgrp>();
  t.pMemb = t.pDB->GetClassMemb();
  return t;
}

// The member group's own name, or its user group's; FALSE when the user group cannot be read.
bool GroupDisplayName(const Tables& t, const T_MGRP_D& g, std::string& name) {
  // A nUgrpK of 0 means that the group hangs under no user group and shows its own name.
  if (g.nUgrpK == 0) {
    name = g.strName;
    return true;
  }
  const T_UGRP_D* u = t.pUgrp->Find(g.nUgrpK);
  if (!u) return false;
  name = u->strName;
  return true;
}

// In result mode the picks of analysis members arrive as relation keys.
void GetSelectedRelations(std::vector<UINT>& keys) {
  // Clearing comes first, so a missing view or document gives an empty list and not the caller's
  // old keys.
  keys.clear();
  if (I_ModelBase::GetCurMySelfST() && CDBDoc::m_pDBDoc)
    CDBDoc::m_pDBDoc->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, keys);
}

// The picked keys of the mode: relation keys in result mode, member keys otherwise.
void GetPickedKeys(CCommandHelper& h, bool bPost, std::vector<UINT>& keys) {
  if (bPost)
    GetSelectedRelations(keys);
  else
    h.GetSelectedMembers(keys);
}

// The analysis member of the relation; null when either cannot be read.
const T_AMEM_D* AnalysisMemberOf(const Tables& t, UINT nPrelK) {
  // The lookup takes two hops: the relation gives the key of its analysis member, and that key
  // gives the record.
  const CClassPrel* pPrel = t.pDB->GetTable<CClassPrel>();
  const CClassAmem* pAmem = t.pDB->GetTable<CClassAmem>();
  return pPrel && pAmem ? pAmem->Find(pPrel->GetPMembKOfPrel(nPrelK)) : nullptr;
}

// The first name of "name", "name_1", "name_2", ... that no member group uses.
std::string FirstFreeName(const CClassMgrp& mgrp, const std::string& name, int& nNext) {
  // nNext is carried from call to call so that a series of names goes on where it stopped. With
  // "B" and nNext 0, a free "B" is returned and nNext becomes 1, so the next call starts at "B_1".
  // If "B_1" is in use, that call returns "B_2" and leaves nNext at 3.
  std::string candidate = nNext == 0 ? name : name + "_" + std::to_string(nNext);
  while (mgrp.Exist(candidate)) candidate = name + "_" + std::to_string(++nNext);
  ++nNext;
  return candidate;
}

}  // namespace

// Type 231, for example, is found in the second row and gives 33719. The result 0 means that no
// row lists the type, and CmdGroupingModify stops on it.
UINT GetGroupFilterButton(int nType) {
  for (const T_GROUP_FILTER& f : kGroupFilters)
    for (int t : f.types)
      if (t != 0 && t == nType) return f.nButton;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Resolving groups

UINT CCommandHelper::FindGroupKeyByName(const std::string& name) {
  // A user group takes precedence over a member group of the same name. It is represented by the
  // first member group under it, so a caller that needs the whole user group must list its groups
  // itself. The result 0 stands for an unknown name or a user group without member groups of its
  // type.
  Tables t = GetTables();
  if (!t.Ok()) return 0;
  if (t.pUgrp->Exist(name)) {
    const UINT nUgrpK = t.pUgrp->GetKey(name);
    const T_UGRP_D* u = t.pUgrp->Find(nUgrpK);
    if (!u) return 0;
    std::vector<UINT> keys;
    t.pMgrp->GetGroupListByUgrp(nUgrpK, keys, u->nType, 0);
    return keys.empty() ? 0 : keys.front();
  }
  return t.pMgrp->Exist(name) ? t.pMgrp->GetKey(name) : 0;
}

// Typed text takes precedence over the selection, and an unknown typed name is reported whatever
// bReport says. With empty text the picked members must agree on one group.
UINT CCommandHelper::GetSingleGroupKey(const std::string& text, BOOL bReport) {
  if (!text.empty()) {
    const UINT nKey = FindGroupKeyByName(text);
    if (nKey == 0) GMsgOutNF("[오류] 그룹이 입력되지 않았습니다.");
    return nKey;
  }
  Tables t = GetTables();
  if (!I_ModelBase::GetCurMySelfST() || !t.Ok()) return 0;
  const bool bPost = CDBDoc::m_pDBDoc->IsPostMode() != FALSE;
  std::vector<UINT> membs;
  GetPickedKeys(*this, bPost, membs);
  std::set<UINT> groups;
  // Members without a group put the key 0 into the set as well. Picks from group 5 together with
  // an ungrouped member therefore give {0, 5}, which counts as several groups, while ungrouped
  // picks alone give {0} and lead to the "does not exist" message.
  for (UINT m : membs) groups.insert(bPost ? t.pMgrp->GetGrupK(m, 0) : t.pMgrp->GetGrupK_pre(m, 0));
  if (groups.size() == 1) {
    const UINT nKey = *groups.begin();
    if (nKey == 0 && bReport) GMsgOutNF("[오류] 그룹이 존재하지 않습니다.");
    return nKey;
  }
  if (bReport) {
    if (groups.empty()) {
      GMsgOutNF("[오류] 그룹이 입력되지 않았습니다.");
    } else if (m_nSubCmd == SUBCMD_RENAME) {
      // Renaming needs exactly one group, so this case interrupts with a message box and drops the
      // selection to let the user pick afresh.
      AfxMessageBox("그룹 이름 변경시 하나의 그룹만 선택하여 변경하여 주시기 바랍니다.");
      ClearSelection();
    } else {
      GMsgOutNF("[오류] 여러 그룹이 입력되었습니다.");
    }
  }
  return 0;
}

// Unlike GetSingleGroupKey this accepts picks from several groups. It returns the number of keys,
// where 0 means failure, and a typed name gives exactly one key.
int CCommandHelper::CollectGroupKeys(const std::string& text, std::vector<UINT>& keys, BOOL bReport) {
  keys.clear();
  if (!text.empty()) {
    const UINT nKey = FindGroupKeyByName(text);
    if (nKey == 0) {
      GMsgOutNF("[오류] 그룹이 입력되지 않았습니다.");
      return 0;
    }
    keys.push_back(nKey);
    return 1;
  }
  Tables t = GetTables();
  if (!I_ModelBase::GetCurMySelfST() || !t.Ok()) return 0;
  const bool bPost = CDBDoc::m_pDBDoc->IsPostMode() != FALSE;
  std::vector<UINT> membs;
  GetPickedKeys(*this, bPost, membs);
  for (UINT m : membs) {
    // Just one of the two records is looked up, according to the mode. A pick whose record cannot
    // be read is passed over and does not fail the command.
    const T_AMEM_D* a = bPost ? AnalysisMemberOf(t, m) : nullptr;
    const T_MEMB_D* p = bPost ? nullptr : t.pMemb->Find(m);
    if (!a && !p) continue;
    if (CClassMemb::IsNonStructural(static_cast<UINT>(a ? a->nMembType : p->nMembType))) continue;
    const UINT g = bPost ? t.pMgrp->GetGrupK(m, 0) : t.pMgrp->GetGrupK_pre(m, 0);
    // The keys keep the order in which the picks met them, without repeats. Ungrouped members,
    // with key 0, are left out here, so they do not spoil a mixed selection.
    if (g != 0 && std::find(keys.begin(), keys.end(), g) == keys.end()) keys.push_back(g);
  }
  if (keys.empty() && bReport) GMsgOutNF("[오류] 그룹이 존재하지 않습니다.");
  return static_cast<int>(keys.size());
}

// Works on m_clGrouping, whose name, type and member keys the caller must have filled. A FALSE
// return can come after some records have been written, so the caller must have a command open and
// cancel it, as CmdGroupingAdd and CmdGroupingModify do.
BOOL CCommandHelper::BuildMemberGroups() {
  Tables t = GetTables();
  if (!t.Ok()) return FALSE;
  const CClassMemg* pMemg = t.pDB->GetTable<CClassMemg>();
  const T_CL_GROUPING_D& g = m_clGrouping;
  const std::vector<UINT> keys(g.aMembKeys.begin(), g.aMembKeys.end());
  // In result mode the keys are relation keys, matched by their analysis members.
  const bool bPost = CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->IsPostMode();
  const CClassPrel* pPrel = t.pDB->GetTable<CClassPrel>();
  if (bPost && !pPrel) return FALSE;
  struct SectMatl {
    UINT nSectK, nMatlK;
  };
  // Hides the mode from the loops below by reading section and material from either kind of
  // record. On FALSE the output is untouched and must not be used.
  auto sectMatl = [&](UINT k, SectMatl& out) {
    if (bPost) {
      const T_AMEM_D* a = AnalysisMemberOf(t, k);
      if (a) out = {a->nSectK, a->nMatlK};
      return a != nullptr;
    }
    const T_MEMB_D* p = t.pMemb->Find(k);
    if (p) out = {p->nSectK, p->nMatlK};
    return p != nullptr;
  };
  // The flags are taken from the first key alone and stand for the whole set. They go into the
  // record of a new user group's member groups, while an existing one supplies its own.
  int bNonRC = 0, bRC = 0, bSet = 0;
  if (!keys.empty()) {
    const UINT nFirstMemb = bPost ? pPrel->GetMembK(keys.front()) : keys.front();
    bRC = t.pMemb->IsRC(nFirstMemb) ? 1 : 0;
    bNonRC = bRC ? 0 : 1;
    bSet = pMemg && pMemg->GetKeyByMembK(nFirstMemb) != 0 ? 1 : 0;
  }
  T_MGRP_D work;
  UINT nRefK = 0;
  std::map<UINT, UINT> holder;  // member -> its member group under the user group
  if (t.pUgrp->Exist(g.strName)) {
    const UINT nUgrpK = t.pUgrp->GetKey(g.strName);
    if (!t.pUgrp->Find(nUgrpK)) return FALSE;
    std::vector<UINT> groups;
    if (t.pMgrp->GetGroupListByUgrp(nUgrpK, groups, g.nType, 0) < 1) return FALSE;
    // The first member group serves as the pattern: its fields are the starting values for any
    // further group that the split has to create below.
    if (!t.pMgrp->Get(groups.front(), work)) return FALSE;
    work.nFlag = 1;
    nRefK = groups.front();
    for (UINT gk : groups) {
      std::vector<UINT> membs;
      if (bPost)
        t.pMgrp->GetPMemberKeyList(gk, membs);
      else
        t.pMgrp->GetMemberKeyList(gk, membs);
      // The map lets a batch find its way back to the group that already holds its members, so
      // regrouping does not create a new group for them.
      for (UINT m : membs) holder[m] = gk;
    }
  } else {
    const UINT nUgrpK = t.pUgrp->GetNewKey();
    T_UGRP_D u;
    u.strName = g.strName;
    u.nType = g.nType;
    // The user group is added ahead of its member groups because they refer to it through nUgrpK.
    if (!t.pUgrp->PrivateAdd(nUgrpK, u)) return FALSE;
    // This key serves as the reference for the grouping check. No record is added under it here;
    // the loop below asks for its own key when it creates a group.
    nRefK = t.pMgrp->GetNewKey();
    work.strName = g.strName;
    work.nFlag = 1;
    work.bNonRC = bNonRC;
    work.nType = g.nType;
    work.nUgrpK = nUgrpK;
    if (bRC) work.bRC = 1;
    work.bMemberSet = bSet;
  }
  // The whole key set is checked before the loop touches a member group.
  if (!(bPost ? t.pMgrp->CheckUserGroupingByPrelK(nRefK, work, keys, 1, 1)
              : t.pMgrp->CheckUserGroupingByMembK(nRefK, work, keys, 1, 1)))
    return FALSE;

  // Each round takes the first unvisited key and gathers every other key with the same section and
  // material. For keys A, B and C with the pairs (1,1), (2,1) and (1,1), the first round batches A
  // and C, the second B, and C is skipped when its own turn comes.
  std::set<UINT> visited;
  int nCount = 0;
  for (UINT first : keys) {
    SectMatl a{};
    if (visited.count(first)) continue;
    if (!sectMatl(first, a)) {
      if (bPost) return FALSE;  // an analysis member that cannot be read ends the grouping
      continue;
    }
    std::vector<UINT> batch;
    UINT nTarget = 0;
    for (UINT k : keys) {
      SectMatl b{};
      if (visited.count(k) || !sectMatl(k, b) || b.nSectK != a.nSectK || b.nMatlK != a.nMatlK) continue;
      visited.insert(k);
      batch.push_back(k);
      ++nCount;
      // If the batch holds members of several existing groups, the last one found becomes the
      // target. nTarget stays 0 when none of them was grouped under this user group.
      if (auto it = holder.find(k); it != holder.end()) nTarget = it->second;
    }
    if (batch.empty()) continue;
    UINT nKey = nTarget;
    if (nTarget != 0) {
      if (!t.pMgrp->Get(nTarget, work)) return FALSE;
    } else {
      nKey = t.pMgrp->GetNewKey();
      // A name already in use is skipped, as renaming does.
      int nNext = nCount;
      std::string name = g.strName + "_" + std::to_string(nNext);
      while (t.pMgrp->Exist(name)) name = g.strName + "_" + std::to_string(++nNext);
      work.strName = name;
      // work still carries the lists of the pattern or of the previous batch. Without clearing
      // them, the new record would start with members of another group.
      work.membs.clear();
      work.prels.clear();
      if (!t.pMgrp->TR_Add(nKey, work)) return FALSE;
    }
    if (!(bPost ? t.pMgrp->TR_ModifyByPrelK(nKey, work, batch, 0) : t.pMgrp->TR_ModifyByMembK(nKey, work, batch)))
      return FALSE;
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// GR

int CCommandHelper::CmdGrouping(const std::string* text) {
  if (IGroupBar* pBar = IGroupBar::Get()) pBar->ShowBar(TRUE);
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return FALSE;
  const bool bPost = pDoc->IsPostMode() != FALSE;
  if (m_nStep == 0) m_nStep = 1;
  if (m_nStep == 1) {
    SetPrompt(Text(bPost || CDBLib::IsCalyra() ? "IDS_MAIN_CMD_GROUPING_POST" : "IDS_MAIN_CMD_GROUPING"));
    m_nStep = 2;
    // The name, type and keys of an earlier run must not leak into this one, because the later
    // steps read them from m_clGrouping and not from their arguments.
    m_clGrouping.Reset();
    m_bWaiting = TRUE;
    return TRUE;
  }
  const std::string answer = text ? *text : std::string();
  if (m_nStep == 2) {
    // D and R are compared exactly and before any name lookup, so at this step they are options
    // even if a group bears that name.
    if (answer == "D" || answer == "R") {
      m_nSubCmd = answer == "D" ? SUBCMD_DELETE : SUBCMD_RENAME;
      SetPrompt(Text(answer == "D" ? "IDS_MAIN_CMD_SELECT_GROUP_MEMBER_DELETE" : "IDS_MAIN_CMD_SELECT_GROUP_MEMBER_RENAME"));
      m_nStep = 3;
      m_clGrouping.Reset();
      m_bWaiting = TRUE;
      return TRUE;
    }
    // Automatic grouping ("G") belongs to another product: here "G" is a group name.
    Tables t = GetTables();
    if (!t.Ok()) return FALSE;
    std::string name = answer;
    // With no name typed, the picked members decide it, and they must belong to one group. On
    // failure the step stays at 2, so the next answer is handled here again.
    if (name.empty()) {
      const UINT nKey = GetSingleGroupKey("", TRUE);
      if (nKey == 0) {
        m_bWaiting = TRUE;
        return FALSE;
      }
      const T_MGRP_D* g = t.pMgrp->Find(nKey);
      if (!g || !GroupDisplayName(t, *g, name)) return FALSE;
    }
    bool bExisting = false;
    // A user group counts as existing only if member groups hang under it. An empty one leads to
    // CmdGroupingAdd, unless a member group bears the name, and its record is removed there before
    // the name is used again.
    if (const UINT nUgrpK = t.pUgrp->GetKey(name); nUgrpK != 0) {
      std::vector<UINT> groups;
      bExisting = t.pMgrp->GetGroupListByUgrp(nUgrpK, groups, 0, 0) > 0;
    }
    if (!bExisting) bExisting = t.pMgrp->Exist(name) != FALSE;
    m_clGrouping.strName = name;
    m_nSubCmd = bExisting ? SUBCMD_MODIFY : SUBCMD_ADD;
    // m_nStep is still 2 here, so the called method runs its opening branch. It moves on to step 3
    // itself, and the switch below then brings the next answer back to it.
    return bExisting ? CmdGroupingModify(answer) : CmdGroupingAdd(answer);
  }
  if (m_nStep == 3) {
    switch (m_nSubCmd) {
      case SUBCMD_ADD:
        return CmdGroupingAdd(answer);
      case SUBCMD_MODIFY:
        return CmdGroupingModify(answer);
      case SUBCMD_DELETE:
        return CmdGroupingDelete(answer);
      case SUBCMD_RENAME:
        return CmdGroupingRename(answer);
      default:
        return FALSE;
    }
  }
  // Renaming is the one subcommand with a fourth step, since the new name is asked for after the
  // group.
  if (m_nStep == 4 && m_nSubCmd == SUBCMD_RENAME) return CmdGroupingRename(answer);
  return FALSE;
}

// Step 2 asks for the members and step 3 checks and writes them. The group name comes from
// m_clGrouping, where CmdGrouping stored it, so the answer text is not needed.
int CCommandHelper::CmdGroupingAdd(const std::string& /*text*/) {
  if (m_nStep == 2) {
    AddHistoryLine(m_clGrouping.strName);
    SetPrompt(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER"));
    m_nStep = 3;
    m_bWaiting = TRUE;
    return TRUE;
  }
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  Tables t = GetTables();
  if (!t.Ok()) return FALSE;
  const bool bPost = CDBDoc::m_pDBDoc->IsPostMode() != FALSE;
  std::vector<UINT> keys;
  GetPickedKeys(*this, bPost, keys);
  // BuildMemberGroups reads the keys from m_clGrouping, so they must be stored before it is called
  // further down.
  m_clGrouping.aMembKeys.assign(keys.begin(), keys.end());
  if (keys.empty()) {
    GMsgOutNF(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_NUM_ERROR"));
    // Going back to step 2 means that the next answer is read as a group name or option again, not
    // as the end of a selection.
    m_nStep = 2;
    m_bWaiting = TRUE;
    return FALSE;
  }
  int nFirstType = -1;
  UINT nFirstMemb = 0;
  int nPostType = 0;
  const CClassPrel* pPrel = t.pDB->GetTable<CClassPrel>();
  // Of this loop and the next, one runs: each breaks at its first key in the other mode. Both
  // require that the readable members share one type after a few types are folded together.
  for (UINT k : keys) {
    if (!bPost) break;
    const T_AMEM_D* a = AnalysisMemberOf(t, k);
    if (!a) continue;
    const UINT type = static_cast<UINT>(a->nMembType);
    if (CClassMemb::IsNonStructural(type) && !CClassMemb::IsPurlinGirth(type))
      return NotifyAndWaitSelection(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_DISABLE"));
    if (CClassMemb::IsTrussBeam(type) || CClassMemb::IsTrussBrtr(type))
      return NotifyAndWaitSelection(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_DISABLE_TRUSS"));
    // Types 226 and 227 may share a group. A pick of 227 and then 226 gives 226 twice, so the
    // comparison below passes.
    const int norm = type == 227 ? 226 : static_cast<int>(type);
    if (nFirstType < 0) {
      nFirstType = norm;
      nFirstMemb = pPrel->GetMembK(k);
    } else if (norm != nFirstType) {
      return NotifyAndWaitSelection(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_ERROR"));
    }
    nPostType = CClassMgrp::GetMgrpMembType_Post(a->nMembType);
  }
  for (UINT k : keys) {
    if (bPost) break;
    const T_MEMB_D* p = t.pMemb->Find(k);
    if (!p) continue;
    const UINT type = static_cast<UINT>(p->nMembType);
    // Types 218 and 316 are let through even where they count as non-structural, which goes for
    // purlins and girths too.
    if (CClassMemb::IsNonStructural(type) && type != 218 && type != 316 && !CClassMemb::IsPurlinGirth(type))
      return NotifyAndWaitSelection(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_DISABLE"));
    if (CClassMemb::IsTrussBeam(type) || CClassMemb::IsTrussBrtr(type))
      return NotifyAndWaitSelection(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_DISABLE_TRUSS"));
    // Type 263 is compared as 316, so the two can be picked together. CmdGroupingModify matches
    // this by adding 263 to its filter for 316.
    const int norm = type == 263 ? 316 : static_cast<int>(type);
    if (nFirstType < 0) {
      nFirstType = norm;
      nFirstMemb = k;
    } else if (norm != nFirstType) {
      return NotifyAndWaitSelection(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_ERROR"));
    }
  }
  // This is reached with 0 when none of the picked records could be read, and no command has been
  // opened yet.
  if (nFirstMemb == 0) return FALSE;
  const int nType = bPost ? nPostType : CClassMgrp::GetMgrpMembType_Pre(t.pMemb->GetMembType(nFirstMemb));
  m_clGrouping.nType = nType;
  const std::string name = m_clGrouping.strName;

  CDBCommand cmd(t.pDB);
  cmd.SetCmd("Add Member Group", 1, 0, 1, CClassMgrp::UR_MGRP_CMD);
  if (!t.pDB->BeginCommand(&cmd)) return FALSE;
  // Returning FALSE from the lambda lets each failure below cancel the open command and leave in
  // one statement.
  auto rollback = [&] {
    t.pDB->CancelCommand(&cmd);
    return FALSE;
  };
  // What makes a name taken depends on the type. With user groups it takes a member group of this
  // type that refers to the user group of that name; otherwise any member group bearing the name
  // is enough.
  bool bTaken = false;
  if (CClassMgrp::UseUgrp(nType)) {
    if (const UINT nUgrpK = t.pUgrp->GetKey(name); nUgrpK != 0) {
      std::vector<UINT> ofType;
      t.pMgrp->GetFilterdMemb(ofType, nType, 0);
      bTaken = std::any_of(ofType.begin(), ofType.end(),
                           [&](UINT g) { return t.pMgrp->Find(g)->nUgrpK == nUgrpK; });
      // A user group that no member group of the type refers to any longer goes.
      if (!bTaken && !t.pUgrp->TR_Del(nUgrpK)) return rollback();
    }
  } else {
    bTaken = t.pMgrp->Exist(name) != FALSE;
  }
  if (bTaken) {
    GMsgOutNF(Fmt("IDS_MAIN_CMD_INVALID_EXIST_GROUP_NAME_s", name));
    return rollback();
  }
  const CClassMemg* pMemg = t.pDB->GetTable<CClassMemg>();
  const int bRC = t.pMemb->IsRC(nFirstMemb) ? 1 : 0;
  T_MGRP_D rec;
  rec.strName = name;
  rec.nFlag = 1;
  rec.nType = nType;
  rec.bNonRC = bRC ? 0 : 1;
  rec.bRC = bRC;
  rec.bMemberSet = pMemg && pMemg->GetKeyByMembK(nFirstMemb) != 0 ? 1 : 0;
  // These two types are split by section and material, and BuildMemberGroups creates the user
  // group itself. The record prepared above is not used for them.
  if (nType == 271 || nType == 272) {
    if (!BuildMemberGroups()) return rollback();
  } else if (CClassMgrp::UseUgrp(nType)) {
    const UINT nUgrpK = t.pUgrp->GetNewKey();
    T_UGRP_D u;
    u.strName = name;
    u.nType = nType;
    if (!t.pUgrp->PrivateAdd(nUgrpK, u)) return rollback();
    if (bPost) {
      // A user group of the remaining types is not created in result mode. The rollback comes
      // after the notice and also takes back the user group just added.
      NotifyAndWaitSelection(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_DISABLE"));
      return rollback();
    }
    if (!t.pMgrp->PrivateAddByUgrpK(nUgrpK, keys, 1)) {
      m_bWaiting = TRUE;
      return rollback();
    }
  } else {
    // The group record has to exist before members are assigned to it by key. Both writes belong
    // to the same command, so a failed assignment cancels the new group as well.
    if (!t.pMgrp->TR_Add(t.pMgrp->GetNewKey(), rec)) return rollback();
    const UINT nKey = t.pMgrp->GetKey(name);
    if (!(bPost ? t.pMgrp->TR_ModifyByPrelK(nKey, rec, keys, 0) : t.pMgrp->TR_ModifyByMembK(nKey, rec, keys))) {
      m_bWaiting = TRUE;
      return rollback();
    }
  }
  if (!t.pDB->CommitCommand(&cmd)) return FALSE;
  ClearSelection();
  m_bWaiting = FALSE;
  // Step 0 makes the next call start from the beginning. It is set after the commit, so a
  // cancelled attempt does not pass for a finished command.
  m_nStep = 0;
  ResetPrompt();
  GMsgOutNF(Fmt("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_CREATE_s__", name));
  return TRUE;
}

// Step 2 finds the group and selects its present members in the view. Step 3 passes on the members
// selected by then, so the user edits the group by changing that selection.
int CCommandHelper::CmdGroupingModify(const std::string& text) {
  Tables t = GetTables();
  if (!t.Ok()) return FALSE;
  if (m_nStep == 2) {
    if (CCommandLineEdit* pEdit = GetCommandLineEdit(); pEdit && !m_clGrouping.strName.empty())
      AddHistoryLine(m_clGrouping.strName);
    int nType = 0;
    // Reporting is switched off because a failed lookup is not final: the user group of that name
    // may still supply the type.
    if (const UINT nKey = GetSingleGroupKey(text, FALSE); nKey != 0) {
      const T_MGRP_D* g = t.pMgrp->Find(nKey);
      if (!g) return FALSE;
      nType = g->nType;
    } else {
      const UINT nUgrpK = t.pUgrp->GetKey(text);
      const T_UGRP_D* u = nUgrpK ? t.pUgrp->Find(nUgrpK) : nullptr;
      if (!u) {
        m_bWaiting = TRUE;
        return FALSE;
      }
      nType = u->nType;
    }
    if (nType == 251 || nType == 252) {
      ResetPrompt();
      return NotifyAndWaitSelection(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_DISABLE_TRUSS"));
    }
    const UINT nButton = GetGroupFilterButton(nType);
    if (nButton == 0) return FALSE;
    if (IGroupBar* pBar = IGroupBar::Get()) pBar->ExpandMembTypeBranch(nType);
    I_MainFrameBase* pMain = I_MainFrameBase::GetMySelf();
    if (!pMain) return FALSE;
    pMain->SetCheckToolbarButtonImpl(nButton, TRUE);
    m_clGrouping.nType = nType;
    std::vector<UINT> groups;
    // A user group is shown as a whole, so the members of each member group under it are gathered.
    // Other types have a single group of that name.
    if (CClassMgrp::UseUgrp(nType))
      t.pMgrp->GetGroupListByUgrp(t.pUgrp->GetKey(m_clGrouping.strName), groups, nType, 0);
    else if (const UINT k = t.pMgrp->GetKey(m_clGrouping.strName); k != 0)
      groups.push_back(k);
    const bool bPost = CDBDoc::m_pDBDoc->IsPostMode() != FALSE;
    std::vector<UINT> membs;
    for (UINT gk : groups) {
      std::vector<UINT> list;
      if (bPost) {
        t.pMgrp->GetPMemberKeyList(gk, list);
        membs.insert(membs.end(), list.begin(), list.end());
        continue;
      }
      t.pMgrp->GetMemberKeyList(gk, list);
      // Keys whose member is no longer in the member table are not passed to the selection.
      for (UINT m : list)
        if (t.pMemb->Exist(m)) membs.push_back(m);
    }
    std::vector<UINT> none;
    // Relations and members go into different arguments of Select, following the mode. The empty
    // lists are passed for the kinds that should not be selected.
    if (bPost)
      t.pDB->GetViewCtrl()->Select(nullptr, &none, &none, nullptr, &membs, 0, 0, TRUE);
    else
      t.pDB->GetViewCtrl()->Select(nullptr, &none, &membs, nullptr, nullptr, 0, 0, TRUE);
    SetPrompt(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_MODIFY"));
    m_nStep = 3;
    m_bWaiting = TRUE;
    return TRUE;
  }
  I_MainFrameBase* pMain = I_MainFrameBase::GetMySelf();
  if (!pMain) return FALSE;
  pMain->SetCheckToolbarButtonImpl(ID_SNAP_POINT, TRUE);
  // For a user group this is the first member group under it, which gives the type and the record
  // for the writes below. With nothing found, nType stays 0.
  const UINT nKey = FindGroupKeyByName(m_clGrouping.strName);
  const T_MGRP_D* pGroup = nKey ? t.pMgrp->Find(nKey) : nullptr;
  int nType = pGroup ? pGroup->nType : 0;
  UINT nUgrpK = 0;
  if (CClassMgrp::UseUgrp(nType)) {
    nUgrpK = t.pUgrp->GetKey(m_clGrouping.strName);
    const T_UGRP_D* u = nUgrpK ? t.pUgrp->Find(nUgrpK) : nullptr;
    if (!u) {
      m_bWaiting = TRUE;
      return FALSE;
    }
    // The type 316 of the user group overrides that of its first member group, and it decides both
    // the filter and the way of writing below.
    if (u->nType == 316) nType = 316;
  }
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  const bool bPost = CDBDoc::m_pDBDoc->IsPostMode() != FALSE;
  std::vector<UINT> keys;
  GetPickedKeys(*this, bPost, keys);
  m_clGrouping.aMembKeys.assign(keys.begin(), keys.end());
  CDBCommand cmd(t.pDB);
  cmd.SetCmd("Modify Member Group", 1, 0, 1, CClassMgrp::UR_MGRP_CMD);
  if (!t.pDB->BeginCommand(&cmd)) return FALSE;
  BOOL bOk = FALSE;
  if (bPost) {
    // The relations whose analysis member is of the group's type; beams are not split here.
    if (T_MGRP_D rec; nKey != 0 && t.pMgrp->Get(nKey, rec)) {
      // Relations without a readable analysis member go too, since their type cannot be compared.
      std::erase_if(keys, [&](UINT k) {
        const T_AMEM_D* a = AnalysisMemberOf(t, k);
        return !a || CClassMgrp::GetMgrpMembType_Post(a->nMembType) != rec.nType;
      });
      m_clGrouping.aMembKeys.assign(keys.begin(), keys.end());
      // With no relation left, the group record alone is written and the assignment is skipped.
      // The member branch below treats an empty list in the same way.
      bOk = t.pMgrp->TR_Modify(nKey, rec) && (keys.empty() || t.pMgrp->TR_ModifyByPrelK(nKey, rec, keys, 0));
    }
  } else {
    std::vector<int> filter{CClassMgrp::GetFilterMembType(nType)};
    if (nType == 316) filter.push_back(263);
    // Picks of other types are dropped silently here, whereas CmdGroupingAdd refuses a mixed
    // selection.
    t.pMemb->FilterByMembType(filter, keys);
    m_clGrouping.aMembKeys.assign(keys.begin(), keys.end());
    if (nType == 316) {
      bOk = t.pMgrp->PrivateAddByUgrpK(nUgrpK, keys, 1);
    } else if (T_MGRP_D rec; nKey != 0 && t.pMgrp->Get(nKey, rec)) {
      // Columns have their own assignment call, and 271 and 272 are split again by section and
      // material. The remaining types take the picked members into the one group.
      if (rec.nType == 101)
        bOk = t.pMgrp->TR_ModifyByColmMembK(nKey, keys);
      else if (rec.nType == 271 || rec.nType == 272)
        bOk = BuildMemberGroups();
      else
        bOk = t.pMgrp->TR_Modify(nKey, rec) && (keys.empty() || t.pMgrp->TR_ModifyByMembK(nKey, rec, keys));
    }
  }
  // The step stays at 3, so the user can correct the selection and answer again.
  if (!bOk) {
    m_bWaiting = TRUE;
    t.pDB->CancelCommand(&cmd);
    return FALSE;
  }
  if (!t.pDB->CommitCommand(&cmd)) return FALSE;
  ClearSelection();
  m_nStep = 0;
  m_bWaiting = FALSE;
  ResetPrompt();
  GMsgOutNF(Fmt("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_MODIFY_s__", m_clGrouping.strName));
  return TRUE;
}

// The answer A at this step deletes every group and is tested before names. Other text names one
// group, and empty text takes the groups of the picked members.
int CCommandHelper::CmdGroupingDelete(const std::string& text) {
  if (text == "A") return CmdGroupDeleteAll(&text);
  Tables t = GetTables();
  if (!t.Ok()) return FALSE;
  std::vector<UINT> keys;
  if (CollectGroupKeys(text, keys, TRUE) == 0) {
    m_bWaiting = TRUE;
    return FALSE;
  }
  CDBCommand cmd(t.pDB);
  cmd.SetCmd("Del Member Group", 1, 0, 1, CClassMgrp::UR_MGRP_CMD);
  if (!t.pDB->BeginTransaction(&cmd)) return FALSE;
  auto rollback = [&] {
    t.pDB->RollbackTransaction(&cmd);
    return FALSE;
  };
  for (UINT k : keys) {
    const T_MGRP_D* g = t.pMgrp->Find(k);
    // An earlier round may already have deleted this group. If keys 4 and 5 hang under one user
    // group, the round for 4 removes both, and 5 is then passed over.
    if (!g) continue;
    std::string name;
    if (!GroupDisplayName(t, *g, name)) continue;
    m_clGrouping.strName = name;
    if (const UINT nUgrpK = t.pUgrp->GetKey(name); nUgrpK != 0) {
      // The user group goes with every member group that hangs under it.
      std::vector<UINT> under;
      t.pMgrp->GetGroupListByUgrp(nUgrpK, under, 0, 0);
      for (UINT gk : under)
        if (!t.pMgrp->PrivateDel(gk)) return rollback();
      if (!t.pUgrp->PrivateDel(nUgrpK)) return rollback();
    } else {
      if (!t.pMgrp->PrivateDel(k)) return rollback();
      std::vector<UINT> ugrps;
      t.pUgrp->GetKeyList(ugrps);
      // Deleting a member group may leave a user group with nothing under it, so the user groups
      // are swept and those without member groups of their own type go in the same transaction.
      for (UINT u : ugrps) {
        std::vector<UINT> left;
        if (t.pMgrp->GetGroupListByUgrp(u, left, t.pUgrp->Find(u)->nType, 0) == 0 && !t.pUgrp->PrivateDel(u))
          return rollback();
      }
    }
  }
  if (!t.pDB->CommitTransaction(&cmd)) return FALSE;
  ClearSelection();
  m_nStep = 0;
  m_bWaiting = FALSE;
  ResetPrompt();
  GMsgOutNF(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBERS_DELETE"));
  return TRUE;
}

// Step 3 finds the group and keeps its old name and type in m_clGrouping. Step 4 receives the new
// name as text and does the writing, so it relies on those two values being unchanged.
int CCommandHelper::CmdGroupingRename(const std::string& text) {
  Tables t = GetTables();
  if (!t.Ok()) return FALSE;
  if (m_nStep == 3) {
    const UINT nKey = GetSingleGroupKey(text, TRUE);
    if (nKey == 0) {
      m_bWaiting = TRUE;
      return FALSE;
    }
    const T_MGRP_D* g = t.pMgrp->Find(nKey);
    if (!g) return FALSE;
    std::string oldName;
    if (g->nType == 251 || g->nType == 252)
      oldName = text;
    else if (!GroupDisplayName(t, *g, oldName))
      return FALSE;
    m_clGrouping.strName = oldName;
    m_clGrouping.nType = g->nType;
    AddHistoryLine(oldName);
    SetPrompt(Text("IDS_MAIN_CMD_SPECIFY_GROUP_NAME_NEW"));
    m_nStep = 4;
    m_bWaiting = FALSE;
    return TRUE;
  }
  // An empty new name is refused before a command is opened. The step stays at 4, so the next
  // answer is again taken as the new name.
  if (text.empty()) return FALSE;
  const std::string oldName = m_clGrouping.strName;
  const int nType = m_clGrouping.nType;
  CDBCommand cmd(t.pDB);
  cmd.SetCmd("Rename Member Group", 1, 0, 1, CClassMgrp::UR_MGRP_CMD);
  if (!t.pDB->BeginCommand(&cmd)) return FALSE;
  auto rollback = [&] {
    t.pDB->CancelCommand(&cmd);
    return FALSE;
  };
  // Another user group of the new name that still holds member groups keeps its name.
  const UINT nOldUgrpK = t.pUgrp->GetKey(oldName);
  const bool bTruss = nType == 251 || nType == 252;
  // Giving a user group the name it already has is no conflict, which is why the two keys are
  // compared. For types 251 and 252 any other user group of the new name blocks the renaming, even
  // an empty one.
  if (const UINT nNewUgrpK = t.pUgrp->GetKey(text);
      nNewUgrpK != 0 && nNewUgrpK != nOldUgrpK && (bTruss || CClassMgrp::UseUgrp(nType))) {
    std::vector<UINT> held;
    if (bTruss || t.pMgrp->GetGroupListByUgrp(nNewUgrpK, held, 0, 0) > 0) {
      GMsgOutNF(Fmt("IDS_MAIN_CMD_INVALID_EXIST_GROUP_NAME_s", text));
      return rollback();
    }
    // An orphaned user group of the new name goes.
    if (!t.pUgrp->TR_Del(nNewUgrpK)) return rollback();
  }
  if (nType == 251 || nType == 252) {
    // The name lives in the user group if there is one and otherwise in the member group. In the
    // second case nUgrpK is read from that record, so that the loop below can still reach its
    // neighbours.
    UINT nUgrpK = nOldUgrpK;
    if (nUgrpK != 0) {
      T_UGRP_D u;
      u.strName = text;
      u.nType = nType;
      if (!t.pUgrp->TR_Modify(nUgrpK, u)) return rollback();
    } else {
      const UINT nKey = t.pMgrp->GetKey(oldName);
      T_MGRP_D rec;
      if (!t.pMgrp->Get(nKey, rec)) return rollback();
      rec.strName = text;
      if (!t.pMgrp->TR_Modify(nKey, rec)) return rollback();
      nUgrpK = rec.nUgrpK;
    }
    std::vector<UINT> groups;
    t.pMgrp->GetGroupListByUgrp(nUgrpK, groups, 0, 0);
    for (UINT gk : groups) {
      T_MGRP_D rec = *t.pMgrp->Find(gk);
      // Groups whose flag is already set need no write.
      if (rec.nFlag != 0) continue;
      rec.nFlag = 1;
      if (!t.pMgrp->TR_Modify(gk, rec)) return rollback();
    }
  } else if (CClassMgrp::UseUgrp(nType)) {
    T_UGRP_D u;
    u.strName = text;
    u.nType = nType;
    if (nOldUgrpK == 0 || !t.pUgrp->TR_Modify(nOldUgrpK, u)) return rollback();
    std::vector<UINT> groups;
    t.pMgrp->GetGroupListByUgrp(nOldUgrpK, groups, nType, 0);
    // The member groups are named apart first, so that none keeps a name the next one needs.
    for (UINT gk : groups) {
      // The record is copied, changed and handed back through TR_Modify, so the change becomes
      // part of the open command.
      T_MGRP_D rec = *t.pMgrp->Find(gk);
      rec.strName.clear();
      if (!t.pMgrp->TR_Modify(gk, rec)) return rollback();
    }
    // Three groups renamed to "B" become "B", "B_1" and "B_2". If an outside group already holds
    // "B_1", they become "B", "B_2" and "B_3", because nNext runs on across the loop.
    int nNext = 0;
    for (UINT gk : groups) {
      T_MGRP_D rec = *t.pMgrp->Find(gk);
      rec.strName = FirstFreeName(*t.pMgrp, text, nNext);
      rec.nFlag = 1;
      if (!t.pMgrp->TR_Modify(gk, rec)) return rollback();
    }
  } else {
    // Types without user groups keep the name in the member group's own record, so a single write
    // is enough.
    const UINT nKey = t.pMgrp->GetKey(oldName);
    T_MGRP_D rec;
    if (!t.pMgrp->Get(nKey, rec)) return rollback();
    rec.nFlag = 1;
    rec.strName = text;
    if (!t.pMgrp->TR_Modify(nKey, rec)) return rollback();
  }
  if (!t.pDB->CommitCommand(&cmd)) return FALSE;
  m_nStep = 0;
  ResetPrompt();
  ClearSelection();
  GMsgOutNF(SubstituteMsgArgs(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_RENAME_s_s__"), {oldName, text}));
  return TRUE;
}

// Member groups go before the user groups they refer to. Both tables are emptied in one
// transaction, so a failure at any key brings everything back.
int CCommandHelper::CmdGroupDeleteAll(const std::string* /*text*/) {
  Tables t = GetTables();
  if (!t.Ok()) return FALSE;
  CDBCommand cmd(t.pDB);
  cmd.SetCmd(Text("IDS_DB_DELETE") + t.pMgrp->GetDataName(), 1, 0, 1, CClassMgrp::UR_MGRP_CMD);
  if (!t.pDB->BeginTransaction(&cmd)) return FALSE;
  std::vector<UINT> keys;
  t.pMgrp->GetKeyList(keys);
  for (UINT k : keys)
    if (!t.pMgrp->PrivateDel(k)) return t.pDB->RollbackTransaction(&cmd), FALSE;
  t.pUgrp->GetKeyList(keys);
  for (UINT k : keys)
    if (!t.pUgrp->PrivateDel(k)) return t.pDB->RollbackTransaction(&cmd), FALSE;
  if (!t.pDB->CommitTransaction(&cmd)) return FALSE;
  ClearSelection();
  m_nStep = 0;
  m_bWaiting = FALSE;
  ResetPrompt();
  GMsgOutNF(Text("IDS_MAIN_CMD_SELECT_GROUP_MEMBERS_DELETE_ALL"));
  return TRUE;
}
