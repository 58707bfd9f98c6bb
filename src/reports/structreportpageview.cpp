/*
 * Shows one report page on screen at a zoom and prints a range of pages through the same drawing
 * callback, m_draw. On screen the page is centred or set at a fixed offset, and the callback gets
 * that offset in unscaled units. PrintReport asks for printer and range, picks a PDF or printer
 * target, and sets page size and scale from the paper before it draws. The scale is a shared
 * member, so OnBeginPrinting saves it and OnEndPrinting puts it back.
 */
#include "src/reports/structreportpageview.h"

#include <algorithm>
#include <memory>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/printerdialog.h"
#include "platform/base/printersettings.h"
#include "src/print/blackiceprintmgr.h"

namespace {

// The second pair is half the total and the third a hundredth: 12000 by 16000 gives 6000 by 8000
// and 120 by 160.
T_SCROLL_SIZES SizesOf(int nTotalX, int nTotalY) {
  return T_SCROLL_SIZES{nTotalX, nTotalY, nTotalX / 2, nTotalY / 2, nTotalX / 100, nTotalY / 100};
}

CCanvasPen PenOf(const CCanvasColor& color, double width) {
  CCanvasPen pen;
  pen.color = color;
  pen.width = width;
  return pen;
}

// The alpha sits in the top byte but goes last: 0xFF8040C0 gives 0x80, 0x40, 0xC0 and alpha 0xFF.
CCanvasColor Argb(uint32_t argb) {
  return CCanvasColor{static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                      static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)};
}

}  // namespace

