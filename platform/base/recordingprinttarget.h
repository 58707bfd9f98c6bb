// A print target that keeps each page as a recording: the print preview shows the pages from it,
// and the printer target replays them onto the printer. The device is the one of its printer
// settings (paper, orientation, resolution), the whole sheet printable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/printersettings.h"
#include "platform/base/printtarget.h"
#include "platform/base/recordingcanvas.h"

// The device of printer settings: the sheet as it lies, in pixels of the settings' resolution.
CPrintDeviceCaps DeviceCapsOf(const CPrinterSettings& settings);

class CRecordingPrintTarget : public IPrintTarget {
 public:
  explicit CRecordingPrintTarget(const CPrinterSettings& settings);

  int StartDoc(const std::string& docName, const std::filesystem::path& output) override;
  int StartPage() override;
  int EndPage() override;
  int EndDoc() override;
  int AbortDoc() override;
  ICanvas* GetPageCanvas() override { return m_pPage.get(); }
  CPrintDeviceCaps GetDeviceCaps() const override { return DeviceCapsOf(m_settings); }

  const std::string& GetDocName() const { return m_docName; }
  const std::filesystem::path& GetOutput() const { return m_output; }
  const CPrinterSettings& GetSettings() const { return m_settings; }
  // The finished pages, in the order printed.
  const std::vector<std::shared_ptr<CRecordingCanvas>>& GetPages() const { return m_pages; }

 protected:
  CPrinterSettings m_settings;
  std::string m_docName;
  std::filesystem::path m_output;
  bool m_bStarted = false;
  std::shared_ptr<CRecordingCanvas> m_pPage;
  std::vector<std::shared_ptr<CRecordingCanvas>> m_pages;
};
