/*
 * Manages a single self-deleting description dialog through a global pointer. The page kind and
 * link flag are kept outside the dialog and read once, in OnInitDialog, so setting them while it
 * is open leaves its page unchanged.
 */
#include "tavrindescdlg.h"

#include "src/workflow/tavrin.h"

CTavrinDescDlg* g_pCurrentTavrinDescDlg = nullptr;

namespace {
int g_nDescKind = 0;
bool g_bDescWebLink = false;

TavrinDescWndFactory& Factory() {
  // Built on first use, so a factory can be installed during another file's static initialization.
  static TavrinDescWndFactory fn;
  return fn;
}
}  // namespace

CTavrinDescDlg::CTavrinDescDlg() { g_pCurrentTavrinDescDlg = this; }

CTavrinDescDlg::~CTavrinDescDlg() {
  if (g_pCurrentTavrinDescDlg == this) g_pCurrentTavrinDescDlg = nullptr;
}

std::string CTavrinDescDlg::GetDescPage(int nKind, bool bWebLink) {
  static const char* const kPages[] = {"Desc_Startup.htm", "Desc_Learning.htm", "Desc_Project.htm", "Desc_Review.htm"};
  if (nKind >= 0 && nKind < 4) return GetTavrinFolder() + "Description/" + kPages[nKind];
  if (nKind == 4 && bWebLink) return kSupportAddress;
  return {};
}

void CTavrinDescDlg::OnInitDialog() {
  if (!m_pWnd) return;
  const std::string page = GetDescPage(g_nDescKind, g_bDescWebLink);
  if (!page.empty()) m_pWnd->Navigate(page);
  if (g_nDescKind == 0) m_pWnd->AddHeight(kStartupExtraHeight);
}

void CTavrinDescDlg::OnWindowDestroyed() {
  m_pWnd = nullptr;
  // Nothing may touch the object after this; the destructor also clears the global pointer.
  delete this;
}

void SetTavrinDescWndFactory(TavrinDescWndFactory fn) { Factory() = std::move(fn); }

void ShowTavrinDescDlg() {
  if (CTavrinDescDlg* pDlg = g_pCurrentTavrinDescDlg) {
    if (pDlg->GetWnd()) pDlg->GetWnd()->ShowWnd(true);
    return;
  }
  if (!Factory()) return;
  auto* pDlg = new CTavrinDescDlg();
  // The factory needs the object before the window exists, so the object is made first and deleted
  // again if no window comes back.
  ITavrinDescWnd* pWnd = Factory()(pDlg);
  if (!pWnd) {
    delete pDlg;
    return;
  }
  pDlg->Attach(pWnd);
  pDlg->OnInitDialog();
  pWnd->ShowWnd(true);
}

void CloseTavrinDescDlg() {
  if (CTavrinDescDlg* pDlg = g_pCurrentTavrinDescDlg) {
    // DestroyWnd ends in the object's deletion, so pDlg must not be used after it.
    if (ITavrinDescWnd* pWnd = pDlg->GetWnd())
      pWnd->DestroyWnd();  // tells OnWindowDestroyed
    else
      delete pDlg;
  }
}

void ShowTavrinDescDlgNoActivate() {
  CTavrinDescDlg* pDlg = g_pCurrentTavrinDescDlg;
  if (!pDlg || !pDlg->GetWnd()) return;
  pDlg->GetWnd()->ShowWnd(false);
  pDlg->GetWnd()->EnableWnd();
}

void SetTavrinDescPage(int nKind) { g_nDescKind = nKind; }

void SetTavrinDescWebLink(BOOL bOn) { g_bDescWebLink = bOn != FALSE; }
