// The classes of the model views and their frames, as the document templates name them.
// Each is the toolkit-free base of a window class; the UI layer makes the window for it.
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/docview.h"
#include "platform/base/updatebus.h"
#include "src/frame/childframe.h"
#include "src/frame/mviewframe.h"
#include "src/graphic/3dview.h"
#include "src/graphic/grenderview.h"
#include "src/graphic/kvwview.h"

// Declares a class with a run-time class of its own and nothing else.
#define CALYRA_DECLARE_VIEW_CLASS(name, base) \
  class name : public base {                 \
    DECLARE_DYNAMIC(name)                    \
  };

// Frames.
// CMViewFrame, the render view's frame: src/frame/mviewframe.h.
CALYRA_DECLARE_VIEW_CLASS(CTabGraphFrame, CMDIChildWnd)
CALYRA_DECLARE_VIEW_CLASS(CWQMTabFrame, CMDIChildWnd)

// A graph's frame: hidden on its first activation (the caller shows it once it is filled),
// shown as the caller asks afterwards.
class CGraphFrame : public CMDIChildWnd {
  DECLARE_DYNAMIC(CGraphFrame)

 public:
  void ActivateFrame(int nCmdShow = -1) override;
  std::string m_strTitleText;
  BOOL m_bShown = FALSE;
};

// Kinds of views of the libraries.
// A view whose window carries a title of its own (graphs and tables). The views with a title
// are kept in one list, whose frames show the views' titles.
class CTitleCtrlView : public CView {
  DECLARE_DYNAMIC(CTitleCtrlView)

 public:
  ~CTitleCtrlView() override;
  static void AddToList(CTitleCtrlView* pView);
  static bool IsInList(const CTitleCtrlView* pView);
  static const std::vector<CTitleCtrlView*>& GetList();
  // Every listed view's frame takes its view's title.
  static void UpdateAllViewTitle();
};

// The table views: a view made with a title joins the titled views.
class CTitleTableView : public CTitleCtrlView {
 public:
  // The view's window was made: with a title the view joins the titled views.
  virtual BOOL Create();
};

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
// A graph view that prints its picture: Print and Print Direct print it, Print Preview shows it
// in the main window.
class CPrintGraphView : public CTitleCtrlView {
 public:
  static constexpr UINT kFilePrint = 57607;
  static constexpr UINT kFilePrintDirect = 57608;
  static constexpr UINT kFilePrintPreview = 57609;

  CPrintGraphView();
  void OnFilePrint();
  void OnFilePrintPreview();
  // The graph's picture (its content is the graph library's).
  virtual void OnDraw(ICanvas& /*dc*/) {}
};
CALYRA_DECLARE_VIEW_CLASS(CWQMGraphView, CPrintGraphView)
CALYRA_DECLARE_VIEW_CLASS(CWQMVdView, CVdView)
CALYRA_DECLARE_VIEW_CLASS(CTablePreView, CTitleTableView)
CALYRA_DECLARE_VIEW_CLASS(CTableRebarView, CTitleTableView)
CALYRA_DECLARE_VIEW_CLASS(CTablePropView, CTitleTableView)
// The result table of the table library: it takes the model's changes.
class CTBPostView : public CTitleTableView {
  DECLARE_DYNAMIC(CTBPostView)

 public:
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  int m_nUpdateCount = 0;  // the changes the table took
};
// The result table view: also a listener of the model's changes, which it passes on to its table.
class CTablePostView : public CTBPostView, public CDBUpdateConnector {
  DECLARE_DYNAMIC(CTablePostView)

 public:
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
};
// The post-processing library's view of several graphs.
CALYRA_DECLARE_VIEW_CLASS(CWQMMultiGraphView, CView)
CALYRA_DECLARE_VIEW_CLASS(CGraphView, CPrintGraphView)
CALYRA_DECLARE_VIEW_CLASS(CXYGraphView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CTabedXYGraphView, CTitleCtrlView)
CALYRA_DECLARE_VIEW_CLASS(CTabedXYGraphFuncView, CTitleCtrlView)
// C3DView, the temporary 3-D view: src/graphic/3dview.h.
CALYRA_DECLARE_VIEW_CLASS(CExpertOfferView, CView)
CALYRA_DECLARE_VIEW_CLASS(COptimumDgnView, CView)
CALYRA_DECLARE_VIEW_CLASS(COptimumSectView, CView)
// The report editor's view: the editor library draws into its window. Its editor flag says
// that the view runs the editor; closing the editor quits it once.
class CAMRWordView : public CView {
  DECLARE_DYNAMIC(CAMRWordView)

 public:
  // The message that starts the template import (its wParam).
  static constexpr WPARAM kTemplateImport = 0x401;
  static constexpr const char* kNoEditor = "Dravonel를 실행하십시오.";
  static constexpr UINT WM_SIZE = 0x0005;
  static constexpr UINT WM_DESTROY = 0x0002;

  ~CAMRWordView() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual BOOL DestroyWindow();
  virtual void PostNcDestroy();
  // Quits the editor when the library is loaded and this view runs it; the library is freed
  // after the current event, and the flag cleared, so that later requests do nothing.
  void CloseEditor();

  BOOL m_bEditor = FALSE;
  int m_nEditorWord1 = 0;
  int m_nEditorWord2 = 0;
};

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
