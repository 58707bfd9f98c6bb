#include "statusbar70.h"

#include <map>

#include "platform/db/dbdoc.h"
#include "src/frame/mainframe.h"
#include "src/frame/statusbar.h"
#include "src/graphic/statusdividesnapdlg.h"

namespace {

StatusBar70WindowMaker& Maker() {
  static StatusBar70WindowMaker m;
  return m;
}

std::function<bool()>& VisualStyleHook() {
  static std::function<bool()> fn;
  return fn;
}

std::map<const CMainFrame*, std::unique_ptr<CStatusBar70>>& Bars() {
  static std::map<const CMainFrame*, std::unique_ptr<CStatusBar70>> bars;
  return bars;
}

// The dialog's controls of the six toggles, in the status bar's order.
constexpr UINT kSnapControlIDs[] = {1595, 1589, 1590, 1592, 1593, 1594};

}  // namespace

CStatusSnapDlg::CStatusSnapDlg() {
  const std::vector<T_STATUS_SNAP_BUTTON>& table = GetStatusSnapButtons();
  for (size_t i = 0; i < table.size() && i < std::size(kSnapControlIDs); ++i)
    m_buttons.push_back({kSnapControlIDs[i], table[i].nID, table[i].text});
}

void CStatusSnapDlg::OnClickButton(size_t i) {
  if (i >= m_buttons.size()) return;
  m_buttons[i].bFlag = !m_buttons[i].bFlag;
  if (m_pFrame) m_pFrame->PostMessage(WM_COMMAND, m_buttons[i].nCmd, 0);
}

bool CStatusSnapDlg::OnIdleUpdate() {
  bool bChanged = false;
  const bool bDoc = CDBDoc::m_pDBDoc != nullptr;
  for (T_BUTTON& b : m_buttons)
    if (b.bEnabled != bDoc) {
      b.bEnabled = bDoc;
      bChanged = true;
    }
  if (!bDoc || !m_pFrame) return bChanged;
  for (T_BUTTON& b : m_buttons) {
    const bool bOn = m_pFrame->IsViewModeCommandOn(b.nCmd) != FALSE;
    if (b.bChecked != bOn) {
      b.bChecked = bOn;
      bChanged = true;
    }
  }
  return bChanged;
}

void CStatusBar70::SetWindowMaker(StatusBar70WindowMaker fn) { Maker() = std::move(fn); }

BOOL CStatusBar70::Create(CMainFrame* pFrame) {
  m_pSnapDlg = std::make_unique<CStatusSnapDlg>();
  m_pSnapDlg->SetFrame(pFrame);
  m_panes = {{0, {}, 0},
             {kSnapPaneID, "Snap Bar", 0},
             {kStatusCoordinateID, {}, 0},
             {kDivideSnapPaneID, "Snap Divide", CStatusDivideSnapDlg::GetCur().GetWidth()}};
  m_barName = kBarName;
  if (!Maker()) return TRUE;
  m_pWindow = Maker()(pFrame, *this);
  return m_pWindow ? TRUE : FALSE;
}

void CStatusBar70::SetPaneWidth(UINT nID, int nWidth) {
  for (T_PANE& p : m_panes)
    if (p.nID == nID) p.nWidth = nWidth;
}

void CStatusBar70::OnIdleUpdate() {
  if (m_pSnapDlg && m_pSnapDlg->OnIdleUpdate() && m_pWindow) m_pWindow->Refresh();
}

void CStatusBar70::Show(bool bShow) {
  if (m_pWindow) m_pWindow->Show(bShow);
}

bool IsMakerVisualStyle() { return VisualStyleHook() ? VisualStyleHook()() : true; }

void SetMakerVisualStyleHook(std::function<bool()> fn) { VisualStyleHook() = std::move(fn); }

CStatusBar70* FindStatusBar70(const CMainFrame& frame) {
  auto it = Bars().find(&frame);
  return it == Bars().end() ? nullptr : it->second.get();
}

CStatusBar70& MakeStatusBar70(const CMainFrame& frame) {
  std::unique_ptr<CStatusBar70>& p = Bars()[&frame];
  p = std::make_unique<CStatusBar70>();
  return *p;
}

void ReleaseStatusBar70(const CMainFrame& frame) { Bars().erase(&frame); }
