/*
 * Builds the dialog for a building's general data and moves that data between the controls and a
 * logic object. The record and the state of the picture choices stay in the logic object:
 * RecordToControls shows them, and ControlsToRecord writes the edits back on OK. The text edits
 * are kept in m_texts by control id, and TextOf links an id to its field in the record. Check
 * boxes and radio buttons report to the logic object first, then ShowChoices shows the state that
 * results. The function at the end makes the window available to the modal dialog mechanism.
 */
#include "buildinggeneralinfodlgwnd.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/ui/editunit.h"
#include "platform/ui/wxbridge.h"
#include "src/reports/buildinggeneralinfodlg.h"

namespace {

using D = CBuildingGeneralInfoDlg;
// Given to both the height edit and its unit label, so that the two stay on the same kind of unit.
constexpr int kLengthUnit = 1;
constexpr int IDC_BROWSE_COVER = 20001;  // the browse buttons of the two picture edits
constexpr int IDC_BROWSE_LOGO = 20002;

// The record's texts and their edits.
std::string* TextOf(T_BDGN_D& rec, UINT nID) {
  // Returns a pointer into the record, so the same lookup serves for reading and for writing. An
  // id without a case gives null and the callers pass over it: a new edit needs a case here, or
  // its text is neither shown nor stored.
  switch (nID) {
    case D::IDC_PROJECT: return &rec.strProject;
    case D::IDC_ADDRESS1: return &rec.strAddress1;
    case D::IDC_ADDRESS2: return &rec.strAddress2;
    case D::IDC_ADDRESS3: return &rec.strAddress3;
    case D::IDC_USE: return &rec.strUse;
    case D::IDC_NOTE: return &rec.strNote;
    case D::IDC_NONSTRUCT_BUILDING: return &rec.strNonStructBuilding;
    case D::IDC_NONSTRUCT_MACHINE: return &rec.strNonStructMachine;
    case D::IDC_ETC: return &rec.strEtc;
    case D::IDC_LOGO_PATH: return &rec.strLogoPath;
    case D::IDC_COVER_PATH: return &rec.strCoverPath;
    case D::IDC_DATE: return &rec.strDate;
    default: return nullptr;
  }
}

wxStaticText* Label(wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, ToWx(text)); }

}  // namespace

