/*
 * Shows a wrapped title and description in a popup near a screen rectangle after a hover delay.
 * Track is the entry for pointer movement: it stores a pending target and starts the timer, and
 * the timer hands the target to ShowTip. ShowTip reports to m_ctrl, has Layout break the texts
 * into lines, then places the window; OnPaint draws those stored lines. Layout and OnPaint step
 * through the lines with the same fonts, gap and padding, so a change to one needs the same change
 * in the other.
 */
#include "ribbontooltipwnd.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>

#include <algorithm>

#include "platform/ui/wxbridge.h"

namespace {

constexpr int kPadding = 6;
constexpr int kGap = 4;             // between title and description
constexpr int kMaxTextWidth = 320;  // lines are wrapped at this width

// Breaks a text into lines no wider than nMax: at blanks where it can, inside a word where a
// word alone is wider; line breaks of the text are kept.
wxArrayString WrapText(wxDC& dc, const wxString& text, int nMax) {
  wxArrayString lines;
  // The '\0' turns off wxSplit's escape character, by default a backslash, so backslashes in the
  // text stay as they are.
  const wxArrayString paragraphs = wxSplit(text, '\n', '\0');
  for (const wxString& para : paragraphs) {
    wxString line;
    const wxArrayString words = wxSplit(para, ' ', '\0');
    for (size_t w = 0; w < words.size(); ++w) {
      // Only the first word goes without a blank before it. Repeated blanks split into empty
      // words, which add their blanks back here.
      const wxString candidate = line.empty() && w == 0 ? words[w] : line + ' ' + words[w];
      if (dc.GetTextExtent(candidate).x <= nMax) {
        line = candidate;
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      // The word on a line of its own, broken where it does not fit.
      line.clear();
      for (const wxUniChar c : words[w]) {
        // The test for an empty line lets a single character wider than nMax through; without it
        // an empty line would be added before that character.
        if (!line.empty() && dc.GetTextExtent(line + c).x > nMax) {
          lines.push_back(line);
          line.clear();
        }
        line += c;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

CRibbonTooltipWnd::CRibbonTooltipWnd(wxWindow* pParent) : wxPopupWindow(pParent, wxBORDER_NONE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_textFont = calyra::ui::GetProgramFont();
  m_titleFont = m_textFont.Bold();
  m_timer.SetOwner(this);
  Bind(wxEVT_PAINT, &CRibbonTooltipWnd::OnPaint, this);
  Bind(wxEVT_TIMER, &CRibbonTooltipWnd::OnTimer, this);
}

CRibbonTooltipWnd::~CRibbonTooltipWnd() { m_timer.Stop(); }

wxSize CRibbonTooltipWnd::Layout(wxDC& dc) {
  dc.SetFont(m_titleFont);
  m_titleLines = m_target.title.empty() ? wxArrayString() : WrapText(dc, ToWx(m_target.title), kMaxTextWidth);
  int width = 0, height = 0;
  for (const wxString& l : m_titleLines) {
    // An empty line is measured as a blank, so that it takes up the height of a row.
    const wxSize sz = dc.GetTextExtent(l.empty() ? wxString(" ") : l);
    width = std::max(width, sz.x);
    height += sz.y;
  }
  dc.SetFont(m_textFont);
  m_textLines =
      m_target.description.empty() ? wxArrayString() : WrapText(dc, ToWx(m_target.description), kMaxTextWidth);
  if (!m_titleLines.empty() && !m_textLines.empty()) height += kGap;
  for (const wxString& l : m_textLines) {
    const wxSize sz = dc.GetTextExtent(l.empty() ? wxString(" ") : l);
    width = std::max(width, sz.x);
    height += sz.y;
  }
  return wxSize(width + 2 * kPadding, height + 2 * kPadding);
}

void CRibbonTooltipWnd::ShowTip(const T_TOOLTIP_TARGET& target) {
  // Hiding first reports the pop of the earlier tooltip before the next show is reported.
  HideTip();
  m_target = target;
  m_ctrl.OnShow(target.nToolbarButtonID, target.nRibbonElementID);
  // Set even when the option check below returns early, so that HideTip still reports the pop and
  // Track recognises the target.
  m_bShown = true;
  if (!m_ctrl.ShouldPaint()) return;

  wxClientDC dc(this);
  const wxSize size = Layout(dc);
  // Below the element (or beside it), kept on its display.
  const int nDisplay = wxDisplay::GetFromPoint(target.rcScreen.GetBottomLeft());
  const wxRect area = wxDisplay(nDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(nDisplay)).GetClientArea();
  wxPoint pt(target.rcScreen.GetLeft(), target.rcScreen.GetBottom() + 2);
  if (target.bBeside) {
    pt = wxPoint(target.rcScreen.GetRight() + 2, target.rcScreen.GetTop());
    // With no room at the right the tooltip goes to the left of the row. For a row from 1500 to
    // 1699, a width of 300 and a display ending at 1919, 1701 + 300 is too far, so x becomes 1500
    // - 300 - 2 = 1198.
    if (pt.x + size.x > area.GetRight()) pt.x = target.rcScreen.GetLeft() - size.x - 2;
  } else if (pt.y + size.y > area.GetBottom()) {
    pt.y = target.rcScreen.GetTop() - size.y - 2;
  }
  // The lower bound is applied last: a tooltip larger than the display keeps its left and top
  // edges in view and runs over at the right or bottom.
  pt.x = std::max(area.GetLeft(), std::min(pt.x, area.GetRight() - size.x));
  pt.y = std::max(area.GetTop(), std::min(pt.y, area.GetBottom() - size.y));
  SetSize(wxRect(pt, size));
  Show(true);
  Refresh();
}

void CRibbonTooltipWnd::HideTip() {
  if (!m_bShown) return;
  m_bShown = false;
  if (IsShown()) Hide();
  m_ctrl.OnPop();
}

void CRibbonTooltipWnd::Track(const T_TOOLTIP_TARGET* pTarget) {
  if (!pTarget) {
    m_timer.Stop();
    m_bPending = false;
    HideTip();
    return;
  }
  // Repeated motion over one target must neither hide its tooltip nor, in the next test, restart
  // the delay.
  if (m_bShown && pTarget->SameAs(m_target)) return;
  if (m_bPending && pTarget->SameAs(m_pending)) return;
  HideTip();
  // A copy is kept, since the caller's target need not live until the timer fires.
  m_pending = *pTarget;
  m_bPending = true;
  m_timer.StartOnce(kHoverDelayMs);
}

void CRibbonTooltipWnd::OnTimer(wxTimerEvent&) {
  // Ignores a timer event that was already queued when Track cleared the pending target.
  if (!m_bPending) return;
  m_bPending = false;
  ShowTip(m_pending);
}

void CRibbonTooltipWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // With the option off the paint request is completed and nothing drawn.
  if (!m_ctrl.ShouldPaint()) return;
  const wxRect rc = GetClientRect();
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.DrawRectangle(rc);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
  int y = kPadding;
  dc.SetFont(m_titleFont);
  for (const wxString& l : m_titleLines) {
    dc.DrawText(l, kPadding, y);
    y += dc.GetTextExtent(l.empty() ? wxString(" ") : l).y;
  }
  if (!m_titleLines.empty() && !m_textLines.empty()) y += kGap;
  dc.SetFont(m_textFont);
  for (const wxString& l : m_textLines) {
    dc.DrawText(l, kPadding, y);
    y += dc.GetTextExtent(l.empty() ? wxString(" ") : l).y;
  }
}
