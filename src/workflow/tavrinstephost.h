// The program's side of a practice step: the model's tracing lines, the current model view, the
// main frame's Point Grid button and the command line. The application installs the one host
// with the way lines are typed (the interpreter lies above the workflow).
#pragma once

#include <functional>
#include <string>

#include "src/workflow/tavrinsteprunner.h"

class CTavrinStepHost : public ITavrinStepHost {
 public:
  using CommandLine = std::function<void(const std::string& line)>;

  // Registers the program's host, typing lines through fn.
  static void Install(CommandLine fn);

  void TypeCommandLine(const std::string& line) override;
  UINT FindTracingLineKey(const std::string& name) override;
  bool HasModelView() override;
  void HideAllTracingLines() override;
  void ShowTracingLine(UINT nKey) override;
  void HideTracingLine(UINT nKey) override;
  bool IsTracingLineShown(UINT nKey) override;
  void RedrawModelView() override;
  bool IsPointGridChecked() override;

 private:
  CommandLine m_fnCommandLine;
};
