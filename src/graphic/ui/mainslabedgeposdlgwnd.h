// The window of the slab-edge dialog (709): the member-number edit, the four condition radio
// buttons, the "..." button and the slab's picture. What they do is CMainSlabEdgePosDlg's.
#pragma once

#include <memory>

#include "platform/ui/dlgmove.h"
#include "src/graphic/mainslabedgeposdlg.h"

class C3DGraphicWndWnd;
class wxTextCtrl;

class CMainSlabEdgePosDlgWnd : public MDlgMove, public IMainSlabEdgePosDlgHost {
 public:
  // A modeless window owns its logic; a modal one uses the caller's.
  CMainSlabEdgePosDlgWnd(wxWindow* pParent, CMainSlabEdgePosDlg* pLogic, bool bModeless);
  ~CMainSlabEdgePosDlgWnd() override;

  void DestroyDialog() override;
  I3DGraphicWndHost* GetPreviewHost(int& nWidth, int& nHeight) override;

  CMainSlabEdgePosDlg* GetLogic() const { return m_pLogic; }
  C3DGraphicWndWnd* GetPreviewWnd() const { return m_pPreview; }
  wxTextCtrl* GetMemberEdit() const { return m_pEdit; }

  // Creates the one modeless dialog and shows it; the open one when there is one.
  static CMainSlabEdgePosDlgWnd* CreateModeless(wxWindow* pParent);
  // The window of the open modeless dialog, or null.
  static CMainSlabEdgePosDlgWnd* GetOpen();

 private:
  void OnClose(wxCloseEvent& evt);

  std::unique_ptr<CMainSlabEdgePosDlg> m_pOwned;
  CMainSlabEdgePosDlg* m_pLogic;
  bool m_bModeless;
  C3DGraphicWndWnd* m_pPreview = nullptr;
  wxTextCtrl* m_pEdit = nullptr;
};

// Registers the window as the dialog "CMainSlabEdgePosDlg" of the program's dialog function
// (run modally).
void RegisterMainSlabEdgePosDlgWindow();
