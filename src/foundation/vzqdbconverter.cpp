#include "vzqdbconverter.h"

int CVZQ_DBConverter::s_nBuildCalls = 0;
int CVZQ_DBConverter::s_nLastAllStories = 0;

CVZQ_DBConverter::CVZQ_DBConverter(CDBDoc* pDoc) : m_pDoc(pDoc) {}

BOOL CVZQ_DBConverter::BuildFoundationTopTables(int allStories) {
  ++s_nBuildCalls;
  s_nLastAllStories = allStories;
  return FALSE;
}
