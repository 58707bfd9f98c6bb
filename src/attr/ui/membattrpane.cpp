#include "membattrpane.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "platform/base/testenv.h"
#include "platform/ui/panewnd.h"
#include "src/attr/attrlabels.h"
#include "src/attr/membattrdockdlg.h"
#include "src/attr/membattrwndbar.h"

namespace {

constexpr int kImageSize = 14;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

int RowOf(wxPGProperty* p) { return p ? static_cast<int>(reinterpret_cast<intptr_t>(p->GetClientData())) : -1; }

// Image i of a button strip "res/<id>.png" beside the program (14 pixels a cell); none when
// the file or the cell is missing.
wxBitmap ButtonImage(UINT nBitmapID, size_t i) {
  const std::filesystem::path file =
      std::filesystem::path(CProduct::GetProgramPath()) / "res" / (std::to_string(nBitmapID) + ".png");
  std::error_code ec;
  if (!nBitmapID || !std::filesystem::is_regular_file(file, ec)) return wxNullBitmap;
  wxImage strip(wxString(file.string()), wxBITMAP_TYPE_PNG);
  const int x = static_cast<int>(i) * kImageSize;
  if (!strip.IsOk() || strip.GetWidth() < x + kImageSize || strip.GetHeight() < kImageSize) return wxNullBitmap;
  return wxBitmap(strip.GetSubImage(wxRect(x, 0, kImageSize, kImageSize)));
}

// The editor of button rows: the text and n equal buttons; the i-th posts the i-th message.
class CAttrButtonEditor : public wxPGTextCtrlEditor {
 public:
  wxString GetName() const override { return "CalyraAttrButtons"; }

  wxPGWindowList CreateControls(wxPropertyGrid* pg, wxPGProperty* prop, const wxPoint& pos,
                                const wxSize& sz) const override {
    const T_PROP2_ITEM* item = Item(pg, prop);
    if (!item || item->messages.empty()) return wxPGTextCtrlEditor::CreateControls(pg, prop, pos, sz);
    auto* buttons = new wxPGMultiButton(pg, sz);
    for (size_t k = 0; k < item->messages.size(); ++k) {
      const wxBitmap bmp = ButtonImage(item->nBitmapID, k);
      if (bmp.IsOk())
        buttons->Add(bmp);
      else
        buttons->Add("...");
    }
    wxPGWindowList list = wxPGTextCtrlEditor::CreateControls(pg, prop, pos, buttons->GetPrimarySize());
    buttons->Finalize(pg, pos);
    list.SetSecondary(buttons);
    return list;
  }

  bool OnEvent(wxPropertyGrid* pg, wxPGProperty* prop, wxWindow* ctrl, wxEvent& event) const override {
    if (event.GetEventType() == wxEVT_BUTTON) {
      auto* buttons = dynamic_cast<wxPGMultiButton*>(pg->GetEditorControlSecondary());
      auto* panel = dynamic_cast<CMembAttrPanel*>(pg->GetParent());
      if (buttons && panel) {
        for (unsigned k = 0; k < buttons->GetCount(); ++k) {
          if (event.GetId() != buttons->GetButtonId(k)) continue;
          // The click at the middle of button k, as the row model divides the buttons.
          const int n = static_cast<int>(buttons->GetCount());
          panel->GetDlg()->GetPropList().ClickButton(RowOf(prop), static_cast<int>(k) * 10 + 5, 0, n * 10);
          return false;
        }
      }
    }
    return wxPGTextCtrlEditor::OnEvent(pg, prop, ctrl, event);
  }

 private:
  static const T_PROP2_ITEM* Item(wxPropertyGrid* pg, wxPGProperty* prop) {
    auto* panel = dynamic_cast<CMembAttrPanel*>(pg->GetParent());
    const int row = RowOf(prop);
    if (!panel || row < 0 || row >= panel->GetDlg()->GetPropList().GetCount()) return nullptr;
    return &panel->GetDlg()->GetPropList().GetItem(row);
  }
};

wxPGEditor* ButtonEditor() {
  static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new CAttrButtonEditor());
  return editor;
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

  // The first refresh runs before the grid exists.
  m_pDlg->OnInitDialog();
  m_pRadio[m_pDlg->GetMode() == CMembAttrDockDlg::MODE_NODE ? 0 : 1]->SetValue(true);

  m_pGrid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER | wxTAB_TRAVERSAL);
  m_pGrid->SetColumnCount(2);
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
  m_pGrid->SetSize(0, top, client.GetWidth(), std::max(0, client.GetHeight() - top));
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
    m_pGrid->Append(p);
    if (item.nKind == T_PROP2_ITEM::TEXT_BUTTON || item.nKind == T_PROP2_ITEM::DOUBLE_BUTTON)
      p->SetEditor(ButtonEditor());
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
}

void RegisterMembAttrPaneContent(UINT nPaneID) {
  RegisterPaneContentMaker(nPaneID, [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
    auto* bar = dynamic_cast<CMembAttrWndBar*>(pBar);
    if (!bar || !pPane) return;
    wxPanel* host = pPane->GetPanel();
    auto* panel = new CMembAttrPanel(host, bar->CreateDockDlg());
    host->GetSizer()->Add(panel, 1, wxEXPAND);
  });
}
