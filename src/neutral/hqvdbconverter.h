// The converter of the building neutral file: gathers, from the current model, the keys of
// every record that the file's ModelDB and DesignDB tables carry. Its lists stay empty until the
// tables come; both steps then answer TRUE.
#pragma once

#include <vector>

#include "platform/base/types.h"

class CDBDoc;
class CMDBCtrl;

class CHQV_DBConverter {
 public:
  // Binds to the current document (CDBDoc::m_pDBDoc) and its database control.
  CHQV_DBConverter();
  virtual ~CHQV_DBConverter();
  CHQV_DBConverter(const CHQV_DBConverter&) = delete;
  CHQV_DBConverter& operator=(const CHQV_DBConverter&) = delete;

  // The model step: fills the key lists of the model tables. TRUE when done.
  virtual BOOL MakeModelData();
  // The design step, after the model step: fills the key lists of the design tables.
  virtual BOOL MakeDesignData();

  CDBDoc* GetDocument() const { return m_pDoc; }
  CMDBCtrl* GetMDBCtrl() const { return m_pMDBCtrl; }

 protected:
  CDBDoc* m_pDoc;
  CMDBCtrl* m_pMDBCtrl;
};
