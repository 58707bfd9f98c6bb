#include "modeler2.h"

#include "database.h"
#include "dbdoc.h"
#include "mdbctrl.h"

CModeler2& CModeler2::Instance() {
  static CModeler2 s;
  return s;
}

DB_CDataBase* CModeler2::GetDataBase() const {
  if (m_pDB) return m_pDB;
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
}

double CModeler2::GetRectAngle(const T_POINT3D&, const T_POINT3D&) const { return 90.0; }

CModeler& CModeler::Instance() {
  static CModeler s;
  return s;
}
