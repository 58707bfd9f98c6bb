/*
 * Connects three record types to their tables and to the archive. Each type's Fields builds one
 * shared list of named member pointers on its first call, and Serialize runs the record through
 * that list once the record version allows it. Ground motions are held as parallel lists, where
 * one entry is the values found at one index: GetGround gathers them into a struct and AddGround
 * spreads a struct over the lists. The list of names decides how many entries there are.
 */
#include "resultmodes.h"

const CFieldTable<T_POLC_D>& T_POLC_D::Fields() {
  static const CFieldTable<T_POLC_D> t{{"name", &T_POLC_D::strName},
                                       {"load_kind", &T_POLC_D::nLoadKind},
                                       {"control", &T_POLC_D::nControl},
                                       {"increment", &T_POLC_D::nIncrement}};
  return t;
}

void T_POLC_D::Serialize(CDBArchive& ar) {
  // Returning before the field table is used leaves the members as they were, which for a new
  // record means the defaults of the struct.
  if (!ar.HasRecordVersion(2)) return;  // saved when a case held only its key
  Fields().Serialize(*this, ar);
}

namespace {
// Gives T{} for a negative index or one past the end, so lists of unequal length can be read with
// the same index.
template <class T>
T At(const std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : T{};
}
}  // namespace

// An index outside every list yields an entry with an empty name and zeros, not an error.
T_THNL_GROUND T_THNL_D::GetGround(int i) const {
  T_THNL_GROUND g;
  g.strName = At(gmNames, i);
  g.nDirection = At(gmDirection, i);
  g.nOnX = At(gmOnX, i);
  g.nOnY = At(gmOnY, i);
  g.nOnZ = At(gmOnZ, i);
  g.nFuncX = At(gmFuncX, i);
  g.nFuncY = At(gmFuncY, i);
  g.nFuncZ = At(gmFuncZ, i);
  g.dValue1 = At(gmValue1, i);
  g.dValue2 = At(gmValue2, i);
  return g;
}

void T_THNL_D::AddGround(const T_THNL_GROUND& g) {
  // The lists line up with the names first, so that the new entry takes the same index in each.
  const size_t n = gmNames.size();
  // With two names and one direction, the directions grow to two (the second 0) and the new value
  // lands at index 2, beside its name. A list longer than the names is cut to their number.
  for (auto* p : {&gmDirection, &gmOnX, &gmOnY, &gmOnZ, &gmFuncX, &gmFuncY, &gmFuncZ}) p->resize(n);
  gmValue1.resize(n);
  gmValue2.resize(n);
  gmNames.push_back(g.strName);
  gmDirection.push_back(g.nDirection);
  gmOnX.push_back(g.nOnX);
  gmOnY.push_back(g.nOnY);
  gmOnZ.push_back(g.nOnZ);
  gmFuncX.push_back(g.nFuncX);
  gmFuncY.push_back(g.nFuncY);
  gmFuncZ.push_back(g.nFuncZ);
  gmValue1.push_back(g.dValue1);
  gmValue2.push_back(g.dValue2);
}

const CFieldTable<T_THNL_D>& T_THNL_D::Fields() {
  static const CFieldTable<T_THNL_D> t{{"name", &T_THNL_D::strName},
                                       {"method", &T_THNL_D::nMethod},
                                       {"direction_kind", &T_THNL_D::nDirKind},
                                       {"damping", &T_THNL_D::nDamping},
                                       {"ground_names", &T_THNL_D::gmNames},
                                       {"ground_direction", &T_THNL_D::gmDirection},
                                       {"ground_on_x", &T_THNL_D::gmOnX},
                                       {"ground_on_y", &T_THNL_D::gmOnY},
                                       {"ground_on_z", &T_THNL_D::gmOnZ},
                                       {"ground_function_x", &T_THNL_D::gmFuncX},
                                       {"ground_function_y", &T_THNL_D::gmFuncY},
                                       {"ground_function_z", &T_THNL_D::gmFuncZ},
                                       {"ground_value1", &T_THNL_D::gmValue1},
                                       {"ground_value2", &T_THNL_D::gmValue2}};
  return t;
}

void T_THNL_D::Serialize(CDBArchive& ar) {
  if (!ar.HasRecordVersion(2)) return;  // saved when a case held only its key
  Fields().Serialize(*this, ar);
}

const CFieldTable<T_PERSQ_D>& T_PERSQ_D::Fields() {
  static const CFieldTable<T_PERSQ_D> t{{"count", &T_PERSQ_D::nCount}};
  return t;
}

void T_PERSQ_D::Serialize(CDBArchive& ar) {
  if (!ar.HasRecordVersion(2)) return;  // results saved when a stage record held only its key
  Fields().Serialize(*this, ar);
}

DB_DEFINE_TABLE(CClassPErsq)
DB_DEFINE_TABLE(CClassPolc)
DB_DEFINE_TABLE(CClassThnl)
