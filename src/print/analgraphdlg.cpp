/*
 * Turns a run's results into the chart data of a CAnalGraph and passes changes on to the window
 * through IAnalGraphWnd. A creation call stores the graph kind, InitGraph lays out the components
 * for it, and the data methods then fill in values and styles and redraw. InitGraph empties the
 * graph, so data has to go in after it. m_bShowSeries decides which of DX, DY and RZ get keys,
 * values and styles; m_nSymbols switches the markers.
 */
#include "src/print/analgraphdlg.h"

#include <utility>

#include "platform/base/appprofile.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"

namespace {

constexpr const char* kSection = "ENV_GENERAL";
constexpr const char* kHideValue = "DoNotShowAnalGraph";
// The standard line follows DX, DY and RZ as series 3, in groups 6 and 7, and is shown whatever
// m_bShowSeries says.
constexpr int kStandardSeries = 3;

// A static inside a function is built at its first use, so a maker can be installed even during
// start-up. Until then it is empty and no window is made.
CAnalGraphDlg::WindowMaker& Maker() {
  static CAnalGraphDlg::WindowMaker s_fn;
  return s_fn;
}

// The text of a quoted literal: its double or single quotes removed.
std::string Unquoted(const std::string& text) {
  const std::string s = CMsgDll::RemoveQuote(text);
  // The size test keeps a lone quote, whose front and back are the same character. The text ' (%)'
  // loses its quotes but keeps the leading blank.
  if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'') return s.substr(1, s.size() - 2);
  return s;
}

std::string Font() { return CMsgDll::pfuncLoadStr("IDS_GRAPH_FONT_NANUM"); }

struct T_PARTICIPATION_COLORS {
  GRAPH_COLOR withSymbols, withoutSymbols, color2;
  double width;
};
// DX, DY, RZ and the standard line.
constexpr T_PARTICIPATION_COLORS kParticipation[4] = {
    {0x800000, 0xFF8000, 0xFF8000, 2.0},
    {0x0000FF, 0x5C5CFF, 0x5C5CFF, 2.0},
    {0x008000, 0x80FF00, 0x80FF00, 2.0},
    {0x808080, 0x808080, 0x4C4C4C, 1.0},
};

T_GRAPH_COMPONENT Component(T_GRAPH_COMPONENT::EKind kind, T_GRAPH_RECT rect) {
  T_GRAPH_COMPONENT c;
  c.kind = kind;
  c.rect = rect;
  c.fontName = Font();
  return c;
}

}  // namespace

CAnalGraphDlg::CAnalGraphDlg() = default;

CAnalGraphDlg::~CAnalGraphDlg() = default;

// Returns the previous maker, so a caller can put it back later.
CAnalGraphDlg::WindowMaker CAnalGraphDlg::SetWindowMaker(WindowMaker fn) { return std::exchange(Maker(), std::move(fn)); }

BOOL CAnalGraphDlg::Create(CWnd* pParent) {
  // The window lives on between runs: a second creation shows it again.
  if (!m_pWnd && Maker()) m_pWnd = Maker()(*this, pParent);
  if (!m_pWnd) return FALSE;
  m_pWnd->Show();
  return TRUE;
}

// The switches are set before Create because the window maker receives this dialog and may read
// them.
BOOL CAnalGraphDlg::CreateWithSeries(CWnd* pParent, int nKind, BOOL bDX, BOOL bDY, BOOL bRZ) {
  m_nGraphKind = nKind;
  m_bShowSeries[0] = bDX ? 1 : 0;
  m_bShowSeries[1] = bDY ? 1 : 0;
  m_bShowSeries[2] = bRZ ? 1 : 0;
  return Create(pParent);
}

BOOL CAnalGraphDlg::CreateGraph(CWnd* pParent, int nKind) {
  m_nGraphKind = nKind;
  return Create(pParent);
}

void CAnalGraphDlg::HideWindow() {
  if (m_pWnd) m_pWnd->Hide();
}

