/*
 * Cuts only the last extension off a model path: dir/a.b.mdl gives dir/a.b, and dir/ gives an
 * empty text.
 */
#include "datafilemgr.h"

#include <filesystem>

std::string CDataFileMgr::GetStiffAnalFilePathName(const std::string& modelPath) {
  if (modelPath.empty()) return {};
  std::filesystem::path p(modelPath);
  if (!p.has_filename()) return {};
  return p.replace_extension().string();
}
