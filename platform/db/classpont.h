// Nodes. A node is a plan point of one story with a height offset: its z is the story's top
// minus the offset when the offset is measured from the top (reference 1, what the geometry
// service makes), else the story's level plus the offset.
//
// The table keeps a spatial index of its nodes per story (CPontPlanIndex: a hash grid of
// quadtrees in plan), so finding the node at a position never scans the table, however closely
// the nodes lie; the index follows every add, modify, delete, undo, redo, read and swap.
//
// A node's x, y and offset must be finite: a write of a record that is not fails, and a model
// file that holds one is damaged.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "classbase.h"
#include "point3d.h"
#include "pontplanindex.h"
#include "storykeyindex.h"

struct T_PONT_D {
  static constexpr UINT kVersion = 4;
  static constexpr UINT kOldestVersion = 2;
  double x = 0.0;
  double y = 0.0;
  double dOffset = 0.0;  // from the story's top downwards (reference 1) or its level upwards
  int nOffsetRef = 1;    // 1: from the top; else from the level
  int nPlanFlag = 0;
  UINT nStorK = 0;
  UINT nNo = 0;  // the node's number as the user sees it
  std::string strName;  // the user's name of the node, empty by default (not in the first layouts)
  UINT nPlanId = 0;  // the node's id in its plan, 0: none (older files read 0)
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PONT_D&) const = default;
};

class CClassPont : public CRecordTable<T_PONT_D> {
  DB_DECLARE_TABLE(CClassPont, 12, PONT)

 public:
  // The records without their names, which only label the picture.
  void WriteDigestRecords(CDBArchive& ar) const override;

 public:
  std::string GetDataName() const override { return "절점"; }

  // The 3-D position of a node (of a record).
  BOOL Get3DPos(UINT nKey, T_POINT3D& pos) const;
  T_POINT3D ConvTo3DPos(const T_PONT_D& rec) const;
  // The story position of a global point: the story whose range (level, top] holds z (or the
  // given story), offset reference 1, offset = top - z.
  T_PONT_D ConvertGCSToPosOfStory(double x, double y, double z, UINT nStorK = 0) const;
  // The node of the story at plan distance and height difference within tol (negative: the
  // merge tolerance) of pos, the nearest one; 0 when none.
  UINT GetByPos(const T_POINT3D& pos, UINT nStorK, double tol = -1.0) const;
  // Every node of the story within tol of pos in plan and height.
  void GetAllByPos(const T_POINT3D& pos, UINT nStorK, double tol, std::vector<UINT>& keys) const;
  // The first node (lowest key) of the story at plan distance within tol of (x, y), whatever its
  // height; 0 when none.
  UINT GetByPlanPos(double x, double y, UINT nStorK, double tol) const;
  UINT GetStorK(UINT nKey) const;
  UINT CountOfStory(UINT nStorK) const;
  // Builds the story index now if a read or a change left it to be built on the first ask (a
  // model read on a worker thread, before the model is handed over).
  void PrepareStoryIndex() const { EnsureStoryIndex(); }
  // Whether a node lies on the story (from the story index alone).
  bool HasPontOfStory(UINT nStorK) const {
    EnsureStoryIndex();
    return m_byStory.HasKeys(nStorK);
  }
  // The nodes of the story, ascending (from the table's story index, not a walk of the table).
  void GetKeyListOfStory(UINT nStorK, std::vector<UINT>& keys) const {
    EnsureStoryIndex();
    m_byStory.GetKeys(nStorK, keys);
  }
  // The members that use the node (or with nPont2, both nodes), in key order.
  void GetConnectedMemb(UINT nPont, std::vector<UINT>& membs) const;
  void GetConnectedMemb(UINT nPont, UINT nPont2, std::vector<UINT>& membs) const;
  // TRUE when the two nodes lie at the same 3-D position within the merge tolerance.
  BOOL GetSamePointNodeFlag(UINT nPont1, UINT nPont2) const;
  // The largest node number in use + 1.
  UINT GetNewNo() const;

  // Merges node nFrom into nInto inside the open step: every member using nFrom uses nInto,
  // members that collapse are deleted, nFrom is deleted. FALSE (nothing changed) outside a
  // step or for unknown keys.
  BOOL PrivateMerge(UINT nFrom, UINT nInto);
  // After nodes moved: re-derives the coordinate lists of the members that use them.
  BOOL OnPrivateModifyCheckMembByPoint(const std::vector<UINT>& ponts);

 protected:
  void OnRecordChanging(UINT nKey, const T_PONT_D* before, const T_PONT_D* after) override;
  void OnRecordsReset() override;
  // The story indices go with their records; the other indices are made again when first needed.
  void OnRecordsSwapped(CRecordTable<T_PONT_D>& other) override;
  void ResetIndicesButStory();
  bool IsRecordValid(const T_PONT_D& rec) const override;

 private:
  // After a wholesale change (a read, a swap) the indices are built when first needed.
  void EnsureIndices() const {
    if (m_bIndexStale) const_cast<CClassPont*>(this)->BuildIndices();
  }
  void BuildIndices();
  bool m_bIndexStale = false;
  // The story index has a staleness of its own: a plan drawn after an open builds only it.
  void EnsureStoryIndex() const {
    if (m_bStoryIndexStale) const_cast<CClassPont*>(this)->BuildStoryIndex();
  }
  void BuildStoryIndex();
  bool m_bStoryIndexStale = false;
  void IndexAdd(UINT nKey, const T_PONT_D& r);
  void IndexRemove(UINT nKey, const T_PONT_D& r);

  CPontPlanIndex m_plan;
  std::unordered_map<UINT, UINT> m_storyCount;
  CStoryKeyIndex m_byStory;
  CPoolMap<UINT, UINT> m_numbers;  // number -> how many nodes use it
};
