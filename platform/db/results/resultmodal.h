// What an eigen and a response-spectrum analysis leave behind besides their value sets: one
// record per mode (frequencies, period, mass participation), the eigen-analysis load cases and
// the response-spectrum load cases. Periods are in s, frequencies in Hz and rad/s, participation
// as ratios; nothing here is converted on the way out.
//
// The mode shapes are value sets of kind 30 (case key = mode number, T_DISP_D rows normalised to
// a largest component of 1), a spectrum case's results sets of kind 4 with the case's key.
#pragma once

#include <array>
#include <string>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

// The frequencies of one mode, in the order a mode record stores them.
struct T_FREQ_D {
  double dOmega = 0.0;      // circular frequency, rad/s
  double dFreq = 0.0;       // frequency, Hz
  double dPeriod = 0.0;     // period, s
  double dTolerance = 0.0;  // the convergence tolerance the mode reached
  bool operator==(const T_FREQ_D&) const = default;
};

// The mass participation of one mode: the ratios of the six directions (translations along and
// rotations about global X, Y, Z) and their running sums over the modes up to this one.
struct T_MPAM_D {
  enum EComponent : int { TRAN_X, TRAN_Y, TRAN_Z, ROTN_X, ROTN_Y, ROTN_Z };
  std::array<double, 6> dRatio{};
  std::array<double, 6> dSum{};
  bool operator==(const T_MPAM_D&) const = default;
};

// One mode; key = the mode number, from 1.
struct T_PEIGV_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout held only the key
  double dOmega = 0.0;
  double dFreq = 0.0;
  double dPeriod = 0.0;
  double dTolerance = 0.0;
  std::array<double, 6> dMassRatio{};  // T_MPAM_D::dRatio
  std::array<double, 6> dMassSum{};    // T_MPAM_D::dSum

  void Initialize() { *this = T_PEIGV_D{}; }
  T_FREQ_D GetFreq() const { return {dOmega, dFreq, dPeriod, dTolerance}; }
  T_MPAM_D GetMpam() const { return {dMassRatio, dMassSum}; }
  static const CFieldTable<T_PEIGV_D>& Fields();
  // A record of the first layout reads as a mode of zeros.
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PEIGV_D&) const = default;
};

class CClassPEigv : public CRecordTable<T_PEIGV_D> {
  DB_DECLARE_TABLE(CClassPEigv, RCID_PEIGV, PEIGV)

 public:
  std::string GetDataName() const override { return "고유 모드"; }
  using CRecordTable::Exist;
  using CRecordTable::Get;
  // The number of modes stored.
  int GetNumEigv() const { return static_cast<int>(GetCount()); }
  // Without a mode: the number of modes (0 when none), rec filled with the first mode's record
  // when there is one and left as it was otherwise.
  int Get(T_PEIGV_D& rec) const;
  // Whether any mode is stored.
  BOOL Exist() const { return GetCount() ? TRUE : FALSE; }
};

// An eigen-analysis load case: the direction its drifts belong to.
struct T_PECLC_D {
  static constexpr UINT kVersion = 1;
  static constexpr int DIR_X = 1;
  static constexpr int DIR_Y = 2;
  std::string strName;
  int nKind = 0;  // 0 or 1
  int nDir = DIR_X;

  void Initialize() { *this = T_PECLC_D{}; }
  static const CFieldTable<T_PECLC_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PECLC_D&) const = default;
};

class CClassPEclc : public CRecordTable<T_PECLC_D> {
  DB_DECLARE_TABLE(CClassPEclc, RCID_PECLC, PECLC)

 public:
  std::string GetDataName() const override { return "고유치 해석 하중 케이스"; }
};

// A response-spectrum case: its name, direction, the spectrum function of the model's spectrum
// data it used, how the modes were combined and the factor on the spectrum.
struct T_PSPLC_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout ended after the vertical flag
  static constexpr int MODAL_SRSS = 0;
  static constexpr int MODAL_CQC = 1;
  std::string strName;
  double dAngle = 0.0;  // degrees from the global X axis
  bool bVertical = false;
  UINT nSpfcK = 0;  // the spectrum function's key in the modelling database
  int nModalComb = MODAL_SRSS;
  double dScale = 1.0;

  void Initialize() { *this = T_PSPLC_D{}; }
  static const CFieldTable<T_PSPLC_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSPLC_D&) const = default;
};

class CClassPSplc : public CRecordTable<T_PSPLC_D> {
  DB_DECLARE_TABLE(CClassPSplc, RCID_PSPLC, PSPLC)

 public:
  std::string GetDataName() const override { return "응답 스펙트럼 케이스"; }
  // The name a list shows: the case's name; empty for a key that is no case.
  std::string GetDisplayName(UINT nKey) const;
  // The first vertical case; 0 when none.
  UINT GetVerticalKey() const;
};
