#include "treeworkswnd.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/dockbar.h"
#include "platform/base/testenv.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/svgpicture.h"
#include "src/graphic/kvwview.h"
#include "src/graphic/ui/renderviewwnd.h"
#include "src/worktree/treeworksctrl.h"

namespace {

constexpr int kIconSize = 16;

// The code an item carries.
class CItemCode : public wxTreeItemData {
 public:
  explicit CItemCode(DWORD dwCode) : m_dwCode(dwCode) {}
  DWORD m_dwCode;
};

wxColour ToColour(DWORD cr) { return wxColour(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF); }

long WxStyleOf(DWORD dwStyles) {
  long style = wxTR_MULTIPLE | wxTR_FULL_ROW_HIGHLIGHT;
  if (dwStyles & TVS_HASBUTTONS) style |= wxTR_HAS_BUTTONS;
  if (!(dwStyles & TVS_HASLINES)) style |= wxTR_NO_LINES;
  if (dwStyles & TVS_LINESATROOT) style |= wxTR_LINES_AT_ROOT;
  if (dwStyles & TVS_EDITLABELS) style |= wxTR_EDIT_LABELS;
  return style;
}

wxBitmap BlankCell() {
  static const wxBitmap blank = [] {
    wxImage image(kIconSize, kIconSize);
    image.InitAlpha();
    for (int y = 0; y < kIconSize; ++y)
      for (int x = 0; x < kIconSize; ++x) image.SetAlpha(x, y, 0);
    return wxBitmap(image);
  }();
  return blank;
}

// A cell of an image strip drawn from its picture file in "res/icons" beside the program; an
// invalid bitmap when the file is missing or unreadable. The worker of MakeCellsAhead runs it too.
wxBitmap ReadCellFile(UINT nStrip, int nCell) {
  return calyra::ui::ReadSvgPicture(std::filesystem::path(CProduct::GetProgramPath()) / "res" / "icons" /
                                        CTreeWorksCodes::GetCellFileName(nStrip, nCell),
                                    kIconSize);
}

using CellKey = std::pair<UINT, int>;

std::map<CellKey, wxBitmap>& Cells() {
  static std::map<CellKey, wxBitmap> cells;
  return cells;
}

// Cells being drawn on a worker (MakeCellsAhead); taken into the cache once it is done.
std::future<std::vector<std::pair<CellKey, wxBitmap>>>& CellsAhead() {
  static std::future<std::vector<std::pair<CellKey, wxBitmap>>> made;
  return made;
}

// What the worker drew, when it is done (a tree that needs a cell before then draws it itself).
void TakeCellsAhead() {
  auto& made = CellsAhead();
  if (!made.valid() || made.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  for (auto& [key, bmp] : made.get()) Cells().try_emplace(key, bmp.IsOk() ? bmp : BlankCell());
}

// The trees share many strips: each cell's picture is drawn from its file once (a transparent
// picture when the file is missing).
wxBitmap LoadCell(UINT nStrip, int nCell) {
  TakeCellsAhead();
  auto [it, bNew] = Cells().try_emplace({nStrip, nCell});
  if (bNew) {
    it->second = ReadCellFile(nStrip, nCell);
    if (!it->second.IsOk()) it->second = BlankCell();
  }
  return it->second;
}

// The works tree's pictures, drawn on a worker while the window is made when a model named at
// start is being read: the tree comes with the model and takes many of them at once.
void MakeCellsAhead() {
  if (!CDBDoc::IsReadingModelAhead() || CellsAhead().valid()) return;
  std::vector<CellKey> cells;
  for (const CellKey& key : CTreeWorksCtrl::GetCellsInUse())
    if (!Cells().count(key)) cells.push_back(key);
  if (cells.empty()) return;
  try {
    CellsAhead() = std::async(std::launch::async, [cells = std::move(cells)] {
      std::vector<std::pair<CellKey, wxBitmap>> made;
      made.reserve(cells.size());
      for (const CellKey& key : cells) made.emplace_back(key, ReadCellFile(key.first, key.second));
      return made;
    });
  } catch (const std::system_error&) {
    // No thread for it: each picture is drawn when an item takes it.
  }
}

// The key of a key press as the works tree tells keys apart; 0 for a key it leaves alone.
UINT TreeKeyOf(int nKey) {
  if ((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9')) return static_cast<UINT>(nKey);
  switch (nKey) {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      return CTreeWorksCtrl::VK_DELETE;
    case WXK_ESCAPE:
      return CTreeWorksCtrl::VK_ESCAPE;
    case WXK_SPACE:
      return CTreeWorksCtrl::VK_SPACE;
    case WXK_ADD:
    case WXK_NUMPAD_ADD:
      return CTreeWorksCtrl::VK_ADD;
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT:
      return CTreeWorksCtrl::VK_SUBTRACT;
    case '+':
    case '=':
      return CTreeWorksCtrl::VK_OEM_PLUS;
    case '-':
      return CTreeWorksCtrl::VK_OEM_MINUS;
    default:
      return 0;
  }
}

// A point on the screen lies over the window of a building model view.
bool IsOverModelView(const wxPoint& ptScreen) {
  for (wxWindow* w = wxFindWindowAtPoint(ptScreen); w; w = w->GetParent())
    if (auto* pView = dynamic_cast<CRenderViewWnd*>(w)) return dynamic_cast<GKVWView*>(pView->GetView()) != nullptr;
  return false;
}

std::function<int(wxMenu&)>& PopupMenuHook() {
  static std::function<int(wxMenu&)> fn;
  return fn;
}

}  // namespace

void CWxTreeKit::SetPopupMenuHook(std::function<int(wxMenu&)> fn) { PopupMenuHook() = std::move(fn); }

CWxTreeKit::CWxTreeKit(wxWindow* pParent, MDockingControlBar* pBar)
    : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, WxStyleOf(TVS_HASBUTTONS | TVS_HASLINES)),
      m_pCtrl(std::make_unique<CTreeWorksCtrl>()),
      m_pBar(pBar),
      m_images(kIconSize, kIconSize, true, CTreeWorksCtrl::kImageCount) {
  m_pCtrl->SetTreeKit(this);
  m_pCtrl->InitColorsAndImages();
  m_pCtrl->OnCreate();
  if (m_pBar) {
    m_pBar->SetHostedCtrl(m_pCtrl.get());
    MDockingControlBar* bar = m_pBar;
    m_pCtrl->SetShowBarHandler([bar] { bar->ShowControlBar(true, false, true); });
  }
  Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& evt) {
    m_pCtrl->OnRButtonUp();
    evt.Skip();
  });
  // Rows that come into view, and the input the tree handles, get their colours worked out.
  auto markDirty = [this](wxEvent& evt) {
    m_pCtrl->SetPaintBufferDirty(1);
    evt.Skip();
  };
  Bind(wxEVT_TREE_ITEM_EXPANDED, markDirty);
  Bind(wxEVT_TREE_SEL_CHANGED, markDirty);
  Bind(wxEVT_LEFT_DOWN, markDirty);
  Bind(wxEVT_MOUSEWHEEL, markDirty);
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& evt) {
    m_pCtrl->SetPaintBufferDirty(1);
    m_pCtrl->OnRButtonDown();
    evt.Skip();
  });
  // The menu of the item: its commands come back through the tree's command map.
  m_pCtrl->SetPopupHandler([this](const std::vector<T_TREE_MENU_ENTRY>& entries, int nX, int nY) -> UINT {
    wxMenu menu;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].IsSeparator()) {
        menu.AppendSeparator();
        continue;
      }
      const int nWxID = wxID_HIGHEST + 1 + static_cast<int>(i);
      menu.Append(nWxID, wxString::FromUTF8(entries[i].strText));
      if (entries[i].bGrayed) menu.Enable(nWxID, false);
    }
    const int nChosen = PopupMenuHook() ? PopupMenuHook()(menu)
                                        : GetPopupMenuSelectionFromUser(menu, ScreenToClient(wxPoint(nX, nY)));
    const int nIndex = nChosen - wxID_HIGHEST - 1;
    return nIndex >= 0 && static_cast<size_t>(nIndex) < entries.size() ? entries[static_cast<size_t>(nIndex)].nID : 0;
  });
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& evt) {
    wxPoint pt = evt.GetPosition();
    if (pt == wxDefaultPosition) pt = ClientToScreen(wxPoint(0, 0));
    m_pCtrl->OnContextMenu(pt.x, pt.y);
  });
  // A double-click (and Enter) starts what the item stands for; the item then expands or
  // collapses as usual.
  Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& evt) {
    m_pCtrl->OnDblClick();
    evt.Skip();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& evt) {
    const int nKey = evt.GetKeyCode();
    if (nKey == WXK_RETURN || nKey == WXK_NUMPAD_ENTER) {
      m_pCtrl->SetPaintBufferDirty(1);
      m_pCtrl->OnReturn();
      const wxTreeItemId focused = GetFocusedItem();
      if (focused.IsOk() && wxTreeCtrl::ItemHasChildren(focused)) Toggle(focused);
      return;
    }
    if (m_pCtrl->OnKeyDown(TreeKeyOf(nKey))) evt.Skip();
  });
  // Typed characters never jump to an item by its text ('*' still opens a whole branch).
  Bind(wxEVT_CHAR, [](wxKeyEvent& evt) {
    const int nKey = evt.GetKeyCode();
    const bool bPrintable = (nKey >= WXK_SPACE && nKey < WXK_DELETE) || (nKey > WXK_DELETE && nKey < WXK_START) ||
                            evt.GetUnicodeKey() > WXK_DELETE;
    if (!bPrintable || nKey == '*') evt.Skip();
  });
  // Dragging: the control keeps the drag's state and holds the mouse while it lasts.
  Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent&) { m_pCtrl->OnBeginDrag(); });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& evt) {
    if (m_pCtrl->OnMouseMove(evt.GetX(), evt.GetY())) evt.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& evt) {
    const bool bOverView = m_pCtrl->IsDragging() && IsOverModelView(ClientToScreen(evt.GetPosition()));
    m_pCtrl->OnLButtonUp(evt.GetX(), evt.GetY(), bOverView);
    evt.Skip();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_pCtrl->OnCaptureChanged(true); });
  Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& evt) {
    const bool bHeld = wxGetKeyState(WXK_CONTROL) || wxGetKeyState(WXK_SHIFT);
    if (m_pCtrl->OnSelChanging(Handle(evt.GetItem()), bHeld))
      evt.Veto();
    else
      evt.Skip();
  });
  Bind(wxEVT_SHOW, [this](wxShowEvent& evt) {
    m_pCtrl->OnShowWindow(evt.IsShown() ? TRUE : FALSE);
    evt.Skip();
  });
}

