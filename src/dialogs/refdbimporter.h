// Puts the records of one kind of reference data, read from a reference file or a model file,
// into a database, by the kind's rule for records that already exist (docs/reference-db.md).
// The caller opens the step on the database before and commits or cancels it after: an import
// neither opens, ends nor reports anything. TRUE when every record was taken, or the file held
// none of the kind; FALSE when the database refused a write.
#pragma once

#include <string>

#include "platform/base/types.h"

class DB_CDataBase;

class CRefDBImporter {
 public:
  // pDB is the modelling database for every kind but POLD and NLCD, whose tables are in the
  // result database.
  BOOL ImportMCD(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportLCD(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportDCD(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportMATL(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportSECT(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportTHIK(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportLOAD(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportWOPN(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportPOLD(DB_CDataBase* pDB, const std::string& szPath);
  BOOL ImportNLCD(DB_CDataBase* pDB, const std::string& szPath);
  // The import of a kind number (CRefDBKinds); FALSE for any other number.
  BOOL Import(int nKind, DB_CDataBase* pDB, const std::string& szPath);
  // TRUE when the kind's tables live in the result database.
  static bool IsResultKind(int nKind);
};
