/*
 * Shows the state of a CTavrinReviewSubjectDlg and hands the user's clicks back to it. Button,
 * check box and tree handlers call the logic, and Refresh reads the state back into the controls,
 * so the window makes no decisions of its own about what is checked or enabled. The tree mirrors
 * the logic's nodes: m_items maps each node to its tree item, and the item's data points back to
 * the node. The constructor builds the controls first, then attaches itself and runs OnInitDialog,
 * so the logic must be fully set up before the window is created.
 */
#include "tavrinreviewwindow.h"

#include <filesystem>

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/ui/wxbridge.h"
#include "src/workflow/ui/classtreewnd.h"
#include "src/workflow/ui/tavrinpjtwindow.h"

namespace {

using calyra::ui::WxIdFor;

constexpr int kItemPictureStrip = 433;
constexpr int kItemPictureCount = 14;

// Falls back to an empty picture when the SVG is absent or unreadable, so that every index still
// fills one place in the image list and later pictures keep their numbers. Index 3 looks for
// res/icons/433_3.svg below the program path.
wxBitmap ItemPicture(int nIndex) {
  const std::filesystem::path file = std::filesystem::path(CProduct::GetProgramPath()) / "res" / "icons" /
                                     (std::to_string(kItemPictureStrip) + "_" + std::to_string(nIndex) + ".svg");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(file.string(), wxSize(16, 16));
    if (bundle.IsOk()) return bundle.GetBitmap(wxSize(16, 16));
  }
  wxImage blank(16, 16);
  blank.InitAlpha();
  // Alpha 0 everywhere makes the picture fully transparent; without it the blank image would show
  // as a black square.
  std::fill(blank.GetAlpha(), blank.GetAlpha() + 16 * 16, 0);
  return wxBitmap(blank);
}

// The tree deletes this object together with its item, but the node itself belongs to the logic
// and must stay alive as long as the item does.
class CReviewNodeData : public wxTreeItemData {
 public:
  explicit CReviewNodeData(const T_REVIEW_NODE* pNode) : m_pNode(pNode) {}
  const T_REVIEW_NODE* m_pNode;
};

}  // namespace

