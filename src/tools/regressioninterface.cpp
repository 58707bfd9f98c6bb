/*
 * Carries out one wizard command from start to answer: two shared texts give the paths of an input
 * and an output file, the input is parsed into a request, the test model it names is opened, and
 * the output file is written from the request's rows. A design command also starts a run and waits
 * for its end by delivering queued messages, so further requests can arrive while the command is
 * still on the stack. A process-wide flag turns a second command away meanwhile.
 */
#include "regressioninterface.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/base/cmdtarget.h"
#include "platform/base/docview.h"
#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "src/tools/dgntextmgr.h"
#include "src/tools/regressionbatchreport.h"
#include "src/tools/regressionlink.h"
#include "src/tools/regressiontransport.h"

namespace {

constexpr UINT kRegifModePre = 33004;

bool g_bRunning = false;
// The static is built on first use, so a setter may be called before this file's globals exist. An
// empty function tests false and the hook is skipped.
std::function<void()>& PinHook() {
  static std::function<void()> fn;
  return fn;
}
std::function<void()>& WaitPump() {
  static std::function<void()> fn;
  return fn;
}
std::function<void(CDBDoc*)>& OpenHook() {
  static std::function<void(CDBDoc*)> fn;
  return fn;
}
int g_nRunLimitMs = 4 * 60 * 60 * 1000;
int g_nPostModeLimitMs = 60 * 1000;

struct RunningMark {
  RunningMark() { g_bRunning = true; }
  ~RunningMark() { g_bRunning = false; }
};

// Stops at the first non-digit: "12ab" gives 12, and "" or "-5" gives 0. The bound on n is tested
// before the multiplication, so the largest result is 999999999, which fits an int.
int LeadingNumber(const std::string& s) {
  size_t i = 0;
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 100000000) n = n * 10 + (s[i++] - '0');
  return n;
}

// The code is the position in the list counted from 1, so "EN" in the language list gives 3. An
// unknown word keeps nNow.
int CodeOf(const std::string& s, const std::vector<const char*>& names, int nNow) {
  for (size_t i = 0; i < names.size(); ++i)
    if (s == names[i]) return static_cast<int>(i) + 1;
  return nNow;
}

// An absolute path, written in its normal form, with no ".." in it.
bool IsPlainAbsolute(const std::string& path) {
  if (path.empty()) return false;
  const std::filesystem::path p(path);
  if (!p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  std::string normal = p.lexically_normal().string();
  std::string given = path;
  // One trailing slash is dropped on both sides, so "/a/b/" passes like "/a/b", while "/a//b" and
  // "/a/./b" differ from their normal form and are refused. The size test keeps "/" itself.
  if (given.size() > 1 && given.back() == '/') given.pop_back();
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal == given;
}

std::string ReadShared(const char* prefix, DWORD dwProcessId, bool* pOk) {
  IRegressionTransport* t = IRegressionTransport::Get();
  std::u16string text;
  *pOk = t && t->ReadSharedText(RegressionSharedName(prefix, dwProcessId), &text);
  return RegressionFromUtf16(text);
}

// Hands the queued messages out until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int nLimitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nLimitMs);
  // The condition is tested before the clock, so one that already holds succeeds even with a limit
  // of 0. The pause comes only when no message was delivered, which lets a full queue drain
  // without delay.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    if (CMsgQueue::Pump() == 0) {
      if (WaitPump()) WaitPump()();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return true;
}

}  // namespace

BOOL ReadRegressionInterfaceFile(const std::string& path, T_REGIF_D& request, std::string& text) {
  // On FALSE the request may be partly filled, so use it only after TRUE.
  request.Reset();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    text = kRegifNotFind;
    return FALSE;
  }
  CDgnTextTable table;
  if (!CDgnTextMgr().ReadFile(path, table, 3)) {
    text = kRegifNotOpen;
    return FALSE;
  }
  bool bOutput = false;
  for (const auto& [nLine, line] : table) {
    const std::vector<std::string>& f = line.fields;
    if (f.empty() || f[0].empty()) continue;
    if (f[0] == "*End") break;
    // Each starred row closes the output section, and only "*OutputFile" opens it again. Plain
    // rows outside that section are skipped without a format check.
    if (f[0][0] == '*') {
      bOutput = false;
      if (f[0] == "*TestFile") {
        if (f.size() != 2) {
          text = kRegifFormatError;
          return FALSE;
        }
        request.strTestFile = f[1];
      } else if (f[0] == "*Option") {
        if (f.size() != 9) {
          text = kRegifFormatError;
          return FALSE;
        }
        // Unknown words leave the code at 0 from Reset, or at the value of an earlier "*Option"
        // row.
        request.nLanguage = CodeOf(f[1], {"KR", "JP", "EN", "CH", "RUS"}, request.nLanguage);
        request.nTableLayout = CodeOf(f[2],
                                      {"HIS_EX_ROW", "HIS_EX_UROW", "HIS_UEX_ROW", "HIS_UEX_UROW", "VAL_EX_ROW",
                                       "VAL_EX_UROW", "VAL_UEX_ROW", "VAL_UEX_UROW", "VAL_UEX_UROW_UCOL"},
                                      request.nTableLayout);
        request.bSwitch1 = f[3] == "TRUE" || f[3] == "true";
        request.bSwitch2 = f[4] == "TRUE" || f[4] == "true";
        request.bSwitch3 = f[5] == "TRUE" || f[5] == "true";
        request.nNumber = LeadingNumber(f[6]);
        request.strOption = f[7];
        request.strReportFolder = f[8];
      } else if (f[0] == "*OutputFile") {
        bOutput = true;
      }
      continue;
    }
    if (!bOutput) continue;
    if (f.size() != 2) {
      text = kRegifFormatError;
      return FALSE;
    }
    request.AddOutputRow(f[0], f[1]);
  }
  // This also catches a file without "*TestFile" or "*Option", because the path then stays empty.
  if (!IsPlainAbsolute(request.strTestFile) || !IsPlainAbsolute(request.strReportFolder)) {
    text = kRegifFormatError;
    return FALSE;
  }
  return TRUE;
}

