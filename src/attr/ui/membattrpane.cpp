#include "membattrpane.h"

#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/attr/attrlabels.h"
#include "src/attr/membattrdockdlg.h"
#include "src/attr/membattrwndbar.h"

namespace {

constexpr int kImageSize = 14;
constexpr const char* kButtonEditorName = "CalyraAttrButtons";

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

int RowOf(wxPGProperty* p) { return p ? static_cast<int>(reinterpret_cast<intptr_t>(p->GetClientData())) : -1; }

// The panel that holds a grid (the grid sits in its manager, the manager in the panel).
CMembAttrPanel* PanelOf(wxWindow* w) {
  for (; w; w = w->GetParent())
    if (auto* panel = dynamic_cast<CMembAttrPanel*>(w)) return panel;
  return nullptr;
}

const T_PROP2_ITEM* ItemOf(wxPropertyGrid* pg, wxPGProperty* prop) {
  CMembAttrPanel* panel = PanelOf(pg);
  const int row = RowOf(prop);
  if (!panel || row < 0 || row >= panel->GetDlg()->GetPropList().GetCount()) return nullptr;
  return &panel->GetDlg()->GetPropList().GetItem(row);
}

wxColour ToWx(UINT nColor) {
  return wxColour(static_cast<unsigned char>(nColor & 0xFF), static_cast<unsigned char>((nColor >> 8) & 0xFF),
                  static_cast<unsigned char>((nColor >> 16) & 0xFF));
}

// Image i of a button strip "res/<id>.png" beside the program (14 pixels a cell); none when
// the file or the cell is missing.
wxBitmap ButtonImage(UINT nBitmapID, size_t i) {
  const std::filesystem::path file =
      std::filesystem::path(CProduct::GetProgramPath()) / "res" / (std::to_string(nBitmapID) + ".png");
  std::error_code ec;
  if (!nBitmapID || !std::filesystem::is_regular_file(file, ec)) return wxNullBitmap;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage strip(wxString(file.string()), wxBITMAP_TYPE_PNG);
  const int x = static_cast<int>(i) * kImageSize;
  if (!strip.IsOk() || strip.GetWidth() < x + kImageSize || strip.GetHeight() < kImageSize) return wxNullBitmap;
  return wxBitmap(strip.GetSubImage(wxRect(x, 0, kImageSize, kImageSize)));
}

// The editor of button rows and colour rows: the text and n equal buttons. On a button row the
// i-th button posts the i-th message; a colour row has the automatic button (when it has one)
// and "Other...", which opens the colour chooser.
class CAttrButtonEditor : public wxPGTextCtrlEditor {
 public:
  wxString GetName() const override { return kButtonEditorName; }

  wxPGWindowList CreateControls(wxPropertyGrid* pg, wxPGProperty* prop, const wxPoint& pos,
                                const wxSize& sz) const override {
    const T_PROP2_ITEM* item = ItemOf(pg, prop);
    if (!item) return wxPGTextCtrlEditor::CreateControls(pg, prop, pos, sz);
    auto* buttons = new wxPGMultiButton(pg, sz);
    if (item->nKind == T_PROP2_ITEM::COLOR) {
      if (!item->strAutoText.empty()) buttons->Add(W(item->strAutoText));
      buttons->Add(W(CPropList2::kOtherColorText));
    } else {
      if (item->messages.empty()) {
        delete buttons;
        return wxPGTextCtrlEditor::CreateControls(pg, prop, pos, sz);
      }
      for (size_t k = 0; k < item->messages.size(); ++k) {
        const wxBitmap bmp = ButtonImage(item->nBitmapID, k);
        if (bmp.IsOk())
          buttons->Add(bmp);
        else
          buttons->Add("...");
      }
    }
    wxPGWindowList list = wxPGTextCtrlEditor::CreateControls(pg, prop, pos, buttons->GetPrimarySize());
    buttons->Finalize(pg, pos);
    list.SetSecondary(buttons);
    return list;
  }

