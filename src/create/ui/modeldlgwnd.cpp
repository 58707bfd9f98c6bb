/*
 * Builds four wxWidgets dialogs from a map of text fields and turns their controls back into such
 * a map. A constructor reads its fields through createdlg::Get or FieldInt, limits numbers to what
 * a control or array can take and lays out the controls; GetValues collects the input once the
 * window has closed with OK. The template Register joins both ends: it builds a window for a
 * request, runs it modally and copies the values out before the window is destroyed. Rules such as
 * when a ratio applies are asked of short-lived logic objects from src/create.
 */
#include "modeldlgwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/create/precisiondlg.h"
#include "src/create/predesigndlg.h"
#include "src/create/prefsnapdlg.h"
#include "src/create/sectdlg.h"
#include "src/create/workplanedlg.h"

namespace {

// Reads a whole number. The outcome of ReadInt is not looked at: n starts as nDefault, which stays
// if ReadInt leaves n alone. The result has no range check, so callers that use it as an index, a
// slider position or an enum clamp it first.
int FieldInt(const T_DLG_FIELDS& f, const std::string& key, int nDefault = 0) {
  int n = nDefault;
  createdlg::ReadInt(f, key.c_str(), n);
  return n;
}

wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY) {
  return new wxStaticText(parent, id, ToWx(text));
}

// The OK and close buttons at the bottom right.
wxSizer* Buttons(wxWindow* parent, const char* szOK, const char* szClose) {
  // The standard ids do the work: wxDialog itself ends the modal loop for wxID_OK and wxID_CANCEL,
  // so the windows using this row bind no handlers for the buttons.
  auto* p = new wxBoxSizer(wxHORIZONTAL);
  p->AddStretchSpacer();
  p->Add(new wxButton(parent, wxID_OK, ToWx(szOK)), 0, wxALL, 3);
  p->Add(new wxButton(parent, wxID_CANCEL, ToWx(szClose)), 0, wxALL, 3);
  return p;
}

