// The truss dialogs' preview: the program's small 3-D picture over a placeholder of the dialog,
// showing the generated wire frame. Its node snaps and clicks go to the dialog window as the
// registered messages of the picture.
#pragma once

#include <memory>

#include "src/truss/trusspreview.h"

class wxWindow;

class CTrussPreviewWnd : public ITrussPreview {
 public:
  // Takes the place of the placeholder (hidden) in its parent; top view, nothing to show.
  explicit CTrussPreviewWnd(wxWindow* pPlaceholder);
  ~CTrussPreviewWnd() override;

  wxWindow* GetWindow() const;

  void SetWireFrame(const std::vector<T_TRUSS_WIRE_NODE>& nodes, const std::vector<T_TRUSS_WIRE_ELEM>& elems) override;
  void SetMarkedNodes(UINT nFirst, UINT nSecond) override;
  void ZoomFit() override;
  void SetStandardView(int nView) override;
  void SetInteractionMode(int nMode) override;
  int GetInteractionMode() const override;
  void ShowNodeNumbers(bool bShow) override;
  void ZoomStep(int nDelta) override;

  // The nodes shown and the two marked, for tests.
  size_t GetNodeCount() const;
  UINT GetMarkedNode(int i) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_p;
};
