// The load cases and combinations of the result database: the static load cases the analysis
// ran and the load combinations made of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

// A static load case; key = the model's static case key.
struct T_PSTLD_D {
  static constexpr UINT kVersion = 1;
  std::string strType;  // "D", "L", "W", "E" ...
  std::string strName;

  void Initialize() { *this = T_PSTLD_D{}; }
  static const CFieldTable<T_PSTLD_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSTLD_D&) const = default;
};

class CClassPStld : public CRecordTable<T_PSTLD_D> {
  DB_DECLARE_TABLE(CClassPStld, RCID_PSTLD, PSTLD)

 public:
  std::string GetDataName() const override { return "정적 하중 케이스"; }

  // The load-type texts of dead and live loads, and of the balanced and unbalanced snow loads.
  static constexpr const char* kDeadType = "D";
  static constexpr const char* kLiveType = "L";
  static constexpr const char* kBalanceSnowType = "SB";
  static constexpr const char* kUnbalanceSnowType = "SU";

  using CRecordTable::GetKeyList;
  // The cases in the order they are listed: ascending key (the list is replaced). nOrder and
  // nReserved are not used.
  void GetKeyList(std::vector<UINT>& keys, int nOrder, int nReserved) const;
  // The name a list shows: "name(type)", the name alone without a type; empty for a key that is
  // no case.
  std::string GetFullLCName(UINT nKey) const;
  // The first balanced and unbalanced snow cases; 0 when none.
  UINT GetBalanceSnowCaseKey() const;
  UINT GetUnbalanceSnowCaseKey() const;

  // The cases of a load type, in key order (the list is replaced); their count. nFilter and
  // nReserved are not used.
  int GetKeyListByType(const std::string& strType, std::vector<UINT>& keys, int nFilter = 0, int nReserved = 0) const;
  // The first dead-load case; 0 when there is none.
  UINT GetDeadCaseKey() const;
  // The dead-load and the live-load cases, in key order; their count.
  int GetDeadKeyList(std::vector<UINT>& keys) const { return GetKeyListByType(kDeadType, keys); }
  int GetLiveKeyList(std::vector<UINT>& keys) const { return GetKeyListByType(kLiveType, keys); }
  // Whether the case is a dead load or a live load (FALSE for a key that is no case).
  BOOL IsDeadLoad(UINT nKey) const;
  BOOL IsLiveLoad(UINT nKey) const;
};

// A load combination. Its components are three lists of equal length: component i is
// factor[i] × the case caseKeys[i] of kind kinds[i] (the kinds of a case address).
struct T_PLCOM_D {
  static constexpr UINT kVersion = 1;
  // Load types.
  static constexpr int LOAD_STRENGTH = 0;
  static constexpr int LOAD_ALLOWABLE = 1;  // allowable stress
  static constexpr int LOAD_SPECIAL = 2;

  std::string strName;
  int nLoadType = LOAD_STRENGTH;
  int nListing = 1;  // listed (1) or not (0)
  std::vector<UINT> kinds;
  std::vector<UINT> caseKeys;
  std::vector<double> factors;
  int nEnvelope = 0;  // 1: the envelope of its components rather than their sum

  void AddComponent(UINT nKind, UINT nCaseK, double dFactor) {
    kinds.push_back(nKind);
    caseKeys.push_back(nCaseK);
    factors.push_back(dFactor);
  }
  size_t GetComponentCount() const { return kinds.size(); }

  void Initialize() { *this = T_PLCOM_D{}; }
  static const CFieldTable<T_PLCOM_D>& Fields();
  // Fails an archive whose component lists differ in length.
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PLCOM_D&) const = default;
};

class CClassPLcom : public CRecordTable<T_PLCOM_D> {
  DB_DECLARE_TABLE(CClassPLcom, RCID_PLCOM, PLCOM)

 public:
  std::string GetDataName() const override { return "하중 조합"; }
  // The combination of that name and load type (the lowest key); 0 when there is none.
  UINT GetKey(const std::string& strName, int nLoadType) const;

  // The description of a combination: an envelope's name; otherwise its factors and the names
  // of its cases (static cases by their PSTLD name, combinations by theirs, other kinds by key)
  // joined with their signs, "1.2DL+1.6LL", "0.9DL-1.3WX". FALSE, desc untouched, for a key
  // that is no combination or a static case or combination it names that does not exist.
  BOOL MakeLcomDesc(UINT nKey, std::string& desc) const;

  // A factor as descriptions write it: C locale, up to four significant digits, at least one
  // decimal ("1.0", "0.6375").
  static std::string FormatFactor(double dFactor);
  // Terms of (factor, name) joined with their signs; the first term has a sign only when
  // negative.
  static std::string JoinTerms(const std::vector<std::pair<double, std::string>>& terms);
};
