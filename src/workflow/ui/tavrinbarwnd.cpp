/*
 * Shows the pane's steps in a tree that fills a panel, with the top steps hanging under a hidden
 * root. The ITavrinTreeCtrl methods translate between TAVRIN_HITEM handles and wxTreeItemId; a
 * null handle means the root when inserting and does nothing elsewhere. Each inserted item carries
 * an index in a CStepData, which GetItemData reads back. Tree events travel the other way, to
 * m_pBar, until Detach clears it.
 */
#include "tavrinbarwnd.h"

#include <filesystem>

#include <wx/bmpbndl.h>
#include <wx/sizer.h>

#include "platform/base/testenv.h"
#include "platform/ui/wxbridge.h"
#include "src/workflow/tavrinbar.h"
#include "src/workflow/ui/classtreewnd.h"

namespace {

constexpr int kStepPictureStrip = 433;

// An icon that is absent or fails to load gives a fully transparent 16x16 bitmap, so each index
// still has a picture. Index 3 looks for res/icons/433_3.svg below the program path.
wxBitmap StepPicture(int nIndex) {
  const std::filesystem::path file = std::filesystem::path(CProduct::GetProgramPath()) / "res" / "icons" /
                                     (std::to_string(kStepPictureStrip) + "_" + std::to_string(nIndex) + ".svg");
  // With an error_code, is_regular_file answers false on failure instead of throwing, and the
  // blank picture is used.
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(file.string(), wxSize(16, 16));
    if (bundle.IsOk()) return bundle.GetBitmap(wxSize(16, 16));
  }
  wxImage blank(16, 16);
  // A new wxImage has no alpha channel; this allocates one byte per pixel, and the fill sets all
  // 256 of them to 0, fully transparent.
  blank.InitAlpha();
  std::fill(blank.GetAlpha(), blank.GetAlpha() + 16 * 16, 0);
  return wxBitmap(blank);
}

wxTreeItemId Id(TAVRIN_HITEM h) { return wxTreeItemId(h); }

// The tree owns this object once it is attached and deletes it together with its item.
class CStepData : public wxTreeItemData {
 public:
  explicit CStepData(int nIndex) : m_nIndex(nIndex) {}
  int m_nIndex;
};

}  // namespace

CTavrinBarWnd::CTavrinBarWnd(wxWindow* parent, CTavrinBar* pBar)
    : wxPanel(parent, wxID_ANY), m_pBar(pBar),
      m_pTree(new CClassTreeWnd(this, calyra::ui::WxIdFor(CTavrinBar::ID_STEP_TREE),
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SIMPLE)) {
  m_pTree->SetBkColor(wxColour(210, 218, 229));
  // Pictures go in by ascending index, so a picture's number is also its place in the list, as
  // nImage expects.
  for (int i = 0; i < TAVRIN_IMAGE_COUNT; ++i) m_images.Add(StepPicture(i));
  m_pTree->SetImageList(&m_images);
  m_pTree->AddRoot(wxString());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 1);
  SetSizer(sizer);
  m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CTavrinBarWnd::OnSelChanged, this);
  m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CTavrinBarWnd::OnActivated, this);
  m_pTree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CTavrinBarWnd::OnRightClick, this);
}

void CTavrinBarWnd::DeleteAllItems() {
  // Only the children go; the root must stay because InsertItem and GetFirstTopItem start from it.
  m_pTree->DeleteChildren(m_pTree->GetRootItem());
}

TAVRIN_HITEM CTavrinBarWnd::InsertItem(TAVRIN_HITEM hParent, const std::string& text, int nImage, int nData) {
  const wxTreeItemId parent = hParent ? Id(hParent) : m_pTree->GetRootItem();
  const wxTreeItemId item = m_pTree->AppendItem(parent, ToWx(text), nImage, nImage, new CStepData(nData));
  return item.GetID();
}

// Answers -1 for a null handle and for an item without step data, such as the root.
int CTavrinBarWnd::GetItemData(TAVRIN_HITEM hItem) const {
  auto* data = hItem ? dynamic_cast<CStepData*>(m_pTree->GetItemData(Id(hItem))) : nullptr;
  return data ? data->m_nIndex : -1;
}

TAVRIN_HITEM CTavrinBarWnd::GetFirstTopItem() const {
  wxTreeItemIdValue cookie;
  // With no steps GetFirstChild gives an invalid item, whose ID is null.
  return m_pTree->GetFirstChild(m_pTree->GetRootItem(), cookie).GetID();
}

TAVRIN_HITEM CTavrinBarWnd::GetSelection() const { return m_pTree->GetSelection().GetID(); }

void CTavrinBarWnd::SelectItem(TAVRIN_HITEM hItem) {
  if (!hItem) return;
  // A change of selection made here raises the same event as a click, so it also comes back to the
  // logic through OnSelChanged.
  m_pTree->SelectItem(Id(hItem));
  m_pTree->EnsureVisible(Id(hItem));
}

void CTavrinBarWnd::Expand(TAVRIN_HITEM hItem) {
  if (hItem && m_pTree->ItemHasChildren(Id(hItem))) m_pTree->Expand(Id(hItem));
}

void CTavrinBarWnd::ExpandBranch(TAVRIN_HITEM hItem) {
  if (hItem) m_pTree->ExpandBranch(Id(hItem));
}

void CTavrinBarWnd::SetItemImage(TAVRIN_HITEM hItem, int nImage) {
  if (!hItem) return;
  // The tree keeps separate pictures for the normal and the selected state; setting just one would
  // make the picture change with the selection.
  m_pTree->SetItemImage(Id(hItem), nImage, wxTreeItemIcon_Normal);
  m_pTree->SetItemImage(Id(hItem), nImage, wxTreeItemIcon_Selected);
}

void CTavrinBarWnd::SetItemGrey(TAVRIN_HITEM hItem, bool bGrey) {
  if (hItem) m_pTree->SetItemColor(Id(hItem), bGrey ? wxColour(0x80, 0x80, 0x80) : m_pTree->GetForegroundColour());
}

void CTavrinBarWnd::OnSelChanged(wxTreeEvent& event) {
  event.Skip();
  // The event's item can be invalid when the selection has been cleared, and there is then no step
  // to report.
  if (m_pBar && event.GetItem().IsOk()) m_pBar->OnSelChanged(event.GetItem().GetID());
}

void CTavrinBarWnd::OnActivated(wxTreeEvent& /*event*/) {
  if (m_pBar) m_pBar->OnDblClk();
}

void CTavrinBarWnd::OnRightClick(wxTreeEvent& event) {
  // Selects the item under the pointer; there is no menu.
  if (event.GetItem().IsOk()) m_pTree->SelectItem(event.GetItem());
  m_pTree->SetFocus();
}
