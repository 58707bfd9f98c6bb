/*
 * Shows which member types and groups go into the design report, as two grids over a running
 * CMemberDesignResultOptNewDlg. The dialog object holds the data: the window fills the grids from
 * its rows and hands the ticks back before a save, a group button or a change of member type. The
 * group grid always belongs to the current type, so its ticks must be stored before it is
 * refilled. A second handler builds the small window of the plate options and answers with its two
 * boxes.
 */
#include "memberdesignresultoptwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/base/wndmsg.h"
#include "platform/ui/wxbridge.h"
#include "src/common/regmsgs.h"

namespace {

// Shared by the drawing and the click test, which have to agree on where the button is.
constexpr int kButtonWidth = 18;
CMemberDesignResultOptWnd* g_pShown = nullptr;

// A read-only text with a small push button at its right end.
class CButtonCellRenderer : public wxGridCellStringRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    wxRect text = rect;
    // The text gives up the button's width; a column narrower than the button gets 0 and not a
    // negative width.
    text.width = std::max(0, rect.width - kButtonWidth);
    wxGridCellStringRenderer::Draw(grid, attr, dc, text, row, col, isSelected);
    // GetRight is the last pixel inside, hence the + 1: a cell from 0 with width 125 ends at 124,
    // and the button covers 107 to 124.
    wxRect button(rect.GetRight() - kButtonWidth + 1, rect.y, kButtonWidth, rect.height);
    wxRendererNative::Get().DrawPushButton(&grid, dc, button, 0);
    dc.SetTextForeground(grid.GetForegroundColour());
    dc.DrawLabel("...", button, wxALIGN_CENTER);
  }
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override {
    wxSize size = wxGridCellStringRenderer::GetBestSize(grid, attr, dc, row, col);
    size.x += kButtonWidth;
    return size;
  }
  // The grid clones renderers through the base class, so without this override a copy would lose
  // the button.
  wxGridCellRenderer* Clone() const override { return new CButtonCellRenderer; }
};

}  // namespace

CPrintOptGrid::CPrintOptGrid(wxWindow* parent, wxWindowID id, const char* szTextTitle, bool bButtons)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL) {
  CreateGrid(0, 2, wxGridSelectRows);
  HideRowLabels();
  SetColLabelValue(0, ToWx("사용"));
  SetColLabelValue(1, ToWx(szTextTitle));
  SetColSize(0, FromDIP(40));
  SetColSize(1, FromDIP(125));
  wxGridCellAttr* check = new wxGridCellAttr;
  check->SetEditor(new wxGridCellBoolEditor);
  check->SetRenderer(new wxGridCellBoolRenderer);
  check->SetAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
  // The column attribute belongs to the grid from here on and is not deleted by this class.
  SetColAttr(0, check);
  wxGridCellAttr* text = new wxGridCellAttr;
  text->SetReadOnly(true);
  if (bButtons) text->SetRenderer(new CButtonCellRenderer);
  SetColAttr(1, text);
  // A tick changes with one click.
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
    // Handled here without Skip, so the grid does not also start its own cell editing; a disabled
    // row and the text column fall through to the default handling.
    if (e.GetCol() == 0 && !IsReadOnly(e.GetRow(), 0)) {
      SetCellValue(e.GetRow(), 0, GetCellValue(e.GetRow(), 0) == "1" ? "" : "1");
      SelectRow(e.GetRow());
      SetGridCursor(e.GetRow(), 0);
      return;
    }
    e.Skip();
  });
}

void CPrintOptGrid::Fill(const std::vector<CMemberDesignResultOptNewDlg::T_ROW>& rows) {
  // The old rows go first, since AppendRows adds to what is there; the guard avoids deleting from
  // an empty grid.
  if (GetNumberRows() > 0) DeleteRows(0, GetNumberRows());
  AppendRows(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    SetCellValue(r, 0, rows[i].bCheck ? "1" : "");
    SetCellValue(r, 1, ToWx(rows[i].text));
    // A disabled row keeps its tick but cannot be changed, and the click handler tests this same
    // flag.
    SetReadOnly(r, 0, !rows[i].bEnabled);
    const wxColour fg = rows[i].bEnabled ? GetDefaultCellTextColour() : wxColour(128, 128, 128);
    SetCellTextColour(r, 0, fg);
    SetCellTextColour(r, 1, fg);
  }
  ForceRefresh();
}

LRESULT CPrintOptGrid::WindowProc(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // Returns 1 only when the handler was called; other messages, or a grid without a handler, give
  // 0.
  if (message != WM_GRIDBUTTON_CLICK2 || !m_fnButton) return 0;
  m_fnButton();
  return 1;
}

