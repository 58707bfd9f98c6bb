/*
 * Shows a dialog that lists, previews and prints metafiles, while a CEMFPrintDlg holds the state.
 * User actions end in a method of that object, and PutData then copies its values back into the
 * controls. FillList rebuilds the list after the actions that can change the files, which keeps
 * row numbers equal to positions in m_files. Edit fields, spin buttons and strings are matched by
 * index, so their orders must agree. The registered runner makes both objects and runs the dialog
 * modally.
 */
#include "emfprintdlgwnd.h"

#include <wx/dcbuffer.h>
#include <wx/dnd.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"

namespace {

using D = CEMFPrintDlg;

// Set at the end of the constructor and cleared by the destructor, so GetShown never gives a
// half-built window.
CEMFPrintDlgWnd*& Shown() {
  static CEMFPrintDlgWnd* s_p = nullptr;
  return s_p;
}

// The page sketch: the dialog's pane drawn on the window.
class CPreviewPaneWnd : public wxWindow {
 public:
  CPreviewPaneWnd(wxWindow* parent, CEMFPrintDlg& dlg)
      : wxWindow(parent, D::IDC_PREVIEW, wxDefaultPosition, wxSize(180, 180), wxBORDER_SUNKEN), m_dlg(dlg) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      const wxSize size = GetClientSize();
      CWxCanvas canvas(dc, size.x, size.y);
      // The size is handed over at each paint, so the sketch fits the pane as it is now. The
      // background goes first because OnPaint draws over it.
      m_dlg.m_preview.m_nWidth = size.x;
      m_dlg.m_preview.m_nHeight = size.y;
      m_dlg.m_preview.OnEraseBkgnd(canvas);
      m_dlg.m_preview.OnPaint(canvas);
    });
  }

 private:
  CEMFPrintDlg& m_dlg;
};

// The metafile chosen in the list, stretched over the field, on white.
class CMetafileFieldWnd : public wxWindow {
 public:
  CMetafileFieldWnd(wxWindow* parent, CEMFPrintDlg& dlg)
      : wxWindow(parent, D::IDC_EMF_IMAGE, wxDefaultPosition, wxSize(240, 180), wxBORDER_SUNKEN), m_dlg(dlg) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      const wxSize size = GetClientSize();
      CWxCanvas canvas(dc, size.x, size.y);
      canvas.SetPen(CCanvasPen{CCanvasColor{255, 255, 255, 255}, 1.0, ECanvasPenStyle::Solid, {}});
      canvas.SetBrush(CCanvasBrush{CCanvasColor{255, 255, 255, 255}});
      // Covers the whole field, since the paint background style leaves erasing to this handler.
      // With no metafile shown the field stays white.
      canvas.DrawPolygon({{0, 0}, {double(size.x), 0}, {double(size.x), double(size.y)}, {0, double(size.y)}});
      if (m_dlg.m_bShown) canvas.DrawPicture(m_dlg.m_shown, 0, 0, size.x, size.y);
    });
  }

 private:
  CEMFPrintDlg& m_dlg;
};

// Metafiles dropped on the list.
class CEmfDropTarget : public wxFileDropTarget {
 public:
  CEmfDropTarget(CEMFPrintDlg& dlg, std::function<void()> done) : m_dlg(dlg), m_done(std::move(done)) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    std::vector<std::filesystem::path> paths;
    for (const wxString& n : names) paths.emplace_back(FromWx(n));
    // The dialog object takes the paths first; m_done then refills the list, whose rows are made
    // from m_files.
    m_dlg.AddDroppedFiles(paths);
    m_done();
    return true;
  }

 private:
  CEMFPrintDlg& m_dlg;
  std::function<void()> m_done;
};

// 0 and 1 choose the size, 2 to 4 the horizontal and 5 to 7 the vertical alignment. PutData relies
// on this when it adds m_nAlignH to 2 and m_nAlignV to 5.
constexpr UINT kRadioIds[8] = {D::IDC_FIT, D::IDC_RATIO, D::IDC_H_LEFT, D::IDC_H_CENTER,
                               D::IDC_H_RIGHT, D::IDC_V_TOP, D::IDC_V_CENTER, D::IDC_V_BOTTOM};
// Same order as the texts arrays in PutData and OnText. A field and its spin button share one
// index.
constexpr UINT kEditIds[5] = {D::IDC_SCALE, D::IDC_LEFT, D::IDC_RIGHT, D::IDC_TOP, D::IDC_BOTTOM};
constexpr UINT kSpinIds[5] = {D::IDC_SCALE_SPIN, D::IDC_LEFT_SPIN, D::IDC_RIGHT_SPIN, D::IDC_TOP_SPIN,
                              D::IDC_BOTTOM_SPIN};

}  // namespace

