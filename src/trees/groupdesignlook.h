// How the grouping pane draws itself in the current look. Only the standard look's manager draws:
// the separator band between tree and design panel (from its top to its bottom colour, as high as
// the look's separator picture, 2 pixels without one) and the panel's background (a gradient from
// the outer top to the outer bottom colour, the panel colour behind the boxes and buttons and a
// line of the top colour above them). Otherwise the band has no height and the toolkit draws the
// panel. The looks lie above the trees: they hand the values over through a provider.
#pragma once

#include <cstdint>
#include <functional>

using COLORREF = std::uint32_t;

// Colours are 0x00BBGGRR.
struct T_GROUP_DESIGN_LOOK {
  bool bStyled = false;
  int nSeparatorHeight = 0;
  COLORREF clrSepTop = 0, clrSepBottom = 0;
  COLORREF clrOuterTop = 0, clrOuterBottom = 0, clrDlgBack = 0, clrDlgTop = 0;
};

class CGroupDesignLook {
 public:
  using Provider = std::function<T_GROUP_DESIGN_LOOK()>;
  static void SetProvider(Provider fn) { TheProvider() = std::move(fn); }
  // The current look; unstyled (no band) without a provider or when the look does not draw.
  static T_GROUP_DESIGN_LOOK Get() {
    if (!TheProvider()) return {};
    T_GROUP_DESIGN_LOOK look = TheProvider()();
    if (!look.bStyled) look.nSeparatorHeight = 0;
    return look;
  }

 private:
  static Provider& TheProvider() {
    static Provider fn;
    return fn;
  }
};