std::vector<int> CPrintOptGrid::GetChecks() const {
  std::vector<int> checks;
  // Both "" and "0" count as unticked, so cells "1", "" and "0" give 1, 0, 0 in row order.
  for (int r = 0; r < GetNumberRows(); ++r) checks.push_back(GetCellValue(r, 0) == "0" || GetCellValue(r, 0).empty() ? 0 : 1);
  return checks;
}

CMemberDesignResultOptWnd::CMemberDesignResultOptWnd(wxWindow* parent, CMemberDesignResultOptNewDlg* pDlg)
    : MDlgMove(parent, CMemberDesignResultOptNewDlg::IDD, wxDEFAULT_DIALOG_STYLE), m_pDlg(pDlg) {
  SetTitle(ToWx("통합 구조계산서 출력"));
  SetFont(calyra::ui::GetProgramFont());
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("부재 및 그룹 선택"));
  auto* grids = new wxFlexGridSizer(2, 2, 4, 8);
  grids->AddGrowableRow(1);
  grids->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, ToWx("부재")));
  grids->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, ToWx("그룹")));
  m_pTypes = new CPrintOptGrid(box->GetStaticBox(), CMemberDesignResultOptNewDlg::IDC_TYPE_GRID, "부재", false);
  m_pGroups = new CPrintOptGrid(box->GetStaticBox(), CMemberDesignResultOptNewDlg::IDC_GROUP_GRID, "그룹", true);
  m_pTypes->SetMinSize(FromDIP(wxSize(190, 300)));
  m_pGroups->SetMinSize(FromDIP(wxSize(190, 300)));
  grids->Add(m_pTypes, 1, wxEXPAND);
  grids->Add(m_pGroups, 1, wxEXPAND);
  box->Add(grids, 1, wxALL | wxEXPAND, 4);
  // "구조계산서에 포함" lies outside the dialog's face: its value passes through unchanged.
  auto* pInclude = new wxCheckBox(this, CMemberDesignResultOptNewDlg::IDC_INCLUDE, ToWx("구조계산서에 포함"));
  pInclude->SetValue(m_pDlg->m_bInclude != 0);
  pInclude->Hide();

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* pPrint = new wxButton(this, wxID_OK, ToWx("계산서출력"));
  auto* pConfirm = new wxButton(this, CMemberDesignResultOptNewDlg::IDC_CONFIRM, ToWx("확인"));
  auto* pCancel = new wxButton(this, wxID_CANCEL, ToWx("취소"));
  auto* pPlate = new wxButton(this, CMemberDesignResultOptNewDlg::IDC_PLATE_OPTIONS, ToWx("판부재 출력옵션"));
  buttons->Add(pPlate, 0, wxRIGHT, 16);
  buttons->AddStretchSpacer();
  for (wxButton* b : {pPrint, pConfirm, pCancel}) buttons->Add(b, 0, wxLEFT, 4);
  pPrint->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Save(wxID_OK); });
  // Confirm saves like Print but closes with the cancel code, so the caller gets IDOK only when
  // the report is to be printed.
  pConfirm->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Save(wxID_CANCEL); });
  pCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  pPlate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnPlateOptions(); });

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(box, 1, wxALL | wxEXPAND, 8);
  all->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
  SetSizerAndFit(all);

  // Must precede the fills, which read the rows from the dialog object.
  m_pDlg->OnInitDialog();
  m_pTypes->Fill(m_pDlg->GetTypeRows());
  // The stored type is selected only if the grid has such a row. The selection handler is bound
  // further down, so this first selection does not count as a change of type.
  if (T_CL_GROUP_REPORT_D* pRec = m_pDlg->GetRecord(); pRec && pRec->nCurType < m_pTypes->GetNumberRows()) {
    m_pTypes->SetGridCursor(pRec->nCurType, 1);
    m_pTypes->SelectRow(pRec->nCurType);
  }
  FillGroups();

  m_pTypes->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
    e.Skip();
    // Ignores selection events sent while the grid does not hold its full set of types, for
    // example during a refill.
    if (m_pTypes->GetNumberRows() != T_CL_GROUP_REPORT_D::TYPE_COUNT) return;
    // The grid still shows the groups of the type being left, so its ticks are passed along before
    // FillGroups replaces them.
    if (m_pDlg->OnMemberTypeChanged(e.GetRow(), m_pGroups->GetChecks())) FillGroups();
  });
  // The button of a group's text cell sends the registered message to its grid.
  m_pGroups->SetButtonHandler([this] { OnGridButtonClick(); });
  m_pGroups->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
    if (e.GetCol() != 1 || e.GetRow() < 0) {
      e.Skip();
      return;
    }
    const wxRect cell = m_pGroups->CellToRect(e.GetRow(), 1);
    // The position is the grid window's, as scrolled.
    const wxPoint at = m_pGroups->CalcUnscrolledPosition(e.GetPosition());
    m_pGroups->SetGridCursor(e.GetRow(), 1);
    m_pGroups->SelectRow(e.GetRow());
    // A click left of the button only selects the row: a cell from 40 with width 125 ends at 164,
    // so clicks from 146 on count as the button.
    if (at.x < cell.GetRight() - kButtonWidth) return;
    const HWND hGrid = m_pGroups->GetSafeHwnd();
    // Sent after the click event is finished, because the button's action may close this window.
    // The cursor was set above, as the message carries no row.
    CallAfter([hGrid] { SendMessage(hGrid, WM_GRIDBUTTON_CLICK2, 0, 0); });
  });
  g_pShown = this;
  SetInitPos(INITPOS_CENTER, 0, 0);
}

