// The PDF file target: one PDF per document, one PDF page per printed page, at the paper size of
// its settings. The page canvas counts in pixels of the settings' resolution. The file is written
// beside the output under a temporary name and takes its name only when the document ends, so an
// aborted job leaves no file (and any earlier file of that name as it was).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/printersettings.h"
#include "platform/base/printtarget.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class CCairoCanvas;

class CPdfPrintTarget : public IPrintTarget {
 public:
  explicit CPdfPrintTarget(const CPrinterSettings& settings);
  ~CPdfPrintTarget() override;

  int StartDoc(const std::string& docName, const std::filesystem::path& output) override;
  int StartPage() override;
  int EndPage() override;
  int EndDoc() override;
  int AbortDoc() override;
  ICanvas* GetPageCanvas() override;
  CPrintDeviceCaps GetDeviceCaps() const override;
  // Each PDF page takes the paper as it lies when the page starts.
  bool SetPageOrientation(int orientation) override;

  int GetPageCount() const { return m_nPages; }

 private:
  void Close();

  CPrinterSettings m_settings;
  cairo_surface_t* m_pSurface = nullptr;
  cairo_t* m_cr = nullptr;
  std::unique_ptr<CCairoCanvas> m_pCanvas;
  std::filesystem::path m_output;
  std::filesystem::path m_partial;
  int m_nPages = 0;
};
