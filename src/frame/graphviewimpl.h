// Opens a titled graph view of the current model for the libraries. One object for the program,
// made at the static start.
#pragma once

#include <string>

#include "platform/base/graphview.h"

class CGraphViewImpl : public IGraphView {
 public:
  // Null without a model document or when no graph frame could be made; otherwise opens or
  // activates the graph frame, gives its view the title, shows it and answers the view.
  CView* OpenGraphView(const std::string& title) override;
};