// ---------------------------------------------------------------------------------------------
// The work plane box: no caption, Enter in either edit accepts, ESC closes.
class CWorkPlaneWnd : public wxDialog {
 public:
  CWorkPlaneWnd(wxWindow* pParent, const T_DLG_FIELDS& f)
      : wxDialog(pParent, static_cast<int>(CMainWorkPlaneDlg::IDD), wxString(), wxDefaultPosition, wxDefaultSize,
                 wxBORDER_RAISED) {
    SetFont(calyra::ui::GetProgramFont());
    const wxString unit = ToWx(createdlg::Get(f, "unit").empty() ? "mm" : createdlg::Get(f, "unit"));
    auto* pGrid = new wxFlexGridSizer(3, 4, 6);
    pGrid->Add(Label(this, "편심"), 0, wxALIGN_CENTER_VERTICAL);
    m_pEcc = new wxTextCtrl(this, CMainWorkPlaneDlg::IDC_ECCENTRICITY, ToWx(createdlg::Get(f, "eccentricity")),
                            wxDefaultPosition, wxSize(90, -1), wxTE_PROCESS_ENTER);
    pGrid->Add(m_pEcc);
    pGrid->Add(new wxStaticText(this, CMainWorkPlaneDlg::IDC_ECC_UNIT, unit), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(Label(this, "현재층 레벨로부터"), 0, wxALIGN_CENTER_VERTICAL);
    // The level cannot be typed in, but the edit still handles Enter, so the box can be accepted
    // with the focus here too. Its text goes through the same check as the eccentricity.
    m_pLevel = new wxTextCtrl(this, CMainWorkPlaneDlg::IDC_LEVEL, ToWx(createdlg::Get(f, "level")), wxDefaultPosition,
                              wxSize(90, -1), wxTE_PROCESS_ENTER | wxTE_READONLY);
    pGrid->Add(m_pLevel);
    pGrid->Add(new wxStaticText(this, CMainWorkPlaneDlg::IDC_LEVEL_UNIT, unit), 0, wxALIGN_CENTER_VERTICAL);
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    pTop->Add(pGrid, 0, wxALL, 8);
    SetSizerAndFit(pTop);
    SetEscapeId(wxID_CANCEL);
    // Shifted by the caller's offset and kept on the screen.
    const wxPoint offset(FieldInt(f, "x"), FieldInt(f, "y"));
    // With no offset the box keeps its default place. The move comes after SetSizerAndFit because
    // the clamping below needs the final size.
    if (offset != wxPoint(0, 0)) {
      const int nDisplay = wxDisplay::GetFromWindow(pParent ? pParent : this);
      // A window that lies on no display gives wxNOT_FOUND; the first display is used then.
      const wxRect screen = wxDisplay(nDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(nDisplay)).GetClientArea();
      wxRect rc = GetRect();
      rc.Offset(offset);
      // Example: on a screen from 0 to 1919 a box 300 wide may start at 1619 at most, so x = 1700
      // becomes 1619. For a box wider than the screen the upper bound would fall below the lower
      // one, which std::clamp does not allow; std::max lifts it to screen.x and the left edge
      // stays visible.
      rc.x = std::clamp(rc.x, screen.x, std::max(screen.x, screen.GetRight() - rc.width));
      rc.y = std::clamp(rc.y, screen.y, std::max(screen.y, screen.GetBottom() - rc.height));
      Move(rc.GetPosition());
    }
    // The edits send this event because of wxTE_PROCESS_ENTER; without that style Enter would not
    // reach TryOK.
    for (wxTextCtrl* p : {m_pEcc, m_pLevel}) p->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { TryOK(); });
  }
  // Returns just the two edits: unit, x and y are not handed back, whereas the other windows here
  // start from a copy of their request.
  T_DLG_FIELDS GetValues() const {
    return {{"eccentricity", FromWx(m_pEcc->GetValue())}, {"level", FromWx(m_pLevel->GetValue())}};
  }

