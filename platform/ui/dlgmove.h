// The base of the program's small dialogs: a wx dialog that places itself on the screen when it
// is shown and takes the program's registered messages (its controls send them, as the unit
// edit sends its Enter), and the tab control whose pages it owns.
#pragma once

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "platform/base/wndmsg.h"

class MDlgMove : public wxDialog, public CWndTarget {
 public:
  enum InitPos {
    INITPOS_DEFAULT = 0,  // where the toolkit puts it
    INITPOS_CENTER = 1,   // centred on its parent
    INITPOS_POINT = 2,    // its top-left corner at the point
  };

  // A caption-less dialog with a thin border unless the style says otherwise.
  MDlgMove(wxWindow* parent, UINT nIDTemplate, long style = wxBORDER_SIMPLE);

  // The first position on the screen, taken when the dialog is shown.
  void SetInitPos(int nMode, int x, int y);
  UINT GetTemplateID() const { return m_nIDTemplate; }

  int ShowModal() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // A registered message sent to the dialog; 0 when not handled.
  virtual LRESULT OnWndMsg(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

 private:
  UINT m_nIDTemplate;
  int m_nInitMode = INITPOS_DEFAULT;
  wxPoint m_initPos;
};

// A page of a tab control.
class CDlgChild : public wxPanel {
 public:
  explicit CDlgChild(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
};

// Tab pages on a notebook that owns them: they are deleted with the control.
class CDlgTabCtrl : public wxNotebook {
 public:
  explicit CDlgTabCtrl(wxWindow* parent, wxWindowID id = wxID_ANY) : wxNotebook(parent, id) {}

  // Takes the place of a placeholder control of the dialog (which is hidden).
  void SetPlaceHolder(wxWindow* pPlaceHolder);
  // Adds a page made by the caller (reparented to the control, owned by it); its index.
  int AddTab(CDlgChild* pPage, const wxString& title);
  // Shows the page of the index; FALSE when there is none.
  BOOL ShowTab(int nIndex);
};
