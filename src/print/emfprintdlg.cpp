/*
 * Lays out a list of EMF files and prints them one to a page on the application's printer.
 * ReadPrinterPage supplies the page size and resolution that every layout needs; the handlers then
 * change margins, scale, alignment or orientation and call UpdatePreview, which recomputes
 * m_layout and passes it to the preview. Printing shares m_layout, laying out each file by its own
 * frame and computing the dialog's layout again at the end. Orientation and the chosen printer are
 * written to the application's settings, so they outlast the dialog.
 */
#include "src/print/emfprintdlg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <set>

#include "platform/base/docview.h"
#include "platform/base/emfpicture.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/printerdialog.h"
#include "platform/base/printersettings.h"
#include "platform/base/printtarget.h"

namespace {

constexpr double kMMPerInch = 25.4;
constexpr double kMinMargin = 1.0;

// The number the field shows; false when it shows none.
bool ReadDouble(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  double v = 0.0;
  auto [p, ec] = std::from_chars(first, last, v);
  // The whole trimmed text must be a number: " 12.5 " is read, "12.5mm" and an empty field are
  // not. from_chars accepts "inf" and "nan", hence the finite test. On failure the caller's value
  // is untouched.
  if (ec != std::errc() || p != last || first == last || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void ReadMargin(const std::string& text, double& value) {
  // A margin of "0.25" becomes 1.0, while text that is no number keeps the last good margin.
  if (ReadDouble(text, value)) value = std::max(value, kMinMargin);
}

std::string AppTitle() {
  CWinApp* pApp = AfxGetApp();
  return pApp && !pApp->m_pszAppName.empty() ? pApp->m_pszAppName : std::string("Calyra");
}

bool IsEmfPath(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".emf";
}

}  // namespace

CEMFPrintDlg::CEMFPrintDlg() = default;

BOOL CEMFPrintDlg::OnInitDialog() {
  if (!ReadPrinterPage()) return FALSE;
  m_bFit = true;
  m_nAlignH = EMF_ALIGN_CENTER;
  m_nAlignV = EMF_ALIGN_CENTER;
  m_bOptionsShown = false;
  return TRUE;
}

BOOL CEMFPrintDlg::ReadPrinterPage() {
  const CPrinterSettings& settings = AppPrinterSettings();
  std::unique_ptr<IPrintTarget> pDC = CreatePrintTarget(settings);
  if (!pDC) {
    AfxMessageBoxKey("IDS_MAIN_Cant_initialize_print_DC");
    return FALSE;
  }
  const CPrintDeviceCaps caps = pDC->GetDeviceCaps();
  // A device reporting no resolution is treated as 600 dpi, so the page does not shrink to zero
  // pixels.
  m_nDpiX = caps.dpiX > 0 ? caps.dpiX : 600;
  m_nDpiY = caps.dpiY > 0 ? caps.dpiY : 600;
  // Millimetres become device pixels, rounded down: 210 mm at 600 dpi is 4960.6, so 4960.
  m_nPageWidth = static_cast<int>(std::trunc(caps.paperWidthMM * m_nDpiX / kMMPerInch));
  m_nPageHeight = static_cast<int>(std::trunc(caps.paperHeightMM * m_nDpiY / kMMPerInch));
  ComputeLayout();
  // The device gives the page as currently turned, and the other orientation is the same page with
  // its sides swapped: 4960 by 7015 upright is 7015 by 4960 across. SetOrientation can then switch
  // without asking the printer again.
  if (settings.orientation != DMORIENT_LANDSCAPE) {
    m_nPortraitHeight = m_nPageHeight;
    m_nPortraitWidth = m_nPageWidth;
    m_nLandscapeHeight = m_nPageWidth;
    m_nLandscapeWidth = m_nPageHeight;
    m_strOrientation = CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_Portrait");
    m_bPortrait = true;
  } else {
    m_nLandscapeHeight = m_nPageHeight;
    m_nLandscapeWidth = m_nPageWidth;
    m_nPortraitHeight = m_nPageWidth;
    m_nPortraitWidth = m_nPageHeight;
    m_strOrientation = CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_LandScape");
    m_bPortrait = false;
  }
  return TRUE;
}

void CEMFPrintDlg::Layout(double dFrameWidth, double dFrameHeight) {
  T_EMF_LAYOUT_INPUT in;
  in.nPageWidth = m_nPageWidth;
  in.nPageHeight = m_nPageHeight;
  in.nDpiX = m_nDpiX;
  in.nDpiY = m_nDpiY;
  in.dLeft = m_dLeft;
  in.dRight = m_dRight;
  in.dTop = m_dTop;
  in.dBottom = m_dBottom;
  in.nScale = m_nScale;
  in.nAlignH = m_nAlignH;
  in.nAlignV = m_nAlignV;
  in.dFrameWidth = dFrameWidth;
  in.dFrameHeight = dFrameHeight;
  m_layout = ComputeEmfLayout(in);
}

void CEMFPrintDlg::ComputeLayout() {
  // The viewed picture's frame sets the proportions; with none loaded, the image field's size
  // stands in.
  if (m_bShown && m_nShownWidth > 0 && m_nShownHeight > 0)
    Layout(m_nShownWidth, m_nShownHeight);
  else
    Layout(m_nImageFieldWidth, m_nImageFieldHeight);
  // Only the sizes go to the preview here; its rectangles and orientation follow in UpdatePreview.
  m_preview.m_nPageHeight = m_nPageHeight;
  m_preview.m_nPageWidth = m_nPageWidth;
  m_preview.m_nImageHeight = m_layout.image.Height();
  m_preview.m_nImageWidth = m_layout.image.Width();
}

void CEMFPrintDlg::UpdatePreview() {
  ComputeLayout();
  m_preview.m_area = m_layout.area;
  m_preview.m_image = m_layout.image;
  m_preview.m_bPortrait = m_bPortrait;
}

void CEMFPrintDlg::OnOptions() {
  // The margin and scale handlers ignore changes while the options are hidden, so the preview is
  // brought up to date on opening.
  if (!m_bOptionsShown) UpdatePreview();
  m_bOptionsShown = !m_bOptionsShown;
}

void CEMFPrintDlg::ReadFields() {
  ReadMargin(m_strLeft, m_dLeft);
  ReadMargin(m_strRight, m_dRight);
  ReadMargin(m_strTop, m_dTop);
  ReadMargin(m_strBottom, m_dBottom);
  double dScale = 0.0;
  // The upper limit keeps the conversion to int in range, and fractions are dropped: "62.9" gives
  // 62. The value waits in m_nScaleEdit until a scale handler copies it to m_nScale, so editing a
  // margin does not change the scale in use.
  if (ReadDouble(m_strScale, dScale) && dScale >= 0.0 && dScale <= 100000.0)
    m_nScaleEdit = static_cast<int>(std::trunc(dScale));
}

void CEMFPrintDlg::OnMarginChanged() {
  if (!m_bOptionsShown) return;
  ReadFields();
  UpdatePreview();
}

void CEMFPrintDlg::OnScaleChanged() {
  if (!m_bOptionsShown) return;
  ReadFields();
  m_nScale = m_nScaleEdit;
  UpdatePreview();
}

void CEMFPrintDlg::OnFitToPaper() {
  m_bFit = true;
  // m_nScaleEdit is left alone, so OnRatio can return to the user's scale.
  m_nScale = 100;
  m_nAlignH = EMF_ALIGN_CENTER;
  m_nAlignV = EMF_ALIGN_CENTER;
  UpdatePreview();
}

void CEMFPrintDlg::OnRatio() {
  m_bFit = false;
  ReadFields();
  m_nScale = m_nScaleEdit;
  UpdatePreview();
}

void CEMFPrintDlg::OnAlign(UINT nID) {
  // The distance from the first button is the alignment value, so the ids of each group must stay
  // consecutive and in the order of those values.
  if (nID >= IDC_H_LEFT && nID <= IDC_H_RIGHT) m_nAlignH = static_cast<int>(nID - IDC_H_LEFT);
  if (nID >= IDC_V_TOP && nID <= IDC_V_BOTTOM) m_nAlignV = static_cast<int>(nID - IDC_V_TOP);
  UpdatePreview();
}

void CEMFPrintDlg::OnOrientation() {
  SetOrientation(!m_bPortrait);
  UpdatePreview();
}

void CEMFPrintDlg::SetOrientation(bool bPortrait) {
  m_bPortrait = bPortrait;
  // The page size must be switched before ComputeLayout, which reads it.
  m_nPageWidth = bPortrait ? m_nPortraitWidth : m_nLandscapeWidth;
  m_nPageHeight = bPortrait ? m_nPortraitHeight : m_nLandscapeHeight;
  ComputeLayout();
  AppPrinterSettings().orientation = bPortrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  m_strOrientation = CMsgDll::pfuncLoadStr(bPortrait ? "IDS_MAIN_EMFPRN_Portrait" : "IDS_MAIN_EMFPRN_LandScape");
}

void CEMFPrintDlg::OnAdd() {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "1";
  req.params["multi"] = "1";
  req.params["filter"] = kFilter;
  req.params["defext"] = "emf";
  req.params["filename"] = "*.emf";
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return;
  auto it = r.values.find("paths");
  // Several files arrive in one string separated by line feeds: "a.emf\nb.emf" is cut at 5 and
  // goes on from 6, and empty pieces are skipped. Without that entry the single path is used.
  if (it == r.values.end()) {
    if (!r.path.empty()) AddFile(r.path);
    return;
  }
  size_t start = 0;
  while (start < it->second.size()) {
    size_t end = it->second.find('\n', start);
    if (end == std::string::npos) end = it->second.size();
    if (end > start) AddFile(it->second.substr(start, end - start));
    start = end + 1;
  }
}

// Duplicates are kept, so a file added twice prints twice.
void CEMFPrintDlg::AddFile(const std::filesystem::path& path) { m_files.push_back(path); }

void CEMFPrintDlg::AddDroppedFiles(const std::vector<std::filesystem::path>& paths) {
  // Dropped files are chosen by extension in either case, and others are passed over silently.
  for (const auto& p : paths)
    if (IsEmfPath(p)) AddFile(p);
}

void CEMFPrintDlg::OnView(const std::vector<int>& selected) {
  if (selected.empty()) return;
  const int n = selected.front();
  if (n < 0 || n >= static_cast<int>(m_files.size())) return;
  CCanvasPicture picture;
  int w = 0, h = 0;
  // A file that does not load also clears the picture viewed before, and the zero sizes send
  // ComputeLayout back to the image field.
  m_bShown = CEmfPicture::Load(m_files[n], picture, w, h);
  m_shown = m_bShown ? std::move(picture) : CCanvasPicture{};
  m_nShownWidth = m_bShown ? w : 0;
  m_nShownHeight = m_bShown ? h : 0;
  UpdatePreview();
}

void CEMFPrintDlg::OnDelete(const std::vector<int>& selected) {
  // The set sorts the rows and removes repeats. Erasing from the highest down keeps the remaining
  // indexes right: for rows 1 and 3, erasing 1 first would move row 3 to 2.
  const std::set<int> rows(selected.begin(), selected.end());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(m_files.size())) m_files.erase(m_files.begin() + *it);
}

void CEMFPrintDlg::OnReset() {
  m_files.clear();
  m_bShown = false;
  m_shown = CCanvasPicture{};
  m_nShownWidth = m_nShownHeight = 0;
  UpdatePreview();
}

void CEMFPrintDlg::OnPrint() {
  if (m_files.empty()) return;
  if (PrintFiles() == -1) AfxMessageBoxKey("IDS_MAIN_EMFPRN_Can_t_print");
}

// Answers 1 when printed or cancelled by the user, 0 when no printer could be set up, and -1 when
// the job failed, which OnPrint reports.
int CEMFPrintDlg::PrintFiles() {
  const int n = static_cast<int>(m_files.size());
  CPrinterDialog pd;
  pd.m_bNoPageNums = true;
  pd.m_bNoSelection = true;
  pd.m_nMinPage = pd.m_nFromPage = 1;
  pd.m_nMaxPage = pd.m_nToPage = std::max(1, n);
  if (pd.DoModal() != IDOK) return 1;

  // The chosen printer and its page are the application's from now on.
  AppPrinterSettings() = pd.m_settings;
  // The chosen printer may have other paper or another resolution, so the page is read again
  // before anything is placed on it.
  if (!ReadPrinterPage()) return 0;
  UpdatePreview();

  const CPrinterSettings& settings = AppPrinterSettings();
  std::filesystem::path output;
  const bool bToFile = pd.PrintToFile() || settings.IsPdf();
  if (bToFile) {
    ModalRequest req;
    req.kind = "FileDialog";
    req.caption = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_CAPTION");
    req.params["open"] = "0";
    req.params["defext"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_DEFEXT");
    req.params["filename"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_DEFNAME");
    req.params["filter"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_FILTER");
    const ModalResult r = RunModal(req);
    // The file name is asked for before any job is started, so cancelling here leaves nothing to
    // abort.
    if (r.code != IDOK || r.path.empty()) return 1;
    output = r.path;
  }
  std::unique_ptr<IPrintTarget> pDC =
      bToFile ? std::make_unique<CPdfPrintTarget>(settings) : CreatePrintTarget(settings);
  if (!pDC) {
    AfxMessageBoxKey("IDS_MAIN_Cant_initialize_print_DC");
    return 0;
  }
  if (pDC->StartDoc(AppTitle(), output) == SP_ERROR) {
    AfxMessageBoxKey("IDS_MAIN_Unable_to_find_printer");
    return -1;
  }
  for (const std::filesystem::path& path : m_files) {
    // From StartDoc on, a failed page must abort the document before leaving. StartPage fails
    // below zero, whereas EndPage must answer above zero.
    if (pDC->StartPage() < 0) {
      pDC->AbortDoc();
      return -1;
    }
    // Each file is placed by its own frame; one that does not read leaves its page empty.
    CCanvasPicture picture;
    int w = 0, h = 0;
    ICanvas* pCanvas = pDC->GetPageCanvas();
    if (pCanvas && CEmfPicture::Load(path, picture, w, h)) {
      // Layout is called directly because ComputeLayout would use the frame of the picture being
      // viewed instead of this file's.
      Layout(w, h);
      const T_EMF_RECT& r = m_layout.image;
      pCanvas->DrawPicture(picture, r.left, r.top, r.Width(), r.Height());
    }
    if (pDC->EndPage() <= 0) {
      pDC->AbortDoc();
      return -1;
    }
  }
  const int nEnd = pDC->EndDoc();
  // The loop left m_layout set for the last file printed, so the dialog's own layout is computed
  // again.
  ComputeLayout();
  return nEnd > 0 ? 1 : -1;
}
