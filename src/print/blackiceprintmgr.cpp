/*
 * Drives a print run through a capture driver and matches the files it reports against the jobs
 * started. BeginPrint clears the last run's state and arms the manager if the device is the
 * capture printer; the first StartJob opens the pipe, and file notices then fill the awaited list.
 * Wait compares that list's length with the job count, and EndPrint waits before closing the pipe.
 * Output control has to be enabled after BeginPrint, which switches it off, and it gates the file
 * naming and the progress dialog.
 */
#include "blackiceprintmgr.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <thread>

#include "platform/base/docview.h"
#include "platform/base/mainframebase.h"
#include "platform/base/wndmsg.h"
#include "src/print/capturefileprinter.h"
#include "src/print/printprogressdlg.h"

namespace {

I_BlackIcePrintMgr_LNKVLX* g_pInstance = nullptr;

constexpr UINT kNoticeMessage = WM_USER + 1008;
// Counted in passes without a new output. With the default 10 ms sleep, 500 passes last at least 5
// seconds and 3000 at least 30.
constexpr int kEndPrintIdlePasses = 500;
constexpr int kWaitForJobsIdlePasses = 3000;

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The program's side of a wait's pass: its queued messages and the main window's repaint.
void PumpProgram() {
  CMsgQueue::Pump();
  // With no main window, or one of another type, just the message queue is handled.
  if (auto* pMain = dynamic_cast<CMainFrameBase*>(AfxGetMainWnd()))
    if (IFrameWindow* pWnd = pMain->GetWindow()) pWnd->PumpPaints();
}

}  // namespace

I_BlackIcePrintMgr_LNKVLX::I_BlackIcePrintMgr_LNKVLX() { g_pInstance = this; }

I_BlackIcePrintMgr_LNKVLX::~I_BlackIcePrintMgr_LNKVLX() {
  // Clears the registration only if it is still this object's, so a manager registered later stays
  // reachable.
  if (g_pInstance == this) g_pInstance = nullptr;
}

I_BlackIcePrintMgr_LNKVLX* I_BlackIcePrintMgr_LNKVLX::Instance() { return g_pInstance; }

CBlackIcePrintMgr_VLX* CBlackIcePrintMgr_VLX::GetInstance() {
  static CBlackIcePrintMgr_VLX instance;
  return &instance;
}

CBlackIcePrintMgr_VLX::CBlackIcePrintMgr_VLX() {
  // The capture printer joins the printer list with the manager.
  CCaptureFilePrinter::Register();
}

CBlackIcePrintMgr_VLX::~CBlackIcePrintMgr_VLX() = default;

ICaptureDriver& CBlackIcePrintMgr_VLX::Driver() {
  return m_pDriver ? *m_pDriver : static_cast<ICaptureDriver&>(CCaptureFilePrinter::Get());
}

void CBlackIcePrintMgr_VLX::SetWaitHooks(std::function<void()> fnPump, std::function<void()> fnSleep) {
  m_fnPump = std::move(fnPump);
  m_fnSleep = std::move(fnSleep);
}

void CBlackIcePrintMgr_VLX::SetOutputFieldsForTest(int nKindCode, bool bUseFixedName, const std::string& fixedName,
                                                   const std::string& folder, const std::string& baseName,
                                                   const std::string& extension) {
  m_nOutputKind = nKindCode;
  m_bUseFixedName = bUseFixedName;
  m_fixedFileName = fixedName;
  m_outputFolder = folder;
  m_baseName = baseName;
  m_extension = extension;
}

bool CBlackIcePrintMgr_VLX::IsCapturePrinterName(const std::string& name) {
  return SameNameIgnoringCase(name, CapturePrinterName());
}

bool CBlackIcePrintMgr_VLX::IsCapturePrinter(const std::string& device) {
  return SameNameIgnoringCase(device, CapturePrinterName());
}

void CBlackIcePrintMgr_VLX::DropProgress() { m_pProgress.reset(); }

