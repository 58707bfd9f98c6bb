/*
 * Draws the button beside the ribbon's page tabs and opens the application menu from it. The
 * entries come from the owner's ribbon model and are built afresh for every opening, so enabled
 * states, check marks and recent files are current. The menu only reports the chosen id; ShowMenu
 * then decides whether it stands for a recent file, to be opened later, or for a command to send
 * to the frame. Tooltips are left to the owner, which is told when the pointer is over the button.
 */
#include "ribbonappbutton.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>

#include <memory>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "src/frame/ovraribbonbutton.h"
#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/ui/ribboncommand.h"
#include "src/frame/ui/ribbonicons.h"

namespace {

constexpr int kTextMargin = 12;

// The items of a drop-down of the menu as a sub-menu. A menu of the toolkit reads the text after
// a tab as a key combination of its own, so an entry shows its list label up to the tab.
void AppendItems(wxMenu& menu, const std::vector<T_RIBBON_ELEMENT>& items, UINT nSmallStrip, CMainFrameBase* pFrame) {
  for (const T_RIBBON_ELEMENT& item : items) {
    const T_RIBBON_CMD_STATE state = QueryRibbonCommand(pFrame, item.nID);
    // A state of 0 means a plain entry, 1 a check entry with its mark, and another value a check
    // entry without it.
    const bool bCheck = state.nCheck != 0;
    // "Open\tCtrl+O" becomes "Open"; with no tab, find gives npos and substr keeps the whole
    // caption.
    const std::string caption = item.caption.substr(0, item.caption.find('\t'));
    auto* entry = new wxMenuItem(&menu, calyra::ui::WxIdFor(item.nID), ToWx(caption), wxEmptyString,
                                 bCheck ? wxITEM_CHECK : wxITEM_NORMAL);
    // A check entry shows its mark in place of a picture.
    if (!bCheck) {
      const wxBitmap bmp = CRibbonIcons::GetIcon(item.nID, nSmallStrip, item.nSmallImage, CRibbonIcons::kSmall);
      if (bmp.IsOk()) entry->SetBitmap(bmp);
    }
    menu.Append(entry);
    // Enabling and checking follow Append, when the item belongs to its menu, whereas the picture
    // is set before, since the toolkit does not promise to show one added later.
    entry->Enable(state.bEnabled);
    if (bCheck) entry->Check(state.nCheck == 1);
  }
}

}  // namespace

CRibbonAppButton::CRibbonAppButton(wxWindow* pParent, CRibbonBarWnd& owner)
    : TCachedDefaultLook(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_owner(owner) {
  // wxAutoBufferedPaintDC requires this style; OnPaint covers the background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(calyra::ui::GetProgramFont().Bold());
  SetLabel(ToWx(owner.GetModel().mainCategoryName));
  Bind(wxEVT_PAINT, &CRibbonAppButton::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &CRibbonAppButton::OnMouse, this);
  Bind(wxEVT_LEAVE_WINDOW, &CRibbonAppButton::OnMouse, this);
  Bind(wxEVT_MOTION, &CRibbonAppButton::OnMouse, this);
  Bind(wxEVT_LEFT_DOWN, &CRibbonAppButton::OnMouse, this);
}

wxSize CRibbonAppButton::DoGetBestSize() const {
  wxClientDC dc(const_cast<CRibbonAppButton*>(this));
  dc.SetFont(GetFont());
  // An empty label would measure as nothing, so two spaces stand in to keep a usable size. A text
  // of 40 by 15 pixels gives a button of 64 by 21.
  const wxSize text = dc.GetTextExtent(GetLabel().empty() ? wxString("  ") : GetLabel());
  return wxSize(text.x + 2 * kTextMargin, text.y + 6);
}

// Paints the tab row first, because the rounded corners and the top pixel row leave it visible.
// Its rectangle starts at minus the button's own x and has the bar's full width: for a button 4
// pixels in, it begins at -4, so the pattern lines up with the bar.
void CRibbonAppButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  // The row of page tabs goes on behind the button.
  if (wxRibbonArtProvider* art = m_owner.GetArtProvider())
    art->DrawTabCtrlBackground(dc, this, wxRect(-GetPosition().x, 0, m_owner.GetClientSize().x, size.y));
  const wxColour fill = m_bHover ? wxColour(62, 112, 184) : wxColour(43, 87, 154);
  dc.SetPen(wxPen(fill.ChangeLightness(80)));
  dc.SetBrush(wxBrush(fill));
  dc.DrawRoundedRectangle(wxRect(0, 1, size.x, size.y - 1), 3);
  dc.SetFont(GetFont());
  dc.SetTextForeground(*wxWHITE);
  const wxSize text = dc.GetTextExtent(GetLabel());
  dc.DrawText(GetLabel(), (size.x - text.x) / 2, (size.y - text.y) / 2 + 1);
}

// One handler for all four events. Entering changes the colour and then goes on to the tooltip
// part like a movement; leaving and pressing return before it.
void CRibbonAppButton::OnMouse(wxMouseEvent& evt) {
  const wxEventType t = evt.GetEventType();
  if (t == wxEVT_ENTER_WINDOW || t == wxEVT_LEAVE_WINDOW) {
    m_bHover = t == wxEVT_ENTER_WINDOW;
    Refresh();
  }
  if (t == wxEVT_LEFT_DOWN) {
    ShowMenu();
    return;
  }
  if (t == wxEVT_LEAVE_WINDOW) {
    m_owner.TrackTooltip(nullptr);
    return;
  }
  const T_RIBBON_MODEL& model = m_owner.GetModel();
  if (model.mainButtonTooltip.empty() && model.mainButtonDescription.empty()) return;
  T_TOOLTIP_TARGET target;
  target.rcScreen = GetScreenRect();
  target.title = model.mainButtonTooltip;
  target.description = model.mainButtonDescription;
  m_owner.TrackTooltip(&target);
}

