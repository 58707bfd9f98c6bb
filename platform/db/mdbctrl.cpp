/*
 * Starts on the modelling database and lets only its own two databases become current.
 */
#include "mdbctrl.h"

CMDBCtrl::CMDBCtrl() : m_pCurrent(&m_db) {}

BOOL CMDBCtrl::SetCurrentDB(DB_CDataBase* pDB) {
  if (pDB != &m_db && pDB != &m_dbPost) return FALSE;
  m_pCurrent = pDB;
  return TRUE;
}

void CMDBCtrl::SetDocument(CDBDoc* pDoc) {
  m_db.SetDocument(pDoc);
  m_dbPost.SetDocument(pDoc);
}
