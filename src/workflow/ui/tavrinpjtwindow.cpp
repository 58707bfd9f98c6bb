/*
 * Builds and runs the project dialog in two forms, chosen by the class of the logic object:
 * CTavrinPjtInfoDlg gets groups of check boxes, CTavrinPjtTaskpaneDlg groups of radio buttons.
 * Event handlers pass the user's actions to m_pDlg, and Refresh brings the path, combos, counts,
 * radio buttons and site map in line with its state. The constructor creates the controls,
 * attaches itself to the logic and only then fills the tabs and refreshes. The logic object must
 * outlive the window, which still calls it from the destructor.
 */
#include "tavrinpjtwindow.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "src/workflow/tavrinpjtinfodlg.h"
#include "src/workflow/tavrinpjttaskpanedlg.h"
#include "src/workflow/ui/classtreewnd.h"
#include "src/workflow/ui/tavrinreviewwindow.h"

namespace {

using calyra::ui::WxIdFor;


// Ties a tree item to its place in the site map's node list. The index holds only for the build
// the item was drawn from; RebuildTree replaces all items for the next one.
class CNodeData : public wxTreeItemData {
 public:
  explicit CNodeData(int nNode) : m_nNode(nNode) {}
  int m_nNode;
};

}  // namespace

// A check box picture of the toolkit's look: 0 unchecked, 1 checked.
wxBitmap MakeTavrinCheckPicture(wxWindow* pWin, bool bChecked, int nSize) {
  wxBitmap bmp(nSize, nSize, 32);
  bmp.UseAlpha();
  {
    // The inner block ends the memory DC before the bitmap is returned, because a bitmap must not
    // be used elsewhere while it is still selected into a DC.
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxRendererNative::Get().DrawCheckBox(pWin, dc, wxRect(0, 0, nSize, nSize), bChecked ? int(wxCONTROL_CHECKED) : 0);
  }
  return bmp;
}

