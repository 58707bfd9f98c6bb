// The names of the building codes a model is designed to, taken from its design-standard
// setting (`T_STND_D`), as the exchange files and the reports write them.
#pragma once

#include <string>

class DB_CDataBase;

class CDesignCodeName {
 public:
  // The code of a standard kind: 1 "KBC2009", 2 "KBC2016", 3 "KDS 41 00 00 : 2019",
  // 4 "KDS 41 00 00 : 2022"; empty for any other kind.
  static std::string GetStandardName(int nStandardKind);
  // The concrete and the steel design code of the model: the code of its stored design
  // standard (both kinds of member are designed to the one building code); empty while the
  // model stores no design standard.
  static std::string GetDesignCodeNameCon(const DB_CDataBase* pDB);
  static std::string GetDesignCodeNameStl(const DB_CDataBase* pDB);
};