// The logic object is used before the constructor ends, when RecordToControls runs, so it must not
// be null, and it has to live as long as the window.
CBuildingGeneralInfoDlgWnd::CBuildingGeneralInfoDlgWnd(wxWindow* pParent, CBuildingGeneralInfoDlg* pLogic)
    : wxDialog(pParent, D::IDD, ToWx(D::kCaption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pLogic(pLogic) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* info = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("구조계산서 & 안전확인서 건물 정보"));
  wxWindow* pInfo = info->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 4, 6);
  grid->AddGrowableCol(1);
  grid->Add(Label(pInfo, "프로젝트 명 :"));
  grid->Add(AddText(pInfo, D::IDC_PROJECT, wxTE_MULTILINE, 40), 1, wxEXPAND);
  grid->Add(Label(pInfo, "대지 주소    :"));
  auto* address = new wxBoxSizer(wxHORIZONTAL);
  address->Add(AddText(pInfo, D::IDC_ADDRESS1), 1, wxRIGHT, 4);
  address->Add(AddText(pInfo, D::IDC_ADDRESS2), 1);
  grid->Add(address, 1, wxEXPAND);
  // Fills the label column, so that the third address line lands in the value column of the
  // two-column grid.
  grid->AddSpacer(0);
  grid->Add(AddText(pInfo, D::IDC_ADDRESS3), 1, wxEXPAND);
  grid->Add(Label(pInfo, "건물 용도    : "));
  grid->Add(AddText(pInfo, D::IDC_USE), 1, wxEXPAND);
  grid->Add(Label(pInfo, "건물 높이    :"));
  auto* height = new wxBoxSizer(wxHORIZONTAL);
  // The height is a number with a unit and is not created through AddText, so it is missing from
  // m_texts and both transfer methods handle it separately.
  m_pHeight = new CEditUnit(pInfo, D::IDC_HEIGHT);
  m_pHeight->SetUnitType(kLengthUnit);
  m_pHeightUnit = new CTextUnit(pInfo, D::IDC_HEIGHT_UNIT);
  m_pHeightUnit->SetUnitType(kLengthUnit);
  height->Add(m_pHeight, 1, wxRIGHT, 4);
  height->Add(m_pHeightUnit, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(height, 1, wxEXPAND);
  grid->Add(Label(pInfo, "특기 사항    :"));
  grid->Add(AddText(pInfo, D::IDC_NOTE, wxTE_MULTILINE, 50), 1, wxEXPAND);
  info->Add(grid, 1, wxEXPAND | wxALL, 4);
  top->Add(info, 0, wxEXPAND | wxALL, 6);

  auto* nonStruct =
      new wxStaticBoxSizer(new wxStaticBox(this, D::IDC_NONSTRUCT_GROUP, ToWx("안전확인서 비구조요소 & 특이사항")),
                           wxVERTICAL);
  wxWindow* pNon = nonStruct->GetStaticBox();
  auto* grid2 = new wxFlexGridSizer(2, 4, 6);
  grid2->AddGrowableCol(1);
  grid2->Add(Label(pNon, "건축           :\n비구조요소  "));
  grid2->Add(AddText(pNon, D::IDC_NONSTRUCT_BUILDING, wxTE_MULTILINE, 50), 1, wxEXPAND);
  grid2->Add(Label(pNon, "기계·전기    :\n비구조요소  "));
  grid2->Add(AddText(pNon, D::IDC_NONSTRUCT_MACHINE, wxTE_MULTILINE, 50), 1, wxEXPAND);
  grid2->Add(Label(pNon, "특이 사항    :"));
  grid2->Add(AddText(pNon, D::IDC_ETC, wxTE_MULTILINE, 50), 1, wxEXPAND);
  nonStruct->Add(grid2, 1, wxEXPAND | wxALL, 4);
  top->Add(nonStruct, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

  auto* options = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("구조계산서 적용옵션"));
  wxWindow* pOpt = options->GetStaticBox();
  // Builds the same group of controls for the cover and for the logo. The check box and radio
  // parameters are references to members, which the lambda sets.
  auto pictureRow = [&](wxCheckBox*& check, UINT nCheck, const char* checkText, wxRadioButton* (&radios)[2],
                        UINT nFirst, const char* firstText, UINT nSecond, UINT nPath, int nBrowse) {
    check = new wxCheckBox(pOpt, static_cast<int>(nCheck), ToWx(checkText));
    options->Add(check, 0, wxALL, 3);
    // wxRB_GROUP starts a new group, and the second button joins it by not having the style.
    // Without it the cover and logo buttons would exclude each other.
    radios[0] = new wxRadioButton(pOpt, static_cast<int>(nFirst), ToWx(firstText), wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    options->Add(radios[0], 0, wxLEFT | wxBOTTOM, 16);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    radios[1] = new wxRadioButton(pOpt, static_cast<int>(nSecond), ToWx("그림지정 :"));
    row->Add(radios[1], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(AddText(pOpt, nPath), 1, wxRIGHT, 2);
    row->Add(new wxButton(pOpt, nBrowse, ToWx("..."), wxDefaultPosition, wxSize(32, -1)));
    options->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 16);
  };
  pictureRow(m_pCover, D::IDC_COVER_CHECK, "표지/간지그림", m_pCoverRadios, D::IDC_COVER_MODEL,
             "Ovra모델(Perspective View)사용", D::IDC_COVER_FILE, D::IDC_COVER_PATH, IDC_BROWSE_COVER);
  pictureRow(m_pLogo, D::IDC_LOGO_CHECK, "로고삽입", m_pLogoRadios, D::IDC_LOGO_BUILTIN, "기본 로고", D::IDC_LOGO_FILE,
             D::IDC_LOGO_PATH, IDC_BROWSE_LOGO);
  auto* date = new wxBoxSizer(wxHORIZONTAL);
  date->Add(new wxStaticText(pOpt, D::IDC_DATE_LABEL, ToWx("작 성 일 :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  date->Add(AddText(pOpt, D::IDC_DATE), 1);
  options->Add(date, 0, wxEXPAND | wxALL, 3);
  top->Add(options, 0, wxEXPAND | wxALL, 6);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, D::IDC_RESET, ToWx("초기화")), 0, wxALL, 4);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, ToWx("확인"));
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("닫기")), 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND | wxALL, 2);
  SetSizerAndFit(top);
  // Widens the fitted window to at least 560 pixels and keeps the fitted height.
  SetSize(wxSize(std::max(GetSize().x, 560), GetSize().y));

  // Command events of the child controls travel up to the dialog, so one handler per event type
  // serves them and tells the controls apart by id.
  Bind(wxEVT_BUTTON, &CBuildingGeneralInfoDlgWnd::OnButton, this);
  Bind(wxEVT_CHECKBOX, &CBuildingGeneralInfoDlgWnd::OnCheck, this);
  Bind(wxEVT_RADIOBUTTON, &CBuildingGeneralInfoDlgWnd::OnRadio, this);
  // Needs the finished controls: it uses the height edit and the check boxes, and looks up the
  // browse buttons by id.
  RecordToControls();
  CentreOnParent();
}

