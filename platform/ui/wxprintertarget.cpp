/*
 * Prints a recorded job on a system printer. Ending the document wraps each recorded page in a
 * closure that replays it, gives the closures to a printout and has wxPrinter run that without a
 * dialog. For each page it is asked for, the printout makes a graphics context on the printer's DC
 * and lets the closure draw through a CWxCanvas, scaled from the recording's page size to the
 * device's.
 */
#include "wxprintertarget.h"

#include <wx/cmndata.h>

#include <memory>

#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"

CPagesPrintout::CPagesPrintout(const std::string& title, std::vector<std::function<void(ICanvas&)>> pages,
                               int pageWidth, int pageHeight, std::vector<std::string> faceNames)
    : wxPrintout(ToWx(title)),
      m_pages(std::move(pages)),
      m_nPageWidth(pageWidth),
      m_nPageHeight(pageHeight),
      m_faceNames(std::move(faceNames)) {}

void CPagesPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *pageFrom = 1;
  *maxPage = *pageTo = GetPageCount();
}

bool CPagesPrintout::DrawPage(int nPage, wxGraphicsContext* gc, double width, double height) const {
  if (!gc || nPage < 1 || nPage > GetPageCount() || m_nPageWidth <= 0 || m_nPageHeight <= 0) return false;
  CWxCanvas canvas(gc, static_cast<int>(width), static_cast<int>(height), m_faceNames);
  canvas.Save();
  // The test above keeps both divisors positive. A page recorded at 2000 by 3000 and drawn on 1000
  // by 1500 gets factors of 0.5.
  canvas.Scale(width / m_nPageWidth, height / m_nPageHeight);
  m_pages[static_cast<size_t>(nPage - 1)](canvas);
  canvas.Restore();
  return true;
}

bool CPagesPrintout::OnPrintPage(int nPage) {
  wxDC* dc = GetDC();
  if (!dc || !HasPage(nPage)) return false;
  // The whole sheet of the recording goes onto the device's page, in device pixels.
  dc->SetUserScale(1.0, 1.0);
  dc->SetDeviceOrigin(0, 0);
  const wxSize size = dc->GetSize();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(*dc));
  if (!gc) return false;
  return DrawPage(nPage, gc.get(), size.x, size.y);
}

CPagesPrintout* CWxPrinterTarget::MakePrintout() const {
  std::vector<std::function<void(ICanvas&)>> pages;
  // Each closure holds its own shared pointer, so a recording lives as long as the printout does.
  for (const std::shared_ptr<CRecordingCanvas>& page : m_pages) pages.push_back([page](ICanvas& dc) { page->Replay(dc); });
  const CPrintDeviceCaps caps = GetDeviceCaps();
  return new CPagesPrintout(m_docName, std::move(pages), caps.horzRes, caps.vertRes);
}

int CWxPrinterTarget::EndDoc() {
  if (CRecordingPrintTarget::EndDoc() <= 0) return SP_ERROR;
  // A document without pages counts as a success and never reaches the printer.
  if (m_pages.empty()) return 1;
  wxPrintData data;
  data.SetPrinterName(ToWx(m_settings.printer));
  data.SetOrientation(m_settings.orientation == DMORIENT_LANDSCAPE ? wxLANDSCAPE : wxPORTRAIT);
  data.SetQuality(m_settings.resolution);
  wxPrintDialogData dialogData(data);
  dialogData.SetFromPage(1);
  dialogData.SetToPage(static_cast<int>(m_pages.size()));
  wxPrinter printer(&dialogData);
  // MakePrintout hands over ownership, and wxPrinter does not delete the printout, so it is held
  // here.
  std::unique_ptr<CPagesPrintout> printout(MakePrintout());
  return printer.Print(nullptr, printout.get(), false) ? 1 : SP_ERROR;
}

std::unique_ptr<IPrintTarget> MakeWxPrinterTarget(const CPrinterSettings& settings) {
  return std::make_unique<CWxPrinterTarget>(settings);
}
