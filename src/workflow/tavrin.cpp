#include "tavrin.h"

CTavrinDlg* g_pCurrentTavrinDlg = nullptr;

namespace {
int g_nMode = 0;
std::string g_strPage;
}  // namespace

void SetTavrinMode(int nMode) {
  g_nMode = nMode;
  if (nMode == 0) g_strPage.clear();
}

int GetTavrinMode() { return g_nMode; }

const std::string& GetTavrinPage() { return g_strPage; }

void SetTavrinPage(const std::string& page) { g_strPage = page; }

void CloseTavrinDlg() {
  // The dialog belongs to the guided workflow; without one there is nothing to close.
  g_pCurrentTavrinDlg = nullptr;
}
