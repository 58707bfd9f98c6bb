// Matching member attributes: the attributes of one source member are copied to target members
// of the same kind, as one step. Which groups of attributes are copied is set by the twenty
// match switches of the user's preferences.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/initctrl.h"

class CDBDoc;
class DB_CDataBase;
class CClassMemb;

class CMatchMemberAttribute {
 public:
  static constexpr int STATUS_NONE = 0;     // nothing matched
  static constexpr int STATUS_ALL = 1;      // every target matched
  static constexpr int STATUS_PARTIAL = 2;  // some targets were left out

  CMatchMemberAttribute();
  virtual ~CMatchMemberAttribute() = default;

  // FALSE only when the step cannot be opened.
  BOOL Apply(UINT nSource, const std::vector<UINT>& targets);
  BOOL IsSameKindMember(UINT nSource, UINT nTarget) const;
  int CountTargets(UINT nSource, const std::vector<UINT>& targets) const;
  int GetStatus() const { return m_nStatus; }

  BOOL MatchMemberType(UINT nSource, const std::vector<UINT>& targets);
  BOOL MatchEndRelease(UINT nSource, const std::vector<UINT>& targets);
  BOOL MatchOffset(UINT nSource, const std::vector<UINT>& targets);
  BOOL MatchFrsfWssf(UINT nSource, const std::vector<UINT>& targets);
  BOOL MatchSectionInfo(UINT nSource, const std::vector<UINT>& targets);
  BOOL MatchMcor(UINT nSource, const std::vector<UINT>& targets);
  // Switch 13 for slabs and mats: the source's slab direction, or none.
  BOOL MatchSlabDirection(UINT nSource, const std::vector<UINT>& targets);
  BOOL MatchFloorFinish(UINT nSource, const std::vector<UINT>& targets);

 private:
  // Switch n (1 to 20) of the preferences is on.
  bool On(int n) const { return m_pref.nMatch[static_cast<size_t>(n - 1)] != 0; }
  template <class Table, class Fn>
  BOOL CopyRecords(UINT nSource, const std::vector<UINT>& targets, bool bDeleteWhenSourceHasNone, Fn fnCopy,
                   bool (CMatchMemberAttribute::*fnTakes)(UINT, UINT) const);
  bool TakesSameKind(UINT s, UINT t) const { return IsSameKindMember(s, t) != FALSE; }
  bool TakesWall(UINT s, UINT t) const;
  bool TakesRoom(UINT s, UINT t) const;
  static constexpr int kRoomType = 312;  // a floor-finish region

  UINT m_nSource = 0;
  std::vector<UINT> m_targets;
  int m_nStatus = STATUS_ALL;
  T_PREFERENCE m_pref;
  CDBDoc* m_pDoc = nullptr;
  DB_CDataBase* m_pDB = nullptr;
  CClassMemb* m_pMemb = nullptr;
  bool m_bCopied = false;   // some record of a target was written
  bool m_bExcluded = false; // some target was of another kind
};
