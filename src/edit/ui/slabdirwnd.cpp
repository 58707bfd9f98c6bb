/*
 * Builds the modal window for either slab dialog from a set of text fields and hands the edited
 * fields back. The constructor fills the controls, and mode or load-type changes that keep the
 * window open run UpdateEnabling, which asks a temporary dialog object what may be used. Apply,
 * OK, member selection and the two-point choice end in CloseWith, which copies the controls into
 * m_values before it ends the modal loop. The registered handler then turns the return code and
 * the "button" field into the ModalResult; nothing is applied to the model here.
 */
#include "slabdirwnd.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "src/edit/slabdirdlg.h"

namespace {

// The ids both dialogs share.
constexpr int IDC_AUTO = CMainSlabDirDefDlg::IDC_AUTO;
constexpr int IDC_ANGLE_INPUT = CMainSlabDirDefDlg::IDC_ANGLE_INPUT;
constexpr int IDC_TWO_POINTS = CMainSlabDirDefDlg::IDC_TWO_POINTS;
constexpr int IDC_ANGLE_COMBO = CMainSlabDirDefDlg::IDC_ANGLE_COMBO;
constexpr int IDC_ANGLE_EDIT = CMainSlabDirDefDlg::IDC_ANGLE_EDIT;
constexpr int IDC_DEG = 1764;
constexpr int IDC_SIGN_NOTE = 1804;
constexpr int IDC_DIRECTION_GROUP = 1806;
constexpr int IDC_SELECT_MEMB = CMainSlabDirDefDlg::IDC_SELECT_MEMB;
constexpr int IDC_APPLY = CMainSlabDirDefDlg::IDC_APPLY;
constexpr int IDC_LOAD_TYPE = CMainSlabLoadingTypeDlg::IDC_LOAD_TYPE;
constexpr int IDC_PICTURE = CMainSlabLoadingTypeDlg::IDC_PICTURE;

// n starts at 0, so a field that ReadInt leaves unset counts as the first radio button or the
// first load type.
int FieldInt(const T_DLG_FIELDS& f, const char* key) {
  int n = 0;
  createdlg::ReadInt(f, key, n);
  return n;
}

// An arrow from a to b with its head at b.
void Arrow(wxDC& dc, wxPoint a, wxPoint b) {
  dc.DrawLine(a, b);
  // The head strokes run back from b towards a. From (75,55) up to (75,28), dx is 0 and dy is 5,
  // so they end at (71,33) and (79,33).
  const int dx = b.x == a.x ? 0 : (b.x > a.x ? -5 : 5);
  const int dy = b.y == a.y ? 0 : (b.y > a.y ? -5 : 5);
  if (dx != 0) {
    dc.DrawLine(b, wxPoint(b.x + dx, b.y - 4));
    dc.DrawLine(b, wxPoint(b.x + dx, b.y + 4));
  } else {
    dc.DrawLine(b, wxPoint(b.x - 4, b.y + dy));
    dc.DrawLine(b, wxPoint(b.x + 4, b.y + dy));
  }
}

}  // namespace

