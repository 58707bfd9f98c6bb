// How the tables of a database are made: each folder that defines tables registers them through
// its own function, and the database calls those functions from one list (database.cpp) for its
// kind. A new table is one line in its folder's function; a new folder of tables is one function
// declared here and one row of that list.
#pragma once

#include <memory>

#include "classbase.h"

class DB_CDataBase;

// Adds tables to the database being made, in the order given (the order of the class list and of
// the model file).
class CTableRegistrar {
 public:
  explicit CTableRegistrar(DB_CDataBase& db) : m_db(db) {}
  template <class TABLE>
  void Add() {
    AddTable(std::make_unique<TABLE>(&m_db));
  }

 private:
  void AddTable(std::unique_ptr<CClassBase> p);
  DB_CDataBase& m_db;
};

// The modelling database's tables (platform/db/modeltableregistry.cpp), with the tables whose
// records go with their member.
void RegisterModelTables(CTableRegistrar& r);
// The result database's tables: the analysis model, cases, runs and result values
// (platform/db/results/resulttableregistry.cpp).
void RegisterResultTables(CTableRegistrar& r);
