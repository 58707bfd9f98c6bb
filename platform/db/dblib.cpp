#include "dblib.h"

#include <atomic>
#include <filesystem>

namespace {
std::atomic<int>& RestartFlag() {
  static std::atomic<int> n{0};
  return n;
}
}  // namespace

std::string CDBLib::MakeFileNameWithNewExt(const std::string& path, const std::string& newExt) {
  std::filesystem::path p(path);
  if (!p.has_filename()) return path;
  std::string ext = newExt;
  if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
  p.replace_extension(ext);
  return p.string();
}

int CDBLib::Restart() { return RestartFlag().load(); }

void CDBLib::SetRestart(int nRestart) { RestartFlag().store(nRestart); }

void CDBLib::GetProdVersionText(std::string& /*text*/) {}
