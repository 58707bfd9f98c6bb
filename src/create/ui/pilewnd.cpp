/*
 * Supplies the windows of four dialogs in two ways. The area load and finish dialogs share
 * CCreateFormDlg: a table of fields and a Validate function are enough, and the values travel as
 * text in the request and the result. The two pile windows hold a reference to the running dialog
 * object instead, fill their controls from it and call its handlers, closing once the object
 * reports that it has closed. Their result carries a code and no values, because the input is
 * passed to the object directly.
 */
#include "pilewnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/create/arealoaddlg.h"
#include "src/create/finishmatldlg.h"
#include "src/create/pilearrange.h"
#include "src/create/pilelengthreduce.h"
#include "src/create/ui/createformdlg.h"

namespace {

// The keys name the values in the request, in the check by Validate and in the result, so renaming
// one here alone would cut the field off from its dialog. The input method is entered as a number,
// which is why its label lists the choices.
const std::vector<T_FORM_FIELD> kAreaLoadFields = {
    {"kind", "입력 방법 (1 사각형, 2 다각형, 3/4 부재 선택)", false},
    {"value", "하중", false},
    {"number", "하중 번호", false},
};
const std::vector<T_FORM_FIELD> kFinishFields = {
    {"kind", "입력 방법 (3 사각형, 4 다각형, 그 밖은 부재 선택)", false},
    {"fmat", "마감재료 번호", false},
    {"name", "새 마감재료 이름", false},
    {"dl", "고정하중 (DL)", false},
    {"ll", "활하중 (LL)", false},
};

// The lambda outlives this call and captures by value: the field table and the check are copied,
// but of szTitle just the pointer is, so the title must be a string that lasts, such as the
// literals passed below.
void RegisterForm(const char* szClassName, const char* szTitle, const std::vector<T_FORM_FIELD>& fields,
                  CCreateFormDlg::Validator validate) {
  RegisterModalDialog(szClassName, [=](const ModalRequest& req) {
    ModalResult r;
    CCreateFormDlg dlg(calyra::ui::GetDialogParent(), szTitle, fields, req.params, validate);
    if (dlg.ShowModal() != wxID_OK) return r;
    r.code = IDOK;
    r.values = dlg.GetValues();
    return r;
  });
}

// "파일 배치" (945).
class CPileArrangeWnd : public wxDialog {
 public:
  CPileArrangeWnd(wxWindow* pParent, CMainPileArrangeDlg& dlg)
      : wxDialog(pParent, wxID_ANY, ToWx("파일 배치")), m_dlg(dlg) {
    auto* pTop = new wxBoxSizer(wxVERTICAL);

    auto* pInfo = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("파일정보"));
    auto* pGrid = new wxFlexGridSizer(2, 5, 8);
    pGrid->Add(new wxStaticText(pInfo->GetStaticBox(), wxID_ANY, ToWx("파일 개수 :")), 0, wxALIGN_CENTER_VERTICAL);
    m_pCount = new wxComboBox(pInfo->GetStaticBox(), CMainPileArrangeDlg::IDC_PILE_COUNT);
    // The selection index is later given to OnSelectCount, so the entries have to stay in the
    // order of GetCountItems. A sorted combo box would break that link.
    for (const auto& item : dlg.GetCountItems()) m_pCount->Append(ToWx(item.first));
    // Setting the text of an editable combo box sends wxEVT_TEXT. The handlers are bound further
    // down, so filling the window does not count as an edit.
    m_pCount->SetValue(ToWx(dlg.GetCountText()));
    pGrid->Add(m_pCount, 1, wxEXPAND);
    pGrid->Add(new wxStaticText(pInfo->GetStaticBox(), wxID_ANY, ToWx("파일직경 :")), 0, wxALIGN_CENTER_VERTICAL);
    m_pDia = new wxComboBox(pInfo->GetStaticBox(), CMainPileArrangeDlg::IDC_PILE_DIA);
    for (const std::string& item : dlg.GetDiaItems()) m_pDia->Append(ToWx(item));
    m_pDia->SetValue(ToWx(dlg.GetDiaText()));
    pGrid->Add(m_pDia, 1, wxEXPAND);
    pInfo->Add(pGrid, 0, wxALL | wxEXPAND, 5);
    pTop->Add(pInfo, 0, wxALL | wxEXPAND, 8);

    auto* pPlace = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx("배치방법"));
    struct Button {
      UINT id;
      const char* text;
    };
    for (const Button& b : {Button{CMainPileArrangeDlg::IDC_PLACE_COLUMN, "기둥 선택"},
                            Button{CMainPileArrangeDlg::IDC_PLACE_POINT, "한 점 배치"},
                            Button{CMainPileArrangeDlg::IDC_PLACE_LINE, "두 점 배치"},
                            Button{CMainPileArrangeDlg::IDC_PLACE_ARC, "호 배치"}})
      pPlace->Add(new wxButton(pPlace->GetStaticBox(), static_cast<int>(b.id), ToWx(b.text)), 1, wxALL, 3);
    pTop->Add(pPlace, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);

