// The print-capture manager: while a print run goes to the capturing printer it prepares the
// printer's settings, opens the printer's notice channel to the main window, keeps the names of
// the files the printer reports, and at the end of the run waits until the outputs of its jobs
// have arrived (or the printer has been quiet for a while) before it closes the channel. For any
// other printer its operations only count the jobs.
//
// There is one manager in the process, registered as I_BlackIcePrintMgr_LNKVLX::Instance while it
// lives; everything runs on the user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/print/capturedriver.h"

class CPrintProgressDlg;

class I_BlackIcePrintMgr {
 public:
  virtual ~I_BlackIcePrintMgr() = default;
};

class I_BlackIcePrintMgr_LNKVLX : public I_BlackIcePrintMgr {
 public:
  ~I_BlackIcePrintMgr_LNKVLX() override;
  // The registered manager, null while none exists.
  static I_BlackIcePrintMgr_LNKVLX* Instance();

  virtual void BeginPrint(int nIgnored, const std::string& device) = 0;
  virtual void EndPrint() = 0;
  virtual void EnableOutputControl() = 0;
  virtual void PrepareNextOutputFile() = 0;
  virtual bool IsPrintAborted() = 0;
  virtual bool IsCapturePrinterName(const std::string& name) = 0;
  virtual bool IsCapturing() = 0;
  virtual void StartJob(void* pIgnored) = 0;
  virtual std::string GetDocumentPrefix() = 0;
  virtual void AddFileFromNotice4(const std::string& path) = 0;
  virtual void AddFileFromNotice3(const std::string& path) = 0;
  virtual bool IsCapturePrinter(const std::string& device) = 0;
  virtual std::string GetJobFileName() = 0;
  virtual void WaitForJobs() = 0;
  virtual bool IsOutputControlEnabled() = 0;
  virtual void ShowProgress(int nTotalCopies, int nTotalPages) = 0;
  virtual void UpdateProgress(int nCopy, int nPage) = 0;
  virtual bool IsProgressCancelled() = 0;
  virtual void SetCancelFlag(int* pFlag) = 0;
  virtual void ApplyCaptureSettings(CCaptureSettings* pRecord) = 0;
  virtual std::string GetOutputFolder() = 0;
  virtual std::string GetFixedFileName() = 0;

 protected:
  I_BlackIcePrintMgr_LNKVLX();
};

class CBlackIcePrintMgr_VLX : public I_BlackIcePrintMgr_LNKVLX {
 public:
  // The process-wide manager, made on the first call.
  static CBlackIcePrintMgr_VLX* GetInstance();
  ~CBlackIcePrintMgr_VLX() override;

  void BeginPrint(int nIgnored, const std::string& device) override;
  void EndPrint() override;
  void EnableOutputControl() override { m_bOutputControl = true; }
  void PrepareNextOutputFile() override;
  bool IsPrintAborted() override { return m_bAborted; }
  bool IsCapturePrinterName(const std::string& name) override;
  bool IsCapturing() override { return m_bArmed; }
  void StartJob(void* pIgnored) override;
  std::string GetDocumentPrefix() override { return "vel@rDrawing_"; }
  void AddFileFromNotice4(const std::string& path) override;
  void AddFileFromNotice3(const std::string& path) override;
  bool IsCapturePrinter(const std::string& device) override;
  std::string GetJobFileName() override { return m_fixedFileName; }
  void WaitForJobs() override;
  bool IsOutputControlEnabled() override { return m_bOutputControl; }
  void ShowProgress(int nTotalCopies, int nTotalPages) override;
  void UpdateProgress(int nCopy, int nPage) override;
  bool IsProgressCancelled() override;
  void SetCancelFlag(int* pFlag) override;
  void ApplyCaptureSettings(CCaptureSettings* pRecord) override;
  std::string GetOutputFolder() override { return m_outputFolder; }
  std::string GetFixedFileName() override { return m_fixedFileName; }

  // The capturing printer's name.
  static const char* CapturePrinterName() { return "velorDrawing File Printer"; }

  // The printer it talks to: the program's capture printer unless one is set (tests).
  void SetDriver(ICaptureDriver* pDriver) { m_pDriver = pDriver; }
  // One pass of a wait handles the program's queued messages and repaints, then lets 10 ms go
  // by; tests put a scripted pump and a clock of their own in their place (empty: the program's).
  void SetWaitHooks(std::function<void()> fnPump, std::function<void()> fnSleep);
  // The fields that no operation sets, for tests.
  void SetOutputFieldsForTest(int nKindCode, bool bUseFixedName, const std::string& fixedName,
                              const std::string& folder, const std::string& baseName, const std::string& extension);

  const std::vector<std::string>& GetFirstFiles() const { return m_firstFiles; }
  const std::vector<std::string>& GetSecondFiles() const { return m_secondFiles; }
  const std::vector<std::string>& GetAwaitedOutputs() const { return m_awaited; }
  int GetJobCount() const { return m_nJobs; }
  bool IsPipeOpen() const { return m_bPipeOpen; }
  CPrintProgressDlg* GetProgressDlg() const { return m_pProgress.get(); }

 private:
  CBlackIcePrintMgr_VLX();
  ICaptureDriver& Driver();
  bool ClosePipe();
  std::string PipeName(CCaptureSettings* pRecord);
  void DropProgress();
  void Wait(int nIdleLimit);

  bool m_bOutputControl = false;
  bool m_bAborted = false;
  bool m_bArmed = false;
  bool m_bPipeOpen = false;
  int m_nJobs = 0;
  int m_nPipeNumber = 0;
  int m_nOutputKind = 0;
  bool m_bUseFixedName = false;
  std::string m_fixedFileName;
  std::string m_outputFolder;
  std::string m_baseName;
  std::string m_extension;
  std::vector<std::string> m_firstFiles;
  std::vector<std::string> m_awaited;
  std::vector<std::string> m_secondFiles;
  std::set<std::string> m_firstNames;
  std::set<std::string> m_secondNames;
  std::unique_ptr<CPrintProgressDlg> m_pProgress;

  ICaptureDriver* m_pDriver = nullptr;
  std::function<void()> m_fnPump;
  std::function<void()> m_fnSleep;
};
