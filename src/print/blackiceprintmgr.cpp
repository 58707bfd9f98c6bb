#include "blackiceprintmgr.h"

#include <algorithm>

namespace {
I_BlackIcePrintMgr_LNKVLX* g_pInstance = nullptr;

void AddOnce(std::vector<std::string>& list, const std::string& file, bool& changed) {
  if (std::find(list.begin(), list.end(), file) != list.end()) return;
  list.push_back(file);
  changed = true;
}
}  // namespace

I_BlackIcePrintMgr_LNKVLX::I_BlackIcePrintMgr_LNKVLX() { g_pInstance = this; }

I_BlackIcePrintMgr_LNKVLX::~I_BlackIcePrintMgr_LNKVLX() {
  if (g_pInstance == this) g_pInstance = nullptr;
}

I_BlackIcePrintMgr_LNKVLX* I_BlackIcePrintMgr_LNKVLX::Instance() { return g_pInstance; }

void I_BlackIcePrintMgr_LNKVLX::AddCapturedFileFirst(const std::string& file) { AddOnce(m_first, file, m_bChanged); }

void I_BlackIcePrintMgr_LNKVLX::AddCapturedFileSecond(const std::string& file) { AddOnce(m_second, file, m_bChanged); }

CBlackIcePrintMgr_VLX* CBlackIcePrintMgr_VLX::GetInstance() {
  static CBlackIcePrintMgr_VLX instance;
  return &instance;
}
