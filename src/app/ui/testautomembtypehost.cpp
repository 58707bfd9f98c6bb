/*
 * Gives the developer dialog its two links to the rest of the program and registers its window
 * under the dialog's class name. One link opens a library dialog by class name, through a fixed
 * table and then the document's dialog registry. The other finds the window that shows the current
 * model and reports its client area. Both are set as the host before the dialog is registered, so
 * a created dialog finds them in place.
 */
#include "testautomembtypehost.h"

#include <wx/app.h>
#include <wx/window.h>

#include "platform/db/modelbase.h"
#include "src/app/doctargets.h"
#include "src/graphic/grenderview.h"
#include "src/graphic/ui/renderviewwnd.h"
#include "src/tools/testautomembtypedlg.h"
#include "src/tools/ui/testautomembtypedlgwnd.h"

namespace {

// The libraries of the dialogs the developer dialog opens by class name.
struct T_LIB_KEY {
  const char* key;
  EDlgLibrary lib;
};
// A class name that is not in this table is refused, even if a library has registered it.
const T_LIB_KEY kLibKeys[] = {
    {"CKxfShellDlg", EDlgLibrary::DB},    {"CDebugDBTableDlg", EDlgLibrary::DB}, {"CTBGridColorDlg", EDlgLibrary::DB},
    {"CMembDgnEditTabDlg", EDlgLibrary::Dgn}, {"CDgnReportDlg", EDlgLibrary::Dgn},
};

// True means that an opener was found and called; the dialog's own answer is not passed on.
bool OpenLibDialog(const std::string& key, bool bModeless, int nArg) {
  for (const T_LIB_KEY& k : kLibKeys) {
    if (key != k.key) continue;
    const CLibDialogRegistry::Fn* fn = CDocTargets::Get().libDialogs.Find(k.lib, key);
    if (!fn) return false;
    T_LIB_DLG_CALL call;
    call.call = bModeless ? EDlgCall::DoModeless : EDlgCall::DoModal;
    call.p1 = nArg;
    (*fn)(call);
    return true;
  }
  return false;
}

// Searches depth first through the child windows. A render window that shows another view does not
// match, but its children are still searched.
CRenderViewWnd* FindRenderWindow(wxWindow* w, const GRenderView* pView) {
  if (!w) return nullptr;
  if (auto* r = dynamic_cast<CRenderViewWnd*>(w); r && r->GetView() == pView) return r;
  for (wxWindow* c : w->GetChildren())
    if (CRenderViewWnd* r = FindRenderWindow(c, pView)) return r;
  return nullptr;
}

// On false, out is left as it was.
bool GetRenderViewWindow(CTestAutoMembTypeDlg::T_VIEW_WINDOW& out) {
  const auto* pView = dynamic_cast<const GRenderView*>(I_ModelBase::GetCurMySelfST());
  if (!pView) return false;
  for (wxWindow* top : wxTopLevelWindows)
    if (CRenderViewWnd* w = FindRenderWindow(top, pView)) {
      const wxSize size = w->GetClientSize();
      out.pOwner = w;
      // The rectangle is in the window's own client coordinates, so it starts at 0,0: a client
      // area of 800 by 600 gives right 800 and bottom 600.
      out.left = out.top = 0;
      out.right = size.GetWidth();
      out.bottom = size.GetHeight();
      return true;
    }
  return false;
}

}  // namespace

void RegisterTestAutoMembTypeWindow() {
  CTestAutoMembTypeDlg::T_HOST host;
  host.openLibDialog = &OpenLibDialog;
  host.getRenderViewWindow = &GetRenderViewWindow;
  CTestAutoMembTypeDlg::SetHost(std::move(host));
  CDocTargets::Get().ownDialogs.Register(CTestAutoMembTypeDlg::kClassName, [](const T_OWN_DLG_CALL& call) -> int {
    // Looked up anew on every call and for the calling document, so no window pointer is kept
    // between calls.
    CTestAutoMembTypeDlgWnd* open = CTestAutoMembTypeDlgWnd::GetOpen(call.pDoc);
    switch (call.op) {
      case EOwnDlgOp::IsOpen:
        return open ? 1 : 0;
      case EOwnDlgOp::Create:
        return CTestAutoMembTypeDlgWnd::Create(call.pDoc) ? 1 : 0;
      case EOwnDlgOp::Activate:
        if (!open) return 0;
        open->ShowAndActivate();
        return 1;
      case EOwnDlgOp::Close:
        // Closing when no window is open still counts as done and returns 1, while Activate
        // returns 0 in that case.
        if (open) open->DestroyDialog();
        return 1;
      default:
        return 0;
    }
  });
}
