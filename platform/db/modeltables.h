// The modelling records and their tables.
//
// A record is a plain struct: its fields with their defaults, kVersion (the layout version in
// the model file; raise it when the fields change and teach Serialize the old layout), one
// Serialize for both directions and a field-by-field ==.
#pragma once

#include <string>

#include "classbase.h"

// A story.
struct T_STOR_D {
  static constexpr UINT kVersion = 1;
  std::string strName;   // UTF-8
  double dLevel = 0.0;   // level of the story's floor
  double dHeight = 0.0;  // story height
  void Serialize(CDBArchive& ar);
  bool operator==(const T_STOR_D&) const = default;
};

// A node.
struct T_PONT_D {
  static constexpr UINT kVersion = 1;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PONT_D&) const = default;
};

// A member.
struct T_MEMB_D {
  static constexpr UINT kVersion = 1;
  int nMembType = 0;    // 101 column, 102 pedestal, 201 beam, 202 wall, 203 brace, 301 slab, ...
  UINT nPontI = 0;      // i-node key (a column's bottom)
  UINT nPontJ = 0;      // j-node key (a column's top); 0 when the member has one node
  UINT nSect = 0;       // section key
  UINT nMatl = 0;       // material key
  UINT nStor = 0;       // story key
  double dAngle = 0.0;  // rotation (beta) angle, degrees
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MEMB_D&) const = default;
};

// The analysis control: one record (key 1) with the settings of the analysis run.
struct T_ACTL_D {
  static constexpr UINT kVersion = 1;
  int bTimeHistory = 0;  // non-zero when the analysis includes a time-history run
  void Serialize(CDBArchive& ar);
  bool operator==(const T_ACTL_D&) const = default;
};

class CClassStor : public CRecordTable<T_STOR_D> {
  DB_DECLARE_TABLE(CClassStor, 11, STOR)
};

class CClassPont : public CRecordTable<T_PONT_D> {
  DB_DECLARE_TABLE(CClassPont, 12, PONT)
};

class CClassActl : public CRecordTable<T_ACTL_D> {
  DB_DECLARE_TABLE(CClassActl, 14, ACTL)
};

class CClassMemb : public CRecordTable<T_MEMB_D> {
  DB_DECLARE_TABLE(CClassMemb, 13, MEMB)

 public:
  static constexpr int MEMB_POINT = 100;
  static constexpr int MEMB_COLUMN = 101;
  static constexpr int MEMB_PEDESTAL = 102;
  static constexpr int MEMB_BEAM = 201;
  static constexpr int MEMB_WALL = 202;
  static constexpr int MEMB_BRACE = 203;
  static constexpr int MEMB_SLAB = 301;

  // TRUE for the members drawn as one line between two nodes: the 1xx types but the point
  // type 100, and the 2xx types (column, pedestal, beam, wall in plan, brace, ...). FALSE for
  // 100 and the area types 3xx and 4xx.
  static BOOL IsGeometryLine(UINT nMembType);
};
