// The program's side of the regression wizard's link: connect, identity, drop, results, and the
// requests that arrive with the registered message "DMSG_DESIGNCOMMAND_REGRESSION" (handled by
// HandleRegressionRequest, declared in regressionutil.h). The other process is reached through
// the transport of regressiontransport.h.
//
// Requests act only when they come from the linked wizard's process and user; connect and
// identity are the exceptions.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/db/results/runctrl.h"

// The texts the program shares with the wizard: each name is followed by the wizard's process id.
inline constexpr const char* kRegressionProgramName = "REGRESSION_WIZARD_MEDIATE_PROGRAM_NAME";
inline constexpr const char* kRegressionProgramVer = "REGRESSION_WIZARD_MEDIATE_PROGRAM_VER";
inline constexpr const char* kRegressionMessageOut = "REGRESSION_WIZARD_MEDIATE_MESSAGE_OUT";
inline constexpr const char* kRegressionProgramId = "REGRESSION_WIZARD_MEDIATE_PROGRAM_ID";
inline constexpr const char* kRegressionInFileName = "REGRESSION_WIZARD_MEDIATE_INFILE_NAME";
inline constexpr const char* kRegressionOutFileName = "REGRESSION_WIZARD_MEDIATE_OUTFILE_NAME";

class IRegressionInterfaceImpl : public IRegressionInterface {
 public:
  // The one link of the process, made when absent (it registers itself as the instance).
  static IRegressionInterfaceImpl* GetInstance();
  ~IRegressionInterfaceImpl() override;

  // Drops the link and deletes the instance.
  void Disconnect() override;
  // 0 sets the run-finished flag and answers 1; any other query answers the flag.
  int SetRunFinished(int nQuery) override;
  // Drops the link from the program's side: the wizard is told (2).
  BOOL DisconnectWizard();

  BOOL m_bLinked = FALSE;
  DWORD m_dwWizardProcessId = 0;
  UINT m_nWizard = 0;
  std::string m_strPartner;

 private:
  IRegressionInterfaceImpl();
};

// The run-finished flag of the process (cleared before a run made for the wizard).
int GetRegressionRunFinished();
void ClearRegressionRunFinished();

BOOL FindRegressionWizardWindow(DWORD dwProcessId, UINT* pWizard, std::string* pTitle);
BOOL ConnectRegressionWizard(DWORD dwProcessId);
BOOL ReplyRegressionIdentity(DWORD dwProcessId);
BOOL IsRegressionWizardLinked();
// The name of a shared text of the wizard's process.
std::string RegressionSharedName(const char* prefix, DWORD dwProcessId);
void SendRegressionResult(int nCode, const std::string& text);

// Clears the program's message output (the frame installs it).
void SetRegressionOutputClearer(void (*pfn)());

// The texts of the link and of refused requests.
inline constexpr const char* kRegressionNotSupported = "This function is not supported by the current version.";
inline constexpr const char* kRegressionBusy = "Another interface command is running; try again when it has answered.";

// UTF-8 and UTF-16 for the shared texts.
std::u16string RegressionToUtf16(const std::string& text);
std::string RegressionFromUtf16(const std::u16string& text);
