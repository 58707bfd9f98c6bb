// The converter of the foundation exchange: turns the analysed model into the tables that the
// foundation program reads.
#pragma once

#include "platform/base/types.h"

class CDBDoc;

class CVZQ_DBConverter {
 public:
  explicit CVZQ_DBConverter(CDBDoc* pDoc);

  CDBDoc* GetDocument() const { return m_pDoc; }

  // Writes the foundation-top tables: for every story when allStories is non-zero, else for the
  // story of the export. Builds nothing yet and answers FALSE.
  BOOL BuildFoundationTopTables(int allStories);

  // How often BuildFoundationTopTables ran in this process, and its last argument.
  static int GetBuildCallCount() { return s_nBuildCalls; }
  static int GetLastAllStories() { return s_nLastAllStories; }

 private:
  CDBDoc* m_pDoc;
  static int s_nBuildCalls;
  static int s_nLastAllStories;
};