wxBitmap DrawSlabLoadPicture(bool bTwoWay) {
  constexpr int kW = 150, kH = 110;
  wxBitmap bmp(kW, kH, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // The slab with its supports: two long edges for one-way, all four for two-way.
  const wxRect slab(25, 20, 100, 70);
  dc.SetPen(wxPen(wxColour(160, 160, 160), 1));
  dc.SetBrush(wxBrush(wxColour(235, 235, 235)));
  dc.DrawRectangle(slab);
  dc.SetPen(wxPen(*wxBLACK, 4));
  dc.DrawLine(slab.GetLeft(), slab.GetTop(), slab.GetRight(), slab.GetTop());
  dc.DrawLine(slab.GetLeft(), slab.GetBottom(), slab.GetRight(), slab.GetBottom());
  if (bTwoWay) {
    dc.DrawLine(slab.GetLeft(), slab.GetTop(), slab.GetLeft(), slab.GetBottom());
    dc.DrawLine(slab.GetRight(), slab.GetTop(), slab.GetRight(), slab.GetBottom());
  }
  // The load carried to the supports.
  dc.SetPen(wxPen(wxColour(200, 40, 40), 2));
  // The centre is (25 + 50, 20 + 35) = (75,55). The arrows stop 8 pixels inside the edges,
  // vertically at y = 28 and y = 81, so their heads stay clear of the thick support lines.
  const wxPoint c(slab.GetLeft() + slab.GetWidth() / 2, slab.GetTop() + slab.GetHeight() / 2);
  Arrow(dc, c, wxPoint(c.x, slab.GetTop() + 8));
  Arrow(dc, c, wxPoint(c.x, slab.GetBottom() - 8));
  if (bTwoWay) {
    Arrow(dc, c, wxPoint(slab.GetLeft() + 8, c.y));
    Arrow(dc, c, wxPoint(slab.GetRight() - 8, c.y));
  }
  // The bitmap must be released from the memory DC before it is handed out, as a bitmap still
  // selected there must not be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

// m_values starts as a copy of the incoming fields, so keys that have no control here pass through
// to the result unchanged.
CSlabDirWnd::CSlabDirWnd(wxWindow* pParent, bool bLoading, const T_DLG_FIELDS& fields)
    : wxDialog(pParent, bLoading ? static_cast<int>(CMainSlabLoadingTypeDlg::IDD) : static_cast<int>(CMainSlabDirDefDlg::IDD),
               ToWx(bLoading ? "슬래브 하중방향 지정" : "슬래브/매트기초 배근방향 지정")),
      m_bLoading(bLoading),
      m_values(fields) {
  SetFont(calyra::ui::GetProgramFont());
  auto* pTop = new wxBoxSizer(wxVERTICAL);

  if (m_bLoading) {
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    pRow->Add(new wxStaticText(this, wxID_ANY, ToWx("하중유형 :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pLoadType = new wxChoice(this, IDC_LOAD_TYPE);
    for (const std::string& s : slabdlg::LoadTypeList()) m_pLoadType->Append(ToWx(s));
    // An out-of-range field is pulled to the nearest entry: 7 selects entry 1 and -1 selects entry
    // 0.
    m_pLoadType->SetSelection(std::clamp(FieldInt(fields, "loadType"), 0, 1));
    pRow->Add(m_pLoadType, 1);
    pTop->Add(pRow, 0, wxALL | wxEXPAND, 8);
  }

  auto* pGroup = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(m_bLoading ? "하중방향" : "배근방향"));
  // The controls of the group are children of the static box, not of the dialog. FindWindow
  // searches nested children too, so lookups by id still reach them.
  wxWindow* pBox = pGroup->GetStaticBox();
  if (m_bLoading) pBox->SetId(IDC_DIRECTION_GROUP);
  auto* pGrid = new wxFlexGridSizer(3, 4, 6);
  const int nMode = FieldInt(fields, "mode");
  // The radio buttons in their order; the rebar dialog's modes count from "자동 계산".
  const int nFirst = m_bLoading ? IDC_ANGLE_INPUT : IDC_AUTO;
  if (!m_bLoading) {
    pGrid->Add(new wxRadioButton(pBox, IDC_AUTO, ToWx("자동 계산"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
               0, wxALIGN_CENTER_VERTICAL);
    // The spacers fill the rest of the three-column row, so the next radio button starts in the
    // first column.
    pGrid->AddSpacer(1);
    pGrid->AddSpacer(1);
  }
  // wxRB_GROUP belongs on the first radio button present: this one in the load dialog, the
  // automatic one in the rebar dialog. The later ones join that group and exclude each other.
  pGrid->Add(new wxRadioButton(pBox, IDC_ANGLE_INPUT, ToWx("각도 입력"), wxDefaultPosition, wxDefaultSize,
                               m_bLoading ? wxRB_GROUP : 0),
             0, wxALIGN_CENTER_VERTICAL);
  m_pCombo = new wxComboBox(pBox, IDC_ANGLE_COMBO, ToWx(createdlg::Get(fields, "angle")));
  for (const std::string& s : slabdlg::AngleList()) m_pCombo->Append(ToWx(s));
  m_pCombo->SetValue(ToWx(createdlg::Get(fields, "angle")));
  pGrid->Add(m_pCombo, 1, wxEXPAND);
  pGrid->AddSpacer(1);
  pGrid->Add(new wxRadioButton(pBox, IDC_TWO_POINTS, ToWx("두점 선택")), 0, wxALIGN_CENTER_VERTICAL);
  // Read-only, because it shows the picked angle; TakeControls returns its text as it came in.
  m_pEdit = new wxTextCtrl(pBox, IDC_ANGLE_EDIT, ToWx(createdlg::Get(fields, "edit")), wxDefaultPosition,
                           wxSize(80, -1), wxTE_READONLY);
  pGrid->Add(m_pEdit, 1, wxEXPAND);
  pGrid->Add(new wxStaticText(pBox, IDC_DEG, ToWx("[deg]")), 0, wxALIGN_CENTER_VERTICAL);
  pGroup->Add(pGrid, 0, wxALL | wxEXPAND, 4);
  pGroup->Add(new wxStaticText(pBox, IDC_SIGN_NOTE, ToWx("(+) 값은 반시계 방향임")), 0, wxALL, 4);
  pTop->Add(pGroup, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  // The mode is an offset from the first radio id. Mode 2 of the rebar dialog is 1759 + 2 = 1761,
  // two points, which in the load dialog is mode 1. An offset that lands on no radio button
  // selects none. SetValue sends no radio event, so restoring the two-point mode does not close
  // the window.
  if (wxRadioButton* p = GetRadio(nFirst + nMode)) p->SetValue(true);

  if (m_bLoading) {
    // m_nPicture is still 0 here, so the first UpdateEnabling sees a difference and sets the
    // picture of the actual load type.
    m_pPicture = new wxStaticBitmap(this, IDC_PICTURE, DrawSlabLoadPicture(false));
    pTop->Add(m_pPicture, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 8);
  }

  auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(new wxButton(this, IDC_SELECT_MEMB, ToWx("부재선택")), 0, wxALL, 3);
  pButtons->AddStretchSpacer();
  pButtons->Add(new wxButton(this, IDC_APPLY, ToWx("적용")), 0, wxALL, 3);
  pButtons->Add(new wxButton(this, wxID_OK, ToWx("확인")), 0, wxALL, 3);
  pButtons->Add(new wxButton(this, wxID_CANCEL, ToWx("닫기")), 0, wxALL, 3);
  pTop->Add(pButtons, 0, wxALL | wxEXPAND, 5);
  SetSizerAndFit(pTop);
  // ESC acts as the close button. No handler is bound to wxID_CANCEL, so the standard dialog
  // handling ends the loop and CloseWith does not run.
  SetEscapeId(wxID_CANCEL);

  // The load dialog has no automatic button; GetRadio returns null for its id and the binding is
  // skipped.
  for (int id : {IDC_AUTO, IDC_ANGLE_INPUT})
    if (wxRadioButton* p = GetRadio(id)) p->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
  // Choosing two points closes the dialog for the pick.
  GetRadio(IDC_TWO_POINTS)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { CloseWith("1761"); });
  if (m_pLoadType) m_pLoadType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateEnabling(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWith("1721"); }, IDC_SELECT_MEMB);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWith("174"); }, IDC_APPLY);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWith(""); }, wxID_OK);
  // Must come after all controls exist, since it reads and enables them through the member
  // pointers.
  UpdateEnabling();
}

wxRadioButton* CSlabDirWnd::GetRadio(int id) const { return dynamic_cast<wxRadioButton*>(FindWindow(id)); }

// The inverse of the offset used in the constructor. It relies on ids 1759 to 1761 being
// consecutive and falls back to 0 when no button is set.
int CSlabDirWnd::Mode() const {
  const int nFirst = m_bLoading ? IDC_ANGLE_INPUT : IDC_AUTO;
  for (int id = nFirst; id <= IDC_TWO_POINTS; ++id)
    if (wxRadioButton* p = GetRadio(id); p && p->GetValue()) return id - nFirst;
  return 0;
}

// The dialogs' own enabling for the mode (and the load type) the controls show.
void CSlabDirWnd::UpdateEnabling() {
  bool bCombo = false, bEdit = false, bDirection = true;
  if (m_bLoading) {
    // This object only answers the enabling questions for the state on screen and is then dropped;
    // the dialog that opened the window is not touched.
    CMainSlabLoadingTypeDlg dlg;
    dlg.OnSelchangeLoadType(m_pLoadType->GetSelection());
    dlg.SetMode(Mode());
    bCombo = dlg.IsComboEnabled();
    bEdit = dlg.IsEditEnabled();
    bDirection = dlg.IsDirectionEnabled();
    // The bitmap is redrawn only when the picture id changes, not on each change of mode.
    if (dlg.GetPicture() != m_nPicture) {
      m_nPicture = dlg.GetPicture();
      m_pPicture->SetBitmap(DrawSlabLoadPicture(m_nPicture == CMainSlabLoadingTypeDlg::IDB_TWO_WAY));
    }
  } else {
    CMainSlabDirDefDlg dlg;
    dlg.SetMode(Mode());
    bCombo = dlg.IsComboEnabled();
    bEdit = dlg.IsEditEnabled();
  }
  for (int id : {IDC_DIRECTION_GROUP, IDC_ANGLE_INPUT, IDC_TWO_POINTS, IDC_DEG, IDC_SIGN_NOTE})
    if (wxWindow* p = FindWindow(id)) p->Enable(bDirection);
  // One-way load with mode 1 enables the edit but not the combo box; a two-way load turns off
  // both, whatever the mode.
  m_pCombo->Enable(bDirection && bCombo);
  m_pEdit->Enable(bDirection && bEdit);
}

// Disabled controls are read too, so an angle typed earlier survives a switch to another mode.
void CSlabDirWnd::TakeControls() {
  m_values["mode"] = std::to_string(Mode());
  m_values["angle"] = FromWx(m_pCombo->GetValue());
  m_values["edit"] = FromWx(m_pEdit->GetValue());
  // GetSelection gives -1 when nothing is selected, which is stored as 0.
  if (m_pLoadType) m_values["loadType"] = std::to_string(std::max(0, m_pLoadType->GetSelection()));
}

// An empty szButton means OK. Storing it also overwrites a button name left in the fields by an
// earlier round; the other buttons end with wxID_CANCEL and are told apart by their name.
void CSlabDirWnd::CloseWith(const char* szButton) {
  TakeControls();
  m_values["button"] = szButton;
  EndModal(*szButton ? wxID_CANCEL : wxID_OK);
}

void RegisterSlabDirWindows() {
  for (bool bLoading : {false, true}) {
    RegisterModalDialog(bLoading ? CMainSlabLoadingTypeDlg::kClassName : CMainSlabDirDefDlg::kClassName,
                        [bLoading](const ModalRequest& req) {
                          CSlabDirWnd wnd(calyra::ui::GetDialogParent(), bLoading, req.params);
                          // The window lives only for this call, so its fields are copied into the
                          // result before it goes.
                          ModalResult r;
                          r.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
                          // A window closed by its title bar or ESC is the close button.
                          if (r.code == IDOK || !createdlg::Get(wnd.GetValues(), "button").empty())
                            r.values = wnd.GetValues();
                          return r;
                        });
  }
}
