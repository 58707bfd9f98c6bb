// The classes of the model views and their frames, as the document templates name them.
// Each is the toolkit-free base of a window class; the UI layer makes the window for it.
#pragma once

#include <vector>

#include "platform/base/docview.h"
#include "src/frame/childframe.h"
#include "src/frame/mviewframe.h"
#include "src/graphic/grenderview.h"
#include "src/graphic/kvwview.h"

// Declares a class with a run-time class of its own and nothing else.
#define CALYRA_DECLARE_VIEW_CLASS(name, base) \
  class name : public base {                 \
    DECLARE_DYNAMIC(name)                    \
  };

// Frames.
// CMViewFrame, the render view's frame: src/frame/mviewframe.h.
CALYRA_DECLARE_VIEW_CLASS(CGraphFrame, CMDIChildWnd)
CALYRA_DECLARE_VIEW_CLASS(CTabGraphFrame, CMDIChildWnd)
CALYRA_DECLARE_VIEW_CLASS(CWQMTabFrame, CMDIChildWnd)

// Kinds of views of the libraries.
// A view whose window carries a title of its own (graphs and tables).
CALYRA_DECLARE_VIEW_CLASS(CTitleCtrlView, CView)

// A drawing view: counts the drawing commands it runs and can cancel the running one.
class CVdView : public CView {
  DECLARE_DYNAMIC(CVdView)

 public:
  virtual int getCommandCount() const { return m_nCommandCount; }
  virtual void Cancel() { m_nCommandCount = 0; }
  int m_nCommandCount = 0;
};

// A view of the drawing core: figure drawings.
CALYRA_DECLARE_VIEW_CLASS(CQvView, CView)
// The post-processing library's figure view.
CALYRA_DECLARE_VIEW_CLASS(CWQMFigureView, CQvView)

// Views.
// GKVWView, the building model's render view: src/graphic/kvwview.h.
CALYRA_DECLARE_VIEW_CLASS(CWQMGraphView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CWQMVdView, CVdView)
CALYRA_DECLARE_VIEW_CLASS(CTablePreView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CTableRebarView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CTablePropView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CTablePostView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CTBPostView, CView)
// The post-processing library's view of several graphs.
CALYRA_DECLARE_VIEW_CLASS(CWQMMultiGraphView, CView)
CALYRA_DECLARE_VIEW_CLASS(CGraphView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CXYGraphView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CTabedXYGraphView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CTabedXYGraphFuncView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(C3DView, CView)
CALYRA_DECLARE_VIEW_CLASS(CExpertOfferView, CView)
CALYRA_DECLARE_VIEW_CLASS(COptimumDgnView, CView)
CALYRA_DECLARE_VIEW_CLASS(COptimumSectView, CView)
CALYRA_DECLARE_VIEW_CLASS(CAMRWordView, CView)

// The start page's view: asked to refresh its page when it is shown again.
class CStartPageViewNew : public CView {
  DECLARE_DYNAMIC(CStartPageViewNew)

 public:
  CStartPageViewNew();
  ~CStartPageViewNew() override;
  virtual void RefreshPage() { ++m_nRefreshCount; }
  // TRUE while a script of the page waits for its answer. The wait runs the program's events,
  // and a page gone meanwhile would still be answered afterwards: a close of the page or of the
  // main window asked for meanwhile is kept and posted again once the answer is in.
  virtual BOOL IsScriptWaiting() const { return FALSE; }
  void DeferClose(CWnd* pWnd);
  void PostDeferredCloses();
  int m_nRefreshCount = 0;

 private:
  std::vector<HWND> m_deferredCloses;
};

// The one live start page view, or null.
extern CStartPageViewNew* g_pStartPageView;
// Posts WM_CLOSE to the live start page's frame; answers the post's result, 0 without a page.
BOOL CloseStartPageView();
// TRUE while the live start page's script waits for its answer.
BOOL IsStartPageScriptWaiting();

// The start page's document: no model, nothing to save. Its frame closes only once a waiting
// script of the page has its answer.
class CStartDocument : public CDocument {
  DECLARE_DYNAMIC(CStartDocument)

 public:
  BOOL CanCloseFrame(CFrameWnd* pFrame) override;
};