CTavrinReviewWindow::CTavrinReviewWindow(wxWindow* parent, CTavrinReviewSubjectDlg* pDlg)
    : wxDialog(parent, wxID_ANY, ToWx(CTavrinReviewSubjectDlg::kCaption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_pDlg(pDlg) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* parts = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);

  auto* file = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx("검토파일"));
  m_pPath = new wxTextCtrl(file->GetStaticBox(), WxIdFor(CTavrinReviewSubjectDlg::IDC_PATH), wxString(),
                           wxDefaultPosition, wxSize(220, -1), wxTE_READONLY);
  auto* browse = new wxButton(file->GetStaticBox(), WxIdFor(CTavrinReviewSubjectDlg::IDC_BROWSE), "...",
                              wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  auto* help = new wxButton(file->GetStaticBox(), WxIdFor(CTavrinReviewSubjectDlg::IDC_HELP), "Help..");
  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnBrowseReviewFile(); });
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnHelp(); });
  // The map's keys are the logic's own IDs, not the wx IDs that WxIdFor returns, so lookups must
  // use the former.
  m_buttons[CTavrinReviewSubjectDlg::IDC_BROWSE] = browse;
  m_buttons[CTavrinReviewSubjectDlg::IDC_HELP] = help;
  file->Add(m_pPath, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  file->Add(browse, 0, wxALL, 2);
  file->Add(help, 0, wxALL, 2);
  left->Add(file, 0, wxEXPAND | wxALL, 3);

  auto* general = new wxStaticBoxSizer(wxVERTICAL, this, "General Info.");
  auto* info = new wxStaticBoxSizer(wxVERTICAL, general->GetStaticBox(), ToWx("구조물 정보"));
  auto* grid = new wxFlexGridSizer(2, wxSize(6, 3));
  grid->AddGrowableCol(1);
  for (int i = 0; i < CTavrinBuildingInfo::COMBO_COUNT; ++i) {
    grid->Add(new wxStaticText(info->GetStaticBox(), wxID_ANY, ToWx(CTavrinBuildingInfo::kComboLabels[i])), 0,
              wxALIGN_CENTER_VERTICAL);
    m_pCombos[i] = new wxChoice(info->GetStaticBox(), WxIdFor(CTavrinBuildingInfo::kComboIds[i]));
    // The entries keep the order of the keys, because Refresh selects them by index.
    for (const std::string& key : CTavrinBuildingInfo::GetComboKeys(i)) m_pCombos[i]->Append(ToWx(CMsgDll::pfuncLoadStr(key)));
    m_pCombos[i]->Enable(false);
    grid->Add(m_pCombos[i], 1, wxEXPAND);
  }
  auto* counts = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 3; ++i) {
    counts->Add(new wxStaticText(info->GetStaticBox(), wxID_ANY, ToWx(CTavrinBuildingInfo::kCountLabels[i])), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    m_pCounts[i] = new wxTextCtrl(info->GetStaticBox(), WxIdFor(CTavrinBuildingInfo::kCountIds[i]), wxString(),
                                  wxDefaultPosition, wxSize(40, -1));
    m_pCounts[i]->Enable(false);
    counts->Add(m_pCounts[i], 0, wxRIGHT, 8);
  }
  info->Add(grid, 0, wxEXPAND | wxALL, 2);
  info->Add(counts, 0, wxALL, 2);
  general->Add(info, 0, wxEXPAND | wxALL, 2);
  for (int g = 0; g < 3; ++g) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, general->GetStaticBox(), ToWx(CTavrinReviewSubjectDlg::kGroupTitles[g]));
    auto* boxes = new wxGridSizer(3, wxSize(6, 2));
    // The list is scanned once per group, which keeps its order within each group. A section needs
    // an nGroup from 0 to 2 to get a box, and the loop after OnInitDialog counts on a box for
    // every section.
    for (const T_REVIEW_SECTION& s : CTavrinReviewSubjectDlg::GetSections()) {
      if (s.nGroup != g) continue;
      auto* box = new wxCheckBox(group->GetStaticBox(), WxIdFor(s.nID), ToWx(s.pLabel));
      const UINT nID = s.nID;
      box->Bind(wxEVT_CHECKBOX, [this, nID](wxCommandEvent& e) { m_pDlg->ToggleSection(nID, e.IsChecked()); });
      boxes->Add(box);
      m_buttons[s.nID] = box;
    }
    group->Add(boxes, 0, wxEXPAND | wxALL, 2);
    general->Add(group, 0, wxEXPAND | wxALL, 2);
  }
  left->Add(general, 0, wxEXPAND | wxALL, 3);
  parts->Add(left, 0, wxEXPAND | wxALL, 3);

  auto* list = new wxStaticBoxSizer(wxVERTICAL, this, "Check List");
  m_pTree = new CClassTreeWnd(list->GetStaticBox(), WxIdFor(CTavrinReviewSubjectDlg::IDC_TREE),
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN);
  m_pTree->SetMinSize(ConvertDialogToPixels(wxSize(180, 300)));
  for (int i = 0; i < kItemPictureCount; ++i) m_images.Add(ItemPicture(i));
  // The order matters: state 0 is unchecked and state 1 checked, as AddNode and Refresh set them.
  m_states.Add(MakeTavrinCheckPicture(this, false, 16));
  m_states.Add(MakeTavrinCheckPicture(this, true, 16));
  m_pTree->SetImageList(&m_images);
  m_pTree->SetStateImageList(&m_states);
  m_pTree->AddRoot(wxString());
  list->Add(m_pTree, 1, wxEXPAND | wxALL, 3);
  parts->Add(list, 1, wxEXPAND | wxALL, 3);
  top->Add(parts, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  auto* cancel = new wxButton(this, wxID_CANCEL, "&Cancel");
  auto* showAll = new wxButton(this, WxIdFor(CTavrinReviewSubjectDlg::IDC_SHOW_ALL), "Show All");
  auto* showSelected = new wxButton(this, WxIdFor(CTavrinReviewSubjectDlg::IDC_SHOW_SELECTED), "Show Selected");
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnOK(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(IDCANCEL); });
  showAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnShowAll(); });
  showSelected->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDlg->OnShowSelected(); });
  m_buttons[IDOK] = ok;
  m_buttons[IDCANCEL] = cancel;
  m_buttons[CTavrinReviewSubjectDlg::IDC_SHOW_ALL] = showAll;
  m_buttons[CTavrinReviewSubjectDlg::IDC_SHOW_SELECTED] = showSelected;
  buttons->Add(ok, 0, wxALL, 3);
  buttons->Add(cancel, 0, wxALL, 3);
  buttons->AddStretchSpacer();
  buttons->Add(showAll, 0, wxALL, 3);
  buttons->Add(showSelected, 0, wxALL, 3);
  top->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizer(top);

  m_pTree->Bind(wxEVT_LEFT_DOWN, &CTavrinReviewWindow::OnTreeLeftDown, this);
  Bind(wxEVT_CLOSE_WINDOW, &CTavrinReviewWindow::OnClose, this);

  m_pDlg->Attach(this);
  m_pDlg->OnInitDialog();
  // SetValue raises no check box event, so ToggleSection is not run by this. Refresh leaves these
  // boxes alone, so this is where they take over the logic's initial state.
  for (const T_REVIEW_SECTION& s : CTavrinReviewSubjectDlg::GetSections())
    static_cast<wxCheckBox*>(m_buttons[s.nID])->SetValue(m_pDlg->IsSectionChecked(s.nID));
  Refresh();
  Fit();
  CentreOnParent();
}

