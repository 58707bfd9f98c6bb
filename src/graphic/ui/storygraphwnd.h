// The story graph pages of the docked dialog bar: the graph of a mode (storygraph.h) over the
// whole page, drawn into a back buffer when the page paints, with "값 표시" above it. The graph
// reads its rows again after any change of the model or of the results, once per change; when
// the model it read is closed it has none.
#pragma once

#include <wx/checkbox.h>
#include <wx/panel.h>

#include <memory>

#include "src/graphic/storygraph.h"

class CStoryGraphPanel : public wxPanel {
 public:
  CStoryGraphPanel(wxWindow* pParent, const DB_CDataBase* pPost, int nMode);
  ~CStoryGraphPanel() override;

  const CStoryGraph& GetGraph() const { return m_graph; }
  wxCheckBox* GetValuesCheck() const { return m_pValues; }
  // The picture of the last paint and how many paints there were.
  const wxBitmap& GetBackBuffer() const { return m_back; }
  int GetPaintCount() const { return m_nPaints; }

  // The page shown last that is still open, or null.
  static CStoryGraphPanel* GetShown();

 private:
  class CListener;
  void OnPaintGraph();

  const DB_CDataBase* m_pPost;
  CStoryGraph m_graph;
  std::unique_ptr<CListener> m_pListener;
  wxCheckBox* m_pValues;
  wxWindow* m_pView;
  wxBitmap m_back;
  int m_nPaints = 0;
  bool m_bReloadPosted = false;
};
