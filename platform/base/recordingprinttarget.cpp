/*
 * Keeps a print job in memory, each page as a recorded canvas. StartDoc opens the job, StartPage
 * makes a canvas the size of the sheet, EndPage moves it to the finished pages, and EndDoc or
 * AbortDoc closes the job. A call with no open document or page to act on gives SP_ERROR.
 */
#include "platform/base/recordingprinttarget.h"

#include <cmath>

CPrintDeviceCaps DeviceCapsOf(const CPrinterSettings& settings) {
  CPrintDeviceCaps caps;
  const bool bLandscape = settings.orientation == DMORIENT_LANDSCAPE;
  caps.orientation = bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  caps.paperWidthMM = bLandscape ? settings.paperHeightMM : settings.paperWidthMM;
  caps.paperHeightMM = bLandscape ? settings.paperWidthMM : settings.paperHeightMM;
  caps.dpiX = caps.dpiY = settings.resolution > 0 ? settings.resolution : 600;
  // A4 upright at 600 dpi gives 210 / 25.4 * 600 = 4960.6, so 4960 pixels. The 1e-6 keeps a whole
  // result that comes out a hair low from losing a pixel.
  caps.horzRes = static_cast<int>(std::floor(caps.paperWidthMM / 25.4 * caps.dpiX + 1e-6));
  caps.vertRes = static_cast<int>(std::floor(caps.paperHeightMM / 25.4 * caps.dpiY + 1e-6));
  return caps;
}

CRecordingPrintTarget::CRecordingPrintTarget(const CPrinterSettings& settings) : m_settings(settings) {}

int CRecordingPrintTarget::StartDoc(const std::string& docName, const std::filesystem::path& output) {
  if (m_bStarted) return SP_ERROR;
  m_bStarted = true;
  m_docName = docName;
  m_output = output;
  // The pages of an ended job stay readable until the next one starts here.
  m_pages.clear();
  return 1;
}

int CRecordingPrintTarget::StartPage() {
  if (!m_bStarted || m_pPage) return SP_ERROR;
  const CPrintDeviceCaps caps = GetDeviceCaps();
  m_pPage = std::make_shared<CRecordingCanvas>(caps.horzRes, caps.vertRes);
  return 1;
}

int CRecordingPrintTarget::EndPage() {
  if (!m_pPage) return SP_ERROR;
  m_pages.push_back(std::move(m_pPage));
  m_pPage.reset();
  return 1;
}

int CRecordingPrintTarget::EndDoc() {
  if (!m_bStarted) return SP_ERROR;
  // A page still open is kept as finished; AbortDoc drops it with the others.
  if (m_pPage) EndPage();
  m_bStarted = false;
  return 1;
}

int CRecordingPrintTarget::AbortDoc() {
  if (!m_bStarted) return SP_ERROR;
  m_bStarted = false;
  m_pPage.reset();
  m_pages.clear();
  return 1;
}
