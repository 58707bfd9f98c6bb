/*
 * Shows the batch figure print as one tab, with kind boxes and page buttons beside the option page
 * of the current kind. The logic objects hold the state and the widgets mirror it: a handler
 * copies the widgets in, runs one operation and shows the outcome. ToLogic and FromLogic do this
 * for the dialog and its current page, ToPage and FromPage for a page alone. A page reaches the
 * dialog through m_before and m_after when an operation concerns more than its own controls.
 */
#include "batchprintfiguredlgwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/wxbridge.h"
#include "src/print/batchprintctrlpagefigure.h"
#include "src/print/batchprintfiguredlg.h"
#include "src/print/batchprintfiguregraphic.h"

namespace {

// Holds the open window for GetShown; set near the end of the constructor and cleared in the
// destructor.
CBatchPrintFigureDlgWnd*& Shown() {
  static CBatchPrintFigureDlgWnd* p = nullptr;
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// An option page

CBatchPrintPageWnd::CBatchPrintPageWnd(wxWindow* parent, CBatchPrintCtrlPageFigure& page)
    : wxPanel(parent, page.GetLayout().nTemplate), m_page(page) {
  const T_PAGE_LAYOUT& lay = page.GetLayout();
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Such a page has no lists or check boxes and its m_pSelectAll stays null, which is why ToPage
  // and FromPage test that pointer.
  if (lay.nFigureKind == 0) {
    top->Add(new wxStaticText(this, wxID_ANY, ToWx("None Selected")), 0, wxALL, 10);
    SetSizer(top);
    return;
  }
  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  const std::vector<std::vector<std::string>> names = page.GetRowNames();
  for (size_t i = 0; i < lay.lists.size(); ++i) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(lay.lists[i].szGroup));
    wxArrayString rows;
    // There may be fewer name lists than list boxes; a box without names stays empty.
    if (i < names.size())
      for (const std::string& n : names[i]) rows.Add(ToWx(n));
    // The list is a child of the static box, not of the panel, so that the box does not overlap it
    // as a sibling.
    auto* list = new wxCheckListBox(box->GetStaticBox(), lay.lists[i].nID, wxDefaultPosition, wxSize(200, 200), rows);
    box->Add(list, 1, wxEXPAND | wxALL, 4);
    listRow->Add(box, 1, wxEXPAND | wxALL, 4);
    m_lists.push_back(list);
    list->Bind(wxEVT_CHECKLISTBOX, [this, i](wxCommandEvent&) {
      // Brings the kind boxes into the logic before the page reacts. There is no m_after here, so
      // only this page's controls are refreshed.
      if (m_before) m_before();
      ToPage();
      m_page.OnListChanged(static_cast<int>(i));
      FromPage();
    });
  }
  top->Add(listRow, 1, wxEXPAND);

  auto* grid = new wxGridSizer(2, 4, 8);
  for (const T_PAGE_CHECK& c : lay.checks) {
    auto* check = new wxCheckBox(this, c.nID, ToWx(c.szCaption));
    grid->Add(check);
    m_checks.push_back(check);
    // The id is copied because the handler outlives the loop variable c.
    check->Bind(wxEVT_CHECKBOX, [this, id = c.nID](wxCommandEvent&) {
      ToPage();
      m_page.OnCheckClicked(id);
      FromPage();
    });
  }
  top->Add(grid, 0, wxALL, 6);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_pSelectAll = new wxCheckBox(this, lay.nSelectAllID, ToWx(page.GetSelectAllCaption()));
  buttons->Add(m_pSelectAll, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  buttons->AddStretchSpacer();
  auto* print = new wxButton(this, lay.nPrintID, ToWx(lay.bKoreanButtons ? "인쇄" : "Print"));
  auto* exportBtn = new wxButton(this, lay.nExportID, ToWx(lay.bKoreanButtons ? "DWG로 보내기" : "Export to DWG"));
  buttons->Add(print, 0, wxRIGHT, 4);
  buttons->Add(exportBtn);
  top->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizer(top);

  m_pSelectAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    ToPage();
    m_page.OnSelectAll();
    FromPage();
  });
  // ToPage is not called directly: m_before runs the dialog's ToLogic, which also copies the
  // current page. m_after then refreshes the whole dialog, since printing may have changed more
  // than this page. Both are empty until the dialog sets them.
  print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_before) m_before();
    m_page.OnPrint();
    if (m_after) m_after();
  });
  exportBtn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_before) m_before();
    m_page.OnExportToDWG();
    if (m_after) m_after();
  });
}

