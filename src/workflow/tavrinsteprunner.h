// A practice step as logic: the replay of the step's prepared model file, its command list (typed
// lines and the one grid line to show), its menu command and its message. What it needs of the
// program (the command line, the model view's grid lines, the Point Grid button) it asks through
// ITavrinStepHost; the program installs the real host, tests a fake.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "src/workflow/tavrinitem.h"

class ITavrinStepHost {
 public:
  virtual ~ITavrinStepHost();
  // Runs a line as if typed on the command line.
  virtual void TypeCommandLine(const std::string& line) = 0;
  // The key of the tracing line of that name in the model, 0 when none.
  virtual UINT FindTracingLineKey(const std::string& name) = 0;
  // The current model view's tracing lines; false without a model view.
  virtual bool HasModelView() = 0;
  virtual void HideAllTracingLines() = 0;
  virtual void ShowTracingLine(UINT nKey) = 0;
  virtual void HideTracingLine(UINT nKey) = 0;
  virtual bool IsTracingLineShown(UINT nKey) = 0;
  virtual void RedrawModelView() = 0;
  // Whether the main frame's Point Grid button (33052) is checked.
  virtual bool IsPointGridChecked() = 0;

  // The installed host (the program's), or null; the caller keeps it alive.
  static ITavrinStepHost* Get();
  static void Set(ITavrinStepHost* pHost);
};

class CTavrinStepRunner {
 public:
  static constexpr UINT ID_POINT_GRID = 33052;

  // Splits text (its right end trimmed) at sep into fields, a double-quoted part kept whole
  // (quotes dropped); every separator counts for the number of fields made. Returns the count
  // of fields, the last one not counted when it is empty; the counted fields are trimmed and,
  // with bUpper, upper-cased.
  static int SplitFields(std::string& text, std::vector<std::string>& fields, char sep, bool bUpper);
  // Runs a step's command list ("CMD:<line>", "GRID:ON:<name>", "GRID:OFF:<name>" joined by
  // ","). A list whose field count differs from its commas runs nothing (false); an entry whose
  // count differs from its colons is skipped.
  static bool RunCommandList(const std::string& list);
  // The step file of a practice step: the content folder, "WYK/", STEP and ".wyk"; empty when
  // STEP is not a plain file name (no folder part, no "..").
  static std::string GetStepFilePath(const std::string& contentFolder, const std::string& step);
};
