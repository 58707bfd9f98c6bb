// How the program reaches the regression wizard, another process: the wizard's windows (a live
// link from a process with its title), the messages posted to them, the named texts the wizard
// shares with the program, and who sent each request that reaches the program.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/types.h"

// Who sent a request: a wizard (its process and user), or the program itself.
struct T_REGRESSION_SENDER {
  bool bLocal = true;
  DWORD dwProcessId = 0;
  unsigned nUserId = 0;
};

class IRegressionTransport {
 public:
  virtual ~IRegressionTransport() = default;

  // The first live wizard of that process (0: of any process) whose title holds
  // "Regression Wizard": its handle (never 0) and whole title.
  virtual bool FindWizard(DWORD dwProcessId, UINT* pWizard, std::string* pTitle) = 0;
  virtual bool IsWizardAlive(UINT nWizard) = 0;
  virtual bool PostToWizard(UINT nWizard, std::int64_t wParam, std::int64_t lParam) = 0;
  // A zero-terminated UTF-16 text at the start of the wizard's named object: written only when
  // the text and its terminator fit, read only when a terminator lies inside the object.
  virtual bool WriteSharedText(const std::string& name, const std::u16string& text) = 0;
  virtual bool ReadSharedText(const std::string& name, std::u16string* pText) = 0;
  // The sender of the request (wParam, lParam) now being handled, taken once in arrival order;
  // a request that came from no wizard is local.
  virtual T_REGRESSION_SENDER TakeSender(std::int64_t wParam, std::int64_t lParam) = 0;

  // The transport in use (null: no wizard can be reached).
  static IRegressionTransport* Get();
  static void Set(IRegressionTransport* pTransport);
};
