/*
 * Connects a render view to the command table and handles its left and middle button messages
 * ahead of the base class. The constructor registers handlers from the table rows; each call
 * builds a router on the shared static host. Two flags hold back work: one stops OnDraw during an
 * image save, the other stops updates until the initial update has begun.
 */
#include "kvwview.h"

#include "src/workflow/tavrin.h"

IMPLEMENT_DYNCREATE(GKVWView, GRenderView)

int GKVWView::s_nToolsDlgX = 0;
int GKVWView::s_nToolsDlgY = 0;

namespace {

constexpr int kToolsDlgPress = 1;
constexpr int kToolsDlgDoubleClick = 2;

// The cast to short keeps the sign: a low word of 0xFFFF becomes -1, not 65535, which matters for
// points left of the window's origin.
int PointX(LPARAM l) { return static_cast<short>(LOWORD(static_cast<WPARAM>(l))); }
int PointY(LPARAM l) { return static_cast<short>(HIWORD(static_cast<WPARAM>(l))); }

}  // namespace

GKVWView::GKVWView() {
  // One entry per row of the table, so that ids the table lacks go on along the route.
  std::vector<CommandEntry> commands;
  std::vector<UpdateEntry> updates;
  for (const T_VIEW_CMD_ROW& row : GetViewCmdRows()) {
    // The host is read when the command runs, so one installed after the view was built is still
    // used. The handler receives only the id, so the notification code comes from the high word of
    // the current message's wParam.
    commands.push_back({row.nID, row.nID, [this](UINT nID) {
                          if (IViewCmdHost* pHost = s_pHost)
                            CViewCmdRouter(*this, *pHost)
                                .OnCommand(nID, static_cast<int>(HIWORD(GetCurrentMessage().wParam)));
                        }});
    if (row.rule != EViewCmdRule::None)
      updates.push_back({row.nID, row.nID, [this](CCmdUI* pCmdUI) {
                           if (IViewCmdHost* pHost = s_pHost) CViewCmdRouter(*this, *pHost).OnUpdate(pCmdUI->m_nID, pCmdUI);
                         }});
  }
  AddCommandMap(std::move(commands));
  AddUpdateMap(std::move(updates));
}

BOOL GKVWView::RenderIsoImage(ICanvas& dc) {
  m_bSaveImageMode = true;
  ::RenderIsoImage(*this, dc);
  m_bSaveImageMode = false;
  return TRUE;
}

void GKVWView::OnDraw(ICanvas& dc) {
  if (m_bSaveImageMode) return;
  DrawScene(dc);
}

void GKVWView::AfterViewChange() {
  ++m_nViewChanges;
  DoRedraw();
}

void GKVWView::OnInitialUpdate() {
  m_bInitialised = true;
  GRenderView::OnInitialUpdate();
}

void GKVWView::OnUpdate(CView* pSender, long lHint, CObject* pHint) {
  if (m_bInitialised) GRenderView::OnUpdate(pSender, lHint, pHint);
}

BOOL GKVWView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
  // Only the update query is turned away here; the command itself still reaches the base class and
  // its handler.
  if (nCode == CN_UPDATE_COMMAND_UI)
    if (const T_VIEW_CMD_ROW* row = FindViewCmdRow(nID); row && row->rule == EViewCmdRule::None) return FALSE;
  return GRenderView::OnCmdMsg(nID, nCode, pCmdUI);
}

void GKVWView::OnToolsDlgClick(int x, int y, int nMode) {
  s_nToolsDlgX = x;
  s_nToolsDlgY = y;
  // Silent when the program has no tool dialog.
  if (s_pHost) s_pHost->OpenDialog("CToolsDlg", true, nMode);
}

LRESULT GKVWView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    OnToolsDlgClick(PointX(lParam), PointY(lParam), kToolsDlgPress);
    OnLButtonDown(PointX(lParam), PointY(lParam), false);
    return 0;
  }
  if (message == WM_LBUTTONDBLCLK) {
    OnToolsDlgClick(PointX(lParam), PointY(lParam), kToolsDlgDoubleClick);
    return 0;
  }
  if (message == WM_MBUTTONDOWN) {
    // Without an installed query, an existing dialog counts as visible.
    const bool bTavrin = g_pCurrentTavrinDlg && (!s_fnTavrinVisible || s_fnTavrinVisible());
    // The first press sets the flag and posts itself again; the posted one finds the flag set,
    // falls through, clears it and calls the handler. Without the flag the message would be posted
    // again for as long as the dialog is visible.
    if (bTavrin && !s_bMiddlePending) {
      // Handled one loop turn later, once.
      s_bMiddlePending = true;
      PostMessage(WM_MBUTTONDOWN, wParam, lParam);
      return 0;
    }
    s_bMiddlePending = false;
    ++m_nMiddlePresses;
    if (m_fnMiddleDown) m_fnMiddleDown(PointX(lParam), PointY(lParam));
    return 0;
  }
  return GRenderView::WindowProc(message, wParam, lParam);
}