  bool OnEvent(wxPropertyGrid* pg, wxPGProperty* prop, wxWindow* ctrl, wxEvent& event) const override {
    if (event.GetEventType() == wxEVT_BUTTON) {
      auto* buttons = dynamic_cast<wxPGMultiButton*>(pg->GetEditorControlSecondary());
      CMembAttrPanel* panel = PanelOf(pg);
      const T_PROP2_ITEM* item = ItemOf(pg, prop);
      if (buttons && panel && item) {
        for (unsigned k = 0; k < buttons->GetCount(); ++k) {
          if (event.GetId() != buttons->GetButtonId(k)) continue;
          CPropList2& list = panel->GetDlg()->GetPropList();
          if (item->nKind == T_PROP2_ITEM::COLOR) {
            list.SetCurSel(RowOf(prop));
            if (k == 0 && !item->strAutoText.empty())
              list.ChooseColor(item->nAutoColor);
            else
              list.ChooseOtherColor();
            // Not now: showing the row again remakes the editor whose button is being clicked.
            panel->ShowColorRowLater(RowOf(prop));
            return false;
          }
          // The click at the middle of button k, as the row model divides the buttons; the
          // panel acts on the row whose button it is.
          const int n = static_cast<int>(buttons->GetCount());
          list.SetCurSel(RowOf(prop));
          list.ClickButton(RowOf(prop), static_cast<int>(k) * 10 + 5, 0, n * 10);
          return false;
        }
      }
    }
    return wxPGTextCtrlEditor::OnEvent(pg, prop, ctrl, event);
  }
};

// Looked up by name each time, registered when missing: the toolkit frees its editors when it
// ends, and a process may start it again (the UI tests do).
wxPGEditor* ButtonEditor() {
  if (wxPGEditor* editor = wxPropertyGridInterface::GetEditorByName(kButtonEditorName)) return editor;
  return wxPropertyGrid::RegisterEditorClass(new CAttrButtonEditor());
}

}  // namespace

CMembAttrPanel::CMembAttrPanel(wxWindow* pParent, CMembAttrDockDlg* pDlg) : wxPanel(pParent, wxID_ANY), m_pDlg(pDlg) {
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  m_pRadio[0] = new wxRadioButton(this, CMembAttrDockDlg::IDC_RADIO_NODE, W("절점"), at(4, 8), size(30, 10), wxRB_GROUP);
  m_pRadio[1] = new wxRadioButton(this, CMembAttrDockDlg::IDC_RADIO_MEMB, W("부재"), at(36, 8), size(30, 10));
  new wxStaticText(this, wxID_ANY, "ID", at(72, 9), size(8, 10));
  m_pSelEdit = new wxTextCtrl(this, CMembAttrDockDlg::IDC_SELECT_EDIT, wxEmptyString, at(85, 6), size(52, 14),
                              wxTE_PROCESS_ENTER);
  new wxStaticText(this, wxID_ANY, W("부재 타입"), at(3, 26), size(44, 14), wxALIGN_CENTRE_HORIZONTAL | wxBORDER_SUNKEN);
  m_pType = new wxTextCtrl(this, CMembAttrDockDlg::IDC_MEMB_TYPE, wxEmptyString, at(49, 26), size(88, 14), wxTE_READONLY);
  new wxStaticText(this, wxID_ANY, W("소속 층 "), at(3, 42), size(44, 14), wxALIGN_CENTRE_HORIZONTAL | wxBORDER_SUNKEN);
  m_pStory = new wxTextCtrl(this, CMembAttrDockDlg::IDC_STORY, wxEmptyString, at(49, 42), size(88, 14), wxTE_READONLY);

  // The dialog was initialised with the pane's window (its first refresh ran before any grid
  // existed) and has followed the document since: the panel shows what it holds.
  m_pRadio[m_pDlg->GetMode() == CMembAttrDockDlg::MODE_NODE ? 0 : 1]->SetValue(true);

  m_pGridMgr = new wxPropertyGridManager(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER | wxTAB_TRAVERSAL);
  m_pGridMgr->AddPage();  // the header belongs to the shown page
  m_pGridMgr->SetColumnCount(2);
  m_pGridMgr->ShowHeader(true);
  m_pGridMgr->SetColumnTitle(0, W(attrtext::kHeaderName));
  m_pGridMgr->SetColumnTitle(1, W(attrtext::kHeaderValue));
  m_pGrid = m_pGridMgr->GetGrid();
  ButtonEditor();

  for (int k = 0; k < 2; ++k)
    m_pRadio[k]->Bind(wxEVT_RADIOBUTTON, [this, k](wxCommandEvent&) { m_pDlg->OnClickedRadioMode(k); });
  m_pSelEdit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { ApplySelectText(); });
  m_pSelEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    ApplySelectText();
    e.Skip();
  });
  m_pGrid->Bind(wxEVT_PG_SELECTED, [this](wxPropertyGridEvent& e) { m_pDlg->GetPropList().SetCurSel(RowOf(e.GetProperty())); });
  m_pGrid->Bind(wxEVT_PG_CHANGED, &CMembAttrPanel::OnGridChanged, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    LayoutGrid();
    Refresh(true);
    e.Skip();
  });

  CSelectUpdator& sel = m_pDlg->GetSelectUpdator();
  sel.SetTextSlot([this](int, const std::string& text) {
    if (!m_pSelEdit->HasFocus()) m_pSelEdit->ChangeValue(W(text));
  });
  m_pDlg->SetRefreshedFn([this]() { ScheduleRebuild(); });
  m_pSelEdit->ChangeValue(W(sel.GetSelectionText()));
  Rebuild();
  LayoutGrid();
}

