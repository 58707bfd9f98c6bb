// The text model writer: every record of the tables a grammar knows, in key order, so that
// reading the text into an empty model gives the same records (docs/text-model.md).
#pragma once

#include <string>

#include "kxfimport.h"

class DB_CDataBase;

class CKxfExport {
 public:
  CKxfExport(const DB_CDataBase* pDB, ETextGrammar grammar);
  // The whole text, lines ending in "\n".
  std::string Write() const;

 private:
  const DB_CDataBase* m_pDB;
  ETextGrammar m_grammar;
};