CTavrinPjtWindow::CTavrinPjtWindow(wxWindow* parent, CTavrinPjtDlgBase* pDlg)
    : wxDialog(parent, wxID_ANY, ToWx(CTavrinPjtDlgBase::kCaption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_pDlg(pDlg) {
  SetFont(calyra::ui::GetProgramFont());
  auto* panel = this;
  m_pTopSizer = new wxBoxSizer(wxVERTICAL);
  auto* parts = new wxBoxSizer(wxHORIZONTAL);
  parts->Add(MakeLeftPart(panel), 0, wxEXPAND | wxALL, 5);

  m_pSiteMapSizer = new wxStaticBoxSizer(wxVERTICAL, panel, "Site Map");
  wxWindow* box = m_pSiteMapSizer->GetStaticBox();
  m_pTabs = new wxNotebook(box, WxIdFor(CTavrinPjtDlgBase::IDC_TAB));
  m_pTree = new CClassTreeWnd(box, WxIdFor(CTavrinPjtDlgBase::IDC_TREE),
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN);
  m_pTree->SetMinSize(ConvertDialogToPixels(wxSize(188, 330)));
  // The order of the two pictures gives a node's nImage its meaning: 0 shows an empty box, 1 a
  // checked one.
  m_images.Add(MakeTavrinCheckPicture(this, false, 15));
  m_images.Add(MakeTavrinCheckPicture(this, true, 15));
  m_pTree->SetImageList(&m_images);
  m_pTree->AddRoot(wxString());
  m_pSiteMapSizer->Add(m_pTabs, 0, wxEXPAND | wxALL, 3);
  m_pSiteMapSizer->Add(m_pTree, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
  parts->Add(m_pSiteMapSizer, 1, wxEXPAND | wxALL, 5);
  m_pTopSizer->Add(parts, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto addButton = [&](UINT nID, const char* text, wxWindowID wxId) {
    // OK and Cancel get the toolkit's standard ids so that dialog keys work on them, while
    // m_buttons files each button under the program's own id for GetButton and Refresh.
    auto* b = new wxButton(panel, wxId == wxID_ANY ? WxIdFor(nID) : wxId, ToWx(text));
    buttons->Add(b, 0, wxALL, 3);
    m_buttons[nID] = b;
    return b;
  };
  // OK is left to the logic, with EndDialog there to close the window; Cancel below ends the modal
  // run at once without asking it.
  addButton(IDOK, "&OK", wxID_OK)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnOK(); });
  addButton(IDCANCEL, "&Cancel", wxID_CANCEL)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  buttons->AddStretchSpacer();
  addButton(CTavrinPjtDlgBase::IDC_EXPAND, ">>", wxID_ANY)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnExpand(); });
  addButton(CTavrinPjtDlgBase::IDC_COLLAPSE, "<<", wxID_ANY)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnCollapse(); });
  addButton(CTavrinPjtDlgBase::IDC_SHOW_ALL, "Show All", wxID_ANY)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnShowAll(); });
  addButton(CTavrinPjtDlgBase::IDC_SHOW_SELECTED, "Show Selected", wxID_ANY)
      ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnShowSelected(); });
  addButton(CTavrinPjtDlgBase::IDC_LOAD, "&Load...", wxID_ANY)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnLoad(); });
  addButton(CTavrinPjtDlgBase::IDC_SAVE, "&Save", wxID_ANY)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnSave(); });
  m_pTopSizer->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizer(m_pTopSizer);

  m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    // Page changes that arrive while Refresh is running come from the program, not the user, and
    // must not be passed back to the logic.
    if (!m_bRefreshing) m_pDlg->OnTabChanged(e.GetSelection());
  });
  m_pTree->Bind(wxEVT_LEFT_DOWN, &CTavrinPjtWindow::OnTreeLeftDown, this);
  m_pTree->Bind(wxEVT_TREE_KEY_DOWN, &CTavrinPjtWindow::OnTreeKeyDown, this);
  Bind(wxEVT_CLOSE_WINDOW, &CTavrinPjtWindow::OnClose, this);

  // Attached only after the controls exist, so that a Refresh during OnInitDialog finds them. The
  // notebook has no pages yet at that point, which the range check on nTab in Refresh allows for.
  m_pDlg->Attach(this);
  m_pDlg->OnInitDialog();
  // The pages are empty 1x1 panels: the notebook serves only as a row of tabs, and the single tree
  // below it shows the content of the chosen one. Mnemonics are escaped so that an "&" in a text
  // is shown as such.
  for (const std::string& text : m_pDlg->GetSiteMap().GetTabTexts())
    m_pTabs->AddPage(new wxPanel(m_pTabs, wxID_ANY, wxDefaultPosition, wxSize(1, 1)), wxControl::EscapeMnemonics(ToWx(text)));
  // Comes after the pages are added, because the logic's current tab can be selected only once its
  // page exists.
  Refresh();
  CentreOnParent();
  // The texts' sizes are known for certain once the window is shown.
  CallAfter([this] {
    Fit();
    CentreOnParent();
  });
}

CTavrinPjtWindow::~CTavrinPjtWindow() {
  // The logic hears of the end while the window is still attached; afterwards its pointer to the
  // window is cleared so that it cannot call a destroyed one.
  m_pDlg->OnDestroyed();
  m_pDlg->Attach(nullptr);
}

