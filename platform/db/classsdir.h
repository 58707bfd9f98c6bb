// Slab design attributes keyed by the slab's key and going with it: the main rebar direction
// of slabs and mat foundations, and the rebar type of slabs.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

// The main rebar direction of a slab or mat foundation.
struct T_SDIR_D {
  static constexpr UINT kVersion = 1;
  int nKind = 0;        // 0 computed automatically, 1 the given angle
  double dAngle = 0.0;  // degrees, counter-clockwise positive
  void Initialize() { *this = T_SDIR_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SDIR_D&) const = default;
};

class CClassSdir : public CRecordTable<T_SDIR_D> {
  DB_DECLARE_TABLE(CClassSdir, 93, SDIR)

 public:
  std::string GetDataName() const override { return "슬래브 배근방향"; }
  using CRecordTable<T_SDIR_D>::TR_Replace;
  // Adds or modifies the record of each key (one record for all, or one per key) as one step
  // of its own unless the caller's step is open. FALSE when the counts do not match or a write
  // was refused; then nothing changed.
  BOOL TR_Replace(const std::vector<UINT>& keys, const std::vector<T_SDIR_D>& recs, int nReserved = 1);
  // The slabs whose analysis results depend on their rebar direction. The design model keeps
  // no slab results of its own yet, so there is nothing to bring up to date: TRUE.
  BOOL ChangeSlabAnalResult(const std::vector<UINT>& keys) const;
};

// The rebar type of a slab.
struct T_SRTP_D {
  static constexpr UINT kVersion = 1;
  int nType = 0;  // 0 A, 1 B, 2 C
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SRTP_D&) const = default;
};

class CClassSrtp : public CRecordTable<T_SRTP_D> {
  DB_DECLARE_TABLE(CClassSrtp, 94, SRTP)

 public:
  std::string GetDataName() const override { return "슬래브 배근타입"; }
  using CRecordTable<T_SRTP_D>::TR_Replace;
  // As CClassSdir::TR_Replace.
  BOOL TR_Replace(const std::vector<UINT>& keys, const std::vector<T_SRTP_D>& recs, int nReserved = 0);
};
