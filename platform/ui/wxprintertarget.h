// Printing on a system printer: the pages are recorded while the job draws them and printed at the
// end of the document through the toolkit's printer, with no dialog of its own, on the printer
// chosen in the printer dialog. The printout replays each page onto the printer's graphics context
// through CWxCanvas; the print preview shows page lists through the same printout.
#pragma once

#include <wx/graphics.h>
#include <wx/print.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/recordingprinttarget.h"

class CPagesPrintout : public wxPrintout {
 public:
  // Pages that draw themselves in device pixels of a page of pageWidth by pageHeight.
  CPagesPrintout(const std::string& title, std::vector<std::function<void(ICanvas&)>> pages, int pageWidth,
                 int pageHeight, std::vector<std::string> faceNames = {});

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  bool HasPage(int nPage) override { return nPage >= 1 && nPage <= GetPageCount(); }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int nPage) override;
  // Draws page nPage (from 1) scaled onto an area of width by height of the context; false when
  // there is no such page.
  bool DrawPage(int nPage, wxGraphicsContext* gc, double width, double height) const;

 private:
  std::vector<std::function<void(ICanvas&)>> m_pages;
  int m_nPageWidth;
  int m_nPageHeight;
  std::vector<std::string> m_faceNames;
};

class CWxPrinterTarget : public CRecordingPrintTarget {
 public:
  explicit CWxPrinterTarget(const CPrinterSettings& settings) : CRecordingPrintTarget(settings) {}
  // Prints the recorded pages; SP_ERROR when the printer refused them.
  int EndDoc() override;
  // The printout of the recorded pages.
  CPagesPrintout* MakePrintout() const;
};

// The factory that platform/base calls for a printer queue.
std::unique_ptr<IPrintTarget> MakeWxPrinterTarget(const CPrinterSettings& settings);