wxSizer* CTavrinPjtWindow::MakeLeftPart(wxWindow* parent) {
  auto* user = new wxStaticBoxSizer(wxVERTICAL, parent, "User Define");
  wxWindow* box = user->GetStaticBox();

  auto* open = new wxStaticBoxSizer(wxHORIZONTAL, box, ToWx("기존 프로젝트 열기"));
  m_pPath = new wxTextCtrl(open->GetStaticBox(), WxIdFor(CTavrinPjtDlgBase::IDC_PATH), wxString(), wxDefaultPosition,
                           wxDefaultSize, wxTE_READONLY);
  auto* browse = new wxButton(open->GetStaticBox(), WxIdFor(CTavrinPjtDlgBase::IDC_BROWSE), "...", wxDefaultPosition,
                              wxDefaultSize, wxBU_EXACTFIT);
  auto* help = new wxButton(open->GetStaticBox(), WxIdFor(CTavrinPjtDlgBase::IDC_HELP), "Help..");
  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnBrowse(); });
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnHelp(); });
  m_buttons[CTavrinPjtDlgBase::IDC_BROWSE] = browse;
  m_buttons[CTavrinPjtDlgBase::IDC_HELP] = help;
  open->Add(m_pPath, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  open->Add(browse, 0, wxALL, 2);
  open->Add(help, 0, wxALL, 2);
  user->Add(open, 0, wxEXPAND | wxALL, 3);

  auto* info = new wxStaticBoxSizer(wxVERTICAL, box, ToWx("구조물 정보"));
  // Four columns hold two pairs of label and combo per row; columns 1 and 3, the combos, share the
  // spare width.
  auto* grid = new wxFlexGridSizer(4, wxSize(6, 3));
  grid->AddGrowableCol(1);
  grid->AddGrowableCol(3);
  for (int i = 0; i < CTavrinBuildingInfo::COMBO_COUNT; ++i) {
    grid->Add(new wxStaticText(info->GetStaticBox(), wxID_ANY, ToWx(CTavrinBuildingInfo::kComboLabels[i])), 0,
              wxALIGN_CENTER_VERTICAL);
    m_pCombos[i] = new wxChoice(info->GetStaticBox(), WxIdFor(CTavrinBuildingInfo::kComboIds[i]));
    // Entries are appended in key order, so a position in the list is the same number that
    // OnComboChanged receives and GetComboSel returns.
    for (const std::string& key : CTavrinBuildingInfo::GetComboKeys(i)) m_pCombos[i]->Append(ToWx(CMsgDll::pfuncLoadStr(key)));
    m_pCombos[i]->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent& e) { m_pDlg->OnComboChanged(i, e.GetSelection()); });
    grid->Add(m_pCombos[i], 1, wxEXPAND);
  }
  auto* counts = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 3; ++i) {
    counts->Add(new wxStaticText(info->GetStaticBox(), wxID_ANY, ToWx(CTavrinBuildingInfo::kCountLabels[i])), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    m_pCounts[i] = new wxTextCtrl(info->GetStaticBox(), WxIdFor(CTavrinBuildingInfo::kCountIds[i]), wxString(),
                                  wxDefaultPosition, wxSize(40, -1));
    // The counts cannot be edited here; Refresh fills them from the logic's building info.
    m_pCounts[i]->Enable(false);
    counts->Add(m_pCounts[i], 0, wxRIGHT, 8);
  }
  info->Add(grid, 0, wxEXPAND | wxALL, 2);
  info->Add(counts, 0, wxALL, 2);
  user->Add(info, 0, wxEXPAND | wxALL, 3);
  MakeOptions(box, user);
  return user;
}

