/*
 * Holds the state of a text link and opens its target through the desktop's opener program. A
 * click goes from OnLinkClicked to OpenLink, which checks the address, starts the opener as a
 * child process and turns the outcome into one number. Above 32 the link becomes visited;
 * otherwise GetErrorText words the number for a message box. The opener's name is shared by all
 * links and guarded by a mutex.
 */
#include "hyperlink.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/base/childprocess.h"
#include "platform/base/modal.h"
#include "platform/base/process.h"

namespace {

std::mutex& OpenerMutex() {
  static std::mutex m;
  return m;
}
// Callers hold OpenerMutex while they use the reference. An empty name stands for xdg-open.
std::string& OpenerProgram() {
  static std::string program;
  return program;
}

// A "mailto:" address with something after the scheme and no control characters.
bool IsMailAddress(const std::string& target) {
  // The scheme is 7 characters long, so at least one more must follow; its case does not matter.
  if (target.size() <= 7 || strncasecmp(target.c_str(), "mailto:", 7) != 0) return false;
  for (const char c : target) {
    // Where char is signed, UTF-8 bytes would be negative and fail the test below 0x20 without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

// xdg-open ends with 3 when no program handles the address.
constexpr int kOpenerNoHandler = 3;
// How long the opener is waited for; one still running then has handed the address on.
constexpr auto kOpenerWait = std::chrono::seconds(3);

}  // namespace

void CHyperLink::SetOpenerProgramForTest(const std::string& program) {
  std::lock_guard<std::mutex> lock(OpenerMutex());
  OpenerProgram() = program;
}

std::string CHyperLink::PreSubclassWindow(const std::string& strWindowText) {
  if (m_strTarget.empty()) m_strTarget = strWindowText;
  return strWindowText.empty() ? m_strTarget : strWindowText;
}

DWORD CHyperLink::GetTextColour() const {
  // Hovering wins over visited, so a visited link also lights up under the pointer.
  if (m_bOverControl) return m_crHover;
  return m_bVisited ? m_crVisited : m_crLink;
}

bool CHyperLink::OnMouseMove(bool bInside) {
  if (!m_bOverControl) {
    if (!bInside) return false;
    m_bOverControl = TRUE;
    return true;
  }
  if (bInside) return false;
  m_bOverControl = FALSE;
  return true;
}

T_LINK_RECT CHyperLink::FitWindowToText(const T_LINK_RECT& rcWindow, int nTextWidth, int nTextHeight, EAlign align,
                                        bool bCenterImage) const {
  if (!m_bAdjustToFit) return rcWindow;
  T_LINK_RECT rc = rcWindow;
  const int height = rc.bottom - rc.top;
  if (bCenterImage) {
    // A text 16 high in a window 40 high moves the top down by 12 and leaves 12 below.
    const int dy = (height - nTextHeight) / 2;
    rc.top += dy;
    rc.bottom = rc.top + nTextHeight;
  } else {
    rc.bottom = rc.top + nTextHeight;
  }
  const int width = rc.right - rc.left;
  if (align == ALIGN_CENTER) {
    // Width 100 and text 60 give 20 on both sides; a wider text makes dx negative and the window
    // grows both ways.
    const int dx = (width - nTextWidth) / 2;
    rc.left += dx;
    rc.right = rc.left + nTextWidth;
  } else if (align == ALIGN_RIGHT) {
    rc.left = rc.right - nTextWidth;
  } else {
    rc.right = rc.left + nTextWidth;
  }
  return rc;
}

std::string CHyperLink::GetErrorText(int nCode) {
  switch (nCode) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "Unknown Error (%d) occurred.", nCode);
      return text;
    }
  }
}

int CHyperLink::OpenLink(const std::string& strTarget) {
  if (!calyra::IsOpenableWebAddress(strTarget) && !IsMailAddress(strTarget)) return 2;
  std::string program;
  {
    std::lock_guard<std::mutex> lock(OpenerMutex());
    // The name is copied under the lock, so the lock is not held during the wait below.
    program = OpenerProgram().empty() ? std::string("xdg-open") : OpenerProgram();
  }
  calyra::CChildProcess child;
  const int err = child.Start({program, strTarget}, false);
  if (err != 0) {
    // Start failures become the codes that GetErrorText has words for.
    if (err == ENOENT) return 2;
    if (err == EACCES || err == EPERM) return 5;
    if (err == ENOMEM || err == EAGAIN) return 8;
    return err;
  }
  // The calling thread polls every 10 ms for at most kOpenerWait; the steady clock ignores changes
  // of the system time.
  const auto until = std::chrono::steady_clock::now() + kOpenerWait;
  while (child.IsRunning()) {
    if (std::chrono::steady_clock::now() >= until) return kOpened;  // reaped when it ends
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const int status = child.GetExitStatus();
  if (status == 0) return kOpened;
  // Passed on as it is, 3 would read as "path was not found" in GetErrorText, so it becomes 31, no
  // associated application.
  if (status == kOpenerNoHandler) return 31;
  return status;
}

int CHyperLink::OnLinkClicked() {
  const int nResult = OpenLink(m_strTarget);
  if (nResult > 32) {
    m_bVisited = TRUE;
    return nResult;
  }
  AfxMessageBox("Unable to open hyperlink:\n\n" + GetErrorText(nResult), MB_OK | MB_ICONWARNING);
  return nResult;
}
