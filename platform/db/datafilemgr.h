// Names of the files an analysis writes beside the model.
#pragma once

#include <string>

class CDataFileMgr {
 public:
  // The stem of the structure stiffness analysis's files: the model's path without its
  // extension (the run adds its own); empty for a model that has no file yet.
  static std::string GetStiffAnalFilePathName(const std::string& modelPath);
};
