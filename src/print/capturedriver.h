// What the print-capture manager asks of the capturing printer: its settings record (load, store,
// release, settings by number), the notice channel's pipe number and text, starting and stopping
// the notices for a window and a message, and the output folder and file name. The program's own
// capture printer (CCaptureFilePrinter) answers it; tests put a recording driver in its place.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

// The capture printer's settings record: a copy handed out by LoadSettings, taking effect when
// stored. Settings are numbered; the manager only passes them on.
struct CCaptureSettings {
  std::vector<std::pair<int, int>> settings;  // (setting, value) in the order applied
  int nPipeNumber = 0;
  std::string pipeText;
  std::string outputFolder;
  std::string outputFileName;
};

// The numbers of the settings the manager applies.
namespace capturesetting {
inline constexpr int kOutputKind = 59;       // with 36
inline constexpr int kNoDialogs = 459;
inline constexpr int kOutputControl = 95;    // with 3
inline constexpr int kKeepFiles = 50;
inline constexpr int kNotifyFiles = 118;
inline constexpr int kJobPipe = 441;         // with 0
inline constexpr int kCaptureOption = 15;    // the capture's own option, set once it starts
}  // namespace capturesetting

class ICaptureDriver {
 public:
  virtual ~ICaptureDriver() = default;
  // A copy of the printer's settings record; null when it cannot be had.
  virtual CCaptureSettings* LoadSettings(const std::string& printer) = 0;
  virtual void ReleaseSettings(CCaptureSettings* pRecord) = 0;
  virtual void StoreSettings(const std::string& printer, CCaptureSettings* pRecord) = 0;
  // A setting without a value of its own passes 0.
  virtual void ApplySetting(CCaptureSettings* pRecord, int nSetting, int nValue) = 0;
  virtual int GetPipeNumber(CCaptureSettings* pRecord) = 0;
  virtual std::string GetPipeText(CCaptureSettings* pRecord) = 0;
  virtual void SetOutputFolder(CCaptureSettings* pRecord, const std::string& folder) = 0;
  virtual void SetOutputFileName(CCaptureSettings* pRecord, const std::string& name) = 0;
  // The notices of the pipe go to the window as the message while the capture runs.
  virtual void StartCapture(const std::string& pipe, HWND hWnd, UINT nMessage) = 0;
  virtual void SetCaptureOption(int nValue) = 0;
  virtual void StopCapture(const std::string& pipe) = 0;
};
