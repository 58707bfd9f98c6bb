/*
 * Answers the wizard's numbered requests and keeps the state of the link in one heap object,
 * reached through IRegressionInterface::m_pInstance. HandleRegressionRequest is the entry: it
 * takes the sender from the transport, serves identity and connect, checks the sender for what
 * remains, and then drops the link, refuses the request or runs an interface command. Answers
 * travel in two steps, first as texts in shared memory and then as a posted number that tells the
 * wizard to look.
 */
#include "regressionlink.h"

#include <unistd.h>

#include "platform/base/cmdtarget.h"
#include "platform/base/euckr.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/wndmsg.h"
#include "src/tools/regressioninterface.h"
#include "src/tools/regressiontransport.h"
#include "src/tools/regressionutil.h"

namespace {

int g_nRunFinished = 0;
void (*g_pfnClearOutput)() = nullptr;
bool g_bCloseAfterCommand = false;

// Numbers posted to the wizard. They are separate from the numbers it sends: an incoming 3 asks
// for the identity, an outgoing 3 answers it.
constexpr std::int64_t kWizardDrop = 2;
constexpr std::int64_t kWizardIdentity = 3;
constexpr std::int64_t kWizardResult = 8;

bool WriteText(const char* fmt, DWORD dwProcessId, const std::string& text) {
  IRegressionTransport* t = IRegressionTransport::Get();
  return t && t->WriteSharedText(RegressionSharedName(fmt, dwProcessId), RegressionToUtf16(text));
}

void ClearOutput() {
  if (g_pfnClearOutput) g_pfnClearOutput();
}

// A request that only the linked wizard may make.
bool FromLinkedWizard(const T_REGRESSION_SENDER& sender) {
  // GetInstance may make a new object here; that one is not linked, so the request is refused.
  IRegressionInterfaceImpl* p = IRegressionInterfaceImpl::GetInstance();
  return !sender.bLocal && p->m_bLinked && sender.dwProcessId == p->m_dwWizardProcessId &&
         sender.nUserId == static_cast<unsigned>(getuid());
}

void CloseProgram() {
  // Posted, so the handler now running returns before the window gets the message.
  if (HWND h = AfxGetMainWndHandle()) PostMessage(h, WM_CLOSE, 0, 0);
}

}  // namespace

IRegressionInterfaceImpl::IRegressionInterfaceImpl() { m_pInstance = this; }

IRegressionInterfaceImpl::~IRegressionInterfaceImpl() {
  // A later instance may have taken the place, and its registration must survive.
  if (m_pInstance == this) m_pInstance = nullptr;
}

IRegressionInterfaceImpl* IRegressionInterfaceImpl::GetInstance() {
  if (auto* p = dynamic_cast<IRegressionInterfaceImpl*>(m_pInstance)) return p;
  // The pointer is not lost: the constructor stores it in m_pInstance, and Disconnect deletes it.
  return new IRegressionInterfaceImpl();
}

void IRegressionInterfaceImpl::Disconnect() {
  DisconnectWizard();
  // Works only for an object made with new, and the caller must not touch the pointer afterwards.
  delete this;
}

int IRegressionInterfaceImpl::SetRunFinished(int nQuery) {
  if (nQuery != 0) return g_nRunFinished;
  g_nRunFinished = 1;
  return 1;
}

BOOL IRegressionInterfaceImpl::DisconnectWizard() {
  if (!m_bLinked) return TRUE;
  if (!m_nWizard) return FALSE;
  // Posted before the check below, because IsRegressionWizardLinked clears m_bLinked when the
  // wizard has gone. The message line appears only if the partner is still there.
  if (IRegressionTransport* t = IRegressionTransport::Get()) t->PostToWizard(m_nWizard, kWizardDrop, 0);
  if (IsRegressionWizardLinked()) GMsgOutFormatNF("Disconnected from %s.", m_strPartner.c_str());
  m_bLinked = FALSE;
  return TRUE;
}

std::string RegressionSharedName(const char* prefix, DWORD dwProcessId) {
  return std::string(prefix) + std::to_string(dwProcessId);
}

int GetRegressionRunFinished() { return g_nRunFinished; }

void ClearRegressionRunFinished() { g_nRunFinished = 0; }

void SetRegressionOutputClearer(void (*pfn)()) { g_pfnClearOutput = pfn; }

// Either pointer may be null, and both targets stay unchanged when no wizard is found.
BOOL FindRegressionWizardWindow(DWORD dwProcessId, UINT* pWizard, std::string* pTitle) {
  IRegressionTransport* t = IRegressionTransport::Get();
  UINT nWizard = 0;
  std::string title;
  if (!t || !t->FindWizard(dwProcessId, &nWizard, &title)) return FALSE;
  if (pWizard) *pWizard = nWizard;
  if (pTitle) *pTitle = title;
  return TRUE;
}

BOOL ConnectRegressionWizard(DWORD dwProcessId) {
  IRegressionInterfaceImpl* p = IRegressionInterfaceImpl::GetInstance();
  // A different wizard is told that it lost the link before its process id is overwritten. The
  // same wizard may connect again without a drop.
  if (IsRegressionWizardLinked() && p->m_dwWizardProcessId != dwProcessId) p->DisconnectWizard();
  p->m_dwWizardProcessId = dwProcessId;
  if (!FindRegressionWizardWindow(dwProcessId, &p->m_nWizard, &p->m_strPartner)) {
    p->m_bLinked = FALSE;
    return FALSE;
  }
  if (!WriteText(kRegressionMessageOut, dwProcessId, "LINK_SUCCESS")) return FALSE;
  if (!WriteText(kRegressionProgramVer, dwProcessId, "1000")) return FALSE;
  // Set only after both texts are written, so a first connect that cannot write them leaves the
  // program unlinked.
  p->m_bLinked = TRUE;
  GMsgOutFormatNF("Connected to %s.", p->m_strPartner.c_str());
  return TRUE;
}

