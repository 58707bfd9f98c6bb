/*
 * Fits the kit's ribbon art with the program font and the system's grey text colour for disabled
 * captions.
 */
#include "ribbonart.h"

#include <wx/settings.h>

#include "platform/ui/wxbridge.h"

CRibbonArtProvider::CRibbonArtProvider() {
  const wxFont font = calyra::ui::GetProgramFont();
  SetFont(wxRIBBON_ART_TAB_LABEL_FONT, font);
  SetFont(wxRIBBON_ART_BUTTON_BAR_LABEL_FONT, font);
  SetFont(wxRIBBON_ART_PANEL_LABEL_FONT, font);
  m_button_bar_label_disabled_colour = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
}

wxRibbonArtProvider* CRibbonArtProvider::Clone() const {
  auto* copy = new CRibbonArtProvider;
  CloneTo(copy);
  // Carries over the colour held here, which may differ from what the copy's constructor set.
  copy->m_button_bar_label_disabled_colour = m_button_bar_label_disabled_colour;
  return copy;
}
