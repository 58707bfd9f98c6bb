// The branch builders of the member-group tree: which groups each branch lists, nested how, and
// the label, icon and map entry of every item. A group whose size text cannot be read is shown
// with an empty size text and the branch goes on (only the column, beam and small-beam user
// groups leave such a group out).
#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "src/trees/groupworksctrl.h"

namespace {

// The text after the first n characters (UTF-8 code points); empty when it is shorter.
std::string DropChars(const std::string& text, size_t n) {
  // Each round steps over one lead byte and the continuation bytes (10xxxxxx) behind it, so the
  // cut never falls inside a character. "가나" with n = 1 moves pos from 0 to 3 and gives "나".
  size_t pos = 0;
  for (size_t i = 0; i < n && pos < text.size(); ++i) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return pos < text.size() ? text.substr(pos) : std::string();
}

// Counts the bytes that are not continuation bytes: "보A" has 4 bytes and gives 2. Its result is in
// the same unit as the n of DropChars.
size_t CharCount(const std::string& text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// A branch of user groups with their member groups.
struct CGroupWorksCtrl::T_UGRP_BRANCH {
  const char* szText;
  UINT nCode;  // the branch; user groups + 2, member groups + 1
  int nImage;
  // User groups are listed type by type in this order.
  std::vector<int> ugrpTypes;
  int nFilter;  // member-group type of GetGroupListByUgrp; -1: the user group's own type
  // Where the size comes from: the section or the thickness of the group's first member, or the
  // wall record of its first analysis member. SIZE_PWALL also switches the branch's counts to
  // analysis members.
  enum { SIZE_SECT, SIZE_THIK, SIZE_PWALL } eSize;
  bool bLeaveOut;          // a group without size text is left out (else shown without it)
  bool bBlankBeforeEmpty;  // an empty fixed group reads "%s %s(%d)" (else "%s%s(%d)")
};

// A missing group table and a failed lookup both give 0, so callers treat them like an empty
// group.
int CGroupWorksCtrl::MemberCount(UINT nGroupK) const {
  std::vector<UINT> keys;
  return Mgrp() && Mgrp()->GetMemberKeyList(nGroupK, keys) ? static_cast<int>(keys.size()) : 0;
}

int CGroupWorksCtrl::PMemberCount(UINT nGroupK) const {
  std::vector<UINT> keys;
  return Mgrp() && Mgrp()->GetPMemberKeyList(nGroupK, keys) ? static_cast<int>(keys.size()) : 0;
}

// The first member stands for the whole group: its section name, or with bThik its thickness name,
// becomes the text. The text is cleared first, so after a false result the caller can still print
// it as an empty string.
bool CGroupWorksCtrl::SizeText(UINT nGroupK, bool bThik, std::string& text) const {
  text.clear();
  std::vector<UINT> membs;
  if (!Mgrp() || !Mgrp()->GetMemberKeyList(nGroupK, membs) || membs.empty()) return false;
  const DB_CDataBase* pDB = m_pMDB->GetDB();
  const CClassMemb* pMemb = pDB->GetClassMemb();
  const T_MEMB_D* pM = pMemb ? pMemb->Find(membs.front()) : nullptr;
  if (!pM) return false;
  if (bThik) {
    const CClassThik* pThik = pDB->GetTable<CClassThik>();
    const T_THIK_D* p = pThik ? pThik->Find(pMemb->GetThikK(membs.front())) : nullptr;
    if (!p) return false;
    text = p->strName;
    return true;
  }
  const CClassSect* pSect = pDB->GetTable<CClassSect>();
  const T_SECT_D* p = pSect ? pSect->Find(pM->nSectK) : nullptr;
  if (!p) return false;
  text = p->strName;
  return true;
}

// Reads the wall record of the group's first analysis member. The two outputs are written only on
// success and keep the stored unit; the callers convert the thickness for the label.
bool CGroupWorksCtrl::ResultWall(UINT nGroupK, double& dThick, double& dDim) const {
  std::vector<UINT> pmembs;
  if (!Mgrp() || !Mgrp()->GetPMemberKeyList(nGroupK, pmembs) || pmembs.empty()) return false;
  const CClassPWall* pWall = m_pMDB->GetDBPost()->GetTable<CClassPWall>();
  const T_PWALL_D* p = pWall ? pWall->Find(pWall->GetWallSeqId(pmembs.front())) : nullptr;
  if (!p) return false;
  dThick = p->dThickness;
  // The second dimension of a wall piece is its height: the depth of a wall beam.
  dDim = p->dHeight;
  return true;
}

// Builds three levels: the branch, its user groups and their member groups. The branch item is
// returned even when a table is missing or no user group qualifies, so an empty branch still
// shows. The callers differ in the row they pass, so a change here reaches columns, beams, small
// beams, walls and slabs alike.
HTREEITEM CGroupWorksCtrl::AddUserGroupBranch(HTREEITEM hParent, const T_UGRP_BRANCH& row) {
  const HTREEITEM hBranch = Insert(hParent, row.nCode, row.szText, row.nImage);
  CClassMgrp* pMgrp = Mgrp();
  CClassUgrp* pUgrp = Ugrp();
  if (!hBranch || !pMgrp || !pUgrp) return hBranch;
  const bool bPost = IsPost();
  const bool bWallResult = row.eSize == T_UGRP_BRANCH::SIZE_PWALL;
  std::vector<UINT> ugrps, list;
  for (int nType : row.ugrpTypes) {
    pUgrp->GetFilterdMemb(list, nType, 1);
    ugrps.insert(ugrps.end(), list.begin(), list.end());
  }
  for (UINT u : ugrps) {
    const T_UGRP_D* pU = pUgrp->Find(u);
    if (!pU) continue;
    std::vector<UINT> groups;
    // A user group without matching member groups gets no item, which also makes groups.front()
    // below valid. With a filter of -1 a user group of type 222 asks for groups of type 222.
    if (pMgrp->GetGroupListByUgrp(u, groups, row.nFilter < 0 ? pU->nType : row.nFilter, 1) < 1) continue;
    int nTotal = 0;
    // The total covers the groups skipped below as well. Outside the wall result it counts members
    // even in result mode, where the rows print analysis members, so the rows need not add up to
    // it.
    for (UINT g : groups) nTotal += bWallResult ? PMemberCount(g) : MemberCount(g);
    const HTREEITEM hUgrp = Insert(hBranch, row.nCode + 2, FormatC("%s(%d)", pU->strName.c_str(), nTotal),
                                   GetStrengthIconOfGroup(groups.front()));
    if (!hUgrp) continue;
    m_ugrpItems[hUgrp] = u;
    for (UINT g : groups) {
      const int n = bWallResult ? PMemberCount(g) : MemberCount(g);
      const T_MGRP_D* pRec = pMgrp->Find(g);
      if (!pRec) continue;
      const std::string prefix = Prefix(g, *pRec);
      std::string label;
      if (n >= 1) {
        // n decides whether the group counts as empty; nCount is what the label prints. They
        // differ in result mode for branches that are not the wall result.
        const int nCount = bPost ? PMemberCount(g) : n;
        const std::string name = pMgrp->GetGrupName4GroupTree(g);
        if (bWallResult) {
          double t = 0.0, d = 0.0;
          const bool bOk = ResultWall(g, t, d);
          // Converted only when a record was read. With an empty prefix, the name "W1 ", a
          // converted thickness of 200 and 3 analysis members the label is "W1 200:(3)"; without a
          // record it is "W1 :(3)".
          if (bOk) t = CUnitCtrl::ConvertCurUnitData2TgtUnit(2, 0, 1, t);
          label = bOk ? FormatC("%s%s%g:(%d)", prefix.c_str(), name.c_str(), t, nCount)
                      : FormatC("%s%s:(%d)", prefix.c_str(), name.c_str(), nCount);
        } else {
          std::string size;
          // SizeText stands first in the condition because it has to fill size in either case;
          // bLeaveOut matters only after it failed.
          if (!SizeText(g, row.eSize == T_UGRP_BRANCH::SIZE_THIK, size) && row.bLeaveOut) continue;
          label = FormatC("%s%s%s:(%d)", prefix.c_str(), name.c_str(), size.c_str(), nCount);
        }
      } else {
        // An empty group is listed only when it is fixed, and then under the user group's name
        // instead of its own.
        if (pRec->nFixGroup == 0) continue;
        label = row.bBlankBeforeEmpty ? FormatC("%s %s(%d)", prefix.c_str(), pU->strName.c_str(), n)
                                      : FormatC("%s%s(%d)", prefix.c_str(), pU->strName.c_str(), n);
      }
      // The strength icon sits on the user group's item, taken from its first member group; the
      // rows under it pass -1.
      InsertGroup(hUgrp, row.nCode + 1, label, -1, g);
    }
  }
  return hBranch;
}

HTREEITEM CGroupWorksCtrl::AddColumnBranch(HTREEITEM hParent) {
  return AddUserGroupBranch(hParent,
                            {"기둥", GroupCode::COLUMNS, 1, {101}, 101, T_UGRP_BRANCH::SIZE_SECT, true, false});
}

HTREEITEM CGroupWorksCtrl::AddBeamBranch(HTREEITEM hParent) {
  const HTREEITEM hBranch = AddUserGroupBranch(
      hParent, {"보", GroupCode::BEAMS, 2, {201, 240, 242, 271}, 0, T_UGRP_BRANCH::SIZE_SECT, true, false});
  // The result groups go directly under the branch, without a user-group level, and follow the
  // user groups because they are added after them.
  if (hBranch && IsPost()) AddBeamGroupsResult(hBranch);
  return hBranch;
}

HTREEITEM CGroupWorksCtrl::AddSmallBeamBranch(HTREEITEM hParent) {
  return AddUserGroupBranch(
      hParent,
      {"작은 보", GroupCode::SMALL_BEAMS, 3, {205, 231, 241, 243, 272}, -1, T_UGRP_BRANCH::SIZE_SECT, true, true});
}

HTREEITEM CGroupWorksCtrl::AddWallBranch(HTREEITEM hParent) {
  // Result mode takes in user groups of type 222 as well and reads the thickness as a number from
  // the wall records. Otherwise the label carries the thickness name of the first member.
  if (IsPost())
    return AddUserGroupBranch(hParent,
                              {"벽", GroupCode::WALLS, 4, {202, 222}, -1, T_UGRP_BRANCH::SIZE_PWALL, false, false});
  return AddUserGroupBranch(hParent, {"벽", GroupCode::WALLS, 4, {202}, 202, T_UGRP_BRANCH::SIZE_THIK, false, false});
}

HTREEITEM CGroupWorksCtrl::AddSlabBranch(HTREEITEM hParent) {
  return AddUserGroupBranch(hParent,
                            {"슬래브", GroupCode::SLABS, 6, {301, 315}, 0, T_UGRP_BRANCH::SIZE_THIK, false, false});
}

// Lists the groups of type 210 with their thickness and a depth class in place of the depth
// itself: up to 450, up to 900 or over 900. Both values come from the group's first analysis
// member.
void CGroupWorksCtrl::AddBeamGroupsResult(HTREEITEM hBranch) {
  CClassMgrp* pMgrp = Mgrp();
  if (!pMgrp) return;
  std::vector<UINT> groups;
  pMgrp->GetFilterdMemb(groups, 210, 1);
  // Converting 1.0 gives the factor from the current to the target unit. If the current unit is
  // 1000 times the target one, k is 1000 and t900 is 0.9, and a thickness of 0.2 prints as 200.
  // The depth is compared in the current unit; k serves the label.
  const double k = CUnitCtrl::ConvertCurUnitData2TgtUnit(2, 0, 1, 1.0);
  const double t900 = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 0, 1, 900.0);
  const double t450 = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 0, 1, 450.0);
  // The tolerance absorbs rounding from the unit conversion: a depth equal to a limit, or above it
  // by no more than 1e-6, stays in the lower class.
  auto exceeds = [](double a, double b) { return a - b > 1e-6; };
  for (UINT g : groups) {
    const T_MGRP_D* pRec = pMgrp->Find(g);
    if (!pRec) continue;
    const std::string prefix = Prefix(g, *pRec);
    const int c = PMemberCount(g);
    std::string label;
    if (c > 0) {
      double dThick = 0.0, d = 0.0;
      // Without a wall record there is no depth to classify, so the group gets no row.
      if (!ResultWall(g, dThick, d)) continue;
      const double t = dThick * k;
      // For a thickness of 200, a depth of 1000 reads "200X900(초과:c)", 700 reads "200X900(이하:c)"
      // and 400 reads "200X450(이하:c)", with c the number of analysis members.
      if (exceeds(d, t900))
        label = FormatC("%s%s:%gX%g(초과:%d) ", prefix.c_str(), pRec->strName.c_str(), t, t900 * k, c);
      else
        label = FormatC("%s%s:%gX%g(이하:%d) ", prefix.c_str(), pRec->strName.c_str(), t,
                        (exceeds(d, t450) ? t900 : t450) * k, c);
    } else {
      label = FormatC("%s%s(%d)", prefix.c_str(), pRec->strName.c_str(), c);
    }
    InsertGroup(hBranch, GroupCode::BEAMS + 1, label, GetStrengthIconOfGroup(g), g);
  }
}