// Adds nothing if the logic is neither of the two known classes.
void CTavrinPjtWindow::MakeOptions(wxWindow* parent, wxSizer* sizer) {
  if (auto* pInfo = dynamic_cast<CTavrinPjtInfoDlg*>(m_pDlg)) {
    for (int g = 0; g < 4; ++g) {
      auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, ToWx(CTavrinPjtInfoDlg::kGroupTitles[g]));
      // The first group is laid out in two columns, the others in three.
      auto* grid = new wxGridSizer(g == 0 ? 2 : 3, wxSize(6, 2));
      for (const T_TAVRIN_OPTION& o : CTavrinPjtInfoDlg::GetOptions()) {
        // The whole option list is walked once for each group, so options keep their list order
        // within a group and need not be sorted by group.
        if (o.nGroup != g) continue;
        auto* box = new wxCheckBox(group->GetStaticBox(), WxIdFor(o.nID), ToWx(o.pCaption));
        // The id is copied so that the handler holds its own value and does not depend on the
        // loop's reference.
        const UINT nID = o.nID;
        box->Bind(wxEVT_CHECKBOX, [pInfo, nID](wxCommandEvent& e) { pInfo->ToggleOption(nID, e.IsChecked()); });
        grid->Add(box);
        m_buttons[o.nID] = box;
      }
      group->Add(grid, 0, wxEXPAND | wxALL, 2);
      sizer->Add(group, 0, wxEXPAND | wxALL, 3);
    }
    return;
  }
  auto* pPane = dynamic_cast<CTavrinPjtTaskpaneDlg*>(m_pDlg);
  if (!pPane) return;
  for (int g = 0; g < 2; ++g) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, ToWx(CTavrinPjtTaskpaneDlg::kGroupTitles[g]));
    const auto& radios = CTavrinPjtTaskpaneDlg::GetRadios(g);
    // A group always has a chosen button: a hidden one stands for "none chosen".
    auto* none = new wxRadioButton(group->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
    none->SetValue(true);
    none->Hide();
    m_noRadio[g] = none;
    for (int i = 0; i < static_cast<int>(radios.size()); ++i) {
      // Made without wxRB_GROUP, so it joins the group that the hidden button opened; with that
      // style it would start a new group and no longer exclude the others.
      auto* radio = new wxRadioButton(group->GetStaticBox(), WxIdFor(radios[i].nID), ToWx(radios[i].pCaption));
      radio->Bind(wxEVT_RADIOBUTTON, [pPane, g, i](wxCommandEvent&) { pPane->SelectRadioOption(g, i); });
      group->Add(radio, 0, wxALL, 1);
      // Filed twice: Refresh needs it as a radio button to set its value, GetButton finds it as a
      // plain window.
      m_radios[radios[i].nID] = radio;
      m_buttons[radios[i].nID] = radio;
    }
    sizer->Add(group, 0, wxEXPAND | wxALL, 3);
  }
}

// Answers null for an id that no button was filed under.
wxWindow* CTavrinPjtWindow::GetButton(UINT nID) const {
  auto it = m_buttons.find(nID);
  return it == m_buttons.end() ? nullptr : it->second;
}

bool CTavrinPjtWindow::IsSiteMapShown() const {
  // The search has to be recursive because the site map sits in the inner horizontal sizer, not
  // directly in the top one.
  wxSizerItem* item = m_pTopSizer->GetItem(m_pSiteMapSizer, true);
  return item && item->IsShown();
}