// The logic is called twice here, so it has to outlive the window.
CTavrinReviewWindow::~CTavrinReviewWindow() {
  m_pDlg->OnDestroyed();
  m_pDlg->Attach(nullptr);
}

wxWindow* CTavrinReviewWindow::GetButton(UINT nID) const {
  auto it = m_buttons.find(nID);
  return it == m_buttons.end() ? nullptr : it->second;
}

void CTavrinReviewWindow::Refresh() {
  if (!m_pTree) return;
  m_pPath->ChangeValue(ToWx(m_pDlg->GetPathText()));
  for (int i = 0; i < CTavrinBuildingInfo::COMBO_COUNT; ++i) {
    const int nSel = m_pDlg->GetInfo().GetComboSel(i);
    // A negative selection empties the choice.
    m_pCombos[i]->SetSelection(nSel < 0 ? wxNOT_FOUND : nSel);
  }
  for (int i = 0; i < 3; ++i) m_pCounts[i]->ChangeValue(ToWx(m_pDlg->GetInfo().GetCountText(i)));
  m_buttons[IDOK]->Enable(m_pDlg->IsOkEnabled());
  // Exactly one of the two buttons is visible at a time, and the hidden one is disabled as well.
  const bool bShowAll = m_pDlg->IsShowAll();
  m_buttons[CTavrinReviewSubjectDlg::IDC_SHOW_ALL]->Show(bShowAll);
  m_buttons[CTavrinReviewSubjectDlg::IDC_SHOW_ALL]->Enable(bShowAll);
  m_buttons[CTavrinReviewSubjectDlg::IDC_SHOW_SELECTED]->Show(!bShowAll);
  m_buttons[CTavrinReviewSubjectDlg::IDC_SHOW_SELECTED]->Enable(!bShowAll);
  // The tree is rebuilt only when the count differs from the one stored at the last rebuild. With
  // 4 stored, a count of 5 rebuilds it; the next call with 5 only updates the check marks, which
  // keeps the selection and the open branches. The logic must change the count whenever it
  // replaces nodes, as m_items holds plain pointers to them.
  if (m_pDlg->GetShapeCount() != m_nDrawnShape) {
    RebuildTree();
  } else {
    for (const auto& [pNode, item] : m_items) m_pTree->SetItemState(item, pNode->bChecked ? 1 : 0);
  }
  // Showing one button and hiding the other changes the space they take, so the sizers must run
  // again.
  Layout();
}

