// The classes of the model views and their frames, as the document templates name them.
// Each is the toolkit-free base of a window class; the UI layer makes the window for it.
#pragma once

#include "platform/base/docview.h"

// Declares a class with a run-time class of its own and nothing else.
#define CALYRA_DECLARE_VIEW_CLASS(name, base) \
  class name : public base {                 \
    DECLARE_DYNAMIC(name)                    \
  };

// Frames.
CALYRA_DECLARE_VIEW_CLASS(CChildFrame, CMDIChildWnd)
CALYRA_DECLARE_VIEW_CLASS(CMViewFrame, CChildFrame)
CALYRA_DECLARE_VIEW_CLASS(CGraphFrame, CMDIChildWnd)
CALYRA_DECLARE_VIEW_CLASS(CTabGraphFrame, CMDIChildWnd)
CALYRA_DECLARE_VIEW_CLASS(CWQMTabFrame, CMDIChildWnd)

// Views.
CALYRA_DECLARE_VIEW_CLASS(GKVWView, CView)
CALYRA_DECLARE_VIEW_CLASS(COvraView, CView)
CALYRA_DECLARE_VIEW_CLASS(CWQMGraphView, CView)
CALYRA_DECLARE_VIEW_CLASS(CWQMVdView, CView)
CALYRA_DECLARE_VIEW_CLASS(CWQMQvView, CView)
CALYRA_DECLARE_VIEW_CLASS(CTablePreView, CView)
CALYRA_DECLARE_VIEW_CLASS(CTableRebarView, CView)
CALYRA_DECLARE_VIEW_CLASS(CTablePropView, CView)
CALYRA_DECLARE_VIEW_CLASS(CTablePostView, CView)
CALYRA_DECLARE_VIEW_CLASS(CTBPostView, CView)
CALYRA_DECLARE_VIEW_CLASS(CGraphView, CView)
CALYRA_DECLARE_VIEW_CLASS(CXYGraphView, CView)
CALYRA_DECLARE_VIEW_CLASS(CTabedXYGraphView, CView)
CALYRA_DECLARE_VIEW_CLASS(CTabedXYGraphFuncView, CView)
CALYRA_DECLARE_VIEW_CLASS(C3DView, CView)
CALYRA_DECLARE_VIEW_CLASS(CWQMFigureView, CView)
CALYRA_DECLARE_VIEW_CLASS(CExpertOfferView, CView)
CALYRA_DECLARE_VIEW_CLASS(COptimumDgnView, CView)
CALYRA_DECLARE_VIEW_CLASS(COptimumSectView, CView)
CALYRA_DECLARE_VIEW_CLASS(CAMRWordView, CView)

// The start page's view: asked to refresh its page when it is shown again.
class CStartPageViewNew : public CView {
  DECLARE_DYNAMIC(CStartPageViewNew)

 public:
  virtual void RefreshPage() { ++m_nRefreshCount; }
  int m_nRefreshCount = 0;
};

// The start page's document: no model, nothing to save.
class CStartDocument : public CDocument {
  DECLARE_DYNAMIC(CStartDocument)
};