// Rebuilds the layout from nothing, dropping old values and styles. Any kind other than
// GRAPH_PUSHOVER counts as participation. The background must be added first, since it fills the
// whole canvas and would cover what was painted before it.
void CAnalGraphDlg::InitGraph() {
  const bool bParticipation = m_nGraphKind != GRAPH_PUSHOVER;
  m_graph.Clear();
  T_GRAPH_COMPONENT background = Component(T_GRAPH_COMPONENT::Background, {0, 0, 100, 100});
  background.fill = 0xFFFFFF;
  m_graph.AddComponent(background);
  if (!bParticipation) {
    m_graph.AddComponent(Component(T_GRAPH_COMPONENT::Title, {0, 0, 100, 10}));
    m_graph.m_strTitle = CMsgDll::pfuncLoadStr("IDS_MAIN_PUSH_CURVE_CAPACITY_CURVES");
  }
  T_GRAPH_COMPONENT display =
      Component(T_GRAPH_COMPONENT::Display, bParticipation ? T_GRAPH_RECT{1, 3, 85, 95} : T_GRAPH_RECT{1, 9, 100, 95});
  display.fill = 0xFFFFFF;
  display.frame = 0xB3B3B3;
  m_graph.AddComponent(display);

  std::string strX, strY;
  if (bParticipation) {
    strX = CMsgDll::pfuncLoadStr("IDS_MAIN_NUMBER_OF_EXTRACTED_EIGENVALUES");
    strY = CMsgDll::pfuncLoadStr("IDS_MAIN_MASS_PARTICIPATION_FACTOR") + Unquoted("' (%)'");
  } else {
    strX = CMsgDll::pfuncLoadStr("IDS_MAIN_PUSH_CURVE_MONITORED_DISPLACEMENT");
    strY = CMsgDll::pfuncLoadStr("IDS_MAIN_PUSH_CURVE_LOAD_FACTOR");
  }
  T_GRAPH_COMPONENT xLabel = Component(T_GRAPH_COMPONENT::Label, {50, 94, 50, 94});
  xLabel.axis = 0;
  T_GRAPH_COMPONENT yLabel = Component(T_GRAPH_COMPONENT::Label, {3, 50, 3, 50});
  yLabel.axis = 1;
  m_graph.AddComponent(xLabel);
  m_graph.AddComponent(yLabel);
  // SetAxisTitle looks its label up in the graph, so both labels have to be added before.
  SetAxisTitle(0, strX);
  SetAxisTitle(1, strY);

  if (bParticipation) {
    const T_GRAPH_RECT keys[4] = {{83, 30, 100, 40}, {83, 40, 100, 50}, {83, 50, 100, 60}, {83, 60, 100, 72}};
    const char* headers[3] = {"X방향", "Y방향", "RZ"};
    for (int s = 0; s < 4; ++s) {
      // Each key has a fixed slot: with DY off, the band from 40 to 50 per cent stays empty and RZ
      // keeps its place.
      if (s < kStandardSeries && !m_bShowSeries[s]) continue;
      T_GRAPH_COMPONENT key = Component(T_GRAPH_COMPONENT::Key, keys[s]);
      key.group = 2 * s;
      key.textSize = 8.0;
      key.keySymbolSize = 4.0;
      m_graph.AddComponent(key);
      m_graph.SetHeader(2 * s, s < kStandardSeries ? headers[s] : CMsgDll::pfuncLoadStr("IDS_MAIN_STANDARD"));
    }
  }

  // Without a window the chart's layout is complete all the same, and m_nSymbols keeps its value.
  if (!m_pWnd) return;
  if (!m_pWnd->HasGraphView()) m_pWnd->CreateGraphView();
  m_pWnd->RedrawGraph();
  m_pWnd->SetCaption(CMsgDll::pfuncLoadStr(bParticipation ? "IDS_MAIN_MASS_PARTICIPATION_FACTOR" : "IDS_MAIN_PUSHOVER_CURVE"));
  m_nSymbols = bParticipation ? 0 : 1;
  m_pWnd->SetSymbolsCheck(m_nSymbols != 0);
  m_pWnd->ShowHideBox(bParticipation, CRegistry::GetProfileInt(GetAppProfileKey(kSection), kHideValue, 0) != 0);
}

void CAnalGraphDlg::SetGraphTitle(const std::string& strTitle) { m_graph.m_strTitle = strTitle; }

// Both coordinates get the same index, by which the graph pairs them. A repeated index replaces
// the old point.
void CAnalGraphDlg::SetPoint(int nIndex, int nSeries, double x, double y) {
  m_graph.SetValue(nIndex, 2 * nSeries, x);
  m_graph.SetValue(nIndex, 2 * nSeries + 1, y);
}

void CAnalGraphDlg::SetPointAtIntX(int nIndex, int nSeries, int x, double y) { SetPoint(nIndex, nSeries, x, y); }

void CAnalGraphDlg::SetAxisTitle(int nAxis, const std::string& strTitle) {
  if (T_GRAPH_COMPONENT* pLabel = m_graph.FindLabel(nAxis)) pLabel->text = strTitle;
}

// For a pushover graph only the first two vectors count, as x and y. Otherwise the five are x, DX,
// DY, RZ and the standard.
void CAnalGraphDlg::SetData(const std::vector<double>& a1, const std::vector<double>& a2, const std::vector<double>& a3,
                            const std::vector<double>& a4, const std::vector<double>& a5) {
  if (m_nGraphKind != GRAPH_PUSHOVER)
    SetParticipation(a1, a2, a3, a4, a5);
  else
    SetCurve(a1, a2);
}

void CAnalGraphDlg::Redraw() {
  if (m_pWnd) m_pWnd->RedrawGraph();
}

void CAnalGraphDlg::SetCurveStyle() {
  T_GRAPH_STYLE style;
  style.lineColor = m_nSymbols ? 0xFF8000 : 0x0000FF;
  style.color2 = 0x0000FF;
  style.lineWidth = 2.0;
  style.bMarkers = m_nSymbols != 0;
  style.markerSize = m_nSymbols ? 3.0 : 0.0;
  m_graph.SetStyle(0, CAnalGraph::kAllPoints, style);
}

