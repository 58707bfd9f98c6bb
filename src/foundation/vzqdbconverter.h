// The converter of the foundation exchange: turns the analysed model into the tables that the
// foundation program reads. Its key lists stay empty until the tables come: the main conversion
// and the refresh then answer TRUE.
#pragma once

#include "platform/base/types.h"

class CDBDoc;

class CVZQ_DBConverter {
 public:
  // Binds to the current document (CDBDoc::m_pDBDoc).
  CVZQ_DBConverter();
  explicit CVZQ_DBConverter(CDBDoc* pDoc);
  virtual ~CVZQ_DBConverter();
  CVZQ_DBConverter(const CVZQ_DBConverter&) = delete;
  CVZQ_DBConverter& operator=(const CVZQ_DBConverter&) = delete;

  CDBDoc* GetDocument() const { return m_pDoc; }

  // The main conversion of an export: fills the key lists. TRUE when done.
  virtual BOOL Convert();
  // Takes the current document afresh; TRUE.
  virtual BOOL RefreshDocument();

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
