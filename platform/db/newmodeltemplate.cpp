/*
 * Fills the material, section and thickness tables of a model from three constant row tables,
 * converting each value that has a unit into the model's current units on the way. Each table is
 * judged by itself: one that holds a record is skipped whole, while the others are still filled.
 * The current units must be set before Apply runs, because the numbers are stored as they are
 * converted at that moment.
 */
#include "newmodeltemplate.h"

#include "platform/db/classmatl.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/docsettings.h"
#include "platform/db/unitctrl.h"

const std::vector<CNewModelTemplate::T_MATL_ROW>& CNewModelTemplate::GetMaterials() {
  // Built on the first call and shared by reference afterwards. The elastic modulus is in MPa,
  // which equals N/mm2, so Apply converts it from newtons and millimetres; the unit weight is
  // converted from kilonewtons and metres.
  static const std::vector<T_MATL_ROW> rows = {
      {"C24", "C", 25811.0, 0.2, 24.0},
      {"SS275", "S", 210000.0, 0.3, 78.5},
  };
  return rows;
}

const std::vector<CNewModelTemplate::T_SECT_ROW>& CNewModelTemplate::GetSections() {
  // The member type tells the rows apart, not the name: "G1" stands under 201, 214 and 250. Shapes
  // that need fewer than four sizes leave the rest 0.
  static const std::vector<T_SECT_ROW> rows = {
      {101, "C1", 1, "SB", {500, 500, 0, 0}},   {201, "G1", 1, "SB", {600, 400, 0, 0}},
      {205, "B1", 1, "SB", {500, 300, 0, 0}},   {206, "V1", 2, "H", {200, 200, 8, 12}},
      {214, "G1", 1, "SB", {600, 400, 0, 0}},   {228, "B1", 1, "SB", {500, 300, 0, 0}},
      {231, "CG1", 2, "H", {600, 200, 11, 17}}, {232, "CG2", 2, "H", {300, 150, 6.5, 9}},
      {233, "CV1", 2, "H", {200, 200, 8, 12}},  {249, "B1", 1, "SB", {500, 300, 0, 0}},
      {250, "G1", 1, "SB", {600, 400, 0, 0}},   {251, "T1", 2, "H", {200, 200, 8, 12}},
      {252, "T2", 2, "H", {150, 150, 7, 10}},   {261, "P1", 2, "CC", {100, 50, 20, 2.3}},
      {262, "R1", 2, "CC", {100, 50, 20, 2.3}}, {263, "S1", 2, "H", {250, 125, 6, 9}},
  };
  return rows;
}

const std::vector<CNewModelTemplate::T_THIK_ROW>& CNewModelTemplate::GetThicknesses() {
  static const std::vector<T_THIK_ROW> rows = {
      {202, 200}, {216, 190}, {217, 190}, {218, 150}, {219, 200},
      {301, 150}, {306, 150}, {310, 800}, {314, 150}, {315, 150}, {316, 150},
  };
  return rows;
}

namespace {

// The records take keys from here on, so that keys the user or a script gives first stay free.
constexpr UINT kFirstKey = 1001;

}  // namespace

void CNewModelTemplate::Apply(DB_CDataBase* pDB) {
  CClassMatl* pMatl = pDB ? pDB->GetTable<CClassMatl>() : nullptr;
  CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  CClassThik* pThik = pDB ? pDB->GetTable<CClassThik>() : nullptr;
  // One missing table stops the whole call, so a model is not left with some of the tables filled.
  if (!pMatl || !pSect || !pThik) return;
  using U = CUnitCtrl;
  // The length of one millimetre in current units, used as a factor for every size below: with
  // metres it is 0.001, and 500 becomes 0.5.
  const double mm = U::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_N, T_DOC_SETTINGS::LENGTH_MM, U::KIND_LENGTH, 1.0);
  if (pMatl->GetCount() == 0) {
    UINT nKey = kFirstKey;
    for (const T_MATL_ROW& r : GetMaterials()) {
      T_MATL_D m;
      m.strName = r.szName;
      m.strKind = r.szKind;
      m.dElastic = U::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_N, T_DOC_SETTINGS::LENGTH_MM, U::KIND_PRESSURE,
                                               r.dElasticMPa);
      m.dPoisson = r.dPoisson;
      m.dUnitWeight = U::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_M,
                                                  U::KIND_UNIT_WEIGHT, r.dUnitWeightKNm3);
      pMatl->RestoreState(nKey++, m);
    }
  }
  if (pSect->GetCount() == 0) {
    // Keys restart for each table; the 16 sections take 1001 to 1016.
    UINT nKey = kFirstKey;
    for (const T_SECT_ROW& r : GetSections()) {
      T_SECT_D s;
      s.nID = 1;
      s.nKind = r.nKind;
      s.nMembType = r.nMembType;
      s.strName = r.szName;
      s.strShape = r.szShape;
      for (int i = 0; i < 4; ++i) s.dSize[static_cast<size_t>(i)] = r.dSize[i] * mm;
      // Runs after the shape and the scaled sizes are set and before the record is stored.
      CSectUtil::CalcSectData(s);
      pSect->RestoreState(nKey++, s);
    }
  }
  if (pThik->GetCount() == 0) {
    UINT nKey = kFirstKey;
    for (const T_THIK_ROW& r : GetThicknesses()) {
      T_THIK_D t;
      t.nID = 1;
      t.nMembType = r.nMembType;
      t.dThickness = r.dThickness * mm;
      // Named after the row's value and not the converted one, so 200 mm is called "200" in any
      // current unit.
      t.strName = std::to_string(static_cast<int>(r.dThickness));
      pThik->RestoreState(nKey++, t);
    }
  }
}