void CTavrinPjtWindow::Refresh() {
  if (!m_pTabs) return;
  m_bRefreshing = true;
  // ChangeValue sets the text without sending a text event, unlike SetValue.
  m_pPath->ChangeValue(ToWx(m_pDlg->GetPathText()));
  for (int i = 0; i < CTavrinBuildingInfo::COMBO_COUNT; ++i) {
    const int nSel = m_pDlg->GetInfo().GetComboSel(i);
    // A negative selection means nothing is chosen and leaves the combo blank.
    m_pCombos[i]->SetSelection(nSel < 0 ? wxNOT_FOUND : nSel);
    m_pCombos[i]->Enable(m_pDlg->AreCombosEnabled());
  }
  for (int i = 0; i < 3; ++i) m_pCounts[i]->ChangeValue(ToWx(m_pDlg->GetInfo().GetCountText(i)));
  if (auto* pPane = dynamic_cast<CTavrinPjtTaskpaneDlg*>(m_pDlg))
    for (int g = 0; g < 2; ++g) {
      const auto& radios = CTavrinPjtTaskpaneDlg::GetRadios(g);
      const int nChecked = pPane->GetChecked(g);
      // An index outside the list, such as -1, selects the hidden button instead, which clears the
      // visible ones in the group.
      if (nChecked >= 0 && nChecked < static_cast<int>(radios.size()))
        m_radios[radios[nChecked].nID]->SetValue(true);
      else
        m_noRadio[g]->SetValue(true);
    }
  const bool bShowAll = m_pDlg->GetSiteMap().IsShowAll();
  // Show All and Show Selected replace each other, as do the expand and collapse buttons below, so
  // one of each pair is visible at a time.
  m_buttons[CTavrinPjtDlgBase::IDC_SHOW_SELECTED]->Show(bShowAll);
  m_buttons[CTavrinPjtDlgBase::IDC_SHOW_SELECTED]->Enable(bShowAll);
  m_buttons[CTavrinPjtDlgBase::IDC_SHOW_ALL]->Show(!bShowAll);
  m_buttons[CTavrinPjtDlgBase::IDC_SHOW_ALL]->Enable(!bShowAll);
  const bool bCollapsed = m_pDlg->IsCollapsed();
  m_buttons[CTavrinPjtDlgBase::IDC_EXPAND]->Show(bCollapsed);
  m_buttons[CTavrinPjtDlgBase::IDC_COLLAPSE]->Show(!bCollapsed);
  // Has to be read before the next line changes it; the comparison further down uses it to tell
  // whether the site map has just appeared or gone.
  const bool bWasShown = IsSiteMapShown();
  m_pTopSizer->Show(m_pSiteMapSizer, !bCollapsed, true);
  const int nTab = m_pDlg->GetSiteMap().GetTab();
  // The tab is checked against the page count because Refresh can run before any page exists.
  // ChangeSelection sends no page event.
  if (nTab >= 0 && nTab < static_cast<int>(m_pTabs->GetPageCount()) && m_pTabs->GetSelection() != nTab)
    m_pTabs->ChangeSelection(nTab);
  // A new build count means a new node list and a new tree. With the same count only the pictures
  // are updated, which keeps the expanded branches, the scroll position and the selection as they
  // are.
  if (m_pDlg->GetSiteMap().GetBuildCount() != m_nDrawnBuild) {
    RebuildTree();
  } else {
    const auto& nodes = m_pDlg->GetSiteMap().GetNodes();
    for (size_t i = 0; i < nodes.size() && i < m_nodeItems.size(); ++i)
      m_pTree->SetItemImage(m_nodeItems[i], nodes[i].nImage);
  }
  Layout();
  // The window is fitted again only when the site map was switched or the window is not yet
  // visible. A site map that was shown and is now collapsed gives true != false, so the window
  // shrinks; if nothing changed in a visible window, its size and place stay.
  if (bWasShown != !bCollapsed || !IsShown()) {
    Fit();
    if (!bCollapsed) CentreOnParent();  // back inside the screen
  }
  m_bRefreshing = false;
}

void CTavrinPjtWindow::RebuildTree() {
  // Noted with each rebuild so that the next Refresh with the same count leaves the items alone.
  m_nDrawnBuild = m_pDlg->GetSiteMap().GetBuildCount();
  m_pTree->DeleteChildren(m_pTree->GetRootItem());
  m_nodeItems.clear();
  const auto& nodes = m_pDlg->GetSiteMap().GetNodes();
  for (size_t i = 0; i < nodes.size(); ++i) {
    // A parent must come before its children in the node list, because its item is looked up among
    // those already added. A node with nParent 0 goes under the first item, one with -1 under the
    // hidden root.
    const wxTreeItemId parent = nodes[i].nParent < 0 ? m_pTree->GetRootItem() : m_nodeItems[nodes[i].nParent];
    m_nodeItems.push_back(m_pTree->AppendItem(parent, ToWx(nodes[i].strText), nodes[i].nImage, nodes[i].nImage,
                                              new CNodeData(static_cast<int>(i))));
  }
  // Only the first node's branch is opened and scrolled into view; an empty site map has none.
  if (!m_nodeItems.empty()) {
    m_pTree->ExpandBranch(m_nodeItems.front());
    m_pTree->ScrollTo(m_nodeItems.front());
  }
}

