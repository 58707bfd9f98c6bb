/*
 * Connects the wx events of a truss dialog's shared controls to the methods of its CTrussGuide.
 * Commands from buttons, radio buttons and check boxes are caught at the dialog by id, whereas
 * focus and edit events are bound on the edits themselves, found through ctrl. The handlers keep
 * the raw guide pointer, so the guide has to live as long as the window can send events.
 */
#include "trussguidebind.h"

#include <wx/event.h>
#include <wx/window.h>

#include "src/truss/trussguide.h"

void BindTrussGuideEvents(wxWindow* pDlg, CTrussGuide* d, const std::function<wxWindow*(UINT)>& ctrl,
                          const std::function<wxWindow*()>& preview) {
  using G = CTrussGuide;
  auto onButton = [pDlg](UINT id, std::function<void()> fn) {
    pDlg->Bind(wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); }, static_cast<int>(id));
  };
  pDlg->Bind(wxEVT_RADIOBUTTON, [d](wxCommandEvent&) { d->OnPictureMode(); }, static_cast<int>(G::IDC_PICTURE_RADIO));
  pDlg->Bind(wxEVT_RADIOBUTTON, [d](wxCommandEvent&) { d->OnDrawingMode(); }, static_cast<int>(G::IDC_DRAWING_RADIO));
  onButton(G::IDC_REDRAW, [d] { d->OnRedraw(); });
  pDlg->Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { d->OnShowPointNumber(); }, static_cast<int>(G::IDC_SHOW_NUMBERS));
  for (UINT id : G::GetViewButtonIds()) onButton(id, [d, id] { d->OnViewButton(id); });
  onButton(G::IDC_MATL_MORE, [d] { d->OnMaterialMore(); });
  onButton(G::IDC_SECT_MORE, [d] { d->OnSectionMore(); });
  for (UINT id : {G::IDC_BASE1, G::IDC_BASE2})
    if (wxWindow* w = ctrl(id)) {
      // Skip passes the event on, so the edit still does its own focus handling.
      w->Bind(wxEVT_SET_FOCUS, [d, id](wxFocusEvent& evt) {
        d->OnBaseEditFocus(id);
        evt.Skip();
      });
      w->Bind(wxEVT_TEXT, [d](wxCommandEvent&) { d->ReadBasePoints(); });
    }
  for (UINT id : {G::IDC_INSERT1, G::IDC_INSERT2})
    if (wxWindow* w = ctrl(id)) {
      w->Bind(wxEVT_SET_FOCUS, [d, id](wxFocusEvent& evt) {
        d->OnInsertEditFocus(id);
        evt.Skip();
      });
      // An edit sends this event only if it was made with wxTE_PROCESS_ENTER.
      w->Bind(wxEVT_TEXT_ENTER, [d](wxCommandEvent&) { d->OnInsertInputFinished(); });
    }
  pDlg->Bind(wxEVT_MOUSEWHEEL, [pDlg, d, preview](wxMouseEvent& evt) {
    // Asked for at each turn of the wheel; a missing or hidden preview counts as not under the
    // pointer.
    wxWindow* pv = preview();
    const bool bOver = pv && pv->IsShown() && pv->GetScreenRect().Contains(pDlg->ClientToScreen(evt.GetPosition()));
    d->OnMouseWheel(evt.GetWheelRotation(), bOver);
    evt.Skip();
  });
  onButton(G::IDC_OK, [d] { d->OnOK(); });
  onButton(G::IDC_BACK, [d] { d->OnBack(); });
  onButton(G::IDC_CANCEL, [d] { d->OnCancel(); });
  pDlg->Bind(wxEVT_CLOSE_WINDOW, [d](wxCloseEvent&) { d->OnCancel(); });
}