void CMemberDesignResultOptWnd::FillGroups() { m_pGroups->Fill(m_pDlg->GetGroupRows()); }

void CMemberDesignResultOptWnd::ReadGrids() {
  m_pDlg->ReadTypes(m_pTypes->GetChecks());
  m_pDlg->ReadGroups(m_pGroups->GetChecks());
}

// The window stays open when the save fails, with the ticks as the user left them.
void CMemberDesignResultOptWnd::Save(int nCloseWith) {
  ReadGrids();
  if (m_pDlg->SaveGroupReportOptions()) EndModal(nCloseWith);
}

CMemberDesignResultOptWnd::~CMemberDesignResultOptWnd() {
  // The pointer is cleared only if it still refers to this window, so a newer one stays
  // registered.
  if (g_pShown == this) g_pShown = nullptr;
}

CMemberDesignResultOptWnd* CMemberDesignResultOptWnd::GetShown() { return g_pShown; }

void CMemberDesignResultOptWnd::OnGridButtonClick() {
  const int nRow = m_pGroups->GetGridCursorRow();
  // The ticks are stored first, so the button's action works with what is on the screen.
  ReadGrids();
  if (m_pDlg->OnGroupButton(nRow)) EndModal(wxID_CANCEL);
}

void RegisterMemberDesignResultOptWindows() {
  RegisterModalDialog(CMemberDesignResultOptNewDlg::kClassName, [](const ModalRequest&) {
    ModalResult r;
    CMemberDesignResultOptNewDlg* pDlg = CMemberDesignResultOptNewDlg::GetRunning();
    // The window needs the running object for its data; without one, the default result is
    // returned and nothing is shown.
    if (!pDlg) return r;
    CMemberDesignResultOptWnd wnd(calyra::ui::GetDialogParent(), pDlg);
    // No values are copied into the result, because the choices are already in the dialog object.
    r.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return r;
  });
  RegisterModalDialog(CMainReportPlateOptDlg::kClassName, [](const ModalRequest& req) {
    ModalResult r;
    MDlgMove dlg(calyra::ui::GetDialogParent(), CMainReportPlateOptDlg::IDD, wxDEFAULT_DIALOG_STYLE);
    dlg.SetTitle(ToWx("부재설계결과근거"));
    dlg.SetFont(calyra::ui::GetProgramFont());
    auto* pTransfer = new wxCheckBox(&dlg, CMainReportPlateOptDlg::IDC_TRANSFER, ToWx("전이슬래브 해석결과 출력"));
    auto* pMat = new wxCheckBox(&dlg, CMainReportPlateOptDlg::IDC_MAT, ToWx("매트기초 해석결과 출력"));
    // Only the exact text "1" ticks a box; a missing parameter leaves it clear.
    pTransfer->SetValue(GetModalParam(req, "transfer") == "1");
    pMat->SetValue(GetModalParam(req, "mat") == "1");
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(pTransfer, 0, wxALL, 8);
    all->Add(pMat, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    all->Add(dlg.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    dlg.SetSizerAndFit(all);
    dlg.SetInitPos(MDlgMove::INITPOS_CENTER, 0, 0);
    if (dlg.ShowModal() != wxID_OK) return r;
    r.code = IDOK;
    // The boxes are children of the local dialog, so they are read before it goes out of scope.
    r.values["transfer"] = pTransfer->GetValue() ? "1" : "0";
    r.values["mat"] = pMat->GetValue() ? "1" : "0";
    return r;
  });
}
