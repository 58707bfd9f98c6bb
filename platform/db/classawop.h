// Wall openings: one record per wall (keyed by the wall's member key) listing its openings;
// it goes with its wall (copied, split and deleted with it).
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_AWOP_ITEM {
  UINT nOpenK = 0;     // the opening member
  double dDist = 0.0;  // its left edge's distance from the wall's first node, along the wall
  UINT nTwopK = 0;     // its opening type (CClassTwop)
  bool operator==(const T_AWOP_ITEM&) const = default;
};

struct T_AWOP_D {
  static constexpr UINT kVersion = 1;
  std::vector<T_AWOP_ITEM> items;

  void Initialize() { *this = T_AWOP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_AWOP_D&) const = default;
};

// One opening of a wall with the sizes of its type.
struct T_AWOP_INFO {
  UINT nOpenK = 0;
  UINT nTwopK = 0;
  double dDist = 0.0;  // left edge from the wall's first node
  double dSill = 0.0;  // bottom above the wall's base
  double dWidth = 0.0;
  double dHeight = 0.0;
  bool operator==(const T_AWOP_INFO&) const = default;
};

class CClassAwop : public CRecordTable<T_AWOP_D> {
  DB_DECLARE_TABLE(CClassAwop, 25, AWOP)

 public:
  std::string GetDataName() const override { return "벽 개구부"; }

  // The openings of a wall (of a record) in the order of their left edges along the wall,
  // with sill, width and height from their types. FALSE (and an empty list) when the wall has
  // no opening or an opening's type is missing.
  BOOL GetWallOpeningInfo(UINT nWallK, std::vector<T_AWOP_INFO>& infos) const;
  BOOL GetWallOpeningInfo(const T_AWOP_D& rec, std::vector<T_AWOP_INFO>& infos) const;

  // Whether the point at plan distance dDist from the wall's first node lies inside one of its
  // openings, more than tol from both edges (a wall is never split there).
  BOOL IsInsideOpening(UINT nWall, double dDist, double tol) const;
  // The wall of an opening member: the wall in the opening's second key list when that wall's
  // list holds the opening; 0 for other members.
  UINT GetWallOfOpening(UINT nOpenK) const;
  // Keeps walls and their openings together as a member goes (inside an open step; called by
  // CClassMemb::PrivateDelWithAttached before it deletes the member): an opening member leaves
  // its wall's list (an emptied list goes), and a wall's list goes with the opening members it
  // names. FALSE when a write is refused.
  BOOL PrivateOnMembDeleting(UINT nMembK);
};
