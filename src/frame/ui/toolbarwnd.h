// The main frame's toolbars on screen: each toolbar an AUI toolbar pane in its row at the top,
// the toolbox a pane of large buttons, button tooltips in the ribbon's tooltip window and the
// toolbar context menu.
#pragma once

#include <wx/aui/auibar.h>

#include <functional>
#include <map>
#include <string>

#include "platform/ui/cachedlook.h"
#include "platform/ui/heldpaints.h"
#include "src/frame/toolbars.h"

class CMainFrameWnd;

class CToolBarWnd : public THeldPaints<TCachedDefaultLook<wxAuiToolBar>> {
 public:
  CToolBarWnd(CMainFrameWnd* pHost, COvraToolBar& bar);

  // Puts the model's buttons, title and shown state on screen.
  void Rebuild();
  void DockAt(int nRow, int nPosition);
  COvraToolBar& GetBar() const { return m_bar; }
  // The pane's name in the AUI layout.
  wxString GetPaneName() const;

 private:
  void OnTool(wxCommandEvent& evt);
  void OnUpdateTool(wxUpdateUIEvent& evt);
  void OnDropDown(wxAuiToolBarEvent& evt);
  void OnMotion(wxMouseEvent& evt);
  void OnLeave(wxMouseEvent& evt);
  void OnRightUp(wxMouseEvent& evt);
  void OnSize(wxSizeEvent& evt);
  void OnPaint(wxPaintEvent& evt);
  // The buttons' pictures, put in when the bar is first painted after a rebuild: a bar that
  // is not shown never reads them.
  void MakePictures();

  // The control of a button put in by a reset (a registered class), made once and kept.
  wxControl* ControlOf(const T_TOOLBAR_BUTTON& b);

  CMainFrameWnd* m_pHost;
  COvraToolBar& m_bar;
  bool m_bAdded = false;
  bool m_bPicturesPending = false;
  std::map<std::string, wxControl*> m_controls;  // by class name
};

// Makes the control of a toolbar button class registered by command id (RegisterToolBarButtonClass)
// with the kind ComboBox; null when it cannot.
using ToolBarControlMaker = std::function<wxControl*(wxWindow* pParent, const std::string& className)>;
void RegisterToolBarControlMaker(const std::string& className, ToolBarControlMaker fn);

// Shows the toolbar context menu at a point of the window.
void ShowToolBarContextMenu(wxWindow* pWindow, const wxPoint& pt);

// Installs the makers of the toolbars' windows, the toolbox's content, the screen depth and
// the customisation mode of the main window.
void RegisterToolBarWindows();
