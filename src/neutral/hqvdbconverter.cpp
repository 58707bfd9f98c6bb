#include "hqvdbconverter.h"

#include "platform/db/dbdoc.h"

CHQV_DBConverter::CHQV_DBConverter() : m_pDoc(CDBDoc::m_pDBDoc), m_pMDBCtrl(m_pDoc ? m_pDoc->GetMDBCtrl() : nullptr) {}

CHQV_DBConverter::~CHQV_DBConverter() = default;

BOOL CHQV_DBConverter::MakeModelData() { return TRUE; }

BOOL CHQV_DBConverter::MakeDesignData() { return TRUE; }