    auto* pShow = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx("보기/감추기"));
    m_pSpacing = new wxCheckBox(pShow->GetStaticBox(), CMainPileArrangeDlg::IDC_SHOW_SPACING, ToWx("파일 간격"));
    m_pCountLabel = new wxCheckBox(pShow->GetStaticBox(), CMainPileArrangeDlg::IDC_SHOW_COUNT, ToWx("파일 수량"));
    m_pSpacing->SetValue(dlg.GetShowSpacing());
    m_pCountLabel->SetValue(dlg.GetShowCount());
    pShow->Add(m_pSpacing, 0, wxALL, 3);
    pShow->Add(m_pCountLabel, 0, wxALL, 3);
    pTop->Add(pShow, 0, wxALL | wxEXPAND, 8);

    // OK and close stay in reach (Enter is OK, ESC closes).
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->AddStretchSpacer();
    pButtons->Add(new wxButton(this, wxID_OK, ToWx("확인")), 0, wxALL, 3);
    pButtons->Add(new wxButton(this, wxID_CANCEL, ToWx("닫기")), 0, wxALL, 3);
    pTop->Add(pButtons, 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(pTop);
    SetEscapeId(wxID_CANCEL);

    // Picking an entry passes its index and typing passes the text, so the logic can tell the two
    // apart. Both may change which placements are possible, hence the update after each.
    m_pCount->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      m_dlg.OnSelectCount(m_pCount->GetSelection());
      UpdateEnabling();
    });
    m_pCount->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_dlg.OnEditCount(FromWx(m_pCount->GetValue()));
      UpdateEnabling();
    });
    m_pDia->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { m_dlg.OnSelectDia(m_pDia->GetSelection()); });
    m_pDia->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_dlg.OnEditDia(FromWx(m_pDia->GetValue())); });
    // Button events travel up from the static box to the dialog, so they can be bound here by id
    // without keeping pointers to the buttons.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnPlaceColumn(); }); },
         CMainPileArrangeDlg::IDC_PLACE_COLUMN);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnPlacePoint(); }); },
         CMainPileArrangeDlg::IDC_PLACE_POINT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnPlaceLine(); }); },
         CMainPileArrangeDlg::IDC_PLACE_LINE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnPlaceArc(); }); },
         CMainPileArrangeDlg::IDC_PLACE_ARC);
    // This handler replaces wxDialog's own for OK, so the window stays open unless the logic
    // closes itself in OnOK. Cancel has no handler here and ends the window without telling the
    // logic.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnOK(); }); }, wxID_OK);
    m_pSpacing->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_dlg.OnShowSpacing(m_pSpacing->GetValue()); });
    m_pCountLabel->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_dlg.OnShowCount(m_pCountLabel->GetValue()); });
    UpdateEnabling();
  }

 private:
  // Runs a handler of the logic and closes when the logic has closed.
  template <class F>
  void Act(F fn) {
    // The logic decides about closing: after a handler that leaves it open, the window simply
    // stays. The result is mapped from the IDOK used by the logic to the wx id that ends the modal
    // loop.
    fn();
    if (m_dlg.IsClosed()) EndModal(m_dlg.GetResult() == IDOK ? wxID_OK : wxID_CANCEL);
  }
  void UpdateEnabling() {
    // Column selection is not in this list, so its button stays enabled whatever the pile count
    // is.
    for (UINT id : {CMainPileArrangeDlg::IDC_PLACE_POINT, CMainPileArrangeDlg::IDC_PLACE_LINE,
                    CMainPileArrangeDlg::IDC_PLACE_ARC})
      if (wxWindow* p = FindWindow(static_cast<int>(id))) p->Enable(m_dlg.IsEnabled(id));
  }

  // Not owned: the dialog object must outlive the window, whose handlers call it directly.
  CMainPileArrangeDlg& m_dlg;
  wxComboBox* m_pCount = nullptr;
  wxComboBox* m_pDia = nullptr;
  wxCheckBox* m_pSpacing = nullptr;
  wxCheckBox* m_pCountLabel = nullptr;
};