 private:
  // Accepted only when both read as numbers; the box stays open otherwise.
  void TryOK() {
    // This temporary object serves as the check: its OnOK gets both texts and its answer decides
    // whether the modal loop ends. The caller's values are read later by GetValues, not taken from
    // this object.
    CMainWorkPlaneDlg dlg;
    if (dlg.OnOK(FromWx(m_pEcc->GetValue()), FromWx(m_pLevel->GetValue()))) EndModal(wxID_OK);
  }
  wxTextCtrl* m_pEcc = nullptr;
  wxTextCtrl* m_pLevel = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Grouping precision: one slider for the level of the tab shown.
class CPrecisionWnd : public wxDialog {
 public:
  CPrecisionWnd(wxWindow* pParent, const T_DLG_FIELDS& f)
      : wxDialog(pParent, static_cast<int>(CPrecisionGroupDlg::IDD), ToWx("정밀도 설정")), m_values(f) {
    SetFont(calyra::ui::GetProgramFont());
    // The keys are level0, level1 and so on, one for each element of m_levels. The range is that
    // of the slider: a stored 9 becomes 5 and a stored 0 becomes 1.
    for (size_t i = 0; i < m_levels.size(); ++i) m_levels[i] = std::clamp(FieldInt(f, "level" + std::to_string(i), 3), 1, 5);
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    m_pTabs = new wxNotebook(this, CPrecisionGroupDlg::IDC_TAB);
    // The pages are empty one-pixel panels: the notebook is a mere tab strip and the slider below
    // it is shared. A tab's index is used directly on m_levels, so TabNames has to give KIND_COUNT
    // names.
    for (const char* name : CPrecisionGroupDlg::TabNames()) m_pTabs->AddPage(new wxPanel(m_pTabs, wxID_ANY, wxDefaultPosition, wxSize(1, 1)), ToWx(name));
    pTop->Add(m_pTabs, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 8);
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    pRow->Add(Label(this, "정밀도 : "), 0, wxALIGN_CENTER_VERTICAL);
    m_pSlider = new wxSlider(this, CPrecisionGroupDlg::IDC_SLIDER, 3, 1, 5, wxDefaultPosition, wxSize(180, -1),
                             wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    pRow->Add(m_pSlider, 1, wxLEFT | wxRIGHT, 6);
    m_pLevelText = Label(this, "단계", CPrecisionGroupDlg::IDC_LEVEL_TEXT);
    pRow->Add(m_pLevelText, 0, wxALIGN_CENTER_VERTICAL);
    pTop->Add(pRow, 0, wxALL | wxEXPAND, 8);
    pTop->Add(Label(this, "단계가 높을수록 단면이름의 종류가 세분화됩니다."), 0, wxLEFT | wxRIGHT, 8);
    m_pSlab = new wxCheckBox(this, CPrecisionGroupDlg::IDC_SLAB_GROUP, ToWx("내력벽식 슬래브 그룹핑"), wxDefaultPosition,
                             wxDefaultSize, wxCHK_3STATE);
    m_pWall = new wxCheckBox(this, CPrecisionGroupDlg::IDC_WALL_OPENING_GROUP, ToWx("벽체 개구부 하부벽체 그룹핑"),
                             wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    // 0, 1 and 2 are the unchecked, checked and undetermined states of wxCheckBoxState, so the
    // clamp keeps the cast within the enum. GetValues writes the same numbers back.
    m_pSlab->Set3StateValue(static_cast<wxCheckBoxState>(std::clamp(FieldInt(f, "check1589"), 0, 2)));
    m_pWall->Set3StateValue(static_cast<wxCheckBoxState>(std::clamp(FieldInt(f, "check1590"), 0, 2)));
    pTop->Add(m_pSlab, 0, wxALL, 8);
    pTop->Add(m_pWall, 0, wxLEFT | wxRIGHT, 8);
    pTop->Add(Buttons(this, "확인", "취소"), 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(pTop);
    SetEscapeId(wxID_CANCEL);

    // Keeps the level of the tab being left before ShowTab loads the slider for the new one. The
    // old selection is -1 when no page was selected, and that must not become an array index.
    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
      if (e.GetOldSelection() >= 0) m_levels[static_cast<size_t>(e.GetOldSelection())] = m_pSlider->GetValue();
    });
    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) { ShowTab(e.GetSelection()); });
    m_pSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
      m_levels[static_cast<size_t>(m_pTabs->GetSelection())] = m_pSlider->GetValue();
      m_pLevelText->SetLabel(ToWx(CPrecisionGroupDlg::LevelText(m_pSlider->GetValue())));
    });
    const int nTab = std::clamp(FieldInt(f, "tab"), 0, static_cast<int>(m_levels.size()) - 1);
    // ChangeSelection sends no page events, unlike SetSelection, so ShowTab is called by hand to
    // load the slider and its caption.
    m_pTabs->ChangeSelection(static_cast<size_t>(nTab));
    ShowTab(nTab);
  }
  // Starts from the request's fields so that keys without a control come back unchanged. The shown
  // tab's level is taken from the slider into a copy of m_levels, since the method is const. The
  // state of a hidden check is returned as well.
  T_DLG_FIELDS GetValues() const {
    T_DLG_FIELDS f = m_values;
    f["tab"] = std::to_string(m_pTabs->GetSelection());
    std::array<int, T_PREG_D::KIND_COUNT> levels = m_levels;
    levels[static_cast<size_t>(m_pTabs->GetSelection())] = m_pSlider->GetValue();
    for (size_t i = 0; i < levels.size(); ++i) f["level" + std::to_string(i)] = std::to_string(levels[i]);
    f["check1589"] = std::to_string(static_cast<int>(m_pSlab->Get3StateValue()));
    f["check1590"] = std::to_string(static_cast<int>(m_pWall->Get3StateValue()));
    return f;
  }

 private:
  // Loads the shared controls with the state of one tab. The caption is set here too, because
  // moving the slider from code does not run its handler. The dialog was fitted while both checks
  // were visible, so it keeps its size and Layout only rearranges the rows.
  void ShowTab(int nTab) {
    const int nLevel = m_levels[static_cast<size_t>(nTab)];
    m_pSlider->SetValue(nLevel);
    m_pLevelText->SetLabel(ToWx(CPrecisionGroupDlg::LevelText(nLevel)));
    m_pSlab->Show(nTab == CPrecisionGroupDlg::kSlabTab);
    m_pWall->Hide();
    Layout();
  }
  T_DLG_FIELDS m_values;
  std::array<int, T_PREG_D::KIND_COUNT> m_levels{};
  wxNotebook* m_pTabs = nullptr;
  wxSlider* m_pSlider = nullptr;
  wxStaticText* m_pLevelText = nullptr;
  wxCheckBox* m_pSlab = nullptr;
  wxCheckBox* m_pWall = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Preliminary design: the beam and column pages.