CWxTreeKit::CWxTreeKit(wxWindow* pParent)
    : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, WxStyleOf(TVS_HASBUTTONS | TVS_HASLINES)),
      m_pBar(nullptr),
      m_images(kIconSize, kIconSize, true, 0) {}

CWxTreeKit::~CWxTreeKit() {
  if (!m_pCtrl) return;
  m_pCtrl->OnDestroy();
  m_pCtrl->SetPopupHandler(nullptr);
  if (m_pBar && m_pBar->GetHostedCtrl() == m_pCtrl.get()) m_pBar->SetHostedCtrl(nullptr);
  m_pCtrl->SetTreeKit(nullptr);
}

HTREEITEM CWxTreeKit::InsertItem(const TV_INSERTSTRUCT& ins) {
  const std::string text = (ins.mask & TVIF_TEXT) ? ins.strText : std::string();
  const int image = (ins.mask & TVIF_IMAGE) ? ins.iImage : -1;
  const int selImage = (ins.mask & TVIF_SELECTEDIMAGE) ? ins.iSelectedImage : -1;
  UseCell(image);
  UseCell(selImage);
  auto* data = new CItemCode((ins.mask & TVIF_PARAM) ? ins.lParam : 0);
  const wxString label = wxString::FromUTF8(text);
  wxTreeItemId id;
  if (ins.hParent == TVI_ROOT) {
    if (wxTreeCtrl::GetRootItem().IsOk()) {
      delete data;
      return 0;
    }
    id = AddRoot(label, image, selImage, data);
  } else if (ins.hInsertAfter == TVI_LAST) {
    id = AppendItem(Id(ins.hParent), label, image, selImage, data);
  } else if (ins.hInsertAfter == TVI_FIRST) {
    id = PrependItem(Id(ins.hParent), label, image, selImage, data);
  } else {
    id = wxTreeCtrl::InsertItem(Id(ins.hParent), Id(ins.hInsertAfter), label, image, selImage, data);
  }
  return id.IsOk() ? Handle(id) : 0;
}

