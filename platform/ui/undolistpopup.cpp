/*
 * Answers a request for the step list with a popup menu over the main window, turning the chosen
 * entry back into a count of steps.
 */
#include "undolistpopup.h"

#include <wx/menu.h>

#include <cstdlib>
#include <string>

#include "platform/base/modal.h"
#include "platform/ui/mainframewnd.h"

void RegisterUndoListPopup() {
  RegisterModalDialog("CUndoListDlg", [](const ModalRequest& req) -> ModalResult {
    wxWindow* pParent = CMainFrameWnd::Get();
    const int nCount = std::atoi(GetModalParam(req, "count").c_str());
    if (!pParent || nCount <= 0) return {};
    wxMenu menu;
    for (int i = 0; i < nCount; ++i) {
      wxString name = wxString::FromUTF8(GetModalParam(req, std::to_string(i)));
      name.Replace("&", "&&");  // a name is shown as it stands, without mnemonics
      menu.Append(wxID_HIGHEST + 1 + i, name);
    }
    const wxPoint at(std::atoi(GetModalParam(req, "x").c_str()), std::atoi(GetModalParam(req, "y").c_str()));
    const int id = pParent->GetPopupMenuSelectionFromUser(menu, pParent->ScreenToClient(at));
    // Entry i has the id wxID_HIGHEST + 1 + i, so the third entry (i = 2) gives 3 steps; a
    // dismissed menu gives 0, which answers the empty result.
    const int nSteps = id == wxID_NONE ? 0 : id - wxID_HIGHEST;
    if (nSteps < 1 || nSteps > nCount) return {};
    return ModalResult{IDOK, {}, {{"steps", std::to_string(nSteps)}}};
  });
}
