// The look of the program's ribbon: the kit's own for the platform, in the program's font, with
// the captions of disabled elements greyed like their pictures.
#pragma once

#include <wx/ribbon/art.h>

class CRibbonArtProvider : public wxRibbonDefaultArtProvider {
 public:
  CRibbonArtProvider();
  wxRibbonArtProvider* Clone() const override;
};