bool CWxTreeKit::DeleteItem(HTREEITEM hItem) {
  if (!hItem) return false;
  Delete(Id(hItem));
  return true;
}

void CWxTreeKit::DeleteAllItems() { wxTreeCtrl::DeleteAllItems(); }

HTREEITEM CWxTreeKit::GetChildItem(HTREEITEM hItem) const {
  if (hItem == TVI_ROOT) return Handle(wxTreeCtrl::GetRootItem());
  wxTreeItemIdValue cookie;
  return Handle(GetFirstChild(Id(hItem), cookie));
}

HTREEITEM CWxTreeKit::GetNextSiblingItem(HTREEITEM hItem) const {
  return hItem ? Handle(GetNextSibling(Id(hItem))) : 0;
}

HTREEITEM CWxTreeKit::GetParentItem(HTREEITEM hItem) const { return hItem ? Handle(GetItemParent(Id(hItem))) : 0; }

DWORD CWxTreeKit::GetItemData(HTREEITEM hItem) const {
  auto* data = hItem ? dynamic_cast<CItemCode*>(wxTreeCtrl::GetItemData(Id(hItem))) : nullptr;
  return data ? data->m_dwCode : 0;
}

std::string CWxTreeKit::GetItemText(HTREEITEM hItem) const {
  return hItem ? wxTreeCtrl::GetItemText(Id(hItem)).utf8_string() : std::string();
}

