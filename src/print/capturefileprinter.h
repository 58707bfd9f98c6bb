// The program's capturing printer, "velorDrawing File Printer" in the printer list: every document
// printed to it becomes one PDF file in the capture folder (the model file's folder, or the user's
// documents folder for a model never saved), named after the document with the first free
// number, "<name>(<n>).pdf". While the print-capture manager runs the capture, each finished file
// is announced to the main window with a kind-4 notice carrying its path. It answers the manager
// as its driver.
#pragma once

#include <filesystem>
#include <string>

#include "platform/base/pdfprinttarget.h"
#include "src/print/capturedriver.h"

class CCaptureFilePrinter : public ICaptureDriver {
 public:
  static CCaptureFilePrinter& Get();
  // Puts the printer into the printer list (once).
  static void Register();

  CCaptureSettings* LoadSettings(const std::string& printer) override;
  void ReleaseSettings(CCaptureSettings* pRecord) override;
  void StoreSettings(const std::string& printer, CCaptureSettings* pRecord) override;
  void ApplySetting(CCaptureSettings* pRecord, int nSetting, int nValue) override;
  int GetPipeNumber(CCaptureSettings* pRecord) override;
  std::string GetPipeText(CCaptureSettings* pRecord) override;
  void SetOutputFolder(CCaptureSettings* pRecord, const std::string& folder) override;
  void SetOutputFileName(CCaptureSettings* pRecord, const std::string& name) override;
  void StartCapture(const std::string& pipe, HWND hWnd, UINT nMessage) override;
  void SetCaptureOption(int nValue) override { m_nCaptureOption = nValue; }
  void StopCapture(const std::string& pipe) override;

  bool IsCaptureRunning() const { return !m_pipe.empty(); }
  // The folder of the captured files; a test sets its own (empty: the model's or the documents').
  std::filesystem::path GetCaptureFolder() const;
  void SetCaptureFolderForTest(const std::filesystem::path& folder) { m_testFolder = folder; }
  // "<name>(<n>).<ext>" in the folder with the first n from nFirst up that names no file. The
  // name becomes a plain file name: path separators and other unsafe characters turn into '_'.
  static std::filesystem::path NextFreeFile(const std::filesystem::path& folder, const std::string& name,
                                            const std::string& extension, int nFirst);
  // A document's file is complete: announced to the capture's window while the capture runs.
  void OnDocumentWritten(const std::filesystem::path& file);

 private:
  CCaptureFilePrinter() = default;

  CCaptureSettings m_stored;
  std::string m_pipe;
  HWND m_hWnd = 0;
  UINT m_nMessage = 0;
  int m_nCaptureOption = 0;
  std::filesystem::path m_testFolder;
};

// A job on the capture printer.
class CCaptureFileTarget : public CPdfPrintTarget {
 public:
  explicit CCaptureFileTarget(const CPrinterSettings& settings) : CPdfPrintTarget(settings) {}
  // The output asked for is not used: the file goes into the capture folder.
  int StartDoc(const std::string& docName, const std::filesystem::path& output) override;
  int EndDoc() override;
  const std::filesystem::path& GetFile() const { return m_file; }

 private:
  std::filesystem::path m_file;
};
