// The guided workflow's state, as the rest of the program reaches it.
#pragma once

#include <string>

class CTavrinDlg;

// The current guided-workflow dialog, or null.
extern CTavrinDlg* g_pCurrentTavrinDlg;

// The mode: 0 none, 1 and 2 project modes, 3 practice, other values review. Mode 0 also empties
// the current page.
void SetTavrinMode(int nMode);
int GetTavrinMode();
const std::string& GetTavrinPage();
void SetTavrinPage(const std::string& page);
// Closes the current guided-workflow dialog, when there is one.
void CloseTavrinDlg();
