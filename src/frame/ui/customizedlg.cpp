/*
 * Shows the customisation dialog and passes what the user does to page objects that hold the
 * state; after an action that can change more than the touched control, the controls are refilled
 * from the page object. The dialog's lifetime is the customisation mode: its constructor disables
 * the frame's other windows and its destructor enables them again and stores the tooltip options.
 * The shared live record lets the registered opener find a dialog that is already up, and serves
 * as parent for the name dialog. Both dialogs are reached through the modal registry, though the
 * customisation dialog itself runs modeless.
 */
#include "customizedlg.h"

#include <vector>

#include <wx/aui/auibook.h>
#include <wx/aui/floatpane.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/frame/mainframe.h"

namespace {

using namespace customizeid;

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// Searches the descendants depth first and stops at the first toolbar; pWnd itself is not tested,
// so a caller that may hold a toolbar checks that separately.
bool HoldsToolBar(const wxWindow* pWnd) {
  for (const wxWindow* p : pWnd->GetChildren())
    if (wxDynamicCast(p, wxAuiToolBar) || HoldsToolBar(p)) return true;
  return false;
}

// The main window's side of customisation mode: every window of the frame except toolbars,
// the top-level windows (dialogs) and floating frames holding a toolbar is disabled; only the
// windows disabled here are enabled again.
class CWxCustomizeFrame : public ICustomizeFrame {
 public:
  // Disabling fills m_disabled and enabling empties it, so both calls must reach the same object.
  // A second call to disable adds no window twice, because those already disabled are passed over;
  // enabling with an empty list does nothing.
  void EnableFrameWindows(bool bEnable) override {
    CMainFrameWnd* pMain = CMainFrameWnd::Get();
    if (!pMain) return;
    wxBusyCursor wait;
    if (bEnable) {
      // A window destroyed while the mode was on has turned its weak reference null and is
      // skipped.
      for (auto& p : m_disabled)
        if (p) p->Enable();
      m_disabled.clear();
      return;
    }
    for (wxWindow* p : pMain->GetChildren()) {
      // A window that was disabled beforehand stays out of the list, otherwise leaving the mode
      // would enable it against the will of whoever disabled it.
      if (wxDynamicCast(p, wxAuiToolBar) || !p->IsEnabled()) continue;
      // A dialog fails the cast and is left alone, and so is a floating frame with a toolbar
      // inside; a floating frame around some other pane passes on and is disabled.
      if (p->IsTopLevel() && (!wxDynamicCast(p, wxAuiFloatingFrame) || HoldsToolBar(p))) continue;
      p->Disable();
      m_disabled.emplace_back(p);
    }
  }
  void FocusActiveChildFrame() override {
    CMainFrameWnd* pMain = CMainFrameWnd::Get();
    if (!pMain || !pMain->GetNotebook()) return;
    if (wxWindow* pPage = pMain->GetNotebook()->GetCurrentPage()) {
      // The focus is set from the event loop, after the current handler has finished. The page may
      // be closed by then, hence the weak reference instead of the plain pointer.
      wxWeakRef<wxWindow> ref(pPage);
      pMain->CallAfter([ref] {
        if (ref) ref->SetFocus();
      });
    }
  }

 private:
  // The windows disabled by this object, held weakly because the frame owns them and may destroy
  // them at any time.
  std::vector<wxWeakRef<wxWindow>> m_disabled;
};

// Dialog 422: the toolbar name.
class CToolbarNameDlg : public wxDialog {
 public:
  // The name handed in only fills the edit field; GetToolbarName stays empty until OK has been
  // pressed, so it is meant to be read after ShowModal has answered wxID_OK.
  CToolbarNameDlg(wxWindow* pParent, const std::string& strName)
      : wxDialog(pParent, IDD_TOOLBARNAME, ToWx(Text("IDS_MAIN_TOOLBARNAME_Caption"))) {
    if (pParent && pParent->GetLayoutDirection() == wxLayout_RightToLeft) SetLayoutDirection(wxLayout_RightToLeft);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(new wxStaticText(this, wxID_ANY, ToWx(Text("IDS_MAIN_TOOLBARNAME_Label"))), 0, wxALL, 8);
    m_pEdit = new wxTextCtrl(this, IDC_TOOLBAR_NAME, ToWx(strName), wxDefaultPosition, wxSize(240, -1));
    pSizer->Add(m_pEdit, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    pSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(pSizer);
    // The event is not skipped, so the toolkit's own OK handling does not run: when
    // CheckToolbarName refuses the name, the dialog simply stays open with the text as typed.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_strName = FromWx(m_pEdit->GetValue());
      if (CheckToolbarName(m_strName)) EndModal(wxID_OK);
    }, wxID_OK);
  }
  const std::string& GetToolbarName() const { return m_strName; }

