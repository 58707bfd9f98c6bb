/*
 * Shows a drop-down's items as a popup list of rows with picture, caption and shortcut, drawn and
 * hit-tested here. The rows are made once on construction, with the command states of that moment,
 * and point into the popup's own item list. ShowBelow measures them before it places and opens the
 * window, and painting and mouse hits rely on the row height found then. Mouse and keys share one
 * hovered row, which also drives the owner's tooltip. A choice closes the popup first and then
 * calls the callback with the command id; closing destroys the window.
 */
#include "ribbonlistpopup.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/settings.h>

#include <algorithm>

#include "platform/ui/wxbridge.h"
#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/ui/ribboncommand.h"
#include "src/frame/ui/ribbonicons.h"

namespace {
constexpr int kMargin = 4;        // around the picture and at the ends of a row
constexpr int kTextGap = 8;       // between picture and caption
constexpr int kShortcutGap = 32;  // between caption and shortcut
}  // namespace

std::vector<CRibbonListPopup::Row> CRibbonListPopup::MakeRows(const std::vector<T_RIBBON_ELEMENT>& items,
                                                              UINT nSmallStrip, CMainFrameBase* pFrame) {
  std::vector<Row> rows;
  for (const T_RIBBON_ELEMENT& item : items) {
    // The label is the caption, " \t " and the shortcut text.
    const wxString label = ToWx(item.caption);
    // "Save \t Ctrl+S" gives "Save" and "Ctrl+S", with one space dropped on each side of the tab.
    // Without a tab the whole label is the caption and the shortcut stays empty.
    wxString caption = label, shortcut;
    if (const int tab = label.Find('\t'); tab != wxNOT_FOUND) {
      caption = label.Left(static_cast<size_t>(tab));
      shortcut = label.Mid(static_cast<size_t>(tab) + 1);
      if (caption.EndsWith(" ")) caption.RemoveLast();
      if (shortcut.StartsWith(" ")) shortcut.Remove(0, 1);
    }
    const T_RIBBON_CMD_STATE state = QueryRibbonCommand(pFrame, item.nID);
    // The row keeps a pointer to the item, so the list passed in must outlive the rows and not be
    // changed meanwhile.
    rows.push_back({&item, caption, shortcut,
                    CRibbonIcons::GetIconOrBlank(item.nID, nSmallStrip, item.nSmallImage, CRibbonIcons::kSmall),
                    state.bEnabled, state.nCheck == 1});
  }
  return rows;
}

CRibbonListPopup::CRibbonListPopup(CRibbonBarWnd& owner, std::vector<T_RIBBON_ELEMENT> items, UINT nSmallStrip,
                                   std::function<void(UINT)> fnChoose)
    : wxPopupTransientWindow(&owner, wxBORDER_SIMPLE),
      m_owner(owner),
      m_items(std::move(items)),
      m_fnChoose(std::move(fnChoose)) {
  // Made from the member, since the parameter has been moved from and the rows point into the list
  // they are given.
  m_rows = MakeRows(m_items, nSmallStrip, owner.GetFrame());
  // wxAutoBufferedPaintDC requires this style: OnPaint draws the background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(calyra::ui::GetProgramFont());
  Bind(wxEVT_PAINT, &CRibbonListPopup::OnPaint, this);
  Bind(wxEVT_MOTION, &CRibbonListPopup::OnMouse, this);
  Bind(wxEVT_LEAVE_WINDOW, &CRibbonListPopup::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CRibbonListPopup::OnMouse, this);
  Bind(wxEVT_KEY_DOWN, &CRibbonListPopup::OnKey, this);
}

wxSize CRibbonListPopup::ComputeSize() {
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  int shortcutWidth = 0, textHeight = 0;
  m_nCaptionWidth = 0;
  for (const Row& r : m_rows) {
    const wxSize c = dc.GetTextExtent(r.caption);
    const wxSize s = dc.GetTextExtent(r.shortcut);
    m_nCaptionWidth = std::max(m_nCaptionWidth, c.x);
    shortcutWidth = std::max(shortcutWidth, s.x);
    textHeight = std::max({textHeight, c.y, s.y});
  }
  // At least the picture with its margins, 16 + 2 * 4 = 24; text 20 high makes it 26.
  m_nRowHeight = std::max(CRibbonIcons::kSmall + 2 * kMargin, textHeight + 6);
  const int width =
      kMargin + CRibbonIcons::kSmall + kTextGap + m_nCaptionWidth + kShortcutGap + shortcutWidth + 2 * kMargin;
  return wxSize(width, m_nRowHeight * static_cast<int>(m_rows.size())) + GetWindowBorderSize();
}

// Opens under the rectangle and at least as wide. With the work area ending at 1079, a top of 1001
// and a height of 120 would reach 1121, so the list goes above the rectangle instead, but not past
// the area's top. Sideways the left limit is applied last, so a list wider than the screen keeps
// its pictures in view.
void CRibbonListPopup::ShowBelow(const wxRect& rcScreen) {
  wxSize size = ComputeSize();
  size.x = std::max(size.x, rcScreen.width);
  const int nDisplay = wxDisplay::GetFromPoint(rcScreen.GetBottomLeft());
  const wxRect area = wxDisplay(nDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(nDisplay)).GetClientArea();
  wxPoint pt(rcScreen.GetLeft(), rcScreen.GetBottom() + 1);
  if (pt.y + size.y > area.GetBottom()) pt.y = std::max(area.GetTop(), rcScreen.GetTop() - size.y);
  pt.x = std::max(area.GetLeft(), std::min(pt.x, area.GetRight() - size.x));
  SetSize(wxRect(pt, size));
  Popup();
}