// Adds the node, then its children by recursion, so siblings keep the logic's order. nPos must be
// a valid index into GetItems, since it is used unchecked to fetch the title.
void CTavrinReviewWindow::AddNode(const wxTreeItemId& parent, const T_REVIEW_NODE* pNode) {
  const wxTreeItemId item = m_pTree->AppendItem(parent, ToWx(m_pDlg->GetItems()[pNode->nPos].strTitle), pNode->nImage,
                                                pNode->nImage, new CReviewNodeData(pNode));
  m_pTree->SetItemState(item, pNode->bChecked ? 1 : 0);
  m_items[pNode] = item;
  for (const T_REVIEW_NODE* c : pNode->children) AddNode(item, c);
}

void CTavrinReviewWindow::RebuildTree() {
  m_nDrawnShape = m_pDlg->GetShapeCount();
  m_pTree->DeleteChildren(m_pTree->GetRootItem());
  m_items.clear();
  for (const T_REVIEW_NODE* pNode : m_pDlg->GetTopNodes()) AddNode(m_pTree->GetRootItem(), pNode);
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = m_pTree->GetFirstChild(m_pTree->GetRootItem(), cookie);
  if (first.IsOk()) {
    m_pTree->ExpandBranch(first);
    m_pTree->SelectItem(first);
  }
}

// A click on the check mark or picture goes to the logic and is not skipped, so the selection
// stays put. A label click does both: it goes to the logic and then on to the tree. A click on the
// expander finds no data and is only passed on, so branches still open and close. The item data is
// not used after OnTreeClick, as a rebuild would delete it.
void CTavrinReviewWindow::OnTreeLeftDown(wxMouseEvent& event) {
  int flags = 0;
  const wxTreeItemId item = m_pTree->HitTest(event.GetPosition(), flags);
  const int kOn = wxTREE_HITTEST_ONITEMSTATEICON | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL;
  auto* data = item.IsOk() && (flags & kOn) ? dynamic_cast<CReviewNodeData*>(m_pTree->GetItemData(item)) : nullptr;
  if (data) m_pDlg->OnTreeClick(data->m_pNode);
  // A click on the label still selects the item.
  if (!(flags & (wxTREE_HITTEST_ONITEMSTATEICON | wxTREE_HITTEST_ONITEMICON))) event.Skip();
}

// Any code but IDOK counts as cancel. Outside a modal loop EndModal is not allowed, so the window
// is just hidden.
void CTavrinReviewWindow::EndDialog(int nResult) {
  if (IsModal())
    EndModal(nResult == IDOK ? wxID_OK : wxID_CANCEL);
  else
    Hide();
}

// The close box of a modal window ends it as cancelled without asking the logic; otherwise the
// default close handling takes over.
void CTavrinReviewWindow::OnClose(wxCloseEvent& event) {
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    event.Skip();
}

void RegisterTavrinReviewWindow() {
  RegisterModalDialog(CTavrinReviewSubjectDlg::kClassName, [](const ModalRequest& req) {
    CTavrinReviewSubjectDlg dlg;
    const std::string restore = GetModalParam(req, "restore");
    // Text that does not start with a number also gives 0, because atoi reports no error. This
    // value and the review file must be set before the window exists, since its constructor runs
    // OnInitDialog.
    dlg.SetRestore(restore.empty() ? 0 : std::atoi(restore.c_str()));
    dlg.SetReviewFile(GetModalParam(req, "reviewFile"));
    CTavrinReviewWindow wnd(calyra::ui::GetDialogParent(), &dlg);
    ModalResult r;
    r.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return r;
  });
}