// The caller owns the menu. The files list is emptied and filled in step with the recent entries:
// the entry with id kRecentFileBase + n belongs to files[n], which is how ShowMenu finds the path.
wxMenu* CRibbonAppButton::MakeMenu(std::vector<std::string>& files) const {
  auto* menu = new wxMenu;
  const T_RIBBON_MODEL& model = m_owner.GetModel();
  CMainFrameBase* pFrame = m_owner.GetFrame();
  files.clear();
  for (const T_RIBBON_MENU_ENTRY& e : model.appMenu) {
    switch (e.kind) {
      case ERibbonMenuEntryKind::Button: {
        auto* item = new wxMenuItem(menu, calyra::ui::WxIdFor(e.nID), ToWx(e.caption));
        const wxBitmap bmp = CRibbonIcons::GetIcon(e.nID, model.nMainSmallStrip, e.nSmallImage, CRibbonIcons::kSmall);
        if (bmp.IsOk()) item->SetBitmap(bmp);
        menu->Append(item);
        item->Enable(QueryRibbonCommand(pFrame, e.nID).bEnabled);
        break;
      }
      case ERibbonMenuEntryKind::DropDown: {
        // GetListItems works on a ribbon element, so the menu entry is copied into a temporary one
        // to get the same items a ribbon drop-down would list.
        T_RIBBON_ELEMENT dropDown;
        dropDown.kind = ERibbonElementKind::DropDown;
        dropDown.nID = e.nID;
        dropDown.caption = e.caption;
        dropDown.items = e.items;
        auto* sub = new wxMenu;
        AppendItems(*sub, COvraRibbonButton::GetListItems(dropDown), model.nMainSmallStrip, pFrame);
        menu->AppendSubMenu(sub, ToWx(e.caption));
        break;
      }
      case ERibbonMenuEntryKind::Separator:
        menu->AppendSeparator();
        break;
      case ERibbonMenuEntryKind::RecentFiles: {
        // The caption serves as a heading that cannot be chosen; without an application object it
        // stands alone.
        menu->Append(wxID_ANY, ToWx(e.caption))->Enable(false);
        const CWinApp* app = AfxGetApp();
        if (!app) break;
        wxClientDC dc(const_cast<CRibbonAppButton*>(this));
        dc.SetFont(calyra::ui::GetProgramFont());
        const int width = e.nWidth > 0 ? e.nWidth : 300;
        for (const std::string& path : app->GetRecentFiles()) {
          const int n = static_cast<int>(files.size());
          // Only the shown text is shortened, in the middle and measured in the font set on dc;
          // files keeps the full path.
          const wxString shown = wxControl::Ellipsize(ToWx(path), dc, wxELLIPSIZE_MIDDLE, width);
          // The first file is labelled "&1 " and its path. Escaping doubles an ampersand in the
          // path, which would otherwise vanish and mark a second access key.
          menu->Append(kRecentFileBase + n, wxString::Format("&%d ", n + 1) + wxControl::EscapeMnemonics(shown));
          files.push_back(path);
        }
        break;
      }
      case ERibbonMenuEntryKind::Exit: {
        menu->AppendSeparator();
        // The entry has no caption of its own; the menu shows the command's usual text.
        const std::string caption = e.caption.empty() ? CMsgDll::pfuncLoadStr("IDS_MAIN_MENU_APP_EXIT") : e.caption;
        menu->Append(calyra::ui::WxIdFor(e.nID), ToWx(caption))->Enable(QueryRibbonCommand(pFrame, e.nID).bEnabled);
        break;
      }
    }
  }
  return menu;
}

// Takes the tooltip down first, so it does not stay over the menu. The call for the selection
// returns only when the menu has closed and sends no command event, so the choice has to be
// dispatched here.
void CRibbonAppButton::ShowMenu() {
  m_owner.TrackTooltip(nullptr);
  std::vector<std::string> files;
  std::unique_ptr<wxMenu> menu(MakeMenu(files));
  const int sel = GetPopupMenuSelectionFromUser(*menu, wxPoint(0, GetClientSize().y));
  // The pointer may have moved elsewhere while the menu was open, so the highlight is dropped
  // without relying on a leave event.
  m_bHover = false;
  Refresh();
  if (sel == wxID_NONE) return;
  // With three files the ids from kRecentFileBase to kRecentFileBase + 2 are paths; other ids are
  // commands.
  if (sel >= kRecentFileBase && sel < kRecentFileBase + static_cast<int>(files.size())) {
    // Opened once the menu is gone, as a dropped file is.
    const std::string path = files[static_cast<size_t>(sel - kRecentFileBase)];
    // The path is captured by value because files is gone when the call runs; the application is
    // asked for again then.
    wxTheApp->CallAfter([path] {
      if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(path);
    });
    return;
  }
  // Turns the toolkit's id back into the command id, the reverse of WxIdFor in MakeMenu.
  SendRibbonCommand(m_owner.GetFrame(), calyra::ui::CmdIdFromWx(sel));
}
