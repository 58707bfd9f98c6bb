// The guided workflow's state, one of each per process, and the functions through which the rest
// of the program opens, folds, shows and closes its one dialog.
#pragma once

#include <functional>
#include <string>

#include "platform/base/types.h"

class CTavrinDlg;
class ITavrinDlgWnd;
class ITavrinMiniWnd;

// The current guided-workflow dialog, or null.
extern CTavrinDlg* g_pCurrentTavrinDlg;

inline constexpr UINT kTavrinCmd = 33831;          // opens, shows or folds the dialog
inline constexpr UINT kTavrinNextStepCmd = 34531;  // the next step
inline constexpr int TAVRIN_MODE_NONE = 0;
inline constexpr int TAVRIN_MODE_PROJECT_INFO = 1;
inline constexpr int TAVRIN_MODE_PROJECT = 2;
inline constexpr int TAVRIN_MODE_PRACTICE = 3;
inline constexpr int TAVRIN_MODE_REVIEW = 4;

// The mode: 0 none, 1 project information, 2 project task pane, 3 practice, 4 review. Mode 0
// also empties the current page key.
void SetTavrinMode(int nMode);
int GetTavrinMode();
// The mode and the content folder (given with or without its final "/").
void SetTavrinModeFolder(int nMode, const std::string& folder);
// The content folder, ending in "/" (empty when none is set).
const std::string& GetTavrinContentFolder();
void SetTavrinPracticeSelection(int nGroup, int nSubject);
int GetTavrinPracticeGroup();
int GetTavrinPracticeSubject();
// The ITEM key of the step whose page was shown last.
std::string GetTavrinCurrentItemKey();
void SetTavrinCurrentItemKey(const std::string& key);
const std::string& GetTavrinPage();
void SetTavrinPage(const std::string& page);

// The program's folder followed by "Tavrin/", and that followed by "Project/".
std::string GetTavrinFolder();
std::string GetTavrinProjectFolder();
// The main window's shortcut text of 33831 and of 34531; empty without one.
std::string GetTavrinHotKeyText();
std::string GetTavrinNextHotKeyText();
// The accelerator table installs how a command's shortcut text is found.
void SetTavrinAccelLookup(std::function<std::string(UINT nCmd)> fn);

// Makes the windows of a new dialog object: its dialog window (with frame, pane, tree and page
// view) and its mini window. The UI installs it; without it no dialog is made.
struct T_TAVRIN_WNDS {
  ITavrinDlgWnd* pDlg = nullptr;
  ITavrinMiniWnd* pMini = nullptr;
};
using TavrinWndFactory = std::function<T_TAVRIN_WNDS(CTavrinDlg* pDlg)>;
void SetTavrinWndFactory(TavrinWndFactory fn);
const TavrinWndFactory& GetTavrinWndFactory();

// Activates and shows the dialog, or makes and starts it in the current mode.
void OpenTavrinDlg();
// Destroys the current dialog, when there is one.
void CloseTavrinDlg();
// Shows the folded dialog, raises a covered one, or folds it into the mini window.
void ToggleTavrinDlg();
// The road map selects the next step.
void TavrinNextStep();
