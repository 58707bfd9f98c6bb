/*
 * Puts the progress of a print job on the screen in a modeless dialog. CPrintProgressWnd is the
 * handle the logic holds; it passes captions and texts on to the dialog, while cancelling goes the
 * other way, to CPrintProgressDlg::OnCancel. The two have separate lifetimes: the handle follows
 * the dialog through a weak reference, and detaches and destroys it when it ends itself.
 */
#include "printprogresswnd.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <map>

#include "platform/ui/wxbridge.h"
#include "src/print/printprogressdlg.h"

namespace {

class CPrintProgressWnd;

// A modeless dialog without a parent: the message, the copies and pages with their counters, and
// Cancel.
class CPrintProgressDialog : public wxDialog {
 public:
  explicit CPrintProgressDialog(CPrintProgressDlg& dlg)
      : wxDialog(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU),
        m_dlg(dlg) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Each text starts empty and is filed under its id, where SetItem finds it later; ids not
    // added here are ignored there.
    auto add = [this](UINT nID) {
      auto* t = new wxStaticText(this, wxID_ANY, wxString());
      m_items[nID] = t;
      return t;
    };
    top->Add(add(CPrintProgressDlg::IDC_MESSAGE), 0, wxALL, 8);
    auto* grid = new wxFlexGridSizer(2, 4, 12);
    grid->Add(add(CPrintProgressDlg::IDC_COPIES_LABEL));
    grid->Add(add(CPrintProgressDlg::IDC_COPIES));
    grid->Add(add(CPrintProgressDlg::IDC_PAGES_LABEL));
    grid->Add(add(CPrintProgressDlg::IDC_PAGES));
    top->Add(grid, 0, wxLEFT | wxRIGHT, 16);
    top->Add(new wxButton(this, wxID_CANCEL, ToWx("취소")), 0, wxALIGN_CENTER | wxALL, 8);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ESCAPE)
        Cancel();
      else
        e.Skip();
    });
  }
  void SetItem(UINT nID, const std::string& text) {
    auto it = m_items.find(nID);
    if (it == m_items.end()) return;
    it->second->SetLabel(ToWx(text));
    // A new label can be wider than the old one, so the dialog is fitted again.
    Layout();
    Fit();
  }
  wxStaticText* GetItem(UINT nID) const {
    auto it = m_items.find(nID);
    return it == m_items.end() ? nullptr : it->second;
  }
  void Detach() { m_bDetached = true; }

 private:
  void Cancel() {
    if (m_bDetached) {
      // Once detached, m_dlg may be gone, so only the dialog itself is closed.
      Destroy();
      return;
    }
    // The logic lets go of its window, which takes this dialog down.
    m_dlg.OnCancel();
  }

  CPrintProgressDlg& m_dlg;
  std::map<UINT, wxStaticText*> m_items;
  bool m_bDetached = false;
};

class CPrintProgressWnd : public IPrintProgressWnd {
 public:
  explicit CPrintProgressWnd(CPrintProgressDlg& dlg) : m_pDlg(new CPrintProgressDialog(dlg)) {}
  ~CPrintProgressWnd() override {
    if (m_pDlg) {
      // Detached first, so an event still on its way cannot reach m_dlg. Destroy puts off deleting
      // a top-level window until idle time, so this may run inside the dialog's own Cancel.
      m_pDlg->Detach();
      m_pDlg->Hide();
      m_pDlg->Destroy();
    }
  }
  void SetCaption(const std::string& text) override {
    if (m_pDlg) m_pDlg->SetTitle(ToWx(text));
  }
  void SetItemText(UINT nID, const std::string& text) override {
    if (m_pDlg) m_pDlg->SetItem(nID, text);
  }
  void ShowAndPaint() override {
    if (!m_pDlg) return;
    m_pDlg->CentreOnScreen();
    m_pDlg->Show();
    // Paints at once, without waiting for the event loop.
    m_pDlg->Update();
  }
  bool IsShown() const override { return m_pDlg && m_pDlg->IsShown(); }

 private:
  // Becomes null by itself when the dialog is destroyed, hence the test before each use.
  wxWeakRef<CPrintProgressDialog> m_pDlg;
};

}  // namespace

void RegisterPrintProgressWindow() {
  CPrintProgressDlg::SetWindowMaker(
      [](CPrintProgressDlg& dlg) -> std::unique_ptr<IPrintProgressWnd> { return std::make_unique<CPrintProgressWnd>(dlg); });
}