// Gives null when this page has no check box with that ID.
wxCheckBox* CBatchPrintPageWnd::GetCheck(int nID) const {
  for (wxCheckBox* c : m_checks)
    if (c->GetId() == nID) return c;
  return nullptr;
}

void CBatchPrintPageWnd::ToPage() {
  for (wxCheckBox* c : m_checks) m_page.SetCheck(c->GetId(), c->GetValue() ? 1 : 0);
  // Both the widget and the stored rows limit the loops, so a difference in size is harmless: 5
  // rows against 3 stored checks copies 3.
  for (size_t i = 0; i < m_lists.size() && i < m_page.m_listChecks.size(); ++i)
    for (unsigned r = 0; r < m_lists[i]->GetCount() && r < m_page.m_listChecks[i].size(); ++r)
      m_page.m_listChecks[i][r] = m_lists[i]->IsChecked(r) ? 1 : 0;
  if (m_pSelectAll) m_page.m_nSelectAll = m_pSelectAll->GetValue() ? 1 : 0;
}

// Besides the ticks, this restores what is enabled and the captions, as the page may change them
// with its state. SetValue and Check send no events, so the handlers are not started again.
void CBatchPrintPageWnd::FromPage() {
  for (wxCheckBox* c : m_checks) {
    c->SetValue(m_page.GetCheck(c->GetId()) != 0);
    c->Enable(m_page.IsEnabled(c->GetId()));
    c->SetLabel(ToWx(m_page.GetCheckCaption(c->GetId())));
  }
  for (size_t i = 0; i < m_lists.size() && i < m_page.m_listChecks.size(); ++i) {
    for (unsigned r = 0; r < m_lists[i]->GetCount() && r < m_page.m_listChecks[i].size(); ++r)
      m_lists[i]->Check(r, m_page.m_listChecks[i][r] != 0);
    m_lists[i]->Enable(m_page.IsEnabled(m_lists[i]->GetId()));
  }
  if (m_pSelectAll) {
    m_pSelectAll->SetValue(m_page.m_nSelectAll != 0);
    m_pSelectAll->SetLabel(ToWx(m_page.GetSelectAllCaption()));
  }
}

// ---------------------------------------------------------------------------------------------
// The dialog

