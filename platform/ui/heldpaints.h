// A toolkit window that skips an immediate repaint while its paints are held (frozen).
//
// Laying the docked panes out asks the main window and each pane whose place changed to repaint
// at once; the toolkit then waits for the display server to finish everything sent so far before
// it paints, and a held window paints nothing. The main window is held while its bars are docked
// and while a model is opened, and made some seventy such waits then.
#pragma once

#include <wx/window.h>

template <class Base>
class THeldPaints : public Base {
 public:
  using Base::Base;

  void Update() override {
    if (!this->IsFrozen()) Base::Update();
  }
};
