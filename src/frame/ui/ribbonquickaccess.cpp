/*
 * Draws and runs a row of square picture buttons, one per command of the model's quick-access
 * list. The constructor takes captions and picture cells from the application menu, idle updates
 * query the command states, and one mouse handler does the hover mark, the click and the tooltip.
 * No button rectangle is stored: drawing, hit testing and tooltips all work it out as index times
 * kButtonSize, so they have to change together.
 */
#include "ribbonquickaccess.h"

#include <wx/dcbuffer.h>
#include <wx/ribbon/art.h>
#include <wx/settings.h>

#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/ui/ribbonicons.h"

CRibbonQuickAccessBar::CRibbonQuickAccessBar(wxWindow* pParent, CRibbonBarWnd& owner)
    : TCachedDefaultLook(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_owner(owner) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  const T_RIBBON_MODEL& model = owner.GetModel();
  for (UINT nID : model.quickAccess) {
    // A command without a Button entry in the application menu still gets its place here, with an
    // empty caption and cell -1; OnMouse then shows no tooltip for it.
    Button b{nID, {}, -1, {}, {}, {true, 0}};
    for (const T_RIBBON_MENU_ENTRY& e : model.appMenu)
      if (e.nID == nID && e.kind == ERibbonMenuEntryKind::Button) {
        b.caption = e.caption;
        b.nCell = e.nSmallImage;
        break;
      }
    m_buttons.push_back(std::move(b));
  }
  Bind(wxEVT_PAINT, &CRibbonQuickAccessBar::OnPaint, this);
  Bind(wxEVT_LEAVE_WINDOW, &CRibbonQuickAccessBar::OnMouse, this);
  Bind(wxEVT_MOTION, &CRibbonQuickAccessBar::OnMouse, this);
  Bind(wxEVT_LEFT_DOWN, &CRibbonQuickAccessBar::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CRibbonQuickAccessBar::OnMouse, this);
}

wxSize CRibbonQuickAccessBar::DoGetBestSize() const {
  return wxSize(static_cast<int>(m_buttons.size()) * kButtonSize, kButtonSize);
}

int CRibbonQuickAccessBar::ButtonAt(const wxPoint& pt) const {
  // Negative x is refused before the division, which rounds toward zero: -5 / 22 is 0 and would
  // hit the first button. An x of 50 gives 2, the third button.
  if (pt.x < 0 || pt.y < 0 || pt.y >= GetClientSize().y) return -1;
  const size_t i = static_cast<size_t>(pt.x / kButtonSize);
  return i < m_buttons.size() ? static_cast<int>(i) : -1;
}

void CRibbonQuickAccessBar::UpdateStates() {
  bool bChanged = false;
  for (Button& b : m_buttons) {
    const T_RIBBON_CMD_STATE state = QueryRibbonCommand(m_owner.GetFrame(), b.nID);
    if (state == b.state) continue;
    b.state = state;
    bChanged = true;
  }
  if (bChanged) Refresh();
}

void CRibbonQuickAccessBar::UpdateWindowUI(long /*flags*/) {
  if (IsShownOnScreen()) UpdateStates();
}

void CRibbonQuickAccessBar::Press(size_t i) {
  // The state is the one last stored by UpdateStates; the handler is not asked again here.
  if (i >= m_buttons.size() || !m_buttons[i].state.bEnabled) return;
  SendRibbonCommand(m_owner.GetFrame(), m_buttons[i].nID);
}

void CRibbonQuickAccessBar::MakePictures() {
  if (m_bPictures) return;
  // Both pictures of a button are kept, so a state change only needs a repaint, not a new picture.
  m_bPictures = true;
  const T_RIBBON_MODEL& model = m_owner.GetModel();
  for (Button& b : m_buttons) {
    b.bmp = CRibbonIcons::GetIconOrBlank(b.nID, model.nMainSmallStrip, b.nCell, CRibbonIcons::kSmall);
    b.bmpDisabled = b.bmp.ConvertToDisabled();
  }
}

void CRibbonQuickAccessBar::OnPaint(wxPaintEvent&) {
  MakePictures();
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  // The rectangle is as wide as the owner and starts left of this window by its own x, so the bar
  // shows its slice of one continuous background: at x = 60 it starts at -60.
  if (wxRibbonArtProvider* art = m_owner.GetArtProvider())
    art->DrawTabCtrlBackground(dc, this, wxRect(-GetPosition().x, 0, m_owner.GetClientSize().x, size.y));
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const Button& b = m_buttons[i];
    const wxRect rc(static_cast<int>(i) * kButtonSize, (size.y - kButtonSize) / 2, kButtonSize, kButtonSize);
    if (static_cast<int>(i) == m_nHover && b.state.bEnabled) {
      const wxColour hl = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
      dc.SetPen(wxPen(hl));
      dc.SetBrush(wxBrush(hl.ChangeLightness(170)));
      dc.DrawRoundedRectangle(wxRect(rc).Deflate(1), 2);
    }
    const wxBitmap& bmp = b.state.bEnabled ? b.bmp : b.bmpDisabled;
    dc.DrawBitmap(bmp, rc.x + (rc.width - bmp.GetWidth()) / 2, rc.y + (rc.height - bmp.GetHeight()) / 2, true);
  }
}

void CRibbonQuickAccessBar::OnMouse(wxMouseEvent& evt) {
  const wxEventType t = evt.GetEventType();
  const int i = t == wxEVT_LEAVE_WINDOW ? -1 : ButtonAt(evt.GetPosition());
  if (i != m_nHover) {
    m_nHover = i;
    Refresh();
  }
  if (t == wxEVT_LEFT_DOWN) {
    m_owner.TrackTooltip(nullptr);
    return;
  }
  if (t == wxEVT_LEFT_UP) {
    if (i >= 0) Press(static_cast<size_t>(i));
    return;
  }
  // A leave event comes through here with i = -1, so it clears the tooltip and the index is not
  // used on m_buttons.
  if (i < 0 || m_buttons[static_cast<size_t>(i)].caption.empty()) {
    m_owner.TrackTooltip(nullptr);
    return;
  }
  const Button& b = m_buttons[static_cast<size_t>(i)];
  T_TOOLTIP_TARGET target;
  target.nRibbonElementID = b.nID;
  target.rcScreen = wxRect(ClientToScreen(wxPoint(i * kButtonSize, 0)), wxSize(kButtonSize, GetClientSize().y));
  target.title = b.caption;
  m_owner.TrackTooltip(&target);
}
