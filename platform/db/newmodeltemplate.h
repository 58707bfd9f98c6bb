// What a new model of the program starts with beside its base story: one concrete and one
// steel material, a section for every line-member type and the column, and a thickness for
// every slab and wall type, so that the creation commands draw at once. One data table
// (newmodeltemplate.cpp, listed in docs/model-tables.md); the values are given in millimetres
// and newtons and stored in the model's current units.
#pragma once

#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;

class CNewModelTemplate {
 public:
  struct T_MATL_ROW {
    const char* szName;
    const char* szKind;  // "C" or "S"
    double dElasticMPa;
    double dPoisson;
    double dUnitWeightKNm3;
  };
  struct T_SECT_ROW {
    int nMembType;
    const char* szName;
    int nKind;  // 1 concrete, 2 steel
    const char* szShape;
    double dSize[4];  // mm
  };
  struct T_THIK_ROW {
    int nMembType;
    double dThickness;  // mm
  };
  static const std::vector<T_MATL_ROW>& GetMaterials();
  static const std::vector<T_SECT_ROW>& GetSections();
  static const std::vector<T_THIK_ROW>& GetThicknesses();

  // Writes the rows into the empty tables of a new model (no undo entry: the model starts with
  // them), under keys from 1001 on in row order. Tables that already hold records are left alone.
  static void Apply(DB_CDataBase* pDB);
};
