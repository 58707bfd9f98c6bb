// The databases of a document: the modelling database, the result database and which of them
// the views currently show.
#pragma once

#include "database.h"

// The database-mode switch of the library; the kernel has one mode, in which it is off.
class IDBMode {
 public:
  static IDBMode* Instance() {
    static IDBMode mode;
    return &mode;
  }
  BOOL IsModeOn() const { return FALSE; }
};

class CMDBCtrl {
 public:
  CMDBCtrl();
  CMDBCtrl(const CMDBCtrl&) = delete;
  CMDBCtrl& operator=(const CMDBCtrl&) = delete;

  DB_CDataBase* GetDB() { return &m_db; }
  DB_CDataBase* GetDBPost() { return &m_dbPost; }
  const DB_CDataBase* GetDB() const { return &m_db; }
  const DB_CDataBase* GetDBPost() const { return &m_dbPost; }

  DB_CDataBase* GetCurrentDB() const { return m_pCurrent; }
  // Makes one of the two databases current; FALSE (nothing changes) for any other pointer.
  BOOL SetCurrentDB(DB_CDataBase* pDB);
  // TRUE when the current database is the modelling one.
  BOOL IsDBMain() const { return m_pCurrent == &m_db ? TRUE : FALSE; }
  // The database of the 3-D model views: the kernel keeps one modelling database, so this is it.
  DB_CDataBase* GetDBPre3D() { return &m_db; }
  // The result database is never split by floors here: FALSE.
  BOOL IsCurrentDBPostFloor() const { return FALSE; }

  // The document the databases broadcast through (null: the update bus directly).
  void SetDocument(CDBDoc* pDoc);

 private:
  DB_CDataBase m_db{DBKIND_MODEL};
  DB_CDataBase m_dbPost{DBKIND_POST};
  DB_CDataBase* m_pCurrent;
};
