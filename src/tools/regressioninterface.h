// Interface commands of the regression wizard: the interface file that names a test model, its
// options and the outputs wanted; the command that opens the model, runs analysis and design when
// asked and writes the design reports; and the output interface file that answers it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CDBDoc;

// One interface command's request, filled from the interface file.
struct T_REGIF_D {
  std::string strTestFile;
  std::string strOption;
  std::string strReportFolder;
  int nLanguage = 0;
  int nTableLayout = 0;
  BOOL bSwitch1 = TRUE;
  BOOL bSwitch2 = TRUE;
  BOOL bSwitch3 = FALSE;
  int nNumber = 0;
  std::vector<std::string> commands;
  std::vector<std::string> statuses;
  std::vector<std::string> targets;

  void Reset() { *this = T_REGIF_D{}; }
  void AddOutputRow(const std::string& command, const std::string& target) {
    commands.push_back(command);
    statuses.emplace_back();
    targets.push_back(target);
  }
  size_t GetOutputRowCount() const { return std::min({commands.size(), statuses.size(), targets.size()}); }
};

// The answer texts.
inline constexpr const char* kRegifNotFind = "Interface File Not Find";
inline constexpr const char* kRegifNotOpen = "Interface File Not Open";
inline constexpr const char* kRegifFormatError = "Interface File Format Error";
inline constexpr const char* kRegifNotFile = "Not File";
inline constexpr const char* kRegifModelNotOpen = "Not Open";
inline constexpr const char* kRegifNotWrite = "Interface File Not Write";
inline constexpr const char* kRegifNotSupportFunction = "not support function";
inline constexpr const char* kRegifAnalysisNotSupported =
    "This analysis function is not supported by the current version.";
inline constexpr const char* kRegifTimeOut = "The analysis and design run did not end in time.";

// FALSE with the text of the fault. The test file must be an absolute, normalised path without
// "..", and so must the report folder, which may not be empty.
BOOL ReadRegressionInterfaceFile(const std::string& path, T_REGIF_D& request, std::string& text);
// Each complete row as command word, status, target path, then "*End", double-spaced.
BOOL WriteRegressionOutputFile(const std::string& path, const T_REGIF_D& request, std::string& text);
// 0 failed, 1 done, 2 not supported; the text is set to the failure's.
int RunRegressionInterfaceCommand(int nCommand, std::string& text);
// True while a command runs (its waits let other requests in).
bool IsRegressionCommandRunning();

// The frame's command bar pinned before the run.
void SetRegressionCommandBarPin(std::function<void()> fn);
// Called now and then while the command waits (the frame keeps its window drawn).
void SetRegressionWaitPump(std::function<void()> fn);
// Called with the test model's document right after it opened (tests put their engines in).
void SetRegressionAfterOpenHook(std::function<void(CDBDoc*)> fn);
// How long the command waits for the run's end and then for result mode.
void SetRegressionWaitLimits(int nRunMs, int nResultModeMs);
