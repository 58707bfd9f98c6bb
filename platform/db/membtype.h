// The member types of the model: one row per member type code with its display name, its
// geometry and the families it belongs to. Every predicate, type map and selection filter
// reads this one table, so that no code list is typed twice. The member table forwards its
// static predicates here.
#pragma once

#include <map>
#include <span>
#include <string>

#include "platform/base/types.h"

// How a member lies in the model.
enum EMembGeometry : int {
  MEMB_GEOM_NONE = 0,   // not a member type
  MEMB_GEOM_POINT = 1,  // one node: the node type and the point members (columns, footings, piles)
  MEMB_GEOM_LINE = 2,   // two nodes (and the segment nodes of an arc)
  MEMB_GEOM_AREA = 3,   // an outline of nodes
};

// Families of a member type, as bits of T_MEMB_TYPE_INFO::nFamilies.
enum EMembFamily : unsigned {
  MEMB_FAM_NODE = 1u << 0,
  MEMB_FAM_COLUMN = 1u << 1,
  MEMB_FAM_BEAM = 1u << 2,
  MEMB_FAM_BRACE = 1u << 3,
  MEMB_FAM_WALL = 1u << 4,
  MEMB_FAM_SLAB = 1u << 5,
  MEMB_FAM_SLAB_MODELING = 1u << 6,  // drawn as a slab outline (slabs, openings, mats, finish and load areas)
  MEMB_FAM_MAT = 1u << 7,
  MEMB_FAM_FOUNDATION = 1u << 8,
  MEMB_FAM_NON_STRUCTURAL = 1u << 9,
  MEMB_FAM_PURLIN_GIRTH = 1u << 10,
  MEMB_FAM_TRUSS = 1u << 11,
  MEMB_FAM_TRUSS_BEAM = 1u << 12,
  MEMB_FAM_TRUSS_BRTR = 1u << 13,
  MEMB_FAM_SECTION = 1u << 14,          // sized by a section
  MEMB_FAM_THICKNESS = 1u << 15,        // sized by a thickness
  MEMB_FAM_NO_SECTION_NOTICE = 1u << 16,  // its creation command shows no current-section notice
};

struct T_MEMB_TYPE_INFO {
  UINT nType;
  const char* szName;  // UTF-8
  EMembGeometry eGeometry;
  unsigned nFamilies;  // EMembFamily bits
};

class CMembTypeTable {
 public:
  // Selection filters by filter type.
  static constexpr int FILTER_COLUMN = 41;
  static constexpr int FILTER_BEAM = 42;
  static constexpr int FILTER_WALL = 44;
  static constexpr int FILTER_NO_SECTION_NOTICE = 46;

  // Every row, in ascending code order.
  static std::span<const T_MEMB_TYPE_INFO> GetAll();
  // The row of a code; nullptr for a code that is no member type.
  static const T_MEMB_TYPE_INFO* Find(UINT nMembType);
  // TRUE when the code is a member type and belongs to every family bit of nFamilies.
  static BOOL HasFamily(UINT nMembType, unsigned nFamilies);

  // The display name; empty for a code that is no member type.
  static std::string GetMembTypeName(UINT nMembType);

  // nOption is the callers' second argument (0 everywhere in modelling); every option reads
  // the same family.
  static BOOL IsColumn(UINT nMembType, int nOption = 0);
  static BOOL IsBeam(UINT nMembType, int nOption = 0);
  static BOOL IsBrace(UINT nMembType);
  static BOOL IsWall(UINT nMembType);
  static BOOL IsSlab(UINT nMembType);
  static BOOL IsSlabType_Modeling(UINT nMembType);
  static BOOL IsMat(UINT nMembType);
  static BOOL IsFoundation(UINT nMembType);
  static BOOL IsNonStructural(UINT nMembType);
  static BOOL IsPurlinGirth(UINT nMembType);
  static BOOL IsTruss(UINT nMembType);
  static BOOL IsTrussBeam(UINT nMembType);
  static BOOL IsTrussBrtr(UINT nMembType);
  static BOOL IsSectionType(UINT nMembType);
  static BOOL IsThicknessType(UINT nMembType);
  static BOOL IsGeometryPoint(UINT nMembType);
  static BOOL IsGeometryLine(UINT nMembType);
  static BOOL IsGeometryArea(UINT nMembType);

  // The user-defined wall (219).
  static BOOL IsUserWall(UINT nMembType);
  // A member of the type carries a material: every type sized by a section or a thickness.
  static BOOL IsNeedMaterial(UINT nMembType);

  // Maps of member type to itself, for filtering member keys by type. The column map holds the
  // columns and the pedestal, which a column section fits as well.
  static std::map<int, int> GetColumnTypeMap();
  static std::map<int, int> GetBeamTypeMap();
  static std::map<int, int> GetWallTypeMap();
  static std::map<int, int> GetSlabTypeMap();

  // TRUE when the filter type is one of 41, 42, 44, 46.
  static BOOL IsFilterType(int nFilterType);
  // TRUE when a member of the type passes the filter; FALSE for an unknown filter type.
  static BOOL IsInFilter(int nFilterType, UINT nMembType);

 private:
  static std::map<int, int> MakeTypeMap(unsigned nFamily);
};
