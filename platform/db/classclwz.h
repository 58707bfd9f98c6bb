// Cranes: a crane's capacity and wheel loads, and the crane girders (members) it runs on.
//
// The current crane (the one the crane-girder commands use) is a setting of the table, not a
// record: it is neither undone nor saved with the model.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_CLWZ_D {
  static constexpr UINT kVersion = 1;
  std::string strName;  // UTF-8
  double dCapacity = 0.0;
  std::vector<double> wheelLoads;
  std::vector<UINT> girders;  // member keys

  void Initialize() { *this = T_CLWZ_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_CLWZ_D&) const = default;
};

class CClassClwz : public CRecordTable<T_CLWZ_D> {
  DB_DECLARE_TABLE(CClassClwz, 27, CLWZ)

 public:
  std::string GetDataName() const override { return "크레인"; }

  // The current crane while it exists, else 0. Setting 0 clears it; a key that is no crane
  // is refused.
  UINT GetCurClwzK() const { return Exist(m_nCurClwz) ? m_nCurClwz : 0; }
  BOOL SetCurClwzK(UINT nKey);
  // The crane that runs on the member (the lowest key); 0 when none.
  UINT GetKeyByMembK(UINT nMembK) const;
  // The members run on the crane nClwzK and on no other: the cranes that change are written
  // (joining the open step, or in one of their own). FALSE when nClwzK is no crane or a write
  // fails.
  BOOL TR_ModifyByMembK(UINT nClwzK, const std::vector<UINT>& membs);

 protected:
  void OnRecordsReset() override { m_nCurClwz = 0; }

 private:
  UINT m_nCurClwz = 0;
};

// The loads a crane puts on its girders. No crane loads are generated until the program has a
// load library: recomputing them answers success and changes nothing.
class CDgnStlCraneGirder {
 public:
  explicit CDgnStlCraneGirder(DB_CDataBase* pDB) : m_pDB(pDB) {}
  BOOL ReCalcCraneGirderLoad(UINT nClwzK, const std::vector<UINT>& membs);

 private:
  DB_CDataBase* m_pDB = nullptr;
};