BOOL ReplyRegressionIdentity(DWORD dwProcessId) {
  UINT nWizard = 0;
  if (!FindRegressionWizardWindow(dwProcessId, &nWizard, nullptr)) return FALSE;
  if (!WriteText(kRegressionProgramName, dwProcessId, "VELOR_OVRA")) return FALSE;
  if (!WriteText(kRegressionProgramVer, dwProcessId, "1000")) return FALSE;
  if (!WriteText(kRegressionMessageOut, dwProcessId, "LINK_SUCCESS")) return FALSE;
  // The texts are in place before the post, so the wizard finds them when it is told. The
  // transport needs no null test here, as the lookup above succeeded through it. The link state is
  // not touched.
  IRegressionTransport::Get()->PostToWizard(nWizard, kWizardIdentity,
                                            static_cast<std::int64_t>(GetRegressionProgramId()));
  return TRUE;
}

BOOL IsRegressionWizardLinked() {
  // Asking does not create an instance, but it can change one: when the handle is dead or no
  // wizard window with that process id is found, m_bLinked is cleared.
  auto* p = dynamic_cast<IRegressionInterfaceImpl*>(IRegressionInterface::m_pInstance);
  if (!p || !p->m_bLinked) return FALSE;
  IRegressionTransport* t = IRegressionTransport::Get();
  if (t && p->m_nWizard && t->IsWizardAlive(p->m_nWizard) &&
      FindRegressionWizardWindow(p->m_dwWizardProcessId, nullptr, nullptr))
    return TRUE;
  p->m_bLinked = FALSE;
  return FALSE;
}

void SendRegressionResult(int nCode, const std::string& text) {
  auto* p = dynamic_cast<IRegressionInterfaceImpl*>(IRegressionInterface::m_pInstance);
  UINT nWizard = 0;
  // The handle is looked up again instead of taken from m_nWizard, and without a linked wizard the
  // result is dropped silently.
  if (!p || !p->m_bLinked || !FindRegressionWizardWindow(p->m_dwWizardProcessId, &nWizard, nullptr)) return;
  if (!WriteText(kRegressionMessageOut, p->m_dwWizardProcessId, text)) return;
  if (!WriteText(kRegressionProgramId, p->m_dwWizardProcessId,
                 FormatC("%d", static_cast<int>(GetRegressionProgramId()))))
    return;
  IRegressionTransport::Get()->PostToWizard(nWizard, kWizardResult, nCode);
}

LRESULT HandleRegressionRequest(WPARAM wParam, LPARAM lParam) {
  IRegressionTransport* t = IRegressionTransport::Get();
  // Taken before any early return, so the sender's queue entry is used up even when the request is
  // then ignored.
  const T_REGRESSION_SENDER sender =
      t ? t->TakeSender(static_cast<std::int64_t>(wParam), static_cast<std::int64_t>(lParam)) : T_REGRESSION_SENDER{};
  const std::int64_t nRequest = static_cast<std::int64_t>(wParam);
  if (nRequest == 3) {
    ReplyRegressionIdentity(static_cast<DWORD>(lParam));
    return 0;
  }
  IRegressionInterfaceImpl* p = IRegressionInterfaceImpl::GetInstance();
  if (nRequest == 1) {
    ClearOutput();
    ConnectRegressionWizard(static_cast<DWORD>(lParam));
    return 0;
  }
  if (nRequest == 0 || (nRequest >= 4 && nRequest <= 99)) return 0;
  // Everything else only from the linked wizard.
  if (!FromLinkedWizard(sender)) return 0;
  if (nRequest == 2) {
    ClearOutput();
    if (IsRegressionWizardLinked()) GMsgOutFormatNF("Disconnected from %s.", p->m_strPartner.c_str());
    p->m_bLinked = FALSE;
    if (lParam == 1) {
      // Not in the middle of a command: the program closes once the command has answered.
      if (IsRegressionCommandRunning())
        g_bCloseAfterCommand = true;
      else
        CloseProgram();
    }
    return 0;
  }
  // Requests 100 to 999 are answered with code 2 instead of being ignored.
  if (nRequest < 1000) {
    SendRegressionResult(2, kRegressionNotSupported);
    return 0;
  }
  // This text goes out when the command sets none of its own. Request 1201 becomes command 201,
  // the design run.
  std::string text = "Non";
  const int nCode = RunRegressionInterfaceCommand(static_cast<int>(nRequest - 1000), text);
  SendRegressionResult(nCode, text);
  // A drop request handled inside the command's waits sets this flag; the close is made here, once
  // the command's stack has unwound.
  if (g_bCloseAfterCommand) {
    g_bCloseAfterCommand = false;
    CloseProgram();
  }
  return 0;
}

std::u16string RegressionToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0xFFFD;
    const size_t n = DecodeUtf8Char(std::string_view(s).substr(i), cp);
    if (n == 0) cp = 0xFFFD;
    // A byte that cannot be decoded gives U+FFFD and is skipped alone, so the loop moves on.
    i += n ? n : 1;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten bits DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string RegressionFromUtf16(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Only a complete pair is joined: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A lone
    // surrogate is passed on as it is.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8Char(out, cp);
  }
  return out;
}