CBatchPrintFigureDlgWnd::CBatchPrintFigureDlgWnd(wxWindow* parent, CBatchPrintFigureDlg& dlg)
    : wxDialog(parent, CBatchPrintFigureDlg::IDD, ToWx(dlg.GetWindowText()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_dlg(dlg) {
  CBatchPrintFigureGraphic& g = *dlg.GetFigureGraphic();
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_pTabs = new wxNotebook(this, CBatchPrintFigureDlg::IDC_TAB);
  auto* graphic = new wxPanel(m_pTabs, CBatchPrintFigureGraphic::IDD);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* kinds = new wxFlexGridSizer(2, 4, 4);
  const auto& rows = CBatchPrintFigureGraphic::KindRows();
  // A row below BatchKind::COUNT gets a check box and a button side by side. Later rows get no
  // check box and their button is not placed in the grid.
  for (int i = 0; i < CBatchPrintFigureGraphic::PAGE_COUNT; ++i) {
    if (i < BatchKind::COUNT) {
      m_kindChecks[i] = new wxCheckBox(graphic, rows[i].nCheckID, wxString());
      kinds->Add(m_kindChecks[i], 0, wxALIGN_CENTER_VERTICAL);
      m_kindChecks[i]->Bind(wxEVT_CHECKBOX, [this, i](wxCommandEvent&) {
        ToLogic();
        m_dlg.GetFigureGraphic()->OnKindCheck(i);
        FromLogic();
      });
    }
    // A button is made for every page, even one that is not laid out, so FromLogic can set them
    // all without null tests.
    m_pageButtons[i] = new wxToggleButton(graphic, rows[i].nButtonID, ToWx(rows[i].szCaption), wxDefaultPosition,
                                          wxSize(180, -1));
    // A toggle button flips itself when clicked. FromLogic then sets all of them from m_nPressed,
    // so pressing the one already down cannot leave it out of step with the logic.
    m_pageButtons[i]->Bind(wxEVT_TOGGLEBUTTON, [this, i](wxCommandEvent&) {
      ToLogic();
      m_dlg.GetFigureGraphic()->ShowPage(i);
      FromLogic();
    });
    if (i < BatchKind::COUNT) kinds->Add(m_pageButtons[i], 0, wxEXPAND);
  }
  // The empty page has no button of its own to press.
  m_pageButtons[CBatchPrintFigureGraphic::PAGE_EMPTY]->Hide();
  row->Add(kinds, 0, wxALL, 6);

  auto* holder = new wxPanel(graphic, CBatchPrintFigureGraphic::IDC_PLACEHOLDER);
  auto* holderSizer = new wxBoxSizer(wxVERTICAL);
  // All pages are built once and share one sizer. Hidden windows take no room in it, so the page
  // that FromLogic shows gets the whole holder.
  for (int i = 0; i < CBatchPrintFigureGraphic::PAGE_COUNT; ++i) {
    m_pages[i] = new CBatchPrintPageWnd(holder, *g.GetPage(i));
    m_pages[i]->m_before = [this] { ToLogic(); };
    m_pages[i]->m_after = [this] { FromLogic(); };
    holderSizer->Add(m_pages[i], 1, wxEXPAND);
  }
  holder->SetSizer(holderSizer);
  row->Add(holder, 1, wxEXPAND | wxALL, 6);
  graphic->SetSizer(row);
  m_pTabs->AddPage(graphic, ToWx(dlg.m_strTabTitle), true);
  top->Add(m_pTabs, 1, wxEXPAND | wxALL, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The handler keeps its own copy of fn and does not touch the local buttons, so it stays valid
  // after the constructor returns.
  auto add = [&](int id, const char* text, std::function<void()> fn) {
    auto* b = new wxButton(this, id, ToWx(text));
    buttons->Add(b, 0, wxRIGHT, 4);
    b->Bind(wxEVT_BUTTON, [this, fn](wxCommandEvent&) {
      ToLogic();
      fn();
      FromLogic();
    });
  };
  add(CBatchPrintFigureDlg::IDC_SELECT_ALL, "Select All", [this] { m_dlg.OnSelectAll(); });
  add(CBatchPrintFigureDlg::IDC_UNSELECT_ALL, "Unselect All", [this] { m_dlg.OnUnselectAll(); });
  buttons->AddStretchSpacer();
  add(CBatchPrintFigureDlg::IDC_PRINT_ALL, "Print All", [this] { m_dlg.OnPrintAll(); });
  add(CBatchPrintFigureDlg::IDC_EXPORT_ALL, "Export All to DWG", [this] { m_dlg.OnExportAllToDWG(); });
  auto* close = new wxButton(this, CBatchPrintFigureDlg::IDC_CLOSE, ToWx("Close"));
  buttons->Add(close);
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
  // The event is not skipped, so the title bar's close takes the same path as the Close button.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(); });
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  // Set after the fit, which would otherwise put its own computed minimum size in place of this
  // one.
  SetMinSize(wxSize(900, 560));
  SetSize(wxSize(980, 600));

  FromLogic();
  // FromLogic fills only the current page, so every page is filled once here. Otherwise the first
  // switch to a page would depend on that later refresh alone.
  for (CBatchPrintPageWnd* p : m_pages) p->FromPage();
  Shown() = this;
  // The posted check is delivered from the event loop, after the constructor has returned, and its
  // effect is then shown.
  if (m_dlg.m_nPostedKindCheck)
    CallAfter([this] {
      m_dlg.DeliverPostedKindCheck();
      FromLogic();
    });
}

CBatchPrintFigureDlgWnd::~CBatchPrintFigureDlgWnd() {
  if (Shown() == this) Shown() = nullptr;
}

CBatchPrintFigureDlgWnd* CBatchPrintFigureDlgWnd::GetShown() { return Shown(); }

// IsShown reports a page's own flag, even if its parents are not visible yet. The answer is -1 if
// no page has it set.
int CBatchPrintFigureDlgWnd::GetShownPage() const {
  for (int i = 0; i < CBatchPrintFigureGraphic::PAGE_COUNT; ++i)
    if (m_pages[i]->IsShown()) return i;
  return -1;
}

// Must run before the operation, while GetCurPage still names the page the user was editing. The
// other pages are hidden and cannot have been edited since they were last shown.
void CBatchPrintFigureDlgWnd::ToLogic() {
  CBatchPrintFigureGraphic& g = *m_dlg.GetFigureGraphic();
  for (int i = 0; i < BatchKind::COUNT; ++i) g.m_sw[i] = m_kindChecks[i]->GetValue() ? 1 : 0;
  m_pages[g.GetCurPage()]->ToPage();
}

// Runs after the operation, when the current page may be another one. That page is first shown,
// then filled, then laid out.
void CBatchPrintFigureDlgWnd::FromLogic() {
  CBatchPrintFigureGraphic& g = *m_dlg.GetFigureGraphic();
  for (int i = 0; i < BatchKind::COUNT; ++i) {
    m_kindChecks[i]->SetValue(g.m_sw[i] != 0);
    m_kindChecks[i]->Enable(g.m_checkEnabled[i]);
    m_pageButtons[i]->Enable(g.m_buttonEnabled[i]);
  }
  for (int i = 0; i < CBatchPrintFigureGraphic::PAGE_COUNT; ++i) {
    // At most one button is down: with m_nPressed at 2, button 2 is pressed and all others are
    // released.
    m_pageButtons[i]->SetValue(i == g.m_nPressed);
    m_pages[i]->Show(i == g.GetCurPage());
  }
  m_pages[g.GetCurPage()]->FromPage();
  // Showing or hiding a child does not rearrange its siblings, so the newly shown page needs this
  // to get its size.
  if (wxWindow* holder = FindWindow(CBatchPrintFigureGraphic::IDC_PLACEHOLDER)) holder->Layout();
  Refresh();
}

// Hides wxWindow::Close, which would send a close event and so lead back to the handler that calls
// this. The last choices are copied in first so that OnCancel sees them.
void CBatchPrintFigureDlgWnd::Close() {
  ToLogic();
  m_dlg.OnCancel();
  EndModal(wxID_CANCEL);
}

void RegisterBatchPrintFigureWindow() {
  RegisterModalDialog(CBatchPrintFigureDlg::kClassName, [](const ModalRequest& req) {
    ModalResult r;
    const std::string kind = GetModalParam(req, "kind");
    // An empty kind gives 0, as does text without a leading number; "3" gives 3.
    CBatchPrintFigureDlg dlg(kind.empty() ? 0 : std::atoi(kind.c_str()), nullptr);
    // Cleared before OnInitDialog so that the setting is in place when the dialog prepares its
    // state.
    if (kind.empty() || kind == "0") dlg.m_bPreselect = 0;
    dlg.OnInitDialog();
    {
      // The window keeps a reference to dlg, so the block destroys it before PostNcDestroy runs.
      CBatchPrintFigureDlgWnd wnd(calyra::ui::GetDialogParent(), dlg);
      wnd.CentreOnParent();
      // Close ends the dialog with wxID_CANCEL, which gives IDCANCEL here.
      r.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    }
    dlg.PostNcDestroy();
    return r;
  });
}