CMembAttrPanel::~CMembAttrPanel() {
  m_pDlg->SetRefreshedFn(nullptr);
  m_pDlg->GetSelectUpdator().SetTextSlot(nullptr);
}

void CMembAttrPanel::ApplySelectText() {
  m_pDlg->GetSelectUpdator().SelectByStr(m_pSelEdit->GetValue().utf8_string());
  m_pSelEdit->ChangeValue(W(m_pDlg->GetSelectUpdator().GetSelectionText()));
}

void CMembAttrPanel::LayoutGrid() {
  if (!m_pGrid) return;
  const wxRect story = m_pStory->GetRect();
  const wxSize client = GetClientSize();
  const int top = story.GetBottom() + 1 + 10;
  m_pGridMgr->SetSize(0, top, client.GetWidth(), std::max(0, client.GetHeight() - top));
}

void CMembAttrPanel::ScheduleRebuild() {
  // The grid is rebuilt outside its own events: an apply refreshes the panel while the grid is
  // still ending the edit of the row that is rebuilt.
  if (m_bRebuildPending) return;
  m_bRebuildPending = true;
  CallAfter([this]() {
    m_bRebuildPending = false;
    Rebuild();
  });
}

void CMembAttrPanel::Rebuild() {
  m_pType->ChangeValue(W(m_pDlg->GetMembTypeCaption()));
  m_pStory->ChangeValue(W(m_pDlg->GetStoryCaption()));
  m_pRadio[m_pDlg->GetMode() == CMembAttrDockDlg::MODE_NODE ? 0 : 1]->SetValue(true);
  if (!m_pGrid) return;
  m_pGrid->Freeze();
  m_pGrid->Clear();
  const CPropList2& list = m_pDlg->GetPropList();
  std::vector<wxPGProperty*> props;
  for (int i = 0; i < list.GetCount(); ++i) {
    const T_PROP2_ITEM& item = list.GetItem(i);
    const wxString label = W(item.strName);
    const wxString name = wxString::Format("row%d", i);
    wxPGProperty* p = nullptr;
    switch (item.nKind) {
      case T_PROP2_ITEM::GROUP: p = new wxPropertyCategory(label, name); break;
      case T_PROP2_ITEM::INT: p = new wxIntProperty(label, name, item.nValue); break;
      case T_PROP2_ITEM::DOUBLE: p = new wxFloatProperty(label, name, item.dValue); break;
      case T_PROP2_ITEM::COMBO: {
        wxArrayString options;
        for (const std::string& o : item.options) options.Add(W(o));
        int nSel = 0;
        for (size_t k = 0; k < item.options.size(); ++k)
          if (item.options[k] == item.strText) {
            nSel = static_cast<int>(k);
            break;
          }
        if (item.bReadOnly)
          p = new wxEnumProperty(label, name, options, wxArrayInt(), nSel);
        else
          p = new wxEditEnumProperty(label, name, options, wxArrayInt(), W(item.strText));
        break;
      }
      default: p = new wxStringProperty(label, name, W(item.GetValueText())); break;
    }
    p->SetClientData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    // A sub-row stands under its row (a button row), which keeps its own value.
    wxPGProperty* parent = item.nParent >= 0 && item.nParent < i ? props[static_cast<size_t>(item.nParent)] : nullptr;
    if (parent)
      m_pGrid->AppendIn(parent, p);
    else
      m_pGrid->Append(p);
    props.push_back(p);
    if (item.nKind == T_PROP2_ITEM::TEXT_BUTTON || item.nKind == T_PROP2_ITEM::DOUBLE_BUTTON ||
        item.nKind == T_PROP2_ITEM::COLOR)
      p->SetEditor(ButtonEditor());
    if (item.nKind == T_PROP2_ITEM::COLOR) ShowColorRow(p);
    const bool bNoTyping = item.bReadOnly && item.nKind != T_PROP2_ITEM::COMBO && item.nKind != T_PROP2_ITEM::COLOR;
    if (item.nKind != T_PROP2_ITEM::GROUP && bNoTyping) p->ChangeFlag(wxPG_PROP_READONLY, true);
  }
  if (list.IsExpanded()) m_pGrid->ExpandAll(true);
  m_pGrid->Thaw();
}