void CBlackIcePrintMgr_VLX::BeginPrint(int, const std::string& device) {
  // Has to come before the resets, because closing needs the open flag and the pipe number of the
  // previous run.
  ClosePipe();
  m_bOutputControl = m_bAborted = m_bArmed = m_bPipeOpen = false;
  m_nJobs = 0;
  m_nPipeNumber = 0;
  m_nOutputKind = 0;
  m_bUseFixedName = false;
  m_firstFiles.clear();
  m_awaited.clear();
  m_secondFiles.clear();
  m_firstNames.clear();
  m_secondNames.clear();
  DropProgress();
  m_bArmed = IsCapturePrinter(device);
  if (!m_bArmed) return;
  ICaptureDriver& driver = Driver();
  CCaptureSettings* pRecord = driver.LoadSettings(CapturePrinterName());
  // Without a settings record the run stays armed, but the printer keeps the settings it had.
  if (!pRecord) return;
  driver.ApplySetting(pRecord, capturesetting::kOutputKind, 36);
  driver.ApplySetting(pRecord, capturesetting::kNoDialogs, 0);
  driver.ApplySetting(pRecord, capturesetting::kOutputControl, 3);
  driver.ApplySetting(pRecord, capturesetting::kKeepFiles, 0);
  driver.ApplySetting(pRecord, capturesetting::kNotifyFiles, 0);
  driver.StoreSettings(CapturePrinterName(), pRecord);
  driver.ReleaseSettings(pRecord);
}

std::string CBlackIcePrintMgr_VLX::PipeName(CCaptureSettings* pRecord) {
  char buf[262 * 3];
  // A pipe text of "cap" and number 7 give \\.\pipe\cap7. Starting and stopping the capture must
  // build the same name, so the number is kept in a member between them.
  std::snprintf(buf, sizeof buf, "\\\\.\\pipe\\%s%d", Driver().GetPipeText(pRecord).c_str(), m_nPipeNumber);
  return buf;
}

void CBlackIcePrintMgr_VLX::StartJob(void*) {
  ++m_nJobs;
  // Jobs are counted for any printer, but the pipe is opened on the first job alone and serves the
  // later jobs of the run.
  if (!m_bArmed || m_nJobs != 1) return;
  ICaptureDriver& driver = Driver();
  CCaptureSettings* pRecord = driver.LoadSettings(CapturePrinterName());
  if (!pRecord) return;
  // Fetched before PipeName is called, which reads this member.
  m_nPipeNumber = driver.GetPipeNumber(pRecord);
  driver.ApplySetting(pRecord, capturesetting::kJobPipe, 0);
  driver.StoreSettings(CapturePrinterName(), pRecord);
  const std::string pipe = PipeName(pRecord);
  CFrameWnd* pMain = AfxGetMainWnd();
  driver.StartCapture(pipe, pMain ? pMain->GetSafeHwnd() : 0, kNoticeMessage);
  driver.SetCaptureOption(capturesetting::kCaptureOption);
  driver.ReleaseSettings(pRecord);
  m_bPipeOpen = true;
}

bool CBlackIcePrintMgr_VLX::ClosePipe() {
  if (!m_bPipeOpen) return true;
  ICaptureDriver& driver = Driver();
  CCaptureSettings* pRecord = driver.LoadSettings(CapturePrinterName());
  // The pipe stays marked as open on this path, so the next BeginPrint tries to close it again.
  if (!pRecord) return false;
  driver.StopCapture(PipeName(pRecord));
  driver.ReleaseSettings(pRecord);
  m_bPipeOpen = false;
  return true;
}

void CBlackIcePrintMgr_VLX::EndPrint() {
  DropProgress();
  if (!m_bArmed) return;
  // The wait has to precede the closing, since the file notices it counts come from the capture
  // that ClosePipe stops.
  Wait(kEndPrintIdlePasses);
  ClosePipe();
  m_bOutputControl = false;
  m_bArmed = false;
}

void CBlackIcePrintMgr_VLX::WaitForJobs() {
  // Unlike EndPrint, this leaves the pipe open and the run armed, so more jobs can follow.
  if (m_bArmed) Wait(kWaitForJobsIdlePasses);
}

void CBlackIcePrintMgr_VLX::Wait(int nIdleLimit) {
  // Nothing outstanding returns at once, without touching the main window.
  if (static_cast<int>(m_awaited.size()) >= m_nJobs) return;
  // The user's input waits with the run: only the program's own messages and repaints are
  // handled, so nothing the print code stands on can be closed under it.
  CFrameWnd* pMain = AfxGetMainWnd();
  // Remembers whether this call did the disabling, so a window that was already disabled is not
  // enabled at the end.
  const bool bDisable = pMain && pMain->IsWindowEnabled();
  if (bDisable) pMain->EnableWindow(FALSE);
  size_t nLastSeen = m_awaited.size();
  int nIdle = nIdleLimit;
  while (static_cast<int>(m_awaited.size()) < m_nJobs) {
    if (m_fnPump)
      m_fnPump();
    else
      PumpProgram();
    if (m_fnSleep)
      m_fnSleep();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Each arrival restores the full allowance: with a limit of 500, an output seen on pass 499
    // allows another 500 quiet passes. The limit thus bounds the silence between outputs, not the
    // whole wait.
    if (m_awaited.size() > nLastSeen) {
      nLastSeen = m_awaited.size();
      nIdle = nIdleLimit;
    } else if (--nIdle <= 0) {
      break;
    }
  }
  // The pumped messages may have changed the main window, so the old pointer is compared before it
  // is used.
  if (bDisable && AfxGetMainWnd() == pMain) pMain->EnableWindow(TRUE);
}

