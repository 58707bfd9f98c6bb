// A window for the preview pictures without a toolkit: it records the messages the picture sends
// to its parent, the repaints and the cursor, and can pass the messages on.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "src/graphic/3dgraphicwnd.h"

struct CFakePreviewHost : public I3DGraphicWndHost {
  std::vector<std::pair<UINT, WPARAM>> sent;
  int repaints = 0;
  int cursor = -1;
  bool capture = false;
  std::function<void(UINT, WPARAM)> onSend;

  void RepaintAll() override { ++repaints; }
  void InvalidateBox(const T3DG_PIXEL_BOX&) override {}
  void UpdateNow() override {}
  void SetCursorId(int nCursorId, bool bCapture) override {
    cursor = nCursorId;
    capture = bCapture;
  }
  bool HasCapture() const override { return capture; }
  void ReleaseCapture() override { capture = false; }
  LRESULT SendToParent(UINT message, WPARAM wParam) override {
    sent.emplace_back(message, wParam);
    if (onSend) onSend(message, wParam);
    return 0;
  }
};