class CPreDesignWnd : public wxDialog {
 public:
  CPreDesignWnd(wxWindow* pParent, const T_DLG_FIELDS& f)
      : wxDialog(pParent, static_cast<int>(CPreDesignDlg::IDD), ToWx("예비설계")), m_values(f) {
    SetFont(calyra::ui::GetProgramFont());
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    m_pTabs = new wxNotebook(this, CPreDesignDlg::IDC_TAB);
    // MakePage uses m_pTabs as parent and reads m_values, so both must be set before this loop.
    // The index p picks the entry in m_pages as well as the key prefix, so tab order, array order
    // and keys have to agree.
    for (int p = 0; p < 2; ++p) m_pTabs->AddPage(MakePage(p), ToWx(p == 0 ? "보" : "기둥"));
    pTop->Add(m_pTabs, 1, wxALL | wxEXPAND, 8);
    pTop->Add(Buttons(this, "예비설계 실행", "닫기"), 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(pTop);
    SetEscapeId(wxID_CANCEL);
    m_pTabs->ChangeSelection(static_cast<size_t>(std::clamp(FieldInt(f, "tab"), 0, 1)));
  }
  T_DLG_FIELDS GetValues() const {
    T_DLG_FIELDS f = m_values;
    f["tab"] = std::to_string(m_pTabs->GetSelection());
    for (int p = 0; p < 2; ++p) {
      const Page& page = m_pages[static_cast<size_t>(p)];
      // The page number is part of the key: the height on the column page is p1.height. The limit
      // is stored as the index of the set radio, so the third one gives 2.
      const std::string k = "p" + std::to_string(p) + ".";
      f[k + "level"] = std::to_string(page.pSlider->GetValue());
      f[k + "height"] = FromWx(page.pHeight->GetValue());
      f[k + "step"] = FromWx(page.pStep->GetValue());
      f[k + "width"] = FromWx(page.pWidth->GetValue());
      for (int i = 0; i < 3; ++i)
        if (page.radios[static_cast<size_t>(i)]->GetValue()) f[k + "limit"] = std::to_string(i);
      // Without a ratio edit the ratio that came with the request stays as it was.
      if (page.pRatio) f[k + "ratio"] = FromWx(page.pRatio->GetValue());
    }
    return f;
  }

 private:
  // The controls of one notebook page. Their wx parent windows own them, so nothing is deleted
  // through these pointers. pRatio stays null on a page without a ratio edit.
  struct Page {
    wxSlider* pSlider = nullptr;
    wxTextCtrl* pHeight = nullptr;
    wxTextCtrl* pStep = nullptr;
    wxTextCtrl* pWidth = nullptr;
    std::array<wxRadioButton*, 3> radios{};
    wxTextCtrl* pRatio = nullptr;
  };

  // Builds one page and records its controls in m_pages[p], which GetValues and UpdateRatio read
  // later. pBox moves on from group to group, because the controls of a wxStaticBoxSizer are
  // created here as children of its static box.
  wxWindow* MakePage(int p) {
    const std::string k = "p" + std::to_string(p) + ".";
    Page& page = m_pages[static_cast<size_t>(p)];
    auto* pPanel = new wxPanel(m_pTabs, static_cast<int>(CPreDesignCtrlPage::IDD));
    auto* pTop = new wxBoxSizer(wxVERTICAL);

    auto* pLevel = new wxStaticBoxSizer(wxVERTICAL, pPanel, ToWx("단면 정밀도"));
    wxWindow* pBox = pLevel->GetStaticBox();
    page.pSlider = new wxSlider(pBox, CPreDesignCtrlPage::IDC_SLIDER, std::clamp(FieldInt(m_values, k + "level", 3), 1, 5),
                                1, 5, wxDefaultPosition, wxSize(220, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    pLevel->Add(page.pSlider, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 4);
    auto* pMarks = new wxBoxSizer(wxHORIZONTAL);
    pMarks->Add(Label(pBox, "간략"));
    pMarks->AddStretchSpacer();
    pMarks->Add(Label(pBox, "보통"));
    pMarks->AddStretchSpacer();
    pMarks->Add(Label(pBox, "세분"));
    pLevel->Add(pMarks, 0, wxLEFT | wxRIGHT | wxEXPAND, 4);
    pLevel->Add(Label(pBox, "단계가 높을 수록 단면의 종류가 세분화됩니다."), 0, wxALL, 4);
    pTop->Add(pLevel, 0, wxALL | wxEXPAND, 6);

    auto* pRange = new wxStaticBoxSizer(wxVERTICAL, pPanel, ToWx("단면 범위 (mm)"));
    pRange->GetStaticBox()->SetId(1802);
    pBox = pRange->GetStaticBox();
    auto* pGrid = new wxFlexGridSizer(4, 4, 6);
    // pBox is captured by reference, so the edits land in the range box set just above; a call
    // made after pBox has moved on would put its edit in another group. For page 0 and "height"
    // the key read is p0.height.
    auto edit = [&](int id, const char* field) {
      return new wxTextCtrl(pBox, id, ToWx(createdlg::Get(m_values, (k + field).c_str())), wxDefaultPosition,
                            wxSize(80, -1));
    };
    page.pHeight = edit(CPreDesignCtrlPage::IDC_HEIGHT, "height");
    page.pStep = edit(CPreDesignCtrlPage::IDC_STEP, "step");
    page.pWidth = edit(CPreDesignCtrlPage::IDC_WIDTH, "width");
    pGrid->Add(Label(pBox, "높이 :"), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(Label(pBox, "최대"), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(page.pHeight);
    // The grid fills row by row, four cells to a row. This spacer ends the height row and the next
    // one starts the step row; leaving one out would shift the cells that follow.
    pGrid->AddSpacer(1);
    pGrid->AddSpacer(1);
    pGrid->Add(Label(pBox, "증분 : "), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(page.pStep);
    pGrid->AddSpacer(1);
    pGrid->Add(Label(pBox, "폭    :"), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(Label(pBox, "최대"), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(page.pWidth);
    pGrid->AddSpacer(1);
    pRange->Add(pGrid, 0, wxALL, 4);
    pTop->Add(pRange, 0, wxLEFT | wxRIGHT | wxEXPAND, 6);

    auto* pLimit = new wxStaticBoxSizer(wxVERTICAL, pPanel, ToWx("단면 제한"));
    pBox = pLimit->GetStaticBox();
    // A temporary logic object is asked for what differs by page: the caption of the third radio
    // and whether a ratio edit belongs beside it.
    CPreDesignCtrlPage logic(p, nullptr);
    const char* texts[3] = {"높이 고정", "폭 고정", nullptr};
    const std::string third = logic.GetThirdRadioText();
    const int ids[3] = {CPreDesignCtrlPage::IDC_LIMIT_HEIGHT, CPreDesignCtrlPage::IDC_LIMIT_WIDTH,
                        CPreDesignCtrlPage::IDC_LIMIT_THIRD};
    auto* pThird = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; ++i) {
      // wxRB_GROUP on the first radio starts a group and the next two join it, so the creation
      // order matters. The third caption comes from the logic, so the null texts[2] must not be
      // converted.
      page.radios[static_cast<size_t>(i)] = new wxRadioButton(pBox, ids[i], ToWx(i < 2 ? texts[i] : third.c_str()),
                                                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
      if (i < 2) pLimit->Add(page.radios[static_cast<size_t>(i)], 0, wxALL, 3);
    }
    pThird->Add(page.radios[2], 0, wxALIGN_CENTER_VERTICAL);
    if (logic.IsRatioShown()) {
      page.pRatio = new wxTextCtrl(pBox, CPreDesignCtrlPage::IDC_RATIO, ToWx(createdlg::Get(m_values, (k + "ratio").c_str())),
                                   wxDefaultPosition, wxSize(60, -1));
      pThird->Add(page.pRatio, 0, wxLEFT, 4);
    }
    pLimit->Add(pThird, 0, wxALL, 3);
    pTop->Add(pLimit, 0, wxALL | wxEXPAND, 6);
    pPanel->SetSizer(pTop);

    const int nLimit = std::clamp(FieldInt(m_values, k + "limit"), 0, 2);
    // Setting a radio from code sends no event, so UpdateRatio is also called by hand below. The
    // clamp makes sure that one radio is set from the start: a stored limit of 7 selects the last
    // one.
    page.radios[static_cast<size_t>(nLimit)]->SetValue(true);
    for (wxRadioButton* pRadio : page.radios)
      pRadio->Bind(wxEVT_RADIOBUTTON, [this, p](wxCommandEvent&) { UpdateRatio(p); });
    UpdateRatio(p);
    return pPanel;
  }

  // The page's own enabling of the ratio edit.
  void UpdateRatio(int p) {
    Page& page = m_pages[static_cast<size_t>(p)];
    if (!page.pRatio) return;
    // The rule stays in the logic class: the chosen limit is replayed on a fresh object, which
    // then says whether the edit is enabled. Nothing is carried over between calls.
    CPreDesignCtrlPage logic(p, nullptr);
    for (int i = 0; i < 3; ++i)
      if (page.radios[static_cast<size_t>(i)]->GetValue()) logic.OnLimit(i);
    page.pRatio->Enable(logic.IsRatioEnabled());
  }

  T_DLG_FIELDS m_values;
  wxNotebook* m_pTabs = nullptr;
  std::array<Page, 2> m_pages;
};

// ---------------------------------------------------------------------------------------------
// Grid and snap: three groups switched by the check in their caption.
class CPrefSnapWnd : public wxDialog {
 public:
  CPrefSnapWnd(wxWindow* pParent, const T_DLG_FIELDS& f)
      : wxDialog(pParent, static_cast<int>(CPrefSnapDlg::IDD), ToWx("그리드/스냅 설정")), m_values(f) {
    SetFont(calyra::ui::GetProgramFont());
    auto* pTop = new wxBoxSizer(wxVERTICAL);

    // The order of the Group calls fixes the indexes used later: grid is 0, draw 1 and memb 2, in
    // m_groups and m_sizers alike. m_sizers.back() means the group made last, so a group's
    // controls must be added before the next Group call.
    wxWindow* pBox = Group(pTop, CPrefSnapDlg::IDC_GRID_GROUP, "포인트 그리드 스냅", "grid");
    auto* pGrid = new wxFlexGridSizer(3, 4, 6);
    m_pX = new wxTextCtrl(pBox, CPrefSnapDlg::IDC_X, ToWx(createdlg::Get(f, "x")), wxDefaultPosition, wxSize(90, -1));
    m_pY = new wxTextCtrl(pBox, CPrefSnapDlg::IDC_Y, ToWx(createdlg::Get(f, "y")), wxDefaultPosition, wxSize(90, -1));
    pGrid->Add(Label(pBox, "X축 간격 :"), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(m_pX);
    pGrid->Add(Label(pBox, "mm", 1753), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(Label(pBox, "Y축 간격 :"), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(m_pY);
    pGrid->Add(Label(pBox, "mm", 1754), 0, wxALIGN_CENTER_VERTICAL);
    m_sizers.back()->Add(pGrid, 0, wxALL, 4);
    m_pEqual = Check(pBox, CPrefSnapDlg::IDC_EQUAL, "X축 & Y축 간격 동일", "equal");

    pBox = Group(pTop, CPrefSnapDlg::IDC_DRAW_GROUP, "도면 스냅", "draw");
    auto* pDraw = new wxGridSizer(3, 4, 6);
    struct Item {
      int id;
      const char* text;
      const char* key;
    };
    // These checks go into the three-column grid, hence bAdd is false: a window can belong to just
    // one sizer, and Check would otherwise add it to the group's sizer as well.
    for (const Item& it : {Item{CPrefSnapDlg::IDC_END, "끝점", "end"}, Item{CPrefSnapDlg::IDC_MID, "중간점", "mid"},
                           Item{CPrefSnapDlg::IDC_CEN, "중심", "cen"}, Item{CPrefSnapDlg::IDC_PER, "직각", "per"},
                           Item{CPrefSnapDlg::IDC_INT, "교차", "int"}})
      pDraw->Add(Check(pBox, it.id, it.text, it.key, false));
    m_sizers.back()->Add(pDraw, 0, wxALL, 4);

    pBox = Group(pTop, CPrefSnapDlg::IDC_MEMB_GROUP, "부재 스냅", "memb");
    auto* pMemb = new wxBoxSizer(wxHORIZONTAL);
    // Mirrors the check in the group's caption and cannot be clicked. EnableGroups leaves it out,
    // so it stays disabled even while the group is on.
    m_pMemb = Check(pBox, CPrefSnapDlg::IDC_MEMB, "부재", "memb", false);
    m_pMemb->Disable();
    pMemb->Add(m_pMemb, 0, wxRIGHT, 12);
    pMemb->Add(Check(pBox, CPrefSnapDlg::IDC_NODE, "절점", "node", false));
    m_sizers.back()->Add(pMemb, 0, wxALL, 4);

    pTop->Add(Buttons(this, "확인", "취소"), 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(pTop);
    SetEscapeId(wxID_CANCEL);

    m_pEqual->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FollowX(); });
    m_pX->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { FollowX(); });
    // This group's caption check gets a second handler in the loop below. wxWidgets runs the
    // handler bound last first, so the Skip there is what lets the event reach this one; without
    // it the mirrored check would stop following.
    m_groups[2]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_pMemb->SetValue(m_groups[2]->GetValue()); });
    for (wxCheckBox* pGroup : m_groups)
      pGroup->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        EnableGroups();
        e.Skip();
      });
    // The first values were set before the handlers were bound, so the dependent states are worked
    // out once here, when the controls of the three groups exist.
    FollowX();
    EnableGroups();
  }
  T_DLG_FIELDS GetValues() const {
    T_DLG_FIELDS f = m_values;
    // The list holds caption checks and single checks together, so a group that is switched off
    // still returns the state of the checks inside it.
    for (const auto& [key, pCheck] : m_checks) f[key] = pCheck->GetValue() ? "1" : "0";
    f["x"] = FromWx(m_pX->GetValue());
    f["y"] = FromWx(m_pY->GetValue());
    return f;
  }

 private:
  // A group box whose caption is a check; its controls follow the check.
  wxWindow* Group(wxSizer* pTop, int id, const char* text, const char* key) {
    // The check is made first because wxStaticBox takes an existing window as its label and
    // becomes its parent. EnableGroups therefore meets it among the children of the box. The
    // returned static box is the parent for the group's controls.
    auto* pCheck = new wxCheckBox(this, id, ToWx(text));
    pCheck->SetValue(createdlg::Get(m_values, key) == "1");
    m_checks.emplace_back(key, pCheck);
    m_groups.push_back(pCheck);
    auto* pSizer = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, pCheck), wxVERTICAL);
    m_sizers.push_back(pSizer);
    pTop->Add(pSizer, 0, wxALL | wxEXPAND, 6);
    return pSizer->GetStaticBox();
  }
  wxCheckBox* Check(wxWindow* pParent, int id, const char* text, const char* key, bool bAdd = true) {
    auto* pCheck = new wxCheckBox(pParent, id, ToWx(text));
    pCheck->SetValue(createdlg::Get(m_values, key) == "1");
    // The key "memb" is already registered by the group's caption check. A second entry would make
    // GetValues write the key twice, with the later one winning.
    if (std::string(key) != "memb") m_checks.emplace_back(key, pCheck);
    if (bAdd) m_sizers.back()->Add(pCheck, 0, wxALL, 4);
    return pCheck;
  }
  // Equal spacing: Y is read-only and shows X.
  void FollowX() {
    // Works on editing, not enabling, so it does not interfere with EnableGroups. ChangeValue sets
    // the text without sending wxEVT_TEXT. Typing 500 in X makes Y 500; clearing the check
    // afterwards leaves 500 in Y, ready for editing.
    m_pY->SetEditable(!m_pEqual->GetValue());
    if (m_pEqual->GetValue() && m_pY->GetValue() != m_pX->GetValue()) m_pY->ChangeValue(m_pX->GetValue());
  }
  void EnableGroups() {
    // m_groups[i] and m_sizers[i] describe the same group. The caption check is passed over
    // because, once disabled, it could not switch its group on again.
    for (size_t i = 0; i < m_groups.size(); ++i)
      for (wxWindow* pChild : m_sizers[i]->GetStaticBox()->GetChildren())
        if (pChild != m_groups[i] && pChild != m_pMemb) pChild->Enable(m_groups[i]->GetValue());
  }

  T_DLG_FIELDS m_values;
  std::vector<std::pair<std::string, wxCheckBox*>> m_checks;
  std::vector<wxCheckBox*> m_groups;
  std::vector<wxStaticBoxSizer*> m_sizers;
  wxTextCtrl* m_pX = nullptr;
  wxTextCtrl* m_pY = nullptr;
  wxCheckBox* m_pEqual = nullptr;
  wxCheckBox* m_pMemb = nullptr;
};

// Wnd needs a constructor taking a parent and the request's fields, and a GetValues method. When
// the window ends with anything but OK, the result goes back as constructed, without values. The
// window is a local object, so its values are copied into r before it goes.
template <class Wnd>
void Register(const char* szClassName) {
  RegisterModalDialog(szClassName, [](const ModalRequest& req) {
    ModalResult r;
    Wnd wnd(calyra::ui::GetDialogParent(), req.params);
    if (wnd.ShowModal() != wxID_OK) return r;
    r.code = IDOK;
    r.values = wnd.GetValues();
    return r;
  });
}

}  // namespace

// Ties each window class to the class name that its logic class declares; a new window needs its
// own line here.
void RegisterModelDialogWindows() {
  Register<CWorkPlaneWnd>(CMainWorkPlaneDlg::kClassName);
  Register<CPrecisionWnd>(CPrecisionGroupDlg::kClassName);
  Register<CPreDesignWnd>(CPreDesignDlg::kClassName);
  Register<CPrefSnapWnd>(CPrefSnapDlg::kClassName);
}
