// General building data of the model (one record under key 1): what the reports print of the
// building besides its structure.
#pragma once

#include <string>

#include "classbase.h"

struct T_BDGN_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout ends at the date
  std::string strProject;
  std::string strAddress1;
  std::string strAddress2;
  std::string strAddress3;
  std::string strUse;
  double dHeight = 0.0;  // building height, current length unit
  std::string strNonStructBuilding;  // non-structural architectural elements
  std::string strNonStructMachine;   // non-structural mechanical and electrical elements
  std::string strEtc;                // remarks
  int nCoverPicture = 1;             // cover picture of the reports: 1 the model view, 2 a file
  int nLogo = 1;                     // logo: 1 the program's, 2 the user's
  std::string strDate;               // date of writing, as typed ("2019. 3. 7" or "2019-03-07")
  // Since version 2. A record of version 1 kept "none" as kind 0: it reads as not shown.
  std::string strNote;       // special notes
  int bCoverPicture = 0;     // the cover picture is shown
  int bLogo = 0;             // the logo is shown
  std::string strLogoPath;   // the user's logo file
  std::string strCoverPath;  // the cover picture file

  void Initialize() { *this = T_BDGN_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_BDGN_D&) const = default;
};

class CClassBdgn : public CRecordTable<T_BDGN_D> {
  DB_DECLARE_TABLE(CClassBdgn, 125, BDGN)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "건물 개요"; }
  using CRecordTable<T_BDGN_D>::Get;
  BOOL Get(T_BDGN_D& rec) const { return CRecordTable<T_BDGN_D>::Get(kKey, rec); }
};