int CWxTreeKit::GetItemImage(HTREEITEM hItem) const { return hItem ? wxTreeCtrl::GetItemImage(Id(hItem)) : -1; }

bool CWxTreeKit::Expand(HTREEITEM hItem, int nCode) {
  if (!hItem) return false;
  if (nCode == TVE_EXPAND)
    wxTreeCtrl::Expand(Id(hItem));
  else
    Collapse(Id(hItem));
  return true;
}

bool CWxTreeKit::IsExpanded(HTREEITEM hItem) const { return hItem && wxTreeCtrl::IsExpanded(Id(hItem)); }

bool CWxTreeKit::IsSelected(HTREEITEM hItem) const { return hItem && wxTreeCtrl::IsSelected(Id(hItem)); }

void CWxTreeKit::SelectItem(HTREEITEM hItem, bool bSelect) {
  if (hItem) wxTreeCtrl::SelectItem(Id(hItem), bSelect);
}

void CWxTreeKit::DeselectAllItems() { UnselectAll(); }

void CWxTreeKit::SetCaretItem(HTREEITEM hItem) {
  if (hItem) SetFocusedItem(Id(hItem));
}

HTREEITEM CWxTreeKit::GetCaretItem() const { return Handle(GetFocusedItem()); }

bool CWxTreeKit::GetItemScreenRect(HTREEITEM hItem, int& nLeft, int& nTop, int& nRight, int& nBottom) const {
  wxRect rc;
  if (!hItem || !GetBoundingRect(Id(hItem), rc)) return false;
  const wxPoint tl = ClientToScreen(rc.GetTopLeft());
  nLeft = tl.x;
  nTop = tl.y;
  nRight = tl.x + rc.width;
  nBottom = tl.y + rc.height;
  return true;
}

int CWxTreeKit::GetFirstVisibleRow() const {
  const int nRow = GetRowIndex(Handle(GetFirstVisibleItem()));
  return nRow < 0 ? 0 : nRow;
}

void CWxTreeKit::SetFirstVisibleRow(int nRow) {
  if (HTREEITEM h = GetItemAtRow(nRow)) ScrollTo(Id(h));
}

void CWxTreeKit::SetTreeStyles(DWORD dwStyles) {
  m_dwStyles = dwStyles;
  SetWindowStyle(WxStyleOf(dwStyles));
  Refresh();
}

void CWxTreeKit::SetColors(const T_TREE_COLORS& colors) {
  SetBackgroundColour(ToColour(colors.crBack));
  SetForegroundColour(ToColour(colors.crText));
  Refresh();
}

namespace {

// A per-item colour, or the tree's own.
wxColour ItemColour(DWORD cr) { return cr == TREE_DEFAULT_COLOR ? wxNullColour : ToColour(cr); }

}  // namespace

void CWxTreeKit::SetItemTextColor(HTREEITEM hItem, DWORD cr) {
  if (hItem) SetItemTextColour(Id(hItem), ItemColour(cr));
}