// Lists the groups of one type directly under the branch. Empty groups are shown too, fixed or
// not. nCode is already the code of the items, not of the branch.
void CGroupWorksCtrl::AddFlatGroups(HTREEITEM hBranch, UINT nCode, int nType, bool bThik, bool bCountFirst) {
  CClassMgrp* pMgrp = Mgrp();
  if (!hBranch || !pMgrp) return;
  const bool bPost = IsPost();
  std::vector<UINT> groups;
  pMgrp->GetFilterdMemb(groups, nType, 1);
  for (UINT g : groups) {
    const T_MGRP_D* pRec = pMgrp->Find(g);
    if (!pRec) continue;
    const std::string prefix = Prefix(g, *pRec);
    // In result mode bCountFirst chooses the count that decides whether a group is empty. A group
    // with 3 members and no analysis members reads "name(0)" with the flag and "name:size(0)"
    // without it.
    int n = MemberCount(g);
    if (bCountFirst && bPost) n = PMemberCount(g);
    std::string label;
    if (n > 0) {
      std::string size;
      SizeText(g, bThik, size);
      if (bPost) n = PMemberCount(g);
      label = FormatC("%s%s:%s(%d)", prefix.c_str(), pRec->strName.c_str(), size.c_str(), n);
    } else {
      label = FormatC("%s%s(%d)", prefix.c_str(), pRec->strName.c_str(), n);
    }
    InsertGroup(hBranch, nCode, label, GetStrengthIconOfGroup(g), g);
  }
}