// Enters the edit in m_texts, which is what makes it take part in the transfer to and from the
// record. The parent window owns the edit; a second edit with the same id would take the place of
// the first in the map.
wxTextCtrl* CBuildingGeneralInfoDlgWnd::AddText(wxWindow* parent, UINT nID, long style, int nHeight) {
  auto* edit = new wxTextCtrl(parent, static_cast<int>(nID), wxEmptyString, wxDefaultPosition, wxSize(-1, nHeight), style);
  m_texts[nID] = edit;
  return edit;
}

void CBuildingGeneralInfoDlgWnd::RecordToControls() {
  T_BDGN_D& rec = m_pLogic->Record();
  // ChangeValue sets the text without sending a text event, unlike SetValue.
  for (auto& [nID, edit] : m_texts)
    if (std::string* text = TextOf(rec, nID)) edit->ChangeValue(ToWx(*text));
  m_pHeight->SetEditUnit(rec.dHeight);
  ShowChoices();
}

// Takes the state from the logic object and leaves the texts alone, so what has been typed
// survives a click on a check box or radio button.
void CBuildingGeneralInfoDlgWnd::ShowChoices() {
  const auto show = [](const D::T_PICTURE_CHOICE& c, wxCheckBox* check, wxRadioButton* (&radios)[2], wxTextCtrl* path) {
    check->SetValue(c.bChecked);
    // Setting one button clears the other of its group; an index outside 0 and 1 leaves both as
    // they are.
    if (c.nRadio >= 0 && c.nRadio < 2) radios[c.nRadio]->SetValue(true);
    for (wxRadioButton* r : radios) r->Enable(c.bRadiosEnabled);
    path->Enable(c.bPathEnabled);
  };
  // Relies on the constructor having added both path edits, since operator[] would insert a null
  // pointer for a missing id.
  show(m_pLogic->Cover(), m_pCover, m_pCoverRadios, m_texts[D::IDC_COVER_PATH]);
  show(m_pLogic->Logo(), m_pLogo, m_pLogoRadios, m_texts[D::IDC_LOGO_PATH]);
  // The browse buttons are not kept as members; they follow the state of the path edit beside
  // them.
  FindWindow(IDC_BROWSE_COVER)->Enable(m_pLogic->Cover().bPathEnabled);
  FindWindow(IDC_BROWSE_LOGO)->Enable(m_pLogic->Logo().bPathEnabled);
}

