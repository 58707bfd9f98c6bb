#include "vzqdbconverter.h"

#include "platform/db/dbdoc.h"

int CVZQ_DBConverter::s_nBuildCalls = 0;
int CVZQ_DBConverter::s_nLastAllStories = 0;

CVZQ_DBConverter::CVZQ_DBConverter() : CVZQ_DBConverter(CDBDoc::m_pDBDoc) {}

CVZQ_DBConverter::CVZQ_DBConverter(CDBDoc* pDoc) : m_pDoc(pDoc) {}

CVZQ_DBConverter::~CVZQ_DBConverter() { m_pDoc = nullptr; }

BOOL CVZQ_DBConverter::Convert() { return TRUE; }

BOOL CVZQ_DBConverter::RefreshDocument() {
  m_pDoc = CDBDoc::m_pDBDoc;
  return TRUE;
}

BOOL CVZQ_DBConverter::BuildFoundationTopTables(int allStories) {
  ++s_nBuildCalls;
  s_nLastAllStories = allStories;
  return FALSE;
}