 private:
  wxTextCtrl* m_pEdit = nullptr;
  std::string m_strName;
};

}  // namespace

// ---- the dialog

CRibbonCustomizedTBarDlg::CRibbonCustomizedTBarDlg(wxWindow* pParent)
    : wxDialog(pParent, IDD_CUSTOMIZE, wxString::FromUTF8("사용자설정"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  T_LIVE_CUSTOMIZE_DLG& live = GetLiveCustomizeDlg();
  live.nLive = 1;
  live.pDlg = this;

  m_pTab = new wxNotebook(this, IDC_TAB);
  // The page gets the set registered at this moment, which is null when there is no main window.
  // Both pages are children of the notebook, which deletes them.
  m_pToolBarPage = new CStdToolBarDlg(m_pTab, GetMainToolBarSet());
  m_pToolTipPage = new CStdToolTipDlg(m_pTab);
  m_pTab->AddPage(m_pToolBarPage, ToWx(Text("IDS_MAIN_RIBBONCUSTOMIZED_TOOLBARS")), true);
  m_pTab->AddPage(m_pToolTipPage, ToWx(Text("IDS_MAIN_RIBBONCUSTOMIZED_TOOLTIPS")), false);
  auto* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pTab, 1, wxALL | wxEXPAND, 6);
  SetSizerAndFit(pSizer);

  // The toolkit's default for a modeless dialog is only to hide it. Destroy is needed because the
  // destructor is what ends customisation mode and stores the options.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
  // Help without Shift, Ctrl or Alt goes to the main frame as command 57670, posted so that it
  // runs after this handler. With a modifier down, or without a main frame, the event takes its
  // usual way.
  Bind(wxEVT_HELP, [this](wxHelpEvent& evt) {
    if (CMainFrameWnd* pMain = CMainFrameWnd::Get(); pMain && !wxGetKeyState(WXK_SHIFT) &&
                                                    !wxGetKeyState(WXK_CONTROL) && !wxGetKeyState(WXK_ALT)) {
      wxCommandEvent help(wxEVT_MENU, calyra::ui::WxIdFor(57670));
      wxPostEvent(pMain, help);
      return;
    }
    evt.Skip();
  });

  // Comes last, when the pages are complete. The object is kept as a member because it remembers
  // which windows to enable again in the destructor.
  m_pFrame = std::make_unique<CWxCustomizeFrame>();
  SetCustomizeMode(m_pFrame.get(), GetMainToolBarSet(), true);
}

// The work is done in the destructor's body because the pages are child windows, which the base
// class destroys only afterwards; m_pToolTipPage is still valid here. The toolbar set is asked for
// anew, so one unregistered in the meantime arrives as null.
CRibbonCustomizedTBarDlg::~CRibbonCustomizedTBarDlg() {
  SetCustomizeMode(m_pFrame.get(), GetMainToolBarSet(), false);
  const bool bRibbonTips = m_pToolTipPage->StoreOptions();
  // The ribbon's model takes the stored choice at once, without waiting for a restart; with no
  // main frame there is nothing to update.
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->GetRibbonBar().GetModel().bTooltips = bRibbonTips;
  T_LIVE_CUSTOMIZE_DLG& live = GetLiveCustomizeDlg();
  // Clears the record only if it still names this dialog, so that a newer dialog would keep its
  // own entry.
  if (live.pDlg == this) live = T_LIVE_CUSTOMIZE_DLG();
}

// ---- toolbars page

