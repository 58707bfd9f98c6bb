/*
 * Keeps the workflow's mode, content folder, page key and practice choice in file-level variables,
 * and reaches the one dialog through g_pCurrentTavrinDlg. The shortcut lookup and the window
 * factory are installed from outside; until then the shortcut texts are empty and OpenTavrinDlg
 * makes no dialog.
 */
#include "tavrin.h"

#include "platform/db/dbdoc.h"
#include "src/workflow/tavrindlg.h"

CTavrinDlg* g_pCurrentTavrinDlg = nullptr;

namespace {
int g_nMode = TAVRIN_MODE_NONE;
std::string g_strFolder;
std::string g_strPage;
int g_nPracticeGroup = 0;
int g_nPracticeSubject = 0;

// A local static, so the lookup can be installed before this file's own variables are initialised.
std::function<std::string(UINT)>& AccelLookup() {
  static std::function<std::string(UINT)> fn;
  return fn;
}

TavrinWndFactory& WndFactory() {
  static TavrinWndFactory fn;
  return fn;
}

std::string AccelText(UINT nCmd) {
  const auto& fn = AccelLookup();
  return fn ? fn(nCmd) : std::string();
}
}  // namespace

void SetTavrinMode(int nMode) {
  g_nMode = nMode;
  // The folder and the practice selection survive mode 0. With the page key empty, the next fill
  // of the step tree selects the first top item.
  if (nMode == TAVRIN_MODE_NONE) g_strPage.clear();
}

int GetTavrinMode() { return g_nMode; }

void SetTavrinModeFolder(int nMode, const std::string& folder) {
  SetTavrinMode(nMode);
  g_strFolder = folder;
  // Both "a/b" and "a/b/" end up as "a/b/"; an empty folder stays empty, so that "none set" does
  // not turn into "/".
  if (!g_strFolder.empty() && g_strFolder.back() != '/') g_strFolder += '/';
}

const std::string& GetTavrinContentFolder() { return g_strFolder; }

void SetTavrinPracticeSelection(int nGroup, int nSubject) {
  g_nPracticeGroup = nGroup;
  g_nPracticeSubject = nSubject;
}

int GetTavrinPracticeGroup() { return g_nPracticeGroup; }

int GetTavrinPracticeSubject() { return g_nPracticeSubject; }

// The item key and the page are one variable, g_strPage: setting either changes what both getters
// return.
std::string GetTavrinCurrentItemKey() { return g_strPage; }

void SetTavrinCurrentItemKey(const std::string& key) { g_strPage = key; }

const std::string& GetTavrinPage() { return g_strPage; }

void SetTavrinPage(const std::string& page) { g_strPage = page; }

std::string GetTavrinFolder() { return CDBDoc::GetProgramPath() + "Tavrin/"; }

std::string GetTavrinProjectFolder() { return GetTavrinFolder() + "Project/"; }

std::string GetTavrinHotKeyText() { return AccelText(kTavrinCmd); }

std::string GetTavrinNextHotKeyText() { return AccelText(kTavrinNextStepCmd); }

void SetTavrinAccelLookup(std::function<std::string(UINT)> fn) { AccelLookup() = std::move(fn); }

void SetTavrinWndFactory(TavrinWndFactory fn) { WndFactory() = std::move(fn); }

const TavrinWndFactory& GetTavrinWndFactory() { return WndFactory(); }

void OpenTavrinDlg() {
  if (g_pCurrentTavrinDlg) {
    g_pCurrentTavrinDlg->ShowAndActivate();
    return;
  }
  // Tested before the dialog object is made, since calling an empty std::function throws.
  if (!WndFactory()) return;
  auto* pDlg = new CTavrinDlg();  // records itself as the current dialog
  const T_TAVRIN_WNDS wnds = WndFactory()(pDlg);
  // Without a dialog window the object is dropped before it is attached or initialised; a missing
  // mini window alone does not stop the opening.
  if (!wnds.pDlg) {
    delete pDlg;
    return;
  }
  pDlg->Attach(wnds.pDlg, wnds.pMini);
  pDlg->OnInitDialog();
  pDlg->ShowAndActivate();
}

void CloseTavrinDlg() {
  if (g_pCurrentTavrinDlg) g_pCurrentTavrinDlg->DestroyWindow();
}

void ToggleTavrinDlg() {
  if (g_pCurrentTavrinDlg) g_pCurrentTavrinDlg->Toggle();
}

void TavrinNextStep() {
  if (g_pCurrentTavrinDlg) g_pCurrentTavrinDlg->GetBar().SelectNextStep();
}