void CTavrinPjtWindow::OnTreeLeftDown(wxMouseEvent& event) {
  int flags = 0;
  const wxTreeItemId item = m_pTree->HitTest(event.GetPosition(), flags);
  // Only a click on the check picture is taken here. Clicks on the text, the expand button or
  // empty space go on to the tree for its usual handling.
  if (!item.IsOk() || !(flags & wxTREE_HITTEST_ONITEMICON)) {
    event.Skip();
    return;
  }
  auto* data = dynamic_cast<CNodeData*>(m_pTree->GetItemData(item));
  if (data) m_pDlg->OnTreeIconClick(data->m_nNode);  // handled: no selection change
}

void CTavrinPjtWindow::OnTreeKeyDown(wxTreeEvent& event) {
  if (event.GetKeyCode() != WXK_F1) {
    event.Skip();
    return;
  }
  const wxTreeItemId item = m_pTree->GetSelection();
  // With no selected item F1 is used up without any call to the logic.
  auto* data = item.IsOk() ? dynamic_cast<CNodeData*>(m_pTree->GetItemData(item)) : nullptr;
  if (data) m_pDlg->OnTreeF1(data->m_nNode);
}

void CTavrinPjtWindow::FocusCombo(int nCombo) {
  // A number outside the combo range is ignored.
  if (nCombo >= 0 && nCombo < CTavrinBuildingInfo::COMBO_COUNT) m_pCombos[nCombo]->SetFocus();
}

// EndModal is allowed only while the dialog runs modally, so otherwise the window is just hidden.
// Any result other than IDOK counts as cancel.
void CTavrinPjtWindow::EndDialog(int nResult) {
  if (IsModal())
    EndModal(nResult == IDOK ? wxID_OK : wxID_CANCEL);
  else
    Hide();
}

void CTavrinPjtWindow::OnClose(wxCloseEvent& event) {
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    event.Skip();
}

namespace {

// DLG supplies the logic; both project dialogs share this run. A missing mode becomes 0, and only
// the exact text "1" marks the model as open.
template <class DLG>
ModalResult RunProjectDialog(const ModalRequest& req) {
  // Declared before the window, so it is destroyed after it; the window's destructor still calls
  // it.
  DLG dlg;
  const std::string mode = GetModalParam(req, "mode");
  dlg.SetMode(mode.empty() ? 0 : std::atoi(mode.c_str()));
  dlg.SetModelOpen(GetModalParam(req, "modelOpen") == "1" ? TRUE : FALSE);
  const std::string path = GetModalParam(req, "path");
  // An empty path is passed as null. The local string lives until the function returns, so the
  // pointer stays valid for the whole modal run.
  dlg.SetModelPath(path.empty() ? nullptr : path.c_str());
  // Mode, model state and path have to be set before this line, because the window's constructor
  // already runs OnInitDialog.
  CTavrinPjtWindow wnd(calyra::ui::GetDialogParent(), &dlg);
  ModalResult r;
  // Anything but the toolkit's OK is reported as IDCANCEL.
  r.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
  return r;
}

}  // namespace

// Must run before either project dialog is requested by its class name, as each name is tied here
// to its own instance of RunProjectDialog.
void RegisterTavrinModeWindows() {
  RegisterModalDialog(CTavrinPjtInfoDlg::kClassName, &RunProjectDialog<CTavrinPjtInfoDlg>);
  RegisterModalDialog(CTavrinPjtTaskpaneDlg::kClassName, &RunProjectDialog<CTavrinPjtTaskpaneDlg>);
  RegisterTavrinReviewWindow();
}