// "파일 영역 조정" (959).
class CPileLengthReduceWnd : public wxDialog {
 public:
  // The edits are filled from the dialog object here and not refreshed afterwards. Typed text
  // stays in the window until Act passes it on, so leaving with Cancel drops it.
  CPileLengthReduceWnd(wxWindow* pParent, CMainPileLengthReduceDlg& dlg)
      : wxDialog(pParent, wxID_ANY, ToWx("파일 영역 조정")), m_dlg(dlg) {
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    auto* pBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("조정 길이"));
    auto* pGrid = new wxFlexGridSizer(4, 5, 8);
    m_pLeft = AddRow(pBox, pGrid, "좌/하 :", dlg.GetLeftText(), CMainPileLengthReduceDlg::IDC_LEFT,
                     CMainPileLengthReduceDlg::IDC_MEASURE_LEFT);
    m_pRight = AddRow(pBox, pGrid, "우/상 :", dlg.GetRightText(), CMainPileLengthReduceDlg::IDC_RIGHT,
                      CMainPileLengthReduceDlg::IDC_MEASURE_RIGHT);
    pBox->Add(pGrid, 0, wxALL | wxEXPAND, 5);
    pTop->Add(pBox, 0, wxALL | wxEXPAND, 8);
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->Add(new wxButton(this, CMainPileLengthReduceDlg::IDC_APPLY, ToWx("적용")), 0, wxALL, 3);
    pButtons->Add(new wxButton(this, wxID_CANCEL, ToWx("닫기")), 0, wxALL, 3);
    pButtons->Add(new wxButton(this, wxID_OK, ToWx("확인")), 0, wxALL, 3);
    pTop->Add(pButtons, 0, wxALL | wxALIGN_RIGHT, 5);
    SetSizerAndFit(pTop);
    SetEscapeId(wxID_CANCEL);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnApplyButton(); }); },
         CMainPileLengthReduceDlg::IDC_APPLY);
    // Binding wxID_OK keeps wxDialog from closing the window by itself; Act closes it if OnOK has
    // closed the logic.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnOK(); }); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnMeasureLeft(); }); },
         CMainPileLengthReduceDlg::IDC_MEASURE_LEFT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { m_dlg.OnMeasureRight(); }); },
         CMainPileLengthReduceDlg::IDC_MEASURE_RIGHT);
  }

 private:
  wxTextCtrl* AddRow(wxStaticBoxSizer* pBox, wxFlexGridSizer* pGrid, const char* label, const std::string& value,
                     UINT nEdit, UINT nMeasure) {
    // Adds exactly four cells (label, edit, unit, button) to match the four columns of the grid;
    // another number would push the next row out of line.
    wxWindow* pParent = pBox->GetStaticBox();
    pGrid->Add(new wxStaticText(pParent, wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
    auto* pEdit = new wxTextCtrl(pParent, static_cast<int>(nEdit), ToWx(value));
    pGrid->Add(pEdit, 1, wxEXPAND);
    pGrid->Add(new wxStaticText(pParent, wxID_ANY, ToWx("mm")), 0, wxALIGN_CENTER_VERTICAL);
    // The measure buttons stay in reach beside their lengths.
    pGrid->Add(new wxButton(pParent, static_cast<int>(nMeasure), ToWx("측정")), 0);
    return pEdit;
  }
  template <class F>
  void Act(F fn) {
    // Both texts are handed over before the handler runs, even if it concerns one side, so
    // measuring the left length does not lose what was typed for the right one.
    m_dlg.SetLeftText(FromWx(m_pLeft->GetValue()));
    m_dlg.SetRightText(FromWx(m_pRight->GetValue()));
    fn();
    if (m_dlg.IsClosed()) EndModal(m_dlg.GetResult() == IDOK ? wxID_OK : wxID_CANCEL);
  }

  CMainPileLengthReduceDlg& m_dlg;
  wxTextCtrl* m_pLeft = nullptr;
  wxTextCtrl* m_pRight = nullptr;
};

}  // namespace

void RegisterAreaPileDialogs() {
  // The field tables are copied during this call. They are filled when the program initialises its
  // globals, so the function must not be called from the initialiser of a global in another source
  // file.
  RegisterForm(CCmdAreaLoad_AssignDlg::kClassName, "면하중 지정", kAreaLoadFields, &CCmdAreaLoad_AssignDlg::Validate);
  RegisterForm(CCmdFinishMatl_AssignDlg::kClassName, "마감 지정", kFinishFields, &CCmdFinishMatl_AssignDlg::Validate);
  RegisterModalDialog(CMainPileArrangeDlg::kClassName, [](const ModalRequest&) {
    ModalResult r;
    // Without a running dialog object there is nothing to show, and the result is returned as
    // constructed.
    if (CMainPileArrangeDlg* p = CMainPileArrangeDlg::GetRunning()) {
      CPileArrangeWnd wnd(calyra::ui::GetDialogParent(), *p);
      wnd.ShowModal();
      // The return value of ShowModal is not used; the object's own state counts. After Cancel or
      // ESC the logic has not closed, so the code is IDCANCEL. The object is read after the window
      // has ended, so it must still exist then.
      r.code = p->IsClosed() ? p->GetResult() : IDCANCEL;
    }
    return r;
  });
  RegisterModalDialog(CMainPileLengthReduceDlg::kClassName, [](const ModalRequest&) {
    ModalResult r;
    // Works like the registration above: the window edits the running object, and the code comes
    // from that object if it has closed.
    if (CMainPileLengthReduceDlg* p = CMainPileLengthReduceDlg::GetRunning()) {
      CPileLengthReduceWnd wnd(calyra::ui::GetDialogParent(), *p);
      wnd.ShowModal();
      r.code = p->IsClosed() ? p->GetResult() : IDCANCEL;
    }
    return r;
  });
}
