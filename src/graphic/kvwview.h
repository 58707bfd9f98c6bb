// The building model's render view of the document templates: the render view with the command
// table of the view's menus and toolbars (viewcmdtable.h), the save-image mode, the deferred
// middle button and the tool dialog that clicks open.
#pragma once

#include <functional>

#include "src/graphic/grenderview.h"
#include "src/graphic/viewcmdrouter.h"
// The mouse messages the view handles itself (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MBUTTONDOWN).
#include "src/graphic/viewmsgs.h"


class GKVWView : public GRenderView {
  DECLARE_DYNAMIC(GKVWView)

 public:
  GKVWView();

  // What lies outside the view (the command engine, main frame, dialogs): one for the program,
  // installed by the application. Without one the view's commands do nothing.
  static void SetCmdHost(IViewCmdHost* pHost) { s_pHost = pHost; }
  static IViewCmdHost* GetCmdHost() { return s_pHost; }

  // Draws the iso view into the canvas and gives the view its previous view point back; the
  // window draws nothing meanwhile. TRUE.
  BOOL RenderIsoImage(ICanvas& dc);
  BOOL IsSaveImageMode() const { return m_bSaveImageMode ? TRUE : FALSE; }
  BOOL IsInitialised() const { return m_bInitialised ? TRUE : FALSE; }
  // The picture, unless the view is drawing into a caller's canvas.
  void OnDraw(ICanvas& dc);

  // The frame of the view was activated: the picture is drawn again.
  virtual void AfterViewChange();
  int GetViewChangeCount() const { return m_nViewChanges; }

  void OnInitialUpdate() override;
  // Passed on only after the initial update.
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  // The view answers the updates of its rows with an update rule only; the others go on along
  // the route (the item stays enabled by the view's handler).
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  // Left press and double click (the tool dialog), middle press (deferred while the guided
  // workflow's dialog is visible); other messages go to the base.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // What a middle press does when it is processed (the window's pan); called with the point.
  void SetMiddleDownHandler(std::function<void(int x, int y)> fn) { m_fnMiddleDown = std::move(fn); }
  // Whether the guided workflow's dialog is visible (the workflow installs the query).
  static void SetTavrinVisibleQuery(std::function<bool()> fn) { s_fnTavrinVisible = std::move(fn); }
  static bool IsMiddlePressPending() { return s_bMiddlePending; }
  int GetMiddlePressCount() const { return m_nMiddlePresses; }
  // The last point handed to the tool dialog and its mode (1 press, 2 double click).
  static int s_nToolsDlgX, s_nToolsDlgY;
  // A click of the window: the point and the mode go to the tool dialog "CToolsDlg", which
  // opens when the program has one.
  void OnToolsDlgClick(int x, int y, int nMode);

 private:

  bool m_bInitialised = false;
  bool m_bSaveImageMode = false;
  int m_nMiddlePresses = 0;
  int m_nViewChanges = 0;
  std::function<void(int, int)> m_fnMiddleDown;

  static inline IViewCmdHost* s_pHost = nullptr;
  static inline bool s_bMiddlePending = false;
  static inline std::function<bool()> s_fnTavrinVisible;
};
