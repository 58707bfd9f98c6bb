// The window of the reference pick dialog (279): the preview over its placeholder (1049) and a
// Cancel button; the first accepted pick ends it with OK. What a pick means is
// CMainRefMembDlg's.
#pragma once

#include "platform/ui/dlgmove.h"

class CMainRefMembDlg;
class C3DGraphicWndWnd;

class CMainRefMembDlgWnd : public MDlgMove {
 public:
  CMainRefMembDlgWnd(wxWindow* pParent, CMainRefMembDlg* pLogic);
  C3DGraphicWndWnd* GetPreviewWnd() const { return m_pPreview; }
  CMainRefMembDlg* GetLogic() const { return m_pLogic; }

 protected:
  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CMainRefMembDlg* m_pLogic;
  C3DGraphicWndWnd* m_pPreview = nullptr;
};

// Registers the window as the dialog "CMainRefMembDlg" of the program's dialog function.
void RegisterMainRefMembDlgWindow();