// Vectors of unequal length leave the old curve in place; two empty ones clear it.
void CAnalGraphDlg::SetCurve(const std::vector<double>& x, const std::vector<double>& y) {
  if (x.size() != y.size()) return;
  m_graph.ClearData();
  for (size_t i = 0; i < x.size(); ++i) SetPoint(static_cast<int>(i), 0, x[i], y[i]);
  SetCurveStyle();
  Redraw();
}

// Unlike SetCurve, this does nothing until the window has its view.
void CAnalGraphDlg::AddCurvePoint(int nIndex, double x, double y) {
  if (!ViewExists()) return;
  SetPoint(nIndex, 0, x, y);
  SetCurveStyle();
  Redraw();
}

void CAnalGraphDlg::SetParticipationStyles(int nFirst, int nLast, bool bAllPoints) {
  // A single point has no line, so it gets a marker even with symbols off. When point 1 arrives,
  // AddParticipationPoint styles 0 and 1 together, which takes that marker away again.
  const bool bPointZeroAlone = !bAllPoints && nFirst == 0 && nLast == 0;
  for (int s = 0; s < 4; ++s) {
    if (s < kStandardSeries && !m_bShowSeries[s]) continue;
    const T_PARTICIPATION_COLORS& c = kParticipation[s];
    T_GRAPH_STYLE style;
    style.lineColor = m_nSymbols ? c.withSymbols : c.withoutSymbols;
    style.color2 = c.color2;
    style.lineWidth = c.width;
    style.bMarkers = m_nSymbols != 0 || bPointZeroAlone;
    style.markerSize = style.bMarkers ? 3.0 : 0.0;
    if (bAllPoints)
      m_graph.SetStyle(s, CAnalGraph::kAllPoints, style);
    else
      for (int i = nFirst; i <= nLast; ++i) m_graph.SetStyle(s, i, style);
  }
  Redraw();
  // With a window, each restyling waits 70 ms here, so that a growing graph can be followed during
  // a run.
  if (m_pWnd) m_pWnd->Pause(kStyleDelayMs);
}

void CAnalGraphDlg::SetParticipation(const std::vector<double>& x, const std::vector<double>& dx,
                                     const std::vector<double>& dy, const std::vector<double>& rz,
                                     const std::vector<double>& standard) {
  const size_t n = x.size();
  // All five lengths must match, even those of series switched off; otherwise the old graph stays.
  if (dx.size() != n || dy.size() != n || rz.size() != n || standard.size() != n) return;
  m_graph.ClearData();
  const std::vector<double>* values[3] = {&dx, &dy, &rz};
  for (size_t i = 0; i < n; ++i)
    for (int s = 0; s < kStandardSeries; ++s)
      if (m_bShowSeries[s]) SetPoint(static_cast<int>(i), s, x[i], (*values[s])[i]);
  // The standard needs just two points, at x 0 and at the last x. With x from 1 to 10 and a
  // standard of 90 it runs from (0, 90) to (10, 90).
  if (n > 0) {
    SetPoint(0, kStandardSeries, 0.0, standard[0]);
    SetPoint(1, kStandardSeries, x[n - 1], standard[n - 1]);
  }
  const char* headers[3] = {"DX", "DY", "RZ"};
  for (int s = 0; s < kStandardSeries; ++s)
    if (m_bShowSeries[s]) m_graph.SetHeader(2 * s, headers[s]);
  m_graph.SetHeader(2 * kStandardSeries, CMsgDll::pfuncLoadStr("IDS_MAIN_STANDARD"));
  // One point alone takes the marker rule. The standard's point 1 then has no style of its own and
  // borrows that of point 0.
  if (n == 1)
    SetParticipationStyles(0, 0, false);
  else
    SetParticipationStyles(0, 0, true);
}

void CAnalGraphDlg::AddParticipationPoint(int nIndex, double x, double dx, double dy, double rz, double standard) {
  if (!ViewExists()) return;
  const double values[3] = {dx, dy, rz};
  for (int s = 0; s < kStandardSeries; ++s)
    if (m_bShowSeries[s]) SetPoint(nIndex, s, x, values[s]);
  // The standard line is stretched to the newest x at each step, flat at the newest value.
  SetPoint(0, kStandardSeries, 0.0, standard);
  SetPoint(1, kStandardSeries, x, standard);
  if (nIndex == 1)
    SetParticipationStyles(0, 1, false);
  else
    SetParticipationStyles(nIndex, nIndex, false);
}

void CAnalGraphDlg::OnSymbolsButton() {
  if (m_pWnd) m_nSymbols = m_pWnd->GetSymbolsCheck() ? 1 : 0;
  RedrawAnalGraph();
}

void CAnalGraphDlg::OnCloseButton() {
  // The choice is stored here and read back by InitGraph; without a window it is stored as 0.
  const bool bHide = m_pWnd && m_pWnd->GetHideCheck();
  CRegistry::WriteProfileInt(GetAppProfileKey(kSection), kHideValue, bHide ? 1 : 0);
  OnClose();
}