HTREEITEM CGroupWorksCtrl::AddFlatBranch(HTREEITEM hParent, const char* szText, UINT nCode, int nImage, int nType) {
  const HTREEITEM hBranch = Insert(hParent, nCode, szText, nImage);
  // A failed insert needs no check here, since AddFlatGroups returns at once for a null branch.
  AddFlatGroups(hBranch, nCode + 1, nType, false, false);
  return hBranch;
}

// Saves a tree level where it can: a user group with a single member group puts that group
// straight under the branch, while one with several gets an item of its own as their parent. The
// row's branch code selects between the foundation rules and the others.
void CGroupWorksCtrl::AddSingleGroupUserGroups(HTREEITEM hBranch, const T_SINGLE_BRANCH& row) {
  CClassMgrp* pMgrp = Mgrp();
  CClassUgrp* pUgrp = Ugrp();
  if (!hBranch || !pMgrp || !pUgrp) return;
  const bool bPost = IsPost();
  const bool bFound = row.nBranch == GroupCode::FOUNDATIONS;
  const bool bWallResult = !bFound && bPost;  // analysis members throughout, the wall thickness
  std::vector<int> types{103};
  if (!bFound) {
    types = {226};
    if (bPost) {
      types.push_back(227);
      if (CTestEnvMgr::IsTestEnvYes("NonConcWall")) types.push_back(223);
    }
  }
  std::vector<UINT> ugrps, list;
  for (int nType : types) {
    pUgrp->GetFilterdMemb(list, nType, 1);
    ugrps.insert(ugrps.end(), list.begin(), list.end());
  }
  for (UINT u : ugrps) {
    const T_UGRP_D* pU = pUgrp->Find(u);
    if (!pU) continue;
    std::vector<UINT> groups;
    if (pMgrp->GetGroupListByUgrp(u, groups, pU->nType, 1) < 1) continue;
    HTREEITEM hParent = hBranch;
    // In the single case no user-group item exists, so m_ugrpItems gets no entry for it.
    const bool bSingle = groups.size() == 1;
    if (!bSingle) {
      int nTotal = 0;
      for (UINT g : groups) nTotal += bWallResult ? PMemberCount(g) : MemberCount(g);
      hParent = Insert(hBranch, row.nBranch + 2, FormatC("%s(%d)", pU->strName.c_str(), nTotal),
                       bWallResult ? GetStrengthIconOfGroup(groups.front()) : -1);
      if (!hParent) continue;
      m_ugrpItems[hParent] = u;
    }
    for (UINT g : groups) {
      const T_MGRP_D* pRec = pMgrp->Find(g);
      if (!pRec) continue;
      const std::string prefix = Prefix(g, *pRec);
      const int n = bWallResult ? PMemberCount(g) : MemberCount(g);
      std::string label;
      if (n > 0) {
        const int nCount = bPost ? PMemberCount(g) : n;
        if (bWallResult) {
          double t = 0.0, d = 0.0;
          if (ResultWall(g, t, d))
            label = FormatC("%s%s:%g(%d)", prefix.c_str(), pU->strName.c_str(),
                            CUnitCtrl::ConvertCurUnitData2TgtUnit(2, 0, 1, t), nCount);
          else
            label = FormatC("%s%s:(%d)", prefix.c_str(), pU->strName.c_str(), nCount);
        } else {
          std::string size;
          // Foundations show the section name and the other branch the thickness name. A failed
          // read leaves size empty and the row stays.
          SizeText(g, !bFound, size);
          label = FormatC("%s%s:%s(%d)", prefix.c_str(), pU->strName.c_str(), size.c_str(), nCount);
        }
      } else if (bWallResult || pRec->nFixGroup != 0) {
        // In the wall result empty groups are listed whether fixed or not; elsewhere only fixed
        // ones get here. The blank after the prefix appears only for groups that are neither
        // foundations nor wall results.
        label = bFound || bWallResult ? FormatC("%s%s(%d)", prefix.c_str(), pU->strName.c_str(), n)
                                      : FormatC("%s %s(%d)", prefix.c_str(), pU->strName.c_str(), n);
      } else {
        continue;
      }
      // With several groups the rows carry no icon of their own. A single group shows its
      // strength, but outside result mode only under foundations.
      const bool bIcon = bSingle && (bFound || bPost);
      InsertGroup(hParent, row.nBranch + 1, label, bIcon ? GetStrengthIconOfGroup(g) : -1, g);
    }
  }
}

