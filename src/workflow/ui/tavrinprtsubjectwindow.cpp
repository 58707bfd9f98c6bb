/*
 * Lays out a tree beside an HTML preview and passes calls both ways between these widgets and a
 * CTavrinPrtSubjectDlg, which holds the logic. The logic supplies the tree's rows, and m_items
 * keeps one tree item per row, so both sides speak of a node by its row number. A selection change
 * goes from the tree through OnSelChanged to the logic. The registered handler creates the logic,
 * then the window, attaches the two and only then runs OnInitDialog.
 */
#include "tavrinprtsubjectwindow.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "platform/base/modal.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/workflow/ui/classtreewnd.h"
#include "src/workflow/ui/tavrinhtmlview.h"

namespace {

// Red sits in the lowest byte, then green, then blue: 0x00FF8000 gives red 0, green 128, blue 255.
wxColour ColourOf(unsigned nColorRef) {
  return wxColour(static_cast<unsigned char>(nColorRef & 0xFF), static_cast<unsigned char>((nColorRef >> 8) & 0xFF),
                  static_cast<unsigned char>((nColorRef >> 16) & 0xFF));
}

// An empty, non-numeric or out-of-range value gives 0, because std::stoi throws and the catch
// swallows it. Leading digits are enough, so "12x" gives 12.
int ParamInt(const ModalRequest& req, const char* key) {
  try {
    return std::stoi(GetModalParam(req, key));
  } catch (...) {
    return 0;
  }
}

}  // namespace

CTavrinPrtSubjectWindow::CTavrinPrtSubjectWindow(wxWindow* parent, CTavrinPrtSubjectDlg* pDlg)
    : wxDialog(parent, wxID_ANY, ToWx(CTavrinPrtSubjectDlg::kCaption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_pDlg(pDlg),
      m_images(15, 15, true, 2) {
  SetFont(calyra::ui::GetProgramFont());
  m_images.Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(15, 15)));
  m_images.Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(15, 15)));

  auto* info = new wxStaticBoxSizer(wxVERTICAL, this, "General Info.");
  m_pTree = new CClassTreeWnd(info->GetStaticBox(), IDC_TREE,
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SIMPLE);
  m_pTree->SetImageList(&m_images);
  m_pTree->AddRoot(wxString());
  info->Add(m_pTree, 1, wxEXPAND | wxALL, 4);

  auto* preview = new wxStaticBoxSizer(wxVERTICAL, this, "Preview");
  calyra::IWebView* pView = calyra::MakeWebView(preview->GetStaticBox());
  pView->EnableContextMenu(false);
  m_pHtml = std::make_unique<CTavrinHtmlView>(pView, CTavrinPageLink::OWNER_PRACTICE_DLG);
  preview->Add(pView->GetWindow(), 1, wxEXPAND | wxALL, 4);

  auto* panes = new wxBoxSizer(wxHORIZONTAL);
  panes->Add(info, 2, wxEXPAND | wxALL, 6);
  panes->Add(preview, 5, wxEXPAND | wxALL, 6);

  m_pPrev = new wxButton(this, IDC_PREV, "<<");
  m_pNext = new wxButton(this, IDC_NEXT, ">>");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(m_pPrev, 0, wxRIGHT, 4);
  buttons->Add(m_pNext, 0, wxRIGHT, 4);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Close"), 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(panes, 1, wxEXPAND);
  top->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizer(top);
  SetSize(ConvertDialogToPixels(wxSize(420, 260)));
  CentreOnParent();

  m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CTavrinPrtSubjectWindow::OnSelChanged, this);
  m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CTavrinPrtSubjectWindow::OnActivated, this);
  Bind(wxEVT_BUTTON, &CTavrinPrtSubjectWindow::OnButton, this);
}

// The base class destroys the tree after this class's members are gone, so a selection event sent
// at that point must no longer reach OnSelChanged. The logic has to outlive the window, since it
// is called here.
CTavrinPrtSubjectWindow::~CTavrinPrtSubjectWindow() {
  m_pTree->Unbind(wxEVT_TREE_SEL_CHANGED, &CTavrinPrtSubjectWindow::OnSelChanged, this);
  m_pDlg->Attach(nullptr);
}

