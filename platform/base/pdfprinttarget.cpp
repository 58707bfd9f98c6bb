/*
 * Prints a document into a PDF through cairo, in the order StartDoc, StartPage and EndPage for
 * each page, then EndDoc or AbortDoc. m_pSurface marks an open document and m_cr an open page; a
 * call that does not fit them returns SP_ERROR. Pages go to the output name with ".part" added,
 * which EndDoc renames on success and a failed or aborted job removes.
 */
#include "platform/base/pdfprinttarget.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <system_error>

#include "platform/base/cairocanvas.h"
#include "platform/base/recordingprinttarget.h"

namespace {
constexpr double kPointsPerInch = 72.0;
constexpr double kMMPerInch = 25.4;
}  // namespace

CPdfPrintTarget::CPdfPrintTarget(const CPrinterSettings& settings) : m_settings(settings) {
  if (m_settings.resolution <= 0) m_settings.resolution = 600;
}

// A job dropped before EndDoc is aborted, so its partial file does not stay behind.
CPdfPrintTarget::~CPdfPrintTarget() {
  if (m_pSurface) AbortDoc();
}

// A PDF page has no unprintable margin.
CPrintDeviceCaps CPdfPrintTarget::GetDeviceCaps() const { return DeviceCapsOf(m_settings); }

bool CPdfPrintTarget::SetPageOrientation(int orientation) {
  // Refused while a page is open, because its size and canvas were fixed in StartPage.
  if (m_cr) return false;
  m_settings.orientation = orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  return true;
}

int CPdfPrintTarget::StartDoc(const std::string& docName, const std::filesystem::path& output) {
  if (m_pSurface || output.empty()) return SP_ERROR;
  const CPrintDeviceCaps caps = GetDeviceCaps();
  m_output = output;
  m_partial = output;
  m_partial += ".part";
  // Cairo measures PDF pages in points: a width of 210 mm gives 210 / 25.4 * 72, about 595.3.
  m_pSurface = cairo_pdf_surface_create(m_partial.c_str(), caps.paperWidthMM / kMMPerInch * kPointsPerInch,
                                        caps.paperHeightMM / kMMPerInch * kPointsPerInch);
  if (cairo_surface_status(m_pSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(m_pSurface);
    m_pSurface = nullptr;
    std::error_code ec;
    std::filesystem::remove(m_partial, ec);
    return SP_ERROR;
  }
  cairo_pdf_surface_set_metadata(m_pSurface, CAIRO_PDF_METADATA_TITLE, docName.c_str());
  m_nPages = 0;
  return 1;
}

// At 600 dots per inch, one canvas pixel is scaled to 72 / 600 = 0.12 points.
int CPdfPrintTarget::StartPage() {
  if (!m_pSurface || m_cr) return SP_ERROR;
  const CPrintDeviceCaps caps = GetDeviceCaps();
  // Set again for each page, since SetPageOrientation may have turned the paper after StartDoc.
  cairo_pdf_surface_set_size(m_pSurface, caps.paperWidthMM / kMMPerInch * kPointsPerInch,
                             caps.paperHeightMM / kMMPerInch * kPointsPerInch);
  m_cr = cairo_create(m_pSurface);
  // The canvas counts in device pixels of the resolution.
  cairo_scale(m_cr, kPointsPerInch / caps.dpiX, kPointsPerInch / caps.dpiY);
  m_pCanvas = std::make_unique<CCairoCanvas>(m_cr, caps.horzRes, caps.vertRes);
  return 1;
}

int CPdfPrintTarget::EndPage() {
  if (!m_cr) return SP_ERROR;
  // The canvas was built on m_cr, so it goes first; a pointer from GetPageCanvas is dead from here
  // on.
  m_pCanvas.reset();
  cairo_show_page(m_cr);
  const bool bOk = cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(m_cr);
  m_cr = nullptr;
  if (!bOk) return SP_ERROR;
  ++m_nPages;
  return 1;
}

// Also drops a page still open. The paths stay set, because EndDoc and AbortDoc need them after
// this call.
void CPdfPrintTarget::Close() {
  m_pCanvas.reset();
  if (m_cr) cairo_destroy(m_cr);
  m_cr = nullptr;
  if (m_pSurface) {
    cairo_surface_finish(m_pSurface);
    cairo_surface_destroy(m_pSurface);
  }
  m_pSurface = nullptr;
}

int CPdfPrintTarget::EndDoc() {
  if (!m_pSurface) return SP_ERROR;
  if (m_cr) EndPage();
  // Finishing writes out the rest of the file, so the status is read after it, and before Close
  // destroys the surface.
  cairo_surface_finish(m_pSurface);
  const bool bOk = cairo_surface_status(m_pSurface) == CAIRO_STATUS_SUCCESS;
  Close();
  std::error_code ec;
  if (bOk) std::filesystem::rename(m_partial, m_output, ec);
  if (!bOk || ec) {
    std::filesystem::remove(m_partial, ec);
    return SP_ERROR;
  }
  return 1;
}

int CPdfPrintTarget::AbortDoc() {
  if (!m_pSurface) return SP_ERROR;
  Close();
  std::error_code ec;
  std::filesystem::remove(m_partial, ec);
  return 1;
}

ICanvas* CPdfPrintTarget::GetPageCanvas() { return m_pCanvas.get(); }
