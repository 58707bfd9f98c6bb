// A static text that behaves as a web link: its colours, hovering and visited state, how it fits
// its window to the text, and opening its target. The window in ui/ draws what this says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

// A window rectangle in the parent's client coordinates.
struct T_LINK_RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const T_LINK_RECT&) const = default;
};

class CHyperLink {
 public:
  // A colour as red | green << 8 | blue << 16.
  static constexpr DWORD Colour(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

  // Alignment of the static text, as its style says.
  enum EAlign { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };
  // What an opening answers on success: anything above 32.
  static constexpr int kOpened = 42;

  DWORD m_crLink = Colour(0, 0, 238);
  DWORD m_crVisited = Colour(85, 26, 139);
  DWORD m_crHover = 0;  // the window sets the system highlight colour
  BOOL m_bOverControl = FALSE;
  BOOL m_bVisited = FALSE;
  BOOL m_bUnderline = TRUE;
  BOOL m_bAdjustToFit = TRUE;

  // Stores the target; the window refits itself and takes it as its tooltip.
  void SetLinkTarget(const std::string& strTarget) { m_strTarget = strTarget; }
  const std::string& GetLinkTarget() const { return m_strTarget; }
  // Before the window is shown: an empty target takes the text; an empty text shows the target.
  // Answers the text to show.
  std::string PreSubclassWindow(const std::string& strWindowText);

  // The colour of the text now.
  DWORD GetTextColour() const;
  // The pointer moved; bInside tells whether it is over the control. True when the control must
  // be drawn again (and the window captures or releases the mouse as m_bOverControl says).
  bool OnMouseMove(bool bInside);

  // The rectangle of the window fitted to its text (the parent's client coordinates).
  T_LINK_RECT FitWindowToText(const T_LINK_RECT& rcWindow, int nTextWidth, int nTextHeight, EAlign align,
                       bool bCenterImage) const;

  // Opens the target; above 32 on success (and the link is visited), else the error code. On
  // failure it beeps and shows "Unable to open hyperlink:" with the code's text.
  int OnLinkClicked();
  // Opens a target with the desktop's handler: only http and https addresses with a host and
  // "mailto:" addresses; anything else fails with 2.
  static int OpenLink(const std::string& strTarget);
  static std::string GetErrorText(int nCode);

  // Tests point the opener at another program (empty restores xdg-open).
  static void SetOpenerProgramForTest(const std::string& program);

 private:
  std::string m_strTarget;
};