void CBlackIcePrintMgr_VLX::PrepareNextOutputFile() {
  // The name is numbered from the job count, so at least one job must have been started.
  if (!m_bArmed || !m_bOutputControl || m_nJobs <= 0) return;
  ICaptureDriver& driver = Driver();
  CCaptureSettings* pRecord = driver.LoadSettings(CapturePrinterName());
  if (!pRecord) return;
  driver.ApplySetting(pRecord, capturesetting::kOutputControl, 3);
  driver.SetOutputFolder(pRecord, m_outputFolder);
  std::string name;
  // For these kinds the fixed name is used as it stands, with no check for an existing file.
  if ((m_nOutputKind == 20 || m_nOutputKind == 36 || m_nOutputKind == 38) && m_bUseFixedName) {
    name = m_fixedFileName;
  } else {
    auto make = [this](int n) {
      char buf[1024];
      std::snprintf(buf, sizeof buf, "%s(%d).%s", m_baseName.c_str(), n, m_extension.c_str());
      return std::string(buf);
    };
    // For job 2 with base name "Plan" and extension "pdf" the first try is "Plan(2).pdf"; if that
    // exists, "Plan(3).pdf" follows. A failing file check counts as not existing and ends the
    // search.
    int n = m_nJobs;
    name = make(n);
    std::error_code ec;
    while (std::filesystem::exists(std::filesystem::path(m_outputFolder) / name, ec)) name = make(++n);
  }
  driver.SetOutputFileName(pRecord, name);
  driver.StoreSettings(CapturePrinterName(), pRecord);
  driver.ReleaseSettings(pRecord);
}

void CBlackIcePrintMgr_VLX::AddFileFromNotice4(const std::string& path) {
  // A path reported twice counts once; otherwise the repeat would stand for another job's output
  // and end a wait early.
  if (!m_firstNames.insert(path).second) return;
  m_firstFiles.push_back(path);
  // Each output of a job is awaited by the waits.
  m_awaited.push_back(path);
}

void CBlackIcePrintMgr_VLX::AddFileFromNotice3(const std::string& path) {
  // These files are recorded without repeats too, but they do not count towards a wait.
  if (!m_secondNames.insert(path).second) return;
  m_secondFiles.push_back(path);
}

// Changes the caller's record only; storing and releasing it are left to the caller.
void CBlackIcePrintMgr_VLX::ApplyCaptureSettings(CCaptureSettings* pRecord) {
  if (!pRecord) return;
  ICaptureDriver& driver = Driver();
  driver.ApplySetting(pRecord, capturesetting::kOutputControl, 3);
  driver.ApplySetting(pRecord, capturesetting::kKeepFiles, 0);
  driver.ApplySetting(pRecord, capturesetting::kNotifyFiles, 0);
}

void CBlackIcePrintMgr_VLX::ShowProgress(int nTotalCopies, int nTotalPages) {
  if (!m_bOutputControl) return;
  // A second call replaces the dialog, so the cancel flag has to be handed over again after it.
  DropProgress();
  m_pProgress = std::make_unique<CPrintProgressDlg>();
  m_pProgress->Create();
  m_pProgress->SetTotals(nTotalCopies, nTotalPages);
}

void CBlackIcePrintMgr_VLX::UpdateProgress(int nCopy, int nPage) {
  if (m_bOutputControl && m_pProgress) m_pProgress->Update(nCopy, nPage);
}

bool CBlackIcePrintMgr_VLX::IsProgressCancelled() { return m_bOutputControl && m_pProgress && m_pProgress->IsCancelled(); }

void CBlackIcePrintMgr_VLX::SetCancelFlag(int* pFlag) {
  // Has an effect only after ShowProgress has made a dialog; before that the pointer is not kept.
  if (m_pProgress) m_pProgress->SetCancelFlag(pFlag);
}