CStdToolBarDlg::CStdToolBarDlg(wxWindow* pParent, IToolBarSet* pSet)
    : wxPanel(pParent, IDD_TOOLBARS), m_page(pSet, [] { wxBell(); }) {
  auto* pRow = new wxBoxSizer(wxHORIZONTAL);
  auto* pLeft = new wxBoxSizer(wxVERTICAL);
  pLeft->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("툴바:")), 0, wxBOTTOM, 4);
  m_pList = new wxCheckListBox(this, IDC_TOOLBAR_LIST, wxDefaultPosition, wxSize(220, 260));
  pLeft->Add(m_pList, 1, wxEXPAND);
  pRow->Add(pLeft, 1, wxALL | wxEXPAND, 8);

  auto* pButtons = new wxBoxSizer(wxVERTICAL);
  const std::pair<int, const char*> buttons[] = {{IDC_RESET, "초기화"},
                                                 {IDC_RESET_ALL, "모두초기화"},
                                                 {IDC_RENAME, "이름변경..."},
                                                 {IDC_DELETE, "삭제"},
                                                 {IDC_NEW, "추가..."}};
  for (const auto& [nID, szText] : buttons) pButtons->Add(new wxButton(this, nID, wxString::FromUTF8(szText)), 0, wxBOTTOM | wxEXPAND, 4);
  m_pTextLabels = new wxCheckBox(this, IDC_TEXT_LABELS, wxString::FromUTF8("메뉴이름보기"));
  pButtons->Add(m_pTextLabels, 0, wxTOP, 8);
  pRow->Add(pButtons, 0, wxTOP | wxRIGHT, 8);
  SetSizer(pRow);

  m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    // Rows and items share their index, so the row number goes to the page as it is; -1 stands for
    // no selection.
    m_page.Select(m_pList->GetSelection() == wxNOT_FOUND ? -1 : m_pList->GetSelection());
    ShowButtons();
  });
  m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    m_page.OnDblClk();
    FillList();
  });
  // The control has already flipped the mark when this event arrives. The page's answer is written
  // back, so a change it refuses is undone on screen; Check raises no new event.
  m_pList->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& evt) {
    const int n = evt.GetInt();
    m_pList->Check(n, m_page.OnCheckChanged(n, m_pList->IsChecked(n)));
  });
  // Binds a button to a method of the page and rebuilds the list afterwards, since a command can
  // change titles, marks, the selection or the number of toolbars. Button events travel up to the
  // panel, so binding here by id is enough.
  auto onButton = [this](int nID, void (CStdToolBarPage::*fn)()) {
    Bind(wxEVT_BUTTON, [this, fn](wxCommandEvent&) {
      (m_page.*fn)();
      FillList();
    }, nID);
  };
  onButton(IDC_RESET, &CStdToolBarPage::OnResetToolbar);
  onButton(IDC_RESET_ALL, &CStdToolBarPage::OnResetAllToolbars);
  onButton(IDC_NEW, &CStdToolBarPage::OnNewToolbar);
  onButton(IDC_RENAME, &CStdToolBarPage::OnRenameToolbar);
  onButton(IDC_DELETE, &CStdToolBarPage::OnDeleteToolbar);
  m_pTextLabels->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_page.OnTextLabels(m_pTextLabels->GetValue());
    ShowButtons();
  });

  // Must run before FillList, which only copies the items the page already has.
  m_page.Fill(Text("IDS_MAIN_RIBBON_TOOLS_Tools"));
  FillList();
}

// Appends the items in the page's order to an unsorted list, which keeps row n equal to item n;
// the handlers above depend on that. Clear loses the selection, so it is set again from the page,
// where a negative value means none. Setting it raises no selection event, so the handlers are not
// entered again.
void CStdToolBarDlg::FillList() {
  m_pList->Clear();
  for (const CStdToolBarPage::T_ITEM& item : m_page.GetItems()) {
    const int n = m_pList->Append(ToWx(item.strTitle));
    m_pList->Check(n, item.bChecked);
  }
  if (m_page.GetSelection() >= 0) {
    m_pList->SetSelection(m_page.GetSelection());
    m_pList->EnsureVisible(m_page.GetSelection());
  }
  ShowButtons();
}

