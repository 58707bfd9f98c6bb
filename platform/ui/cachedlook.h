// A toolkit control of a class whose default look (colours and font) is asked for once per class.
//
// A control that has no colours of its own asks the theme for its defaults each time something
// reads its colours or font, and every drawing context it makes reads both: the theme answers by
// resolving the control's style anew. The main window's bars (toolbars, ribbon pages, panels and
// button bars, tab books) are some fifty controls of a handful of classes, and laying them out at
// start made several hundred such look-ups. A control made through this template asks the theme
// once for its class and keeps the answer until the system's colours change. Classes that derive
// from one toolkit class name themselves as the second argument, so that each keeps its own.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <optional>
#include <utility>

template <class Base, class Tag = Base>
class TCachedDefaultLook : public Base {
 public:
  template <class... Args>
  explicit TCachedDefaultLook(Args&&... args) : Base(std::forward<Args>(args)...) {
    this->Bind(wxEVT_SYS_COLOUR_CHANGED, [](wxSysColourChangedEvent& evt) {
      Cached().reset();
      evt.Skip();
    });
  }

  wxVisualAttributes GetDefaultAttributes() const override {
    std::optional<wxVisualAttributes>& cached = Cached();
    if (!cached) cached = Base::GetDefaultAttributes();
    return *cached;
  }

 private:
  static std::optional<wxVisualAttributes>& Cached() {
    static std::optional<wxVisualAttributes> attributes;
    return attributes;
  }
};
