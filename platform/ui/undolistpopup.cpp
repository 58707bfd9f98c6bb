#include "undolistpopup.h"

#include <wx/menu.h>

#include "platform/db/undoctrl.h"
#include "platform/db/undolistdlg.h"
#include "platform/ui/mainframewnd.h"

void RegisterUndoListPopup() {
  SetUndoListDlgHook([](CUndoCtrl& ctrl, bool bUndo, CWnd* /*pParent*/, int x, int y) {
    wxWindow* pParent = CMainFrameWnd::Get();
    const std::vector<std::string> names = GetUndoListNames(ctrl, bUndo);
    if (!pParent || names.empty()) return;
    wxMenu menu;
    for (size_t i = 0; i < names.size(); ++i)
      menu.Append(wxID_HIGHEST + 1 + static_cast<int>(i), wxString::FromUTF8(names[i]));
    const int id = pParent->GetPopupMenuSelectionFromUser(menu, pParent->ScreenToClient(wxPoint(x, y)));
    if (id == wxID_NONE) return;
    const int nSteps = id - wxID_HIGHEST;
    if (nSteps < 1 || nSteps > static_cast<int>(names.size())) return;
    if (bUndo)
      ctrl.Undo(nSteps);
    else
      ctrl.Redo(nSteps);
  });
}