HTREEITEM CGroupWorksCtrl::AddStairBranch(HTREEITEM hParent) {
  // Outside result mode the branch needs the test switch; 0 tells the caller that no branch was
  // made.
  if (!IsPost() && !CTestEnvMgr::IsTestEnvYes("AllowAllUserGrouping")) return 0;
  const HTREEITEM hBranch = Insert(hParent, GroupCode::STAIRS, "계단", 10);
  CClassMgrp* pMgrp = Mgrp();
  if (!hBranch || !pMgrp) return hBranch;
  std::vector<UINT> groups;
  pMgrp->GetFilterdMemb(groups, 306, 1);
  for (UINT g : groups) {
    const T_MGRP_D* pRec = pMgrp->Find(g);
    if (!pRec) continue;
    // Stair sets come with their table; until then a stair group has none.
    InsertGroup(hBranch, GroupCode::STAIRS + 1,
                FormatC("%s%s(%d)", Prefix(g, *pRec).c_str(), pRec->strName.c_str(), MemberCount(g)),
                GetStrengthIconOfGroup(g), g);
  }
  return hBranch;
}

HTREEITEM CGroupWorksCtrl::AddSteelStairBranch(HTREEITEM hParent) {
  const HTREEITEM hBranch = Insert(hParent, GroupCode::STEEL_STAIRS, "철골계단", 10);
  CClassMgrp* pMgrp = Mgrp();
  CClassUgrp* pUgrp = Ugrp();
  if (!hBranch || !pMgrp || !pUgrp) return hBranch;
  const bool bPost = IsPost();
  std::vector<UINT> ugrps;
  pUgrp->GetFilterdMemb(ugrps, 316, 1);
  for (UINT u : ugrps) {
    const T_UGRP_D* pU = pUgrp->Find(u);
    if (!pU) continue;
    std::vector<UINT> groups, list;
    int nTotal = 0;
    // The order of the types is the order of the rows. Type 264 is kept out of the total, and its
    // non-empty rows below print no count either.
    for (int nType : {263, 264, 316}) {
      pMgrp->GetGroupListByUgrp(u, list, nType, 1);
      if (nType != 264)
        for (UINT g : list) nTotal += MemberCount(g);
      groups.insert(groups.end(), list.begin(), list.end());
    }
    if (groups.empty()) continue;
    const HTREEITEM hUgrp = Insert(hBranch, GroupCode::STEEL_STAIRS + 2, FormatC("%s(%d)", pU->strName.c_str(), nTotal),
                                   GetStrengthIconOfGroups(groups));
    if (!hUgrp) continue;
    m_ugrpItems[hUgrp] = u;
    // The rows drop the user group's name and the one character after it: under "SS1" nSkip is 4
    // and "SS1-A" becomes "A". The count is in characters, so Korean names are cut at the right
    // place. A name of nSkip characters or fewer leaves an empty text.
    const size_t nSkip = CharCount(pU->strName) + 1;
    for (UINT g : groups) {
      const T_MGRP_D* pRec = pMgrp->Find(g);
      if (!pRec) continue;
      const std::string prefix = Prefix(g, *pRec);
      const std::string shortName = DropChars(pRec->strName, nSkip);
      const int n = MemberCount(g);
      std::string label;
      if (n > 0) {
        if (pRec->nType == 264)
          label = FormatC("%s%s", prefix.c_str(), shortName.c_str());
        else
          label = FormatC("%s%s(%d)", prefix.c_str(), shortName.c_str(), bPost ? PMemberCount(g) : n);
      } else if (pRec->nFixGroup != 0) {
        label = FormatC("%s%s(%d)", prefix.c_str(), shortName.c_str(), n);
      } else {
        continue;
      }
      InsertGroup(hUgrp, GroupCode::STEEL_STAIRS + 1, label, -1, g);
    }
  }
  return hBranch;
}