void CMembAttrPanel::OnGridChanged(wxPropertyGridEvent& evt) {
  wxPGProperty* p = evt.GetProperty();
  const int row = RowOf(p);
  CPropList2& list = m_pDlg->GetPropList();
  if (row < 0 || row >= list.GetCount()) return;
  list.SetCurSel(row);
  const T_PROP2_ITEM item = list.GetItem(row);
  BOOL bTaken = TRUE;
  if (item.nKind == T_PROP2_ITEM::COMBO && item.bReadOnly)
    list.SelectComboOption(p->GetChoiceSelection());
  else
    bTaken = list.EndEditItem(p->GetValueAsString().utf8_string());
  // A refused text (a colour that is not three components) shows the previous value again.
  if (!bTaken && row < list.GetCount()) p->SetValueFromString(W(list.GetItem(row).GetValueText()));
  if (item.nKind == T_PROP2_ITEM::COLOR) ShowColorRow(p);
}

void CMembAttrPanel::ShowColorRowLater(int nRow) {
  CallAfter([this, nRow]() {
    // The rows may have been rebuilt meanwhile: look the row up again.
    for (wxPropertyGridIterator it = m_pGrid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
      if (RowOf(*it) == nRow) {
        ShowColorRow(*it);
        return;
      }
  });
}

void CMembAttrPanel::ShowColorRow(wxPGProperty* p) {
  const CPropList2& list = m_pDlg->GetPropList();
  const int row = RowOf(p);
  // A commit may have rebuilt the rows; the grid follows at the next rebuild.
  if (!p || !p->GetGrid() || row < 0 || row >= list.GetCount()) return;
  const T_PROP2_ITEM& item = list.GetItem(row);
  if (item.nKind != T_PROP2_ITEM::COLOR || W(item.strName) != p->GetLabel()) return;
  const wxString text = W(item.GetValueText());
  if (p->GetValueAsString() != text) p->SetValueFromString(text);
  if (item.bTextMode || item.nColor == kNoColor) {
    p->SetValueImage(wxBitmapBundle());
  } else {
    const wxSize size = m_pGrid->GetImageSize();
    wxBitmap swatch(std::max(size.GetWidth(), 8), std::max(size.GetHeight(), 8));
    {
      wxMemoryDC dc(swatch);
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(wxBrush(ToWx(item.nColor)));
      dc.DrawRectangle(0, 0, swatch.GetWidth(), swatch.GetHeight());
    }
    p->SetValueImage(swatch);
  }
  m_pGrid->RefreshProperty(p);
}

void RegisterMembAttrPaneContent(UINT nPaneID) {
  // The colour chooser of the colour rows' "Other..." button.
  RegisterModalDialog(CPropList2::kColorDialogKind, [](const ModalRequest& req) {
    wxColourData data;
    data.SetChooseFull(true);
    auto it = req.params.find("color");
    UINT nColor = 0;
    if (it != req.params.end() && CPropList2::ParseColorText(it->second, nColor)) data.SetColour(ToWx(nColor));
    wxColourDialog dlg(calyra::ui::GetDialogParent(), &data);
    ModalResult r;
    if (dlg.ShowModal() != wxID_OK) return r;
    const wxColour c = dlg.GetColourData().GetColour();
    r.code = IDOK;
    r.values["color"] = FormatC("%d, %d, %d", c.Red(), c.Green(), c.Blue());
    return r;
  });
  // The dialog is made and initialised with the pane's window, so that it follows the document's
  // updates from the start; its panel is made when the pane is first shown.
  RegisterPaneContentMaker(
      nPaneID,
      [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
        auto* bar = dynamic_cast<CMembAttrWndBar*>(pBar);
        if (!bar || !pPane) return;
        wxPanel* host = pPane->GetPanel();
        auto* panel = new CMembAttrPanel(host, bar->CreateDockDlg());
        host->GetSizer()->Add(panel, 1, wxEXPAND);
      },
      [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
        auto* bar = dynamic_cast<CMembAttrWndBar*>(pBar);
        if (bar && pPane) bar->CreateDockDlg()->OnInitDialog();
      });
}
