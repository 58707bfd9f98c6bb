// Slab segments: the parts of a slab's outline whose edges carry their own boundary conditions.
// A segment belongs to one slab member (its key in the record); its vertices are nodes of the
// modelling database, in outline order, and edge i runs from vertex i to vertex i + 1 (the last
// back to vertex 0). CClassVpnt answers the 3-D position of a vertex.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"
#include "point3d.h"

struct T_SEGM_D {
  static constexpr UINT kVersion = 1;
  // Edge conditions.
  static constexpr int EDGE_FIXED = 0;
  static constexpr int EDGE_PIN = 1;
  static constexpr int EDGE_FREE = 2;

  UINT nMembK = 0;                 // the slab member
  int nType = 0;                   // member type of the slab (301, 315)
  std::vector<UINT> vertices;      // vertex keys in outline order
  std::vector<int> conditions;     // one per edge: EDGE_FIXED, EDGE_PIN or EDGE_FREE
  std::vector<int> autoFlags;      // one per edge: 1 when the program decides the condition

  void Initialize() { *this = T_SEGM_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SEGM_D&) const = default;
};

class CClassSegm : public CRecordTable<T_SEGM_D> {
  DB_DECLARE_TABLE(CClassSegm, 50, SEGM)

 public:
  std::string GetDataName() const override { return "슬래브 세그먼트"; }

  // Member types whose slabs have segments.
  static constexpr int MEMB_SLAB = 301;
  static constexpr int MEMB_DECK_SLAB = 315;

  // The segments of a member in ascending key order; their count.
  int GetKeyListOfMemb(UINT nMembK, std::vector<UINT>& keys) const;
  // The slab segments of a member, ascending. A slab of type 301 or 315 that has none gets one
  // through its outline nodes, every edge fixed and decided automatically: added in the open
  // step, or in a step of its own. FALSE when the member cannot be read or the segment cannot
  // be added; other members answer TRUE with their segments, usually none.
  BOOL GetSegmOfMemb(UINT nMembK, std::vector<UINT>& keys);

 protected:
  // The two per-edge lists have one entry per vertex.
  bool IsRecordValid(const T_SEGM_D& rec) const override {
    return rec.conditions.size() == rec.vertices.size() && rec.autoFlags.size() == rec.vertices.size();
  }
};

// Vertices of slab segments: the nodes of the modelling database.
class CClassVpnt {
 public:
  // The 3-D position of a vertex; FALSE when there is no such node.
  static BOOL Get3DPos(const DB_CDataBase* pDB, UINT nKey, T_POINT3D& pos);
};