wxRect CRibbonListPopup::RowRect(size_t i) const {
  return wxRect(0, static_cast<int>(i) * m_nRowHeight, GetClientSize().x, m_nRowHeight);
}

int CRibbonListPopup::RowAt(const wxPoint& pt) const {
  // Negative positions must go before the division, which rounds toward zero and would put y = -5
  // in row 0. The height is 0 or less only before measuring.
  if (pt.x < 0 || pt.y < 0 || pt.x >= GetClientSize().x || m_nRowHeight <= 0) return -1;
  const size_t i = static_cast<size_t>(pt.y / m_nRowHeight);
  return i < m_rows.size() ? static_cast<int>(i) : -1;
}

void CRibbonListPopup::SetHover(int i) {
  // Motion events within one row end here, without a repaint or a new tooltip.
  if (i == m_nHover) return;
  m_nHover = i;
  Refresh();
  if (i < 0) {
    m_owner.TrackTooltip(nullptr);
    return;
  }
  // The item's tooltip beside its row.
  const T_RIBBON_ELEMENT& item = *m_rows[static_cast<size_t>(i)].pItem;
  if (item.tooltipTitle.empty() && item.tooltipDescription.empty()) {
    m_owner.TrackTooltip(nullptr);
    return;
  }
  T_TOOLTIP_TARGET target;
  target.nRibbonElementID = item.nID;
  const wxRect row = RowRect(static_cast<size_t>(i));
  target.rcScreen = wxRect(ClientToScreen(row.GetTopLeft()), row.GetSize());
  target.bBeside = true;
  target.title = item.tooltipTitle;
  target.description = item.tooltipDescription;
  m_owner.TrackTooltip(&target);
}

void CRibbonListPopup::Choose(size_t i) {
  if (i >= m_rows.size() || !m_rows[i].bEnabled) return;
  const UINT nID = m_rows[i].pItem->nID;
  // Copied, like the id, before the dismissal, which leads to OnDismiss and Destroy: the call then
  // needs nothing of this window. A disabled row returned earlier and leaves the popup open.
  std::function<void(UINT)> fn = m_fnChoose;
  DismissAndNotify();
  if (fn) fn(nID);
}

void CRibbonListPopup::OnDismiss() {
  m_owner.TrackTooltip(nullptr);
  // Deleted once the events under way are done with it.
  Destroy();
}

void CRibbonListPopup::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)));
  dc.Clear();
  dc.SetFont(GetFont());
  const wxColour hilite = wxSystemSettings::GetColour(wxSYS_COLOUR_MENUHILIGHT);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const Row& r = m_rows[i];
    const wxRect rc = RowRect(i);
    // A disabled row can be the hovered one and show its tooltip, but it is not highlighted.
    const bool bHover = static_cast<int>(i) == m_nHover && r.bEnabled;
    if (bHover) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(hilite));
      dc.DrawRectangle(rc);
    }
    const wxRect pic(rc.x + kMargin, rc.y + (rc.height - CRibbonIcons::kSmall) / 2, CRibbonIcons::kSmall,
                     CRibbonIcons::kSmall);
    if (r.bChecked) {
      // A checked item has its picture framed.
      dc.SetPen(wxPen(hilite.ChangeLightness(70)));
      dc.SetBrush(wxBrush(hilite.ChangeLightness(160)));
      dc.DrawRectangle(wxRect(pic).Inflate(2));
    }
    dc.DrawBitmap(r.bEnabled ? r.bmp : r.bmp.ConvertToDisabled(), pic.x, pic.y, true);
    dc.SetTextForeground(!r.bEnabled ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)
                         : bHover    ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT));
    const int x = pic.GetRight() + 1 + kTextGap;
    const wxSize c = dc.GetTextExtent(r.caption);
    dc.DrawText(r.caption, x, rc.y + (rc.height - c.y) / 2);
    const wxSize s = dc.GetTextExtent(r.shortcut);
    // Placed from the right edge, so that shortcuts of different widths end in one line.
    dc.DrawText(r.shortcut, size.x - 2 * kMargin - s.x, rc.y + (rc.height - s.y) / 2);
  }
}

void CRibbonListPopup::OnMouse(wxMouseEvent& evt) {
  const wxEventType t = evt.GetEventType();
  // Leaving the window counts as being on no row, which clears the highlight and the tooltip.
  const int i = t == wxEVT_LEAVE_WINDOW ? -1 : RowAt(evt.GetPosition());
  if (t == wxEVT_LEFT_UP) {
    if (i >= 0) Choose(static_cast<size_t>(i));
    return;
  }
  SetHover(i);
}

void CRibbonListPopup::OnKey(wxKeyEvent& evt) {
  const int n = static_cast<int>(m_rows.size());
  switch (evt.GetKeyCode()) {
    case WXK_ESCAPE:
      DismissAndNotify();
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      if (m_nHover >= 0) Choose(static_cast<size_t>(m_nHover));
      return;
    case WXK_DOWN:
    case WXK_UP: {
      const int step = evt.GetKeyCode() == WXK_DOWN ? 1 : -1;
      for (int k = 1; k <= n; ++k) {
        // Without a hovered row, Down starts from -1 and Up from n, so the first tries are the
        // first and last rows. Adding 2 * n keeps the sum positive for the remainder: with n = 5,
        // Up from row 0 gives (0 - 1 + 10) % 5 = 4. Disabled rows are passed over; if all are
        // disabled the hover stays, and an empty list never gets to the division.
        const int i = ((m_nHover < 0 ? (step > 0 ? -1 : n) : m_nHover) + step * k + 2 * n) % n;
        if (m_rows[static_cast<size_t>(i)].bEnabled) {
          SetHover(i);
          break;
        }
      }
      return;
    }
    default:
      evt.Skip();
  }
}
