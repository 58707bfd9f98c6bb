#include "checkerworkswnd.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <list>
#include <memory>
#include <string>

#include "platform/base/dockbar.h"
#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/webview.h"
#include "platform/ui/wxbridge.h"
#include "src/trees/checkerworksctrl.h"
#include "src/trees/chkhtmlresultdlg.h"
#include "src/worktree/ui/treeworkswnd.h"

namespace {

class CWxChkHTMLResultWnd;

// The open dialog windows, newest last.
std::list<CWxChkHTMLResultWnd*>& OpenWindows() {
  static std::list<CWxChkHTMLResultWnd*> windows;
  return windows;
}

// The window of an HTML dialog: a resizable dialog filled by a web view. Closing it destroys
// it, and the dialog object hears of that.
class CWxChkHTMLResultWnd : public IChkHTMLResultWnd {
 public:
  explicit CWxChkHTMLResultWnd(CChkHTMLResultDlg& dlg) : m_link(std::make_shared<Link>(Link{&dlg, this})) {
    m_pDialog = new wxDialog(calyra::ui::GetDialogParent(), wxID_ANY, wxString(), wxDefaultPosition, wxSize(900, 700),
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX);
    m_pWeb = calyra::MakeWebView(m_pDialog);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pWeb->GetWindow(), 1, wxEXPAND);
    m_pDialog->SetSizer(sizer);
    m_pDialog->Bind(wxEVT_CLOSE_WINDOW, [dialog = m_pDialog](wxCloseEvent&) { dialog->Destroy(); });
    // Escape closes it as the close button does (rather than only hiding it).
    m_pDialog->Bind(wxEVT_CHAR_HOOK, [dialog = m_pDialog](wxKeyEvent& evt) {
      if (evt.GetKeyCode() == WXK_ESCAPE)
        dialog->Close();
      else
        evt.Skip();
    });
    std::shared_ptr<Link> link = m_link;
    wxDialog* dialog = m_pDialog;
    m_pDialog->Bind(wxEVT_DESTROY, [link, dialog](wxWindowDestroyEvent& evt) {
      evt.Skip();
      if (evt.GetEventObject() != dialog || !link->pWnd) return;
      CChkHTMLResultDlg* pDlg = link->pDlg;
      link->pWnd->Forget();
      link->pWnd = nullptr;
      link->pDlg = nullptr;
      pDlg->OnWindowDestroyed();  // deletes this window's adapter
    });
    OpenWindows().push_back(this);
  }
  ~CWxChkHTMLResultWnd() override {
    m_link->pWnd = nullptr;
    m_link->pDlg = nullptr;
    wxDialog* dialog = m_pDialog;
    Forget();
    if (dialog) dialog->Destroy();
  }

  void ShowAddress(const std::string& strURL, int nDlgType) override {
    if (!m_pDialog) return;
    m_strURL = strURL;
    m_pDialog->SetTitle(wxString::FromUTF8(CMsgDll::pfuncLoadStr(
        nDlgType == CChkHTMLResultDlg::DLG_TYPE_REPORT ? "IDS_CHK_REPORT_HTML_TITLE" : "IDS_CHK_MANUAL_TITLE")));
    m_pWeb->LoadURL(wxString::FromUTF8(strURL));
    m_pDialog->Show();
    m_pDialog->Raise();
    OpenWindows().remove(this);
    OpenWindows().push_back(this);
  }

  const std::string& GetURL() const { return m_strURL; }
  calyra::IWebView* GetWebView() const { return m_pWeb; }

 private:
  struct Link {
    CChkHTMLResultDlg* pDlg;
    CWxChkHTMLResultWnd* pWnd;
  };
  void Forget() {
    m_pDialog = nullptr;
    m_pWeb = nullptr;
    OpenWindows().remove(this);
  }

  std::shared_ptr<Link> m_link;
  wxDialog* m_pDialog = nullptr;
  calyra::IWebView* m_pWeb = nullptr;
  std::string m_strURL;
};

// The wx tree of the checker pane and the control that fills it; the control lives as long as
// the tree.
class CWxCheckerTree : public CWxTreeKit {
 public:
  CWxCheckerTree(wxWindow* pParent, MDockingControlBar* pBar) : CWxTreeKit(pParent), m_pBar(pBar) {
    m_ctrl.SetTreeKit(this);
    m_ctrl.InitColorsAndImages();
    if (m_pBar) m_pBar->SetHostedCtrl(&m_ctrl);
    // The document may have come before the pane's window.
    if (CDBDoc::m_pDBDoc) m_ctrl.AttachDocument(1);
    m_ctrl.OnCreate();

    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& evt) {
      // The item under the mouse is selected first, as a click would.
      int nFlags = 0;
      const wxTreeItemId id = HitTest(evt.GetPosition(), nFlags);
      if (id.IsOk() && !wxTreeCtrl::IsSelected(id)) {
        UnselectAll();
        wxTreeCtrl::SelectItem(id, true);
      }
      m_ctrl.OnRButtonDown();
      evt.Skip();
    });
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& evt) {
      m_ctrl.OnRButtonUp();
      evt.Skip();
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& evt) {
      m_ctrl.OnShowWindow(evt.IsShown() ? TRUE : FALSE);
      evt.Skip();
    });
    // Typed characters and the context menu do nothing; Enter goes to the control.
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
    Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& evt) {
      const int nKey = evt.GetKeyCode();
      if (nKey == WXK_RETURN || nKey == WXK_NUMPAD_ENTER) {
        m_ctrl.OnReturn();
        return;
      }
      evt.Skip();
    });
    Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& evt) {
      // The toolkit's own handling (opening or closing a branch) goes on afterwards; the
      // control may rebuild the tree, so the event's item is not used after this.
      CallAfter([this] { m_ctrl.OnDblclk(); });
      evt.Skip();
    });
    Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& evt) {
      const bool bHeld = wxGetKeyState(WXK_CONTROL) || wxGetKeyState(WXK_SHIFT);
      if (m_ctrl.OnSelChanging(reinterpret_cast<HTREEITEM>(evt.GetItem().GetID()), bHeld))
        evt.Veto();
      else
        evt.Skip();
    });
  }
  ~CWxCheckerTree() override {
    if (m_pBar && m_pBar->GetHostedCtrl() == &m_ctrl) m_pBar->SetHostedCtrl(nullptr);
    m_ctrl.SetTreeKit(nullptr);
  }

 private:
  CCheckerWorksCtrl m_ctrl;
  MDockingControlBar* m_pBar;
};

}  // namespace

calyra::IWebView* FindChkHTMLResultWebView(const std::string& strURL) {
  for (auto it = OpenWindows().rbegin(); it != OpenWindows().rend(); ++it)
    if ((*it)->GetURL() == strURL) return (*it)->GetWebView();
  return nullptr;
}

void RegisterCheckerTreePaneContent(UINT nPaneID) {
  CChkHTMLResultDlg::SetWindowMaker(
      [](CChkHTMLResultDlg& dlg) -> std::unique_ptr<IChkHTMLResultWnd> { return std::make_unique<CWxChkHTMLResultWnd>(dlg); });
  RegisterPaneContentMaker(nPaneID, [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
    if (!pBar || !pPane) return;
    wxPanel* host = pPane->GetPanel();
    auto* tree = new CWxCheckerTree(host, pBar);
    host->GetSizer()->Add(tree, 1, wxEXPAND);
  });
}