HTREEITEM CGroupWorksCtrl::AddTrussBranch(HTREEITEM hParent) {
  const HTREEITEM hBranch = Insert(hParent, GroupCode::TRUSS, "트러스", 72);
  CClassMgrp* pMgrp = Mgrp();
  CClassUgrp* pUgrp = Ugrp();
  if (!hBranch || !pMgrp || !pUgrp) return hBranch;
  std::vector<UINT> ugrps;
  pUgrp->GetFilterdMemb(ugrps, 251, 1);
  for (UINT u : ugrps) {
    const T_UGRP_D* pU = pUgrp->Find(u);
    if (!pU) continue;
    std::vector<UINT> g251, g252;
    pMgrp->GetGroupListByUgrp(u, g251, 251, 1);
    pMgrp->GetGroupListByUgrp(u, g252, 252, 1);
    if (g251.empty() && g252.empty()) continue;
    // The check above guarantees that one of the two lists has an entry, so front() is valid.
    // Groups of type 251 come first for the icon as they do in the rows.
    const UINT nFirst = g251.empty() ? g252.front() : g251.front();
    // The number in brackets counts member groups, not members: two of type 251 and one of type
    // 252 give (3). It includes empty groups that get no row.
    const HTREEITEM hUgrp = Insert(hBranch, GroupCode::TRUSS + 2,
                                   FormatC("%s(%d)", pU->strName.c_str(), static_cast<int>(g251.size() + g252.size())),
                                   GetStrengthIconOfGroup(nFirst));
    if (!hUgrp) continue;
    m_ugrpItems[hUgrp] = u;
    AddTrussGroupItems(hUgrp, g251);
    AddTrussGroupItems(hUgrp, g252);
  }
  // Groups that belong to no user group are not reached by the loop above. They are collected here
  // and go directly under the branch, after the user groups.
  std::vector<UINT> loose, list;
  for (int nType : {251, 252}) {
    pMgrp->GetFilterdMemb(list, nType, 1);
    for (UINT g : list)
      if (const T_MGRP_D* p = pMgrp->Find(g); p && p->nUgrpK == 0) loose.push_back(g);
  }
  if (!loose.empty()) AddTrussGroupItems(hBranch, loose);
  return hBranch;
}

