// The regression wizard's link over a Unix-domain socket and POSIX shared memory.
//
// The program listens on "$XDG_RUNTIME_DIR/calyra/regression-<program id>.sock" (mode 0600;
// without XDG_RUNTIME_DIR, "/tmp/calyra-<uid>/"); only processes of the same user are accepted.
// A wizard connects, sends its title ending in a line feed, and from then on both sides exchange
// requests as pairs of little-endian 64-bit integers (wParam, lParam). Each request reaches the
// main window as the registered message "DMSG_DESIGNCOMMAND_REGRESSION". The shared texts are
// POSIX shared-memory objects "/<name><wizard process id>" made by the wizard.
#pragma once

#include <memory>
#include <string>

#include "src/tools/regressiontransport.h"

class CRegressionSocketTransport : public IRegressionTransport {
 public:
  CRegressionSocketTransport();
  ~CRegressionSocketTransport() override;

  // Listens for wizards of the program with that id; FALSE (and nothing listens) on failure.
  bool Start(DWORD dwProgramId);
  void Stop();
  const std::string& GetSocketPath() const;

  // The socket's folder and path for a program id.
  static std::string SocketFolder();
  static std::string SocketPath(DWORD dwProgramId);

  bool FindWizard(DWORD dwProcessId, UINT* pWizard, std::string* pTitle) override;
  bool IsWizardAlive(UINT nWizard) override;
  bool PostToWizard(UINT nWizard, std::int64_t wParam, std::int64_t lParam) override;
  bool WriteSharedText(const std::string& name, const std::u16string& text) override;
  bool ReadSharedText(const std::string& name, std::u16string* pText) override;
  T_REGRESSION_SENDER TakeSender(std::int64_t wParam, std::int64_t lParam) override;

 private:
  struct T_STATE;
  std::unique_ptr<T_STATE> m_p;
};

// Starts the program's listener (once) and makes it the transport in use; stops it at the end.
void StartRegressionListener(DWORD dwProgramId);
void StopRegressionListener();
