// The printer dialog of a print job: the printer (the system's queues and a PDF file), the pages
// from and to within the minimum and maximum page, the copies and printing to a file. It runs
// through RunModal under the kind "CPrinterDialog", so tests answer it.
//
// Request: "printers" (the names, one a line), "printer", "from", "to", "min", "max", "copies",
// "printToFile" ("1" or "0"), "orientation" (1 portrait, 2 landscape), and "noPageNums" and
// "noSelection" ("1") when the job offers no page range or selection. Answer: IDOK with any of
// the same values, or IDCANCEL. A printer that
// is not in the list keeps the one chosen before; numbers that do not read keep theirs.
#pragma once

#include <string>
#include <vector>

#include "platform/base/printersettings.h"
#include "platform/base/types.h"

class CPrinterDialog {
 public:
  // The job's copy of the printer settings is taken from the application's record.
  CPrinterDialog();

  // IDOK or IDCANCEL. Fills the printer list first when it is empty.
  int DoModal();

  bool PrintToFile() const { return m_bPrintToFile; }
  int GetFromPage() const { return m_nFromPage; }
  int GetToPage() const { return m_nToPage; }

  CPrinterSettings m_settings;  // the job's copy; its printer is the chosen one
  std::vector<std::string> m_printers;
  int m_nFromPage = 1;
  int m_nToPage = 0xFFFF;
  int m_nMinPage = 1;
  int m_nMaxPage = 0xFFFF;
  int m_nCopies = 1;
  bool m_bPrintToFile = false;
  bool m_bNoPageNums = false;   // every page is printed: no range to choose
  bool m_bNoSelection = false;  // no selection to print
};