void CTavrinPrtSubjectWindow::SetCaption(const std::string& caption) { SetTitle(ToWx(caption)); }

void CTavrinPrtSubjectWindow::FillTree(const std::vector<T_TAVRIN_SUBJECT_NODE>& nodes) {
  m_pTree->DeleteChildren(m_pTree->GetRootItem());
  m_items.clear();
  for (const T_TAVRIN_SUBJECT_NODE& n : nodes) {
    // A parent must come earlier in the list than its children. With three items stored, nParent 1
    // finds the second of them, while -1 or 3 puts the row at the top level.
    const bool bParent = n.nParent >= 0 && static_cast<size_t>(n.nParent) < m_items.size();
    const wxTreeItemId parent = bParent ? m_items[static_cast<size_t>(n.nParent)] : m_pTree->GetRootItem();
    const wxTreeItemId item = m_pTree->AppendItem(parent, ToWx(n.text), n.nImage, n.nImage);
    m_pTree->SetItemColor(item, ColourOf(n.nColor));
    m_pTree->SetItemBold(item, n.bBold);
    m_items.push_back(item);
  }
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = m_pTree->GetFirstChild(m_pTree->GetRootItem(), cookie);
  if (first.IsOk()) m_pTree->ExpandBranch(first);
}

void CTavrinPrtSubjectWindow::SelectNode(int nNode) {
  if (nNode < 0 || static_cast<size_t>(nNode) >= m_items.size()) return;
  // Selecting a row that is already selected would not raise a change event, so the logic is
  // called directly. Otherwise SelectItem raises the event and OnSelChanged makes the same call.
  if (m_pTree->GetSelection() == m_items[static_cast<size_t>(nNode)])
    m_pDlg->OnTreeSelChanged(nNode);
  else
    m_pTree->SelectItem(m_items[static_cast<size_t>(nNode)]);  // tells the change
}

int CTavrinPrtSubjectWindow::GetSelectedNode() const {
  const wxTreeItemId sel = m_pTree->GetSelection();
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] == sel) return static_cast<int>(i);
  return -1;
}

bool CTavrinPrtSubjectWindow::HasPageView() const { return m_pHtml != nullptr; }

void CTavrinPrtSubjectWindow::ShowPage(const std::string& path) {
  if (m_pHtml) m_pHtml->ShowFile(path);
}

void CTavrinPrtSubjectWindow::HideArrowButtons() {
  m_pPrev->Hide();
  m_pNext->Hide();
}

void CTavrinPrtSubjectWindow::EndDialog(int nCode) {
  // EndModal is valid only while ShowModal runs, so a call before that has no effect.
  if (IsModal()) EndModal(nCode == IDOK ? wxID_OK : wxID_CANCEL);
}

void CTavrinPrtSubjectWindow::OnSelChanged(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] == item) m_pDlg->OnTreeSelChanged(static_cast<int>(i));
}

void CTavrinPrtSubjectWindow::OnActivated(wxTreeEvent& /*event*/) { m_pDlg->OnTreeDblClk(); }

void CTavrinPrtSubjectWindow::OnButton(wxCommandEvent& event) {
  // OK is not skipped, so wxDialog's own handling cannot close the window by itself. A skipped
  // Close event reaches that handling, which ends the dialog with wxID_CANCEL.
  if (event.GetId() == wxID_OK)
    m_pDlg->OnOK();  // ends the dialog only when a practice was started
  else
    event.Skip();
}

void RegisterTavrinPrtSubjectWindow() {
  RegisterModalDialog(CTavrinPrtSubjectDlg::kKind, [](const ModalRequest& req) -> ModalResult {
    ModalResult result;
    if (g_pCurrentTavrinPrtSubjectDlg) return result;  // one at a time
    CTavrinPrtSubjectDlg dlg;
    dlg.SetSelection(ParamInt(req, "option"), ParamInt(req, "group"), ParamInt(req, "subject"));
    // dlg is declared before wnd and therefore destroyed after it, which the window's destructor
    // relies on.
    CTavrinPrtSubjectWindow wnd(CMainFrameWnd::Get(), &dlg);
    dlg.Attach(&wnd);
    // By now the selection is set and the window attached, so the logic can reach its window from
    // here on.
    dlg.OnInitDialog();
    result.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return result;
  });
}
