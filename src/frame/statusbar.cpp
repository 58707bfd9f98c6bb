/*
 * Holds the state of the status bar and tells its window, if there is one, to redraw when that
 * state changes. Create fills the elements and button states before it calls the maker, so the
 * window can read them while it is being made. From then on UpdateStates polls the frame's command
 * route, and clicks travel the other way, as posted WM_COMMAND messages.
 */
#include "statusbar.h"

namespace {

StatusBarWindowMaker& Maker() {
  static StatusBarWindowMaker m;
  return m;
}

}  // namespace

const std::vector<T_STATUS_SNAP_BUTTON>& GetStatusSnapButtons() {
  static const std::vector<T_STATUS_SNAP_BUTTON> buttons = {
      {33054, "그리드스냅"}, {33052, "그리드표시"}, {34444, "직교모드"},
      {34873, "도면스냅"},   {33146, "부재스냅"},   {34833, "3D스냅"},
  };
  return buttons;
}

void COvraStatusBar::SetWindowMaker(StatusBarWindowMaker fn) { Maker() = std::move(fn); }

BOOL COvraStatusBar::Create(CMainFrameBase* pFrame, UINT nID) {
  m_pFrame = pFrame;
  m_nID = nID;
  m_elements = {
      {"Progress", EStatusElementKind::Progress, false, false},
      {"ButtonGroup", EStatusElementKind::ButtonGroup, true, true},
      {"Coordinate", EStatusElementKind::Coordinate, true, true},
      {"DivideSnap", EStatusElementKind::DivideSnap, true, true},
  };
  // One state per button at the same index, each starting disabled and unchecked.
  m_buttonStates.assign(GetStatusSnapButtons().size(), {});
  m_bCoordinateEnabled = false;
  m_bVisible = true;
  if (!Maker()) return TRUE;
  m_pWindow = Maker()(pFrame, *this);
  return m_pWindow ? TRUE : FALSE;
}

const T_STATUS_ELEMENT* COvraStatusBar::FindElement(const std::string& label) const {
  for (const T_STATUS_ELEMENT& e : m_elements)
    if (e.label == label) return &e;
  return nullptr;
}

void COvraStatusBar::SetElementVisible(const std::string& label, bool bVisible) {
  for (T_STATUS_ELEMENT& e : m_elements)
    if (e.label == label && e.bVisible != bVisible) {
      e.bVisible = bVisible;
      Refresh();
    }
}

void COvraStatusBar::OnClickButton(UINT nID) {
  // Posting queues the command, so it runs after this click handler has returned.
  if (m_pFrame && nID != 0) m_pFrame->PostMessage(WM_COMMAND, nID, 0);
}

T_STATUS_CMD_STATE COvraStatusBar::QueryCommand(UINT nID) const {
  T_STATUS_CMD_STATE state;
  if (!m_pFrame) return state;
  CCmdUI ui(nID);
  ui.DoUpdate(m_pFrame, TRUE);
  state.bEnabled = ui.m_bEnabled;
  state.nCheck = ui.m_nCheck;
  return state;
}

bool COvraStatusBar::UpdateStates() {
  bool bChanged = false;
  const auto& buttons = GetStatusSnapButtons();
  // Before Create there are no states, so the second bound ends the loop at once.
  for (size_t i = 0; i < buttons.size() && i < m_buttonStates.size(); ++i) {
    const T_STATUS_CMD_STATE s = QueryCommand(buttons[i].nID);
    if (s.bEnabled != m_buttonStates[i].bEnabled || s.nCheck != m_buttonStates[i].nCheck) {
      m_buttonStates[i] = s;
      bChanged = true;
    }
  }
  const bool bCoord = QueryCommand(kStatusCoordinateID).bEnabled;
  if (bCoord != m_bCoordinateEnabled) {
    m_bCoordinateEnabled = bCoord;
    bChanged = true;
  }
  // One redraw covers all the changes found in this pass.
  if (bChanged) Refresh();
  return bChanged;
}

void COvraStatusBar::SetCoordinateText(const std::string& text) {
  if (text == m_coordinateText) return;
  m_coordinateText = text;
  Refresh();
}

// Redraws at each call, even for unchanged values, and stores position and range as given, without
// clamping.
void COvraStatusBar::SetProgress(int nPos, int nRange) {
  m_nProgressPos = nPos;
  m_nProgressRange = nRange;
  Refresh();
}

void COvraStatusBar::Show(bool bShow) {
  m_bVisible = bShow;
  if (m_pWindow) m_pWindow->Show(bShow);
}