// Cuts at the last separator of either kind, so "out/a.prn" gives "a.prn"; a path that ends in a
// separator gives an empty name.
std::string ReportJobFileName(const std::string& path) {
  const size_t pos = path.find_last_of("\\/");
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

// An empty path means that the user cancelled; PrintReport then makes no target.
std::filesystem::path AskReportOutputFile() {
  ModalRequest req;
  req.kind = "FileDialog";
  req.caption = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_CAPTION");
  req.params["open"] = "0";
  req.params["defext"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_DEFEXT");
  req.params["filename"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_DEFNAME");
  req.params["filter"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_FILTER");
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return {};
  return r.path;
}

T_SCROLL_SIZES CStructReportPageView::GetInitialScrollSizes() const {
  return SizesOf(m_nPageWidth + kMargin, m_nPageHeight + kMargin);
}

T_SCROLL_SIZES CStructReportPageView::GetScrollSizes() const {
  return SizesOf(static_cast<int>(m_nPageWidth * m_dScale + kMargin), static_cast<int>(m_nPageHeight * m_dScale + kMargin));
}

// Each axis is decided by itself: a page too wide for the window but not too high starts at the
// fixed left offset and is still centred vertically.
void CStructReportPageView::GetPageOffset(double dClientWidth, double dClientHeight, double& x, double& y) const {
  const double w = m_nPageWidth * m_dScale;
  const double h = m_nPageHeight * m_dScale;
  x = w + kMargin > dClientWidth ? kLeftOffset : (dClientWidth - w) / 2.0;
  y = h + kMargin > dClientHeight ? kLeftOffset : (dClientHeight - h) / 2.0;
}

double CStructReportPageView::GetFitScale(double dClientWidth, double dClientHeight) const {
  const double sx = (dClientWidth - kMargin) / m_nPageWidth;
  const double sy = (dClientHeight - kMargin) / m_nPageHeight;
  // The smaller ratio lets the whole page fit. The lower bound also catches a window smaller than
  // the margin, where the ratios turn negative.
  return std::max(kMinScale, std::min(sx, sy));
}

void CStructReportPageView::DrawScreen(ICanvas& dc, double dClientWidth, double dClientHeight) const {
  const CCanvasColor grey = Argb(kBackground);
  dc.SetPen(PenOf(grey, 0.0));
  dc.SetBrush(CCanvasBrush{grey});
  dc.DrawPolygon({{0, 0}, {dClientWidth, 0}, {dClientWidth, dClientHeight}, {0, dClientHeight}});
  double x = 0.0, y = 0.0;
  GetPageOffset(dClientWidth, dClientHeight, x, y);
  const double w = static_cast<int>(m_nPageWidth * m_dScale);
  const double h = static_cast<int>(m_nPageHeight * m_dScale);
  const CCanvasColor white{255, 255, 255, 255};
  dc.SetPen(PenOf(white, 3.0));
  dc.SetBrush(CCanvasBrush{white});
  dc.DrawPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
  if (!m_draw || m_dScale <= 0.0) return;
  dc.Save();
  dc.Scale(m_dScale, m_dScale);
  // The canvas is already scaled, so the offset is divided by the scale first: 100 at scale 0.5 is
  // passed as 200 and lands at 100 again.
  m_draw(dc, m_nPage, static_cast<int>(x / m_dScale), static_cast<int>(y / m_dScale));
  dc.Restore();
}

// The page height has to be set before the scale that is derived from it. Only the height decides
// the scale; the paper's width changes the page width alone.
void CStructReportPageView::OnBeginPrinting(const CPrintDeviceCaps& caps) {
  m_dSavedScale = m_dScale;
  m_nPageHeight = static_cast<int>(caps.paperHeightMM * kTwipsPerMM);
  m_dScale = static_cast<double>(m_nPageHeight) / kPageHeight;
  m_nPageWidth = static_cast<int>(caps.paperWidthMM * kTwipsPerMM);
}

void CStructReportPageView::OnEndPrinting() { m_dScale = m_dSavedScale; }

// At 600 dpi and scale 1, 1440 twips become 600 pixels. The page number counts from 0 here.
void CStructReportPageView::DrawPrint(ICanvas& dc, const CPrintDeviceCaps& caps, int nPage) const {
  if (!m_draw) return;
  dc.Save();
  // Twips to the printer's pixels at its own resolution, then the zoom of the paper.
  dc.Scale(caps.dpiX / 1440.0 * m_dScale, caps.dpiY / 1440.0 * m_dScale);
  m_draw(dc, nPage, 0.0, 0.0);
  dc.Restore();
}

BOOL CStructReportPageView::PrintReport(const std::string& title) {
  CPrinterDialog pd;
  pd.m_nFromPage = 1;
  pd.m_nToPage = m_nPages;
  pd.m_nMinPage = 1;
  pd.m_nMaxPage = m_nPages;
  if (pd.DoModal() != IDOK) return FALSE;
  const int nFrom = std::clamp(pd.GetFromPage(), 1, m_nPages);
  // The lower bound is the clamped first page, so a range entered as 5 to 3 prints page 5 alone.
  const int nTo = std::clamp(pd.GetToPage(), nFrom, m_nPages);

  I_BlackIcePrintMgr_LNKVLX* pMgr = I_BlackIcePrintMgr_LNKVLX::Instance();
  // From here on each way out has to call EndPrint to match this call.
  if (pMgr) pMgr->BeginPrint(0, pd.m_settings.printer);
  const bool bToFile = pd.PrintToFile() || pd.m_settings.IsPdf();
  std::filesystem::path output;
  std::unique_ptr<IPrintTarget> pTarget;
  if (bToFile) {
    output = AskReportOutputFile();
    if (!output.empty()) pTarget = std::make_unique<CPdfPrintTarget>(pd.m_settings);
  } else {
    pTarget = CreatePrintTarget(pd.m_settings);
    if (!pTarget) AfxMessageBoxKey("AFX_IDP_FAILED_TO_START_PRINT");
  }
  // Reached when the file question was cancelled, which shows no message, or when no printer
  // target could be made, which has shown one.
  if (!pTarget) {
    if (pMgr) pMgr->EndPrint();
    return FALSE;
  }

  std::string docName = title;
  const CPrintDeviceCaps caps = pTarget->GetDeviceCaps();
  // Must come before the first DrawPrint, which reads the scale set here.
  OnBeginPrinting(caps);
  if (pMgr) {
    pMgr->StartJob(nullptr);
    // While the manager captures, the job is named after its prefix and job file instead of the
    // report's title.
    if (pMgr->IsCapturing()) docName = pMgr->GetDocumentPrefix() + ReportJobFileName(pMgr->GetJobFileName());
  }

  bool bOk = pTarget->StartDoc(docName, output) > 0;
  if (bOk) {
    // Every page is tried; one that failed spoils the whole job.
    for (int nPage = nFrom; nPage <= nTo; ++nPage) {
      if (pTarget->StartPage() <= 0) {
        bOk = false;
        // A page that did not start is neither drawn nor ended.
        continue;
      }
      // The dialog counts pages from 1, the drawing callback from 0. Without a canvas the page is
      // still ended, with nothing drawn on it.
      if (ICanvas* pCanvas = pTarget->GetPageCanvas()) DrawPrint(*pCanvas, caps, nPage - 1);
      if (pTarget->EndPage() <= 0) bOk = false;
    }
  }
  OnEndPrinting();
  if (bOk)
    bOk = pTarget->EndDoc() > 0;
  else
    pTarget->AbortDoc();
  if (pMgr) pMgr->EndPrint();
  return bOk ? TRUE : FALSE;
}
