/*
 * Remembers the newest graph-view object; destroying an older one leaves that pointer alone.
 */
#include "graphview.h"

namespace {
IGraphView*& Live() {
  static IGraphView* p = nullptr;
  return p;
}
}  // namespace

IGraphView::IGraphView() { Live() = this; }

IGraphView::~IGraphView() {
  if (Live() == this) Live() = nullptr;
}

IGraphView* IGraphView::GetMySelf() { return Live(); }
