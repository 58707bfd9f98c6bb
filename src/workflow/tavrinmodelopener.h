// How the workflow's mode dialogs come to a model before they start the workflow: a chosen file
// is opened, or File New makes one. The result is tested at once: a model that could not be
// opened or made is reported, and the dialog stays open.
#pragma once

#include <string>

#include "platform/base/types.h"

class CTavrinModelOpener {
 public:
  // Opens the file when the path is not empty (a file already open stays as it is); with an
  // empty path the open model is taken. TRUE when a model is open at the end; otherwise a
  // message says what failed.
  static BOOL EnsureModel(const std::string& path);
  // File New: TRUE when it made a new model; otherwise a message says so.
  static BOOL MakeNewModel();
};
