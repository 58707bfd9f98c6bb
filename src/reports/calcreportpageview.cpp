/*
 * Draws the builder's current page on screen or on a printer, with the same page size logic for
 * both. Printing is a bracket: OnBeginPrinting replaces size and zoom with those of the paper,
 * PrintPage moves the builder's page number along, and OnEndPrinting restores zoom and number.
 * Print picks the target and runs one job, or passes to PrintThroughCapture, which runs a job for
 * each page. Both skip page numbers the builder has no page for.
 */
#include "src/reports/calcreportpageview.h"

#include <algorithm>
#include <memory>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/printerdialog.h"
#include "platform/base/printersettings.h"
#include "src/print/blackiceprintmgr.h"
#include "src/reports/reportpreviewrules.h"
#include "src/reports/structcalcreporter2.h"
#include "src/reports/structreportpageview.h"

namespace calc_report_page_view_local {
namespace {

void FillRect(ICanvas& dc, double x, double y, double w, double h, const CCanvasColor& color, double penWidth) {
  CCanvasPen pen;
  pen.color = color;
  pen.width = penWidth;
  dc.SetPen(pen);
  dc.SetBrush(CCanvasBrush{color});
  dc.DrawPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

}  // namespace
}  // namespace calc_report_page_view_local

using namespace calc_report_page_view_local;

void CCalcReportPageView::GetPageSize(int& nWidth, int& nHeight) const {
  nWidth = m_nPageWidth;
  nHeight = m_nPageHeight;
  if (!m_pBuilder) return;
  // While printing, the paper's size from OnBeginPrinting must win over the page options. On
  // screen, options of 595 by 842 points give 11900 by 16840 twips; options without a positive
  // size leave the members' values.
  if (!m_bPrinting) {
    const PAGE_OPTION_D& o = m_pBuilder->GetPageOptionData();
    if (o.dWidth > 0.0 && o.dHeight > 0.0) {
      nWidth = static_cast<int>(o.dWidth * kTwipsPerPoint);
      nHeight = static_cast<int>(o.dHeight * kTwipsPerPoint);
    }
  }
  // The sizes above are upright, so this one swap serves the screen and the printer alike.
  if (m_pBuilder->IsCurrentPageLandscape()) std::swap(nWidth, nHeight);
}

T_SCROLL_SIZES CCalcReportPageView::GetScrollSizes() const {
  int w = 0, h = 0;
  GetPageSize(w, h);
  const int x = static_cast<int>(w * m_dZoom + kMargin);
  const int y = static_cast<int>(h * m_dZoom + kMargin);
  // The default page at zoom 1 gives 12309 by 17234 in total, 6154 by 8617 for a page step and 123
  // by 172 for a line step.
  return T_SCROLL_SIZES{x, y, x / 2, y / 2, x / 100, y / 100};
}

void CCalcReportPageView::GetPageOffset(double dClientWidth, double dClientHeight, int& x, int& y) const {
  int w = 0, h = 0;
  GetPageSize(w, h);
  x = CReportPreviewRules::PageOffset(static_cast<int>(w * m_dZoom), static_cast<int>(dClientWidth));
  y = CReportPreviewRules::PageOffset(static_cast<int>(h * m_dZoom), static_cast<int>(dClientHeight));
}

void CCalcReportPageView::DrawScreen(ICanvas& dc, double dClientWidth, double dClientHeight) const {
  FillRect(dc, 0, 0, dClientWidth, dClientHeight, CCanvasColor{0x80, 0x80, 0x80, 0xFF}, 0.0);
  int w = 0, h = 0, x = 0, y = 0;
  GetPageSize(w, h);
  GetPageOffset(dClientWidth, dClientHeight, x, y);
  FillRect(dc, x, y, w * m_dZoom, h * m_dZoom, CCanvasColor{255, 255, 255, 255}, 3.0);
  // Without a builder, or at a zoom that cannot scale, the blank page is all that is drawn.
  if (!m_pBuilder || m_dZoom <= 0.0) return;
  dc.Save();
  // The offset is already in canvas twips, so it is applied before the scale; after it, the offset
  // would be enlarged too. One point then covers 20 twips times the zoom.
  dc.Translate(x, y);
  dc.Scale(m_dZoom * kTwipsPerPoint, m_dZoom * kTwipsPerPoint);
  m_pBuilder->DrawCurrentPage(dc);
  dc.Restore();
}

void CCalcReportPageView::OnBeginPrinting(const CPrintDeviceCaps& caps) {
  // Sorting the two sides gives an upright page even if the device reports turned paper;
  // GetPageSize swaps them for landscape pages.
  const double upright = std::max(caps.paperWidthMM, caps.paperHeightMM);
  const double across = std::min(caps.paperWidthMM, caps.paperHeightMM);
  const double heightTwips = upright * kTwipsPerMM;
  m_nPageWidth = static_cast<int>(across * kTwipsPerMM);
  m_nPageHeight = static_cast<int>(heightTwips);
  m_dSavedZoom = m_dZoom;
  // The zoom is relative to the default page height: paper 420 mm high is about 23811 twips, which
  // gives a zoom of about 1.414.
  m_dZoom = heightTwips / kPageHeight;
  if (m_pBuilder) m_nSavedPageNum = m_pBuilder->m_nCurPageNum;
  m_bPrinting = true;
}

void CCalcReportPageView::OnEndPrinting() {
  // Must follow an OnBeginPrinting, because the saved values are put back without a test.
  m_dZoom = m_dSavedZoom;
  if (m_pBuilder) m_pBuilder->m_nCurPageNum = m_nSavedPageNum;
  m_bPrinting = false;
}

BOOL CCalcReportPageView::DrawPrint(ICanvas& dc, const CPrintDeviceCaps& caps) const {
  if (!m_pBuilder) return FALSE;
  // Points to device pixels at the device's own resolution, then the zoom of the paper.
  const double sx = m_dZoom * caps.dpiX / 72.0;
  // At 600 dpi and zoom 1 a point becomes 600 / 72, about 8.33 pixels. The axes are scaled apart
  // because a device may have different resolutions.
  const double sy = m_dZoom * caps.dpiY / 72.0;
  dc.Save();
  // Paper that is already wider than high needs no turn. For upright paper the origin goes to the
  // right edge first, so that the quarter turn brings the page back onto the sheet.
  if (m_pBuilder->IsCurrentPageLandscape() && caps.paperWidthMM < caps.paperHeightMM) {
    dc.Translate(caps.horzRes, 0);
    dc.Rotate(90.0);
  }
  dc.Scale(sx, sy);
  const BOOL drawn = m_pBuilder->DrawCurrentPage(dc);
  dc.Restore();
  return drawn;
}

bool CCalcReportPageView::PrintPage(IPrintTarget& target, int nPageNum) {
  // The number comes first, since the orientation test and the drawing both ask for the builder's
  // current page. It is not restored here; OnEndPrinting does that after the last page.
  m_pBuilder->m_nCurPageNum = nPageNum;
  target.SetPageOrientation(m_pBuilder->IsCurrentPageLandscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  if (target.StartPage() <= 0) return false;
  if (ICanvas* pCanvas = target.GetPageCanvas()) DrawPrint(*pCanvas, target.GetDeviceCaps());
  return target.EndPage() > 0;
}

BOOL CCalcReportPageView::Print(const std::string& title) {
  if (!m_pBuilder) return FALSE;
  // At least 1, so that the dialog gets a valid range when the builder counts no pages.
  const int nLast = std::max(1, m_pBuilder->m_nLastPageNum);
  CPrinterDialog pd;
  pd.m_nFromPage = 1;
  pd.m_nToPage = nLast;
  pd.m_nMinPage = 1;
  pd.m_nMaxPage = nLast;
  pd.m_bNoSelection = true;
  if (pd.DoModal() != IDOK) return FALSE;
  I_BlackIcePrintMgr_LNKVLX* pMgr = I_BlackIcePrintMgr_LNKVLX::Instance();
  // Tested before a target is made, because the capture printer needs its own sequence of calls.
  if (pMgr && pMgr->IsCapturePrinter(pd.m_settings.printer)) return PrintThroughCapture(pd);

  std::filesystem::path output;
  std::unique_ptr<IPrintTarget> pTarget;
  if (pd.PrintToFile() || pd.m_settings.IsPdf()) {
    output = AskReportOutputFile();
    // An empty path ends the run before any print state has changed.
    if (output.empty()) return FALSE;
    pTarget = std::make_unique<CPdfPrintTarget>(pd.m_settings);
  } else {
    pTarget = CreatePrintTarget(pd.m_settings);
    if (!pTarget) {
      AfxMessageBoxKey("AFX_IDP_FAILED_TO_START_PRINT");
      return FALSE;
    }
  }
  const std::vector<int> pages = CReportPreviewRules::PagesToPrint(
      pd.GetFromPage(), pd.GetToPage(), [this](int n) { return m_pBuilder->GetPageIndex(n) >= 0; });
  // From here on every path must reach OnEndPrinting, or the view would keep the paper's zoom.
  // That is why the results are judged only after it.
  OnBeginPrinting(pTarget->GetDeviceCaps());
  std::vector<bool> results;
  const bool bStarted = pTarget->StartDoc(title, output) > 0;
  if (bStarted)
    for (int n : pages) results.push_back(PrintPage(*pTarget, n));
  OnEndPrinting();
  if (!bStarted) return FALSE;
  // Any page that failed spoils the job, not only the last one.
  if (CReportPreviewRules::JobSucceeded(results)) return pTarget->EndDoc() > 0 ? TRUE : FALSE;
  pTarget->AbortDoc();
  return FALSE;
}

BOOL CCalcReportPageView::PrintThroughCapture(const CPrinterDialog& pd) {
  I_BlackIcePrintMgr_LNKVLX* pMgr = I_BlackIcePrintMgr_LNKVLX::Instance();
  if (!m_pBuilder || !pMgr) return FALSE;
  pMgr->BeginPrint(0, pd.m_settings.printer);
  // Each way out after BeginPrint calls EndPrint, this one included.
  if (pMgr->IsPrintAborted()) {
    pMgr->EndPrint();
    return FALSE;
  }
  // This target prints nothing; it only supplies the paper and resolution for OnBeginPrinting,
  // which is called once for all the jobs.
  std::unique_ptr<IPrintTarget> pProbe = CreatePrintTarget(pd.m_settings);
  if (!pProbe) {
    pMgr->EndPrint();
    AfxMessageBoxKey("AFX_IDP_FAILED_TO_START_PRINT");
    return FALSE;
  }
  OnBeginPrinting(pProbe->GetDeviceCaps());
  pMgr->StartJob(nullptr);
  const std::string docName = pMgr->GetDocumentPrefix() + ReportJobFileName(pMgr->GetJobFileName());
  const std::vector<int> pages = CReportPreviewRules::PagesToPrint(
      pd.GetFromPage(), pd.GetToPage(), [this](int n) { return m_pBuilder->GetPageIndex(n) >= 0; });
  bool bAll = true;
  // Every page is a job of its own, so that every page becomes a file of its own.
  for (int n : pages) {
    std::unique_ptr<IPrintTarget> pTarget = CreatePrintTarget(pd.m_settings);
    if (!pTarget || pTarget->StartDoc(docName, {}) <= 0) {
      bAll = false;
      // One failed page does not stop the others, but it makes the final answer FALSE.
      continue;
    }
    if (PrintPage(*pTarget, n)) {
      if (pTarget->EndDoc() <= 0) bAll = false;
    } else {
      pTarget->AbortDoc();
      bAll = false;
    }
  }
  OnEndPrinting();
  pMgr->EndPrint();
  return bAll ? TRUE : FALSE;
}