// Serves both levels: the parent is a user group's item or the branch itself. Empty groups are
// left out unless fixed, and an unreadable section leaves the size blank, as in "name:(4)".
void CGroupWorksCtrl::AddTrussGroupItems(HTREEITEM hParent, const std::vector<UINT>& keys) {
  CClassMgrp* pMgrp = Mgrp();
  if (!pMgrp) return;
  for (UINT g : keys) {
    const int n = MemberCount(g);
    const T_MGRP_D* pRec = pMgrp->Find(g);
    if (!pRec) continue;
    const std::string prefix = Prefix(g, *pRec);
    std::string label;
    if (n <= 0) {
      if (pRec->nFixGroup == 0) continue;
      label = FormatC("%s%s(%d)", prefix.c_str(), pRec->strName.c_str(), n);
    } else {
      std::string size;
      SizeText(g, false, size);
      label =
          FormatC("%s%s:%s(%d)", prefix.c_str(), pRec->strName.c_str(), size.c_str(), IsPost() ? PMemberCount(g) : n);
    }
    InsertGroup(hParent, GroupCode::TRUSS + 1, label, GetStrengthIconOfGroup(g), g);
  }
}

// Lists the sections that have connections of one kind. Both maps use the same key: kinds says
// which branch an entry belongs to, members gives the list stored for its row. An entry without a
// section record or without a member list gets no row.
HTREEITEM CGroupWorksCtrl::AddSteelConnectionBranch(HTREEITEM hParent, const char* szText, UINT nCode, int nKind,
                                                    const std::map<UINT, int>& kinds,
                                                    const std::map<UINT, std::vector<UINT>>& members) {
  if (!m_pDoc || !m_pMDB || !m_pBoltConn) return 0;
  // Picks the picture within the run that starts at IMG_CONNECTION: beam splices use
  // IMG_CONNECTION + 3, and a code not named here uses the first one.
  const int nOffset = nCode == GroupCode::COLUMN_SPLICES      ? 4
                      : nCode == GroupCode::BEAM_SPLICES      ? 3
                      : nCode == GroupCode::SHEAR_CONNECTIONS ? 1
                                                              : 0;
  const HTREEITEM hBranch = Insert(hParent, nCode, szText, IMG_CONNECTION + nOffset);
  if (!hBranch) return 0;
  // The map is ordered by key and cannot be re-sorted, so its entries are copied into a vector for
  // the sort by name.
  std::vector<std::pair<UINT, int>> entries(kinds.begin(), kinds.end());
  // By name; equal names keep key order, so the order never depends on the run.
  const CompareBoltConnNames less{m_pBoltConn};
  std::stable_sort(entries.begin(), entries.end(),
                   [&less](const auto& a, const auto& b) { return less(a.first, b.first); });
  const CClassSect* pSect = m_pMDB->GetDB()->GetTable<CClassSect>();
  for (const auto& [nKey, nEntryKind] : entries) {
    if (nEntryKind != nKind) continue;
    // The top bit is not part of the section key: 0x80000005 and 5 both lead to section 5. They
    // remain separate entries, because members is searched with the whole key.
    const UINT nSectK = nKey & 0x7FFFFFFF;
    const T_SECT_D* pS = pSect ? pSect->Find(nSectK) : nullptr;
    if (!pS) continue;
    auto it = members.find(nKey);
    if (it == members.end()) continue;
    const HTREEITEM h = Insert(hBranch, nCode + 1, pS->strName, -1);
    if (!h) continue;
    // Both maps are filled only after a successful insert, as the item handle is their key. The
    // first keeps the section key without the top bit.
    m_markerItems[h] = nSectK;
    m_membListItems[h] = it->second;
  }
  return hBranch;
}