void CWxTreeKit::SetImageStrips(const std::vector<T_TREE_IMAGE_STRIP>& strips) {
  // A strip holds far more pictures than a tree shows: each cell is drawn from its file when an
  // item first takes it (UseCell), and stays blank until then.
  m_images.RemoveAll();
  m_cells.clear();
  const wxBitmap blank = BlankCell();
  for (const T_TREE_IMAGE_STRIP& strip : strips)
    for (int i = 0; i < strip.nCount; ++i) {
      m_cells.push_back({strip.nCellStrip ? strip.nCellStrip : strip.nResourceID, i, false});
      m_images.Add(blank);
    }
  SetImageList(&m_images);
  // Items made before (a change of look) take their pictures from the new strips.
  const wxTreeItemId root = wxTreeCtrl::GetRootItem();
  if (root.IsOk()) UseCellsOf(root);
}

void CWxTreeKit::UseCell(int nImage) {
  if (nImage < 0 || static_cast<size_t>(nImage) >= m_cells.size() || m_cells[nImage].bDrawn) return;
  T_CELL& cell = m_cells[nImage];
  cell.bDrawn = true;
  m_images.Replace(nImage, LoadCell(cell.nStrip, cell.nCell));
}

void CWxTreeKit::UseCellsOf(const wxTreeItemId& id) {
  UseCell(wxTreeCtrl::GetItemImage(id, wxTreeItemIcon_Normal));
  UseCell(wxTreeCtrl::GetItemImage(id, wxTreeItemIcon_Selected));
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(id, cookie); child.IsOk(); child = GetNextChild(id, cookie))
    UseCellsOf(child);
}

void CWxTreeKit::SetItemBold(HTREEITEM hItem, bool bBold) {
  if (hItem) wxTreeCtrl::SetItemBold(Id(hItem), bBold);
}

void CWxTreeKit::SetItemColors(HTREEITEM hItem, DWORD crText, DWORD crBack) {
  if (!hItem) return;
  wxTreeCtrl::SetItemTextColour(Id(hItem), ItemColour(crText));
  wxTreeCtrl::SetItemBackgroundColour(Id(hItem), ItemColour(crBack));
}

void CWxTreeKit::HideAllItems(bool bHide) {
  // The items stay; a hidden tree shows its pane empty until it is shown again.
  Show(!bHide);
  if (GetParent()) GetParent()->Layout();
}

HTREEITEM CWxTreeKit::HitTestItem(int nX, int nY) const {
  int nFlags = 0;
  const wxTreeItemId id = const_cast<CWxTreeKit*>(this)->HitTest(wxPoint(nX, nY), nFlags);
  return id.IsOk() && (nFlags & wxTREE_HITTEST_ONITEM) ? Handle(id) : 0;
}

void CWxTreeKit::GetTreeClientSize(int& nWidth, int& nHeight) const { GetClientSize(&nWidth, &nHeight); }

void CWxTreeKit::SelectDropTarget(HTREEITEM hItem) {
  if (m_hDropHighlight == hItem) return;
  if (m_hDropHighlight) SetItemDropHighlight(Id(m_hDropHighlight), false);
  m_hDropHighlight = hItem;
  if (hItem) SetItemDropHighlight(Id(hItem), true);
}

void CWxTreeKit::EnsureItemVisible(HTREEITEM hItem) {
  if (hItem) EnsureVisible(Id(hItem));
}

void CWxTreeKit::ScrollTreeLines(int nLines) { ScrollLines(nLines); }

void CWxTreeKit::SetDragCursor(UINT nCursorID) {
  switch (nCursorID) {
    case 201:
      SetCursor(wxCursor(wxCURSOR_HAND));
      break;
    case 202:
      SetCursor(wxCursor(wxCURSOR_NO_ENTRY));
      break;
    default:
      SetCursor(wxNullCursor);
      break;
  }
}

void CWxTreeKit::SetMouseCapture(bool bCapture) {
  if (bCapture && !HasCapture())
    CaptureMouse();
  else if (!bCapture && HasCapture())
    ReleaseMouse();
}

void RegisterWorksTreePaneContent(UINT nPaneID) {
  RegisterPaneContentMaker(
      nPaneID,
      [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
        if (!pBar || !pPane) return;
        wxPanel* host = pPane->GetPanel();
        auto* tree = new CWxTreeKit(host, pBar);
        host->GetSizer()->Add(tree, 1, wxEXPAND);
      },
      [](MDockingControlBar*, CAuiPaneWindow*) { MakeCellsAhead(); });
}