CEMFPrintDlgWnd::CEMFPrintDlgWnd(wxWindow* parent, CEMFPrintDlg& dlg)
    : wxDialog(parent, D::IDD, ToWx(D::kCaption)), m_dlg(dlg) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* files = new wxBoxSizer(wxHORIZONTAL);
  m_pImage = new CMetafileFieldWnd(this, m_dlg);
  files->Add(m_pImage, 0, wxALL, 4);
  // The column titles are texts of their own above a list without header: the toolkit's header
  // painter does not outlive a restart of the toolkit in one process (the UI tests).
  auto* listColumn = new wxBoxSizer(wxVERTICAL);
  auto* titles = new wxBoxSizer(wxHORIZONTAL);
  titles->Add(new wxStaticText(this, wxID_ANY, ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_Filename")),
                               wxDefaultPosition, wxSize(static_cast<int>(0.6 * 320), -1)));
  titles->Add(new wxStaticText(this, wxID_ANY, ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_Path"))));
  listColumn->Add(titles, 0, wxLEFT | wxRIGHT | wxTOP, 4);
  m_pList = new wxListCtrl(this, D::IDC_FILE_LIST, wxDefaultPosition, wxSize(320, 180), wxLC_REPORT | wxLC_NO_HEADER);
  listColumn->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  files->Add(listColumn, 1, wxEXPAND);
  top->Add(files, 0, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The buttons get no handlers of their own: their events rise to the dialog, where OnButton
  // tells them apart by id.
  auto button = [&](UINT nID, const char* text) {
    auto* b = new wxButton(this, static_cast<int>(nID), ToWx(text));
    buttons->Add(b, 0, wxALL, 3);
    return b;
  };
  button(D::IDC_OPTIONS, "설정");
  button(D::IDC_PRINT, "인쇄");
  button(1, "닫기");
  buttons->AddStretchSpacer();
  button(D::IDC_ADD, "추가");
  button(D::IDC_VIEW, "보기");
  button(D::IDC_DELETE, "삭제");
  button(D::IDC_RESET, "초기화");
  top->Add(buttons, 0, wxEXPAND);

  // The options part.
  m_pOptions = new wxPanel(this, wxID_ANY);
  auto* options = new wxBoxSizer(wxHORIZONTAL);
  m_pPreview = new CPreviewPaneWnd(m_pOptions, m_dlg);
  options->Add(m_pPreview, 0, wxALL, 4);
  auto* right = new wxBoxSizer(wxVERTICAL);
  m_pOrientation = new wxButton(m_pOptions, D::IDC_ORIENTATION, ToWx("세로"));
  right->Add(m_pOrientation, 0, wxALL, 3);

  // Builds field n with its spin button and unit. The spin value is only a starting point, 100 for
  // the scale and 7 for a margin; the field's text comes from PutData.
  auto edit = [&](wxWindow* parent, wxSizer* row, int n, int nMax, const char* unit) {
    m_pEdits[n] = new wxTextCtrl(parent, static_cast<int>(kEditIds[n]), wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    row->Add(m_pEdits[n], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    auto* spin = new wxSpinButton(parent, static_cast<int>(kSpinIds[n]), wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(0, nMax);
    spin->SetValue(n == 0 ? 100 : 7);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, wxID_ANY, ToWx(unit)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  };
  auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, m_pOptions, ToWx("크기"));
  m_pRadios[0] = new wxRadioButton(sizeBox->GetStaticBox(), D::IDC_FIT, ToWx("종이에 맞춤"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  sizeBox->Add(m_pRadios[0], 0, wxALL, 2);
  auto* ratioRow = new wxBoxSizer(wxHORIZONTAL);
  m_pRadios[1] = new wxRadioButton(sizeBox->GetStaticBox(), D::IDC_RATIO, ToWx("비율"));
  ratioRow->Add(m_pRadios[1], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  edit(sizeBox->GetStaticBox(), ratioRow, 0, 100, "%");
  sizeBox->Add(ratioRow);
  right->Add(sizeBox, 0, wxEXPAND | wxALL, 3);

  auto* marginBox = new wxStaticBoxSizer(wxVERTICAL, m_pOptions, ToWx("정렬"));
  const char* marginNames[4] = {"왼쪽", "오른쪽", "상부", "하부"};
  auto* grid = new wxFlexGridSizer(2, 0, 8);
  for (int i = 0; i < 4; ++i) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(marginBox->GetStaticBox(), wxID_ANY, ToWx(marginNames[i]), wxDefaultPosition,
                              wxSize(48, -1)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // Index 0 is the scale, so the margins take fields 1 to 4.
    edit(marginBox->GetStaticBox(), row, i + 1, 200, "mm");
    grid->Add(row);
  }
  marginBox->Add(grid);
  right->Add(marginBox, 0, wxEXPAND | wxALL, 3);

  auto* alignBox = new wxStaticBoxSizer(wxVERTICAL, m_pOptions, ToWx("맞춤"));
  const char* alignNames[6] = {"왼쪽", "가운데", "오른쪽", "상부", "가운데", "하부"};
  for (int r = 0; r < 2; ++r) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(alignBox->GetStaticBox(), wxID_ANY, ToWx(r == 0 ? "수평" : "수직"), wxDefaultPosition,
                              wxSize(40, -1)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    for (int i = 0; i < 3; ++i) {
      // Row and place give the radio's index. For the vertical centre r and i are both 1, so n is
      // 2 + 3 + 1 = 6, IDC_V_CENTER, and its name is at 3 + 1 = 4.
      const int n = 2 + r * 3 + i;
      m_pRadios[n] = new wxRadioButton(alignBox->GetStaticBox(), static_cast<int>(kRadioIds[n]), ToWx(alignNames[r * 3 + i]),
                                       wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
      row->Add(m_pRadios[n], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    }
    alignBox->Add(row);
  }
  right->Add(alignBox, 0, wxEXPAND | wxALL, 3);
  options->Add(right, 1, wxEXPAND);
  m_pOptions->SetSizer(options);
  top->Add(m_pOptions, 0, wxEXPAND);
  SetSizer(top);

  // The list: file name, then the full path running past the right edge.
  const int w = m_pList->GetClientSize().x;
  m_pList->AppendColumn(ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_Filename")), wxLIST_FORMAT_LEFT, static_cast<int>(0.6 * w));
  // Both columns together are twice as wide as the list: at 300 pixels they get 180 and 420, so a
  // long path is reached by scrolling sideways.
  m_pList->AppendColumn(ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_EMFPRN_Path")), wxLIST_FORMAT_LEFT,
                        static_cast<int>(2 * w - 0.6 * w));
  // The list takes ownership of the drop target.
  m_pList->SetDropTarget(new CEmfDropTarget(m_dlg, [this] { FillList(); }));
  m_dlg.m_nImageFieldWidth = m_pImage->GetClientSize().x;
  m_dlg.m_nImageFieldHeight = m_pImage->GetClientSize().y;

  // Bound after the controls are made, so creating them cannot send events to m_dlg or through
  // pointers that are still null.
  Bind(wxEVT_BUTTON, &CEMFPrintDlgWnd::OnButton, this);
  Bind(wxEVT_RADIOBUTTON, &CEMFPrintDlgWnd::OnRadio, this);
  Bind(wxEVT_TEXT, &CEMFPrintDlgWnd::OnText, this);
  Bind(wxEVT_SPIN, &CEMFPrintDlgWnd::OnSpin, this);
  Bind(wxEVT_CHAR_HOOK, &CEMFPrintDlgWnd::OnCharHook, this);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    m_dlg.OnView(Selected());
    PutData();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });

  m_dlg.UpdatePreview();
  PutData();
  FillList();
  ShowOptions(false);
  Shown() = this;
}

CEMFPrintDlgWnd::~CEMFPrintDlgWnd() {
  if (Shown() == this) Shown() = nullptr;
}

CEMFPrintDlgWnd* CEMFPrintDlgWnd::GetShown() { return Shown(); }

void CEMFPrintDlgWnd::ShowOptions(bool bShow) {
  m_pOptions->Show(bShow);
  // A hidden panel takes no room in the sizer, so the minimum size is worked out again before Fit.
  // The old minimum would keep the dialog from shrinking.
  GetSizer()->SetSizeHints(this);
  Fit();
}

void CEMFPrintDlgWnd::PutData() {
  // While this is set OnText returns at once, so filling the fields is not taken for typing.
  m_bPutting = true;
  const std::string* texts[5] = {&m_dlg.m_strScale, &m_dlg.m_strLeft, &m_dlg.m_strRight, &m_dlg.m_strTop,
                                 &m_dlg.m_strBottom};
  // A field is rewritten only when its text differs. OnText comes here after each typed character,
  // and setting the same text again would move the caret.
  for (int i = 0; i < 5; ++i)
    if (FromWx(m_pEdits[i]->GetValue()) != *texts[i]) m_pEdits[i]->ChangeValue(ToWx(*texts[i]));
  m_pEdits[0]->Enable(!m_dlg.m_bFit);
  m_pRadios[0]->SetValue(m_dlg.m_bFit);
  m_pRadios[1]->SetValue(!m_dlg.m_bFit);
  // m_nAlignH and m_nAlignV must be 0 to 2, or the index leaves its group. A vertical value of 1
  // picks radio 6, and setting it clears the others in that group.
  m_pRadios[2 + m_dlg.m_nAlignH]->SetValue(true);
  m_pRadios[5 + m_dlg.m_nAlignV]->SetValue(true);
  m_pOrientation->SetLabel(ToWx(m_dlg.m_strOrientation));
  m_pPreview->Refresh();
  m_pImage->Refresh();
  m_bPutting = false;
}

void CEMFPrintDlgWnd::FillList() {
  // Deleting the rows drops the selection as well, so Selected is empty until the user picks
  // again.
  m_pList->DeleteAllItems();
  for (const auto& path : m_dlg.m_files) {
    const long n = m_pList->InsertItem(m_pList->GetItemCount(), ToWx(path.filename().string()));
    m_pList->SetItem(n, 1, ToWx(path.string()));
  }
}

std::vector<int> CEMFPrintDlgWnd::Selected() const {
  std::vector<int> rows;
  // The search starts before the first row and stops at -1, so the rows come in ascending order,
  // and none selected gives an empty vector. OnView and OnDelete get them as positions in m_files.
  for (long n = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); n != -1;
       n = m_pList->GetNextItem(n, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    rows.push_back(static_cast<int>(n));
  return rows;
}

// The list is refilled only where m_files can change, and PutData follows every handled action
// except closing. Unknown ids are skipped on to wx.
void CEMFPrintDlgWnd::OnButton(wxCommandEvent& evt) {
  switch (evt.GetId()) {
    case D::IDC_OPTIONS:
      m_dlg.OnOptions();
      ShowOptions(m_dlg.m_bOptionsShown);
      break;
    case D::IDC_PRINT:
      m_dlg.OnPrint();
      break;
    case 1:
      EndModal(wxID_CANCEL);
      return;
    case D::IDC_ADD:
      m_dlg.OnAdd();
      FillList();
      break;
    case D::IDC_VIEW:
      m_dlg.OnView(Selected());
      break;
    case D::IDC_DELETE:
      m_dlg.OnDelete(Selected());
      FillList();
      break;
    case D::IDC_RESET:
      m_dlg.OnReset();
      FillList();
      break;
    case D::IDC_ORIENTATION:
      m_dlg.OnOrientation();
      break;
    default:
      evt.Skip();
      return;
  }
  PutData();
}

void CEMFPrintDlgWnd::OnRadio(wxCommandEvent& evt) {
  // The alignment ids are tested as a range, so they must stay consecutive from IDC_H_LEFT to
  // IDC_V_BOTTOM. PutData then also enables or disables the scale field to match the size choice.
  const UINT nID = static_cast<UINT>(evt.GetId());
  if (nID == D::IDC_FIT)
    m_dlg.OnFitToPaper();
  else if (nID == D::IDC_RATIO)
    m_dlg.OnRatio();
  else if (nID >= D::IDC_H_LEFT && nID <= D::IDC_V_BOTTOM)
    m_dlg.OnAlign(nID);
  PutData();
}

void CEMFPrintDlgWnd::OnText(wxCommandEvent& evt) {
  if (m_bPutting) return;
  std::string* texts[5] = {&m_dlg.m_strScale, &m_dlg.m_strLeft, &m_dlg.m_strRight, &m_dlg.m_strTop,
                           &m_dlg.m_strBottom};
  for (int i = 0; i < 5; ++i) {
    if (evt.GetId() != static_cast<int>(kEditIds[i])) continue;
    *texts[i] = FromWx(m_pEdits[i]->GetValue());
    if (i == 0)
      m_dlg.OnScaleChanged();
    else
      m_dlg.OnMarginChanged();
    PutData();
  }
}

void CEMFPrintDlgWnd::OnSpin(wxSpinEvent& evt) {
  // SetValue, unlike ChangeValue, sends a text event, so a step takes the same path as typing.
  // Stepping the scale to 80 puts 80 in field 0; OnText stores it and calls OnScaleChanged.
  for (int i = 0; i < 5; ++i)
    if (evt.GetId() == static_cast<int>(kSpinIds[i])) m_pEdits[i]->SetValue(wxString::Format("%d", evt.GetPosition()));
}

// Enter and Escape do not close the dialog: "닫기" and the close box do.
void CEMFPrintDlgWnd::OnCharHook(wxKeyEvent& evt) {
  const int key = evt.GetKeyCode();
  // Returning without Skip uses the key up before a control sees it, so Enter does not press a
  // focused button either.
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) return;
  evt.Skip();
}

void RegisterEMFPrintDlgWindow() {
  RegisterModalDialog(CEMFPrintDlg::kClassName, [](const ModalRequest&) {
    ModalResult r;
    // Declared before wnd, which refers to it and is destroyed first. If OnInitDialog fails, no
    // window appears; the result returned is the default one either way.
    CEMFPrintDlg dlg;
    if (!dlg.OnInitDialog()) return r;
    CEMFPrintDlgWnd wnd(calyra::ui::GetDialogParent(), dlg);
    wnd.ShowModal();
    return r;
  });
}