void CBuildingGeneralInfoDlgWnd::ControlsToRecord() {
  T_BDGN_D& rec = m_pLogic->Record();
  for (auto& [nID, edit] : m_texts)
    if (std::string* text = TextOf(rec, nID)) *text = FromWx(edit->GetValue());
  double dHeight = 0.0;
  // When the edit gives no value, the record keeps its former height.
  if (m_pHeight->GetEditValue(dHeight)) rec.dHeight = dHeight;
  // Comes last, when the record already holds the texts and the height.
  m_pLogic->ControlsToRecord();
}

void CBuildingGeneralInfoDlgWnd::OnButton(wxCommandEvent& evt) {
  switch (evt.GetId()) {
    case wxID_OK:
      // The record is filled before OnOK is asked. If OnOK refuses, the dialog stays open and the
      // record already holds the new entries.
      ControlsToRecord();
      if (m_pLogic->OnOK()) EndModal(wxID_OK);
      break;
    case D::IDC_RESET:
      m_pLogic->OnReset();
      // The reset happens in the logic object, so the controls have to be loaded again to show it.
      RecordToControls();
      break;
    case IDC_BROWSE_COVER:
      OnBrowse(D::IDC_COVER_PATH);
      break;
    case IDC_BROWSE_LOGO:
      OnBrowse(D::IDC_LOGO_PATH);
      break;
    default:
      // Passes the event on, which lets wxDialog's own handling close the window on Cancel.
      evt.Skip();
      break;
  }
}

void CBuildingGeneralInfoDlgWnd::OnCheck(wxCommandEvent& evt) {
  if (evt.GetId() == static_cast<int>(D::IDC_COVER_CHECK)) m_pLogic->OnCoverPictureCheck(evt.IsChecked());
  if (evt.GetId() == static_cast<int>(D::IDC_LOGO_CHECK)) m_pLogic->OnLogoCheck(evt.IsChecked());
  ShowChoices();
}

void CBuildingGeneralInfoDlgWnd::OnRadio(wxCommandEvent& evt) {
  switch (evt.GetId()) {
    // The numbers 0 and 1 are the positions of the buttons in the radio arrays, as ShowChoices
    // uses them.
    case D::IDC_COVER_MODEL: m_pLogic->OnCoverSourceRadio(0); break;
    case D::IDC_COVER_FILE: m_pLogic->OnCoverSourceRadio(1); break;
    case D::IDC_LOGO_BUILTIN: m_pLogic->OnLogoSourceRadio(0); break;
    case D::IDC_LOGO_FILE: m_pLogic->OnLogoSourceRadio(1); break;
    default: break;
  }
  ShowChoices();
}

void CBuildingGeneralInfoDlgWnd::OnBrowse(UINT nEdit) {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "1";
  req.params["filter"] = D::kImageFilter;
  // The path now in the edit is handed to the file dialog as its file name.
  req.params["filename"] = FromWx(m_texts[nEdit]->GetValue());
  const ModalResult r = RunModal(req);
  // Cancelling or an empty path leaves the edit as it was. A chosen path goes into the edit alone
  // and reaches the record on OK.
  if (r.code == IDOK && !r.path.empty()) m_texts[nEdit]->ChangeValue(ToWx(r.path));
}

void RegisterBuildingGeneralInfoDlgWindow() {
  RegisterModalDialog(D::kClassName, [](const ModalRequest&) {
    ModalResult res;
    // The request carries nothing the window needs: it works on the logic object that is running,
    // and without one the default result goes back and no window opens.
    CBuildingGeneralInfoDlg* pLogic = CBuildingGeneralInfoDlg::GetRunning();
    if (!pLogic) return res;
    CBuildingGeneralInfoDlgWnd dlg(calyra::ui::GetDialogParent(), pLogic);
    // Any end other than OK is reported as cancelled.
    res.code = dlg.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return res;
  });
}
