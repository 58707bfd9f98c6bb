// Modules, plans and stories: the vertical frame of the model.
//
// A module holds stories in key order from its start level: the level of a story is the
// module's start level plus the heights of the stories before it in the module, its top is
// its level plus its height. The story's plane is its top. Story keys start at 200000; a new
// model holds module 1, plan 1 and the base story 200000.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_MDUL_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  double dStartLevel = 0.0;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MDUL_D&) const = default;
};

struct T_PLAN_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  int nWallTypeID = 0;
  int nSlabTypeID = 0;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PLAN_D&) const = default;
};

struct T_STOR_D {
  static constexpr UINT kVersion = 2;
  double dHeight = 0.0;
  std::string strName;  // UTF-8
  UINT nMdulK = 1;
  UINT nPlanK = 1;
  UINT nTrlnK = 0;          // tracing drawing, 0 none
  UINT nMatlK = 0;
  int nTracingLvlType = 0;  // 0 top, 1 level, 2 top + tracing offset
  double dTracingOffset = 0.0;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_STOR_D&) const = default;
};

class CClassMdul : public CRecordTable<T_MDUL_D> {
  DB_DECLARE_TABLE(CClassMdul, 15, MDUL)

 public:
  std::string GetDataName() const override { return "모듈"; }
  // The key of the module named so; 0 when none.
  UINT GetKey(const std::string& strName) const;
};

class CClassPlan : public CRecordTable<T_PLAN_D> {
  DB_DECLARE_TABLE(CClassPlan, 16, PLAN)

 public:
  std::string GetDataName() const override { return "평면"; }
  UINT GetKey(const std::string& strName) const;
  // The plan of the current story; 1 when there is none.
  UINT GetCurPlan() const;
};

class CClassStor : public CRecordTable<T_STOR_D> {
  DB_DECLARE_TABLE(CClassStor, 11, STOR)

 public:
  static constexpr UINT kFirstStoryKey = 200000;
  std::string GetDataName() const override { return "층"; }
  UINT GetFirstKey() const override { return kFirstStoryKey; }

  UINT GetKey(const std::string& strName) const;
  // The current story: a document setting, 0 until one is set. Setting a key that is not a
  // story is refused.
  UINT GetCurStor() const;
  BOOL SetCurStor(UINT nKey);
  // The base story: the first story of the model (lowest key); 0 in an empty table.
  UINT GetBaseStor() const;
  BOOL IsBaseStor(UINT nKey) const { return (nKey != 0 && nKey == GetBaseStor()) ? TRUE : FALSE; }
  void GetKeyListWithoutBase(std::vector<UINT>& keys) const;
  void GetKeyListByPlanK(UINT nPlanK, std::vector<UINT>& keys) const;
  // The stories of the floor list: every story but the base, by level (lowest first; equal
  // levels by key). The figure lists are laid out by it.
  void GetKeyListByFLMode(std::vector<UINT>& keys) const;
  // The crane levels: the stories of the floor list that hold a crane girder (231), in its order.
  void GetKeyListByCrane(std::vector<UINT>& keys) const;
  UINT GetPlanKey(UINT nKey) const;
  UINT GetMatlK(UINT nKey) const;
  // The story's name, with several modules "module:story"; empty for a key that is no story.
  std::string GetNameWithModule(UINT nKey) const;

  double GetStorStartLevel(UINT nKey) const;
  double GetStorTopLevel(UINT nKey) const;
  double GetStoryHeight(UINT nKey) const;
  // The level of the story's tracing lines.
  double GetTracingLnLvl(UINT nKey) const;
  // Inserts the stories so that the first takes place nPos of the story order (2, just above
  // the base story, to the count plus one) and the others follow it, in one step (joining an
  // open one). The stories from place nPos on move up behind them: they take new keys above
  // every key, and the nodes, members, member stories, erection stages and the current story
  // that named their old keys follow them. FALSE, with nothing changed, for an empty list or a
  // place out of range.
  BOOL TR_Insert(const std::vector<T_STOR_D>& recs, int nPos);
  // The story's place in the story order (key order), counted from 1; 0 for a key that is no
  // story.
  int GetSeq(UINT nKey) const;
  // The neighbours in key order within the model; 0 when none.
  UINT GetLowerStory(UINT nKey) const;
  UINT GetNearUpperStory(UINT nKey) const;
  // The stories directly above the story, one per module: in each module, the first story (in
  // key order) whose key is above nKey. The list is replaced; empty for a key that is no story.
  void GetNearUpperStoryKeyList(UINT nKey, std::vector<UINT>& keys) const;
  // TRUE when no node and no member belongs to the story.
  BOOL IsEmptyStory(UINT nKey) const;
  void GetStoryKeyListByNameList(const std::vector<std::string>& names, std::vector<UINT>& keys) const;
  // The stories that show the tracing drawing.
  void GetStoryKeyListByDmlnK(UINT nTrlnK, std::vector<UINT>& keys) const;
  // The same with their records, in key order; the count.
  int GetListByTrln(UINT nTrlnK, std::vector<UINT>& keys, std::vector<T_STOR_D>& recs) const;
  // The names of the tracing level types (nTracingLvlType 0, 1, 2 in this order); the count.
  static int GetTracingLevelTypeString(std::vector<std::string>& names);

  // The story whose range (level, top] holds z within the level tolerance; below every story
  // the lowest one, above every story the highest one; 0 in an empty table.
  UINT GetStoryAtZ(double z) const;

  void ResetCurStor() { m_nCurStor = 0; }

  bool SwapRecords(CClassBase& other) override {
    auto* p = dynamic_cast<CClassStor*>(&other);
    if (!p || !CRecordTable::SwapRecords(other)) return false;
    std::swap(m_nCurStor, p->m_nCurStor);
    return true;
  }
  void ClearRecords() override {
    CRecordTable::ClearRecords();
    m_nCurStor = 0;
  }

 private:
  UINT m_nCurStor = 0;
};
