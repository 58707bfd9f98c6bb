// Thicknesses of thickness-sized members (walls, slabs, mats), in the current length unit.
//
// The current thickness of each member type (the one the creation commands use) is a
// setting of the table, not a record: it is neither undone nor saved with the model.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "classbase.h"
#include "curkeybytype.h"

struct T_THIK_D {
  static constexpr UINT kVersion = 1;
  int nID = 0;          // the thickness's number as the user sees it
  std::string strName;  // UTF-8
  double dThickness = 0.0;
  int nMembType = 0;

  void Initialize() { *this = T_THIK_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_THIK_D&) const = default;
};

class CClassThik : public CRecordTable<T_THIK_D> {
  DB_DECLARE_TABLE(CClassThik, 18, THIK)

 public:
  std::string GetDataName() const override { return "두께"; }

  // The thickness of a record; 0 when there is none.
  double GetThickness(UINT nKey) const;

  // The current thickness of a member type: the one set, while it exists; else the first
  // thickness of the type in list order; 0 when the type has none. Setting 0 clears it; a key
  // that is no thickness is refused.
  UINT GetCurThikK(int nMembType) const;
  BOOL SetCurThikK(UINT nKey, int nMembType);

  // The thicknesses of a member type, by ID (then key) when nSortByID is 1, else in key order.
  void GetKeyListByMembType(std::vector<UINT>& keys, int nMembType, int nSortByID = 1) const;
  void GetListByMembType(std::vector<UINT>& keys, std::vector<T_THIK_D>& recs, int nMembType, int nSortByID = 1) const;
  UINT GetThikKeyByID(int nID, int nMembType) const;
  // The largest ID of the member type's thicknesses + 1 (1 when it has none).
  int GetNewID(int nMembType, int nReserved = 1) const;
  // Whether a member of a thickness type uses the thickness.
  BOOL IsUsedThik(UINT nKey) const;
  // The records that refer to the thickness, as (undo code of their table, key): the members
  // that use it, with CClassMemb::UR_MEMB_CMD.
  void GetAttrList(UINT nKey, std::vector<std::pair<int, UINT>>& list) const;

  // The thickness of the member type equal to t within the general coordinate tolerance (the
  // lowest key); when there is none, a new one (next ID, named by t in millimetres) added in
  // the open step or a step of its own. 0 when t is not positive or the add fails.
  UINT TR_GetOrCreateThikKByThickness(int nMembType, double t);

 protected:
  void OnRecordsReset() override { m_curThik.Clear(); }

 private:
  CCurKeyByType m_curThik;
};