// Only the controls that depend on the selection are set here; the buttons for adding a toolbar
// and resetting all of them stay enabled.
void CStdToolBarDlg::ShowButtons() {
  const CStdToolBarPage::T_BUTTONS& b = m_page.GetButtons();
  FindWindow(IDC_RESET)->Enable(b.bReset);
  FindWindow(IDC_DELETE)->Enable(b.bDelete);
  FindWindow(IDC_RENAME)->Enable(b.bRename);
  m_pTextLabels->Enable(b.bTextLabels);
  m_pTextLabels->SetValue(b.bTextLabelsChecked);
}

// ---- tooltips page

CStdToolTipDlg::CStdToolTipDlg(wxWindow* pParent) : wxPanel(pParent, IDD_TOOLTIPS) {
  auto* pBox = new wxStaticBoxSizer(new wxStaticBox(this, IDC_TOOLTIP_FRAME, wxEmptyString), wxVERTICAL);
  // The check boxes are made children of the static box itself, as the toolkit advises for
  // controls laid out in a static box sizer.
  wxWindow* pIn = pBox->GetStaticBox();
  m_pShow = new wxCheckBox(pIn, IDC_SHOW_TOOLTIPS, wxString::FromUTF8("툴팁 보기"));
  m_pRibbon = new wxCheckBox(pIn, IDC_RIBBON_DESCRIPTIONS, wxString::FromUTF8("리본메뉴에 기능 설명 툴팁 보기"));
  m_pTerms = new wxCheckBox(pIn, IDC_DIALOG_TERMS, wxString::FromUTF8("대화상자 내 구조용어 설명 보기"));
  pBox->Add(m_pShow, 0, wxALL, 6);
  pBox->Add(m_pRibbon, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  pBox->Add(m_pTerms, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
  auto* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(pBox, 0, wxALL | wxEXPAND, 8);
  SetSizer(pSizer);

  m_page.Init();
  ShowState();
  // The main option also governs whether the two description options can be used, so all three
  // boxes are shown anew; the other two handlers just pass their own value on.
  m_pShow->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_page.OnShowToolTips(m_pShow->GetValue());
    ShowState();
  });
  m_pRibbon->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnRibbonDescriptions(m_pRibbon->GetValue()); });
  m_pTerms->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnDialogTerms(m_pTerms->GetValue()); });
}

// Value and enabled state are set independently, so a description option keeps showing its mark
// while it is greyed out.
void CStdToolTipDlg::ShowState() {
  m_pShow->SetValue(m_page.IsShowToolTips());
  m_pRibbon->SetValue(m_page.IsRibbonDescriptions());
  m_pTerms->SetValue(m_page.IsDialogTerms());
  m_pRibbon->Enable(m_page.AreDescriptionsEnabled());
  m_pTerms->Enable(m_page.AreDescriptionsEnabled());
}

// ---- registration

void RegisterCustomizeDialogs() {
  // Answers IDOK at once, while the dialog is still open, so the result says nothing about what
  // the user does in it. The new dialog is not deleted here: it enters itself in the live record
  // and goes away through Destroy when closed.
  RegisterModalDialog("CRibbonCustomizedTBarDlg", [](const ModalRequest&) {
    T_LIVE_CUSTOMIZE_DLG& live = GetLiveCustomizeDlg();
    if (live.nLive && live.pDlg) {
      live.pDlg->Raise();
      live.pDlg->SetFocus();
    } else {
      auto* pDlg = new CRibbonCustomizedTBarDlg(calyra::ui::GetDialogParent());
      pDlg->CentreOnParent();
      pDlg->Show();
    }
    ModalResult r;
    r.code = IDOK;
    return r;
  });
  RegisterModalDialog("CToolbarNameDlg", [](const ModalRequest& req) {
    ModalResult r;
    const auto it = req.params.find("name");
    // While the customisation dialog is up it becomes the parent, so the name dialog opens over it
    // and not over the disabled frame.
    wxWindow* pParent = GetLiveCustomizeDlg().pDlg ? static_cast<wxWindow*>(GetLiveCustomizeDlg().pDlg)
                                                   : calyra::ui::GetDialogParent();
    CToolbarNameDlg dlg(pParent, it == req.params.end() ? std::string() : it->second);
    // On cancel the result goes back untouched, without a "name" value; the name is present only
    // together with IDOK.
    if (dlg.ShowModal() != wxID_OK) return r;
    r.code = IDOK;
    r.values["name"] = dlg.GetToolbarName();
    return r;
  });
}