BOOL WriteRegressionOutputFile(const std::string& path, const T_REGIF_D& request, std::string& text) {
  CDgnTextTable table;
  UINT nLine = 1;
  // Lines are numbered from 1 without gaps, so two rows take 1 and 2 and "*End" takes 3. With no
  // rows the file holds just "*End".
  for (size_t i = 0; i < request.GetOutputRowCount(); ++i)
    table[nLine++].fields = {request.commands[i], request.statuses[i], request.targets[i]};
  table[nLine].fields = {"*End"};
  if (!CDgnTextMgr().WriteFile(path, table, 3, TRUE)) {
    text = kRegifNotWrite;
    return FALSE;
  }
  return TRUE;
}

int RunRegressionInterfaceCommand(int nCommand, std::string& text) {
  if (g_bRunning) {
    text = kRegressionBusy;
    return 0;
  }
  // Placed after the busy test, so a refused nested call does not clear the mark of the command
  // that is still running. The destructor clears it on each return below.
  RunningMark mark;
  const bool bRefused = nCommand == 101 || nCommand == 901;
  const bool bDesign = nCommand == 201 || nCommand == 901;
  auto* pLink = dynamic_cast<IRegressionInterfaceImpl*>(IRegressionInterface::m_pInstance);
  const DWORD dwWizard = pLink ? pLink->m_dwWizardProcessId : 0;
  bool bIn = false, bOut = false;
  const std::string inPath = ReadShared(kRegressionInFileName, dwWizard, &bIn);
  const std::string outPath = ReadShared(kRegressionOutFileName, dwWizard, &bOut);
  if (!bIn || !bOut) return 0;
  T_REGIF_D request;
  if (!ReadRegressionInterfaceFile(inPath, request, text)) return 0;
  // With the error code, a failed lookup counts as "not a file" instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(request.strTestFile, ec)) {
    text = kRegifNotFile;
    return 0;
  }
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !pApp->OpenDocumentFile(request.strTestFile) || !CDBDoc::m_pDBDoc) {
    text = kRegifModelNotOpen;
    return 0;
  }
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (OpenHook()) OpenHook()(pDoc);
  if (bRefused) {
    text = kRegifAnalysisNotSupported;
    return 2;
  }
  if (bDesign) {
    // Sent rather than posted, so the command is handled before the run starts.
    if (HWND h = AfxGetMainWndHandle()) SendMessage(h, WM_COMMAND, kRegifModePre, 0);
    // Must come before the run starts: a 1 left by an earlier run would end the first wait at
    // once.
    ClearRegressionRunFinished();
    if (PinHook()) PinHook()();
    pDoc->RunAnalysisAndDesign();
    // Result mode is awaited only if the run ended in time. The second condition reads m_pDBDoc
    // afresh each round, since a delivered message may change the open document.
    const bool bEnded = WaitFor([] { return GetRegressionRunFinished() != 0; }, g_nRunLimitMs) &&
                        WaitFor([] { return CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->IsPostMode(); }, g_nPostModeLimitMs);
    if (!bEnded) {
      text = kRegifTimeOut;
      return 0;
    }
    WriteRegressionBatchReports(request, text);
  }
  // Each row gets the same status, so a return of 1 says that the output file was written, not
  // that its rows were carried out.
  for (std::string& s : request.statuses) s = kRegifNotSupportFunction;
  if (!WriteRegressionOutputFile(outPath, request, text)) return 0;
  return 1;
}

bool IsRegressionCommandRunning() { return g_bRunning; }

void SetRegressionCommandBarPin(std::function<void()> fn) { PinHook() = std::move(fn); }

void SetRegressionWaitPump(std::function<void()> fn) { WaitPump() = std::move(fn); }

void SetRegressionAfterOpenHook(std::function<void(CDBDoc*)> fn) { OpenHook() = std::move(fn); }

void SetRegressionWaitLimits(int nRunMs, int nResultModeMs) {
  // A limit is read when its wait begins; a wait already under way keeps its old one.
  g_nRunLimitMs = nRunMs;
  g_nPostModeLimitMs = nResultModeMs;
}
