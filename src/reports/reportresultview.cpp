/*
 * Draws the model of the active members as a flat picture, with the deformed shape or the plate
 * forces of one load on top. The setters only change m_state, the font sizes or the load selected
 * in m_pPost; Draw reads them all and does the work in one pass. Render and SaveEmfFile both run
 * Draw on a fresh canvas, so they succeed or fail by the same checks. A load has to be selected,
 * through SetState or SelectLoad, before results can be drawn.
 */
#include "src/reports/reportresultview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/emfcanvas.h"
#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultplates.h"
#include "platform/db/viewctrl.h"

namespace {

constexpr double kMargin = 40.0;
constexpr double kLegendWidth = 150.0;
constexpr int kLegendBands = 6;

// A zero vector is left as it is, which ViewDirection relies on to notice a missing direction.
void Normalize(double v[3]) {
  const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (n <= 0.0) return;
  for (int i = 0; i < 3; ++i) v[i] /= n;
}

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Blue through green to red over 0..1.
CCanvasColor ScaleColor(double t) {
  // The three ramps overlap: t = 0 gives (0, 0, 255), t = 0.5 gives (128, 255, 128) and t = 1
  // gives (255, 0, 0).
  t = std::clamp(t, 0.0, 1.0);
  const auto c = [](double v) { return static_cast<unsigned char>(std::lround(255.0 * std::clamp(v, 0.0, 1.0))); };
  return CCanvasColor{c(2.0 * t - 0.5), c(1.0 - std::abs(2.0 * t - 1.0)), c(1.5 - 2.0 * t), 255};
}

}  // namespace

CReportResultView::CReportResultView(DB_CDataBase* pDBPost)
    : m_pDB(pDBPost), m_pPost(std::make_unique<CPostCtrl>(pDBPost)) {}

CReportResultView::~CReportResultView() = default;

void CReportResultView::SendCommand(UINT nID) {
  switch (nID) {
    case RV_CMD_INITIAL_VIEW:
    case RV_CMD_VIEW_ISO: m_state.nViewPoint = RV_VP_ISO; break;
    case RV_CMD_VIEW_FRONT: m_state.nViewPoint = RV_VP_FRONT; break;
    case RV_CMD_VIEW_RIGHT: m_state.nViewPoint = RV_VP_RIGHT; break;
    case RV_CMD_VIEW_TOP: m_state.nViewPoint = RV_VP_TOP; break;
    // With nothing selected the list is empty and no member stays active, so Draw then returns
    // FALSE until members are activated again.
    case RV_CMD_ACTIVATE_SELECTED: {
      std::vector<UINT> keys;
      if (m_pDB) m_pDB->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, keys);
      Activate(keys);
      break;
    }
    case RV_CMD_ACTIVATE_ALL:
      m_state.bAllActive = true;
      m_state.active.clear();
      break;
    default: break;
  }
}

void CReportResultView::SetState(const T_RESULT_VIEW_STATE& state) {
  m_state = state;
  // Selecting the load also overwrites m_state.strTitle, which is why the title is put back
  // afterwards.
  if (m_state.load.bOn) SelectLoad();
  else m_pPost->ClearSelection();
  m_state.strTitle = state.strTitle;  // the state's own title, not the one of its load
}

// Clears the old selection first, so a failure leaves no load selected rather than the previous
// one. On success the title becomes that of the load: the mode text with its number, the full name
// of a static case, or the combination's name.
BOOL CReportResultView::SelectLoad() {
  m_pPost->ClearSelection();
  const T_RESULT_VIEW_LOAD& load = m_state.load;
  if (!m_pDB || !load.bOn) return FALSE;
  // An envelope is selected as a combination; its part comes in later, when ReadDisplacements asks
  // for the values.
  const int nKind = load.nKind == RV_LOAD_ENVELOPE ? CASE_KIND_COMBINATION : load.nKind;
  T_PLCOM_D lc;
  if (!m_pPost->MakeLoadComb(nKind, load.nKey, lc) || !m_pPost->SelectLoadComb(lc, 0, 0)) return FALSE;
  if (nKind == CASE_KIND_EIGEN) {
    m_state.strTitle = SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_RPTVIEW_MODE_TITLE"), {std::to_string(load.nKey)});
  } else if (nKind == CASE_KIND_STATIC) {
    const CClassPStld* pStld = m_pDB->GetTable<CClassPStld>();
    m_state.strTitle = pStld ? pStld->GetFullLCName(load.nKey) : lc.strName;
  } else {
    m_state.strTitle = lc.strName;
  }
  return TRUE;
}

// A switch that was never set counts as off.
bool CReportResultView::GetDisplaySwitch(int nSwitch) const {
  const auto it = m_state.switches.find(nSwitch);
  return it != m_state.switches.end() && it->second;
}

// Component -1 means none chosen: Draw then shows the deformed shape in plain red and without a
// legend.
void CReportResultView::ResetEngines() {
  m_state.bDeformEngine = false;
  m_state.nComponent = -1;
  m_state.bForceEngine = false;
  m_state.nForceCode = 0;
  m_state.nTransferSlab = 0;
}

void CReportResultView::MakeDeformEngine(int nComponent) {
  m_state.bDeformEngine = true;
  m_state.nComponent = nComponent;
}

void CReportResultView::MakeForceEngine(int nForceCode, int nTransferSlab) {
  m_state.bForceEngine = true;
  m_state.nForceCode = nForceCode;
  m_state.nTransferSlab = nTransferSlab;
}

// The title size also moves the drawing down, since Draw keeps two title heights free above it.
void CReportResultView::InitFont(int nTitleSize, int nValueSize) {
  m_nTitleFont = nTitleSize;
  m_nValueFont = nValueSize;
}

void CReportResultView::ClearPicking() {
  if (m_pDB) m_pDB->GetViewCtrl()->UnselectAll(nullptr, FALSE);
}

// Sorted and without duplicates, because IsActive looks members up with a binary search.
void CReportResultView::Activate(const std::vector<UINT>& members) {
  m_state.bAllActive = false;
  m_state.active = members;
  std::sort(m_state.active.begin(), m_state.active.end());
  m_state.active.erase(std::unique(m_state.active.begin(), m_state.active.end()), m_state.active.end());
}

void CReportResultView::SetViewPoint(double x, double y, double z) {
  m_state.nViewPoint = RV_VP_DIRECTION;
  m_state.dDir[0] = x;
  m_state.dDir[1] = y;
  m_state.dDir[2] = z;
}

// Gives the unit vector from the model towards the viewer; front, for example, is (0, -1, 0), seen
// from negative y. The table is indexed by the view point value itself, so its rows must keep the
// order of those constants. A value out of range falls back to the isometric view.
void CReportResultView::ViewDirection(const T_RESULT_VIEW_STATE& state, double dir[3]) {
  static constexpr double kDirs[][3] = {{1, -1, 1}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, -1, 1}};
  if (state.nViewPoint == RV_VP_DIRECTION) {
    std::copy(state.dDir, state.dDir + 3, dir);
  } else {
    const int i = state.nViewPoint >= RV_VP_ISO && state.nViewPoint <= RV_VP_LEFT_TOP ? state.nViewPoint : RV_VP_ISO;
    std::copy(kDirs[i], kDirs[i] + 3, dir);
  }
  Normalize(dir);
  // A zero direction would leave no screen axes, so it becomes a view from above.
  if (Dot(dir, dir) == 0.0) dir[2] = 1.0;
}

// The search needs m_state.active in ascending order. Activate sorts it, while SetState takes the
// list as it comes.
bool CReportResultView::IsActive(UINT nPMembK) const {
  return m_state.bAllActive || std::binary_search(m_state.active.begin(), m_state.active.end(), nPMembK);
}

// Plate forces take precedence over the shape, and a figure type counts only when its own display
// switch is on too.
bool CReportResultView::WantsShape() const {
  if (!m_state.load.bOn || m_state.bForceEngine) return false;
  return (m_state.nFigureType == RV_FIGURE_MODE_SHAPE && GetDisplaySwitch(RV_SW_MODE_SHAPE)) ||
         (m_state.nFigureType == RV_FIGURE_DEFORMED && GetDisplaySwitch(RV_SW_DEFORMED));
}

// One active plate with stored results is enough. Draw asks this before it starts, so a force
// picture without any values fails instead of showing a bare model.
bool CReportResultView::PlateResultsStored() const {
  const CClassStrp* pStrp = m_pDB ? m_pDB->GetTable<CClassStrp>() : nullptr;
  const CClassPElem* pElem = m_pDB ? m_pDB->GetTable<CClassPElem>() : nullptr;
  if (!pStrp || !pElem || !m_pPost->IsSelected()) return false;
  CPostPlate plate(*m_pPost);
  for (const auto& [key, elem] : pElem->GetRecords()) {
    T_STRP_DL rec;
    if (elem.nodes.size() >= 3 && IsActive(elem.nPMembK) && plate.GetStrp_L(key, &rec)) return true;
  }
  return false;
}

bool CReportResultView::ReadDisplacements(std::map<UINT, T_NODE_VIEW>& nodes) const {
  bool bAny = false;
  // The part matters for envelopes only; other loads read part 0.
  const int nPart = m_state.load.nKind == RV_LOAD_ENVELOPE ? m_state.load.nPart : 0;
  for (auto& [key, n] : nodes) {
    T_DISP_D rec;
    // A node without a result is skipped and does not fail the whole read; only a model with no
    // displacement at all returns false.
    if (!m_pPost->GetDisp(key, &rec, nullptr, nullptr, nPart)) continue;
    for (int i = 0; i < 3; ++i) n.d[i] = rec.dVal[i];
    n.bDisp = true;
    bAny = true;
  }
  return bAny;
}

// Components 0 to 2 give the signed x, y or z movement, anything else the length: (3, 4, 0) gives
// 5.
double CReportResultView::ComponentValue(const T_NODE_VIEW& n) const {
  if (m_state.nComponent >= 0 && m_state.nComponent < 3) return n.d[m_state.nComponent];
  return std::sqrt(Dot(n.d, n.d));
}

// Draws on a canvas that is thrown away, to learn whether the current state can be drawn.
BOOL CReportResultView::Render() {
  CEmfCanvas probe(kWidth, kHeight);
  return Draw(probe);
}

BOOL CReportResultView::SaveEmfFile(const std::string& path) {
  CEmfCanvas canvas(kWidth, kHeight);
  if (!Draw(canvas)) return FALSE;
  return canvas.Write(path) ? TRUE : FALSE;
}

// Every return of FALSE comes before the first call on the canvas, so a failed draw leaves it
// untouched. The order of the drawing below decides what covers what: model lines, filled plates
// or deformed shape, labels, legend, title.
BOOL CReportResultView::Draw(ICanvas& canvas) {
  const CClassPElem* pElem = m_pDB ? m_pDB->GetTable<CClassPElem>() : nullptr;
  const CClassPNode* pNode = m_pDB ? m_pDB->GetTable<CClassPNode>() : nullptr;
  if (!pElem || !pNode) return FALSE;
  if (m_state.bForceEngine && !PlateResultsStored()) return FALSE;

  // The elements of the active members whose nodes can be read.
  std::vector<const T_PELEM_D*> elems;
  // Keyed by the address of the table's record, because the plate results are looked up by element
  // key; the element table must not change during the draw.
  std::map<const T_PELEM_D*, UINT> elemKeys;
  std::map<UINT, T_NODE_VIEW> nodes;
  for (const auto& [key, elem] : pElem->GetRecords()) {
    if (elem.nodes.size() < 2 || !IsActive(elem.nPMembK)) continue;
    bool bReadable = true;
    // One missing node drops the whole element, so the later lookups with at() find every node
    // they ask for.
    for (UINT n : elem.nodes) bReadable = bReadable && pNode->Find(n) != nullptr;
    if (!bReadable) continue;
    elems.push_back(&elem);
    elemKeys[&elem] = key;
    for (UINT n : elem.nodes) {
      const T_PNODE_D* p = pNode->Find(n);
      nodes[n].p[0] = p->x;
      nodes[n].p[1] = p->y;
      nodes[n].p[2] = p->z;
    }
  }
  if (elems.empty()) return FALSE;
  const bool bShape = WantsShape();
  if (bShape && !ReadDisplacements(nodes)) return FALSE;

  // Screen axes of the view direction.
  double e[3], up[3] = {0.0, 0.0, 1.0}, r[3], u[3];
  ViewDirection(m_state, e);
  // Seen almost straight from above or below, the z axis is nearly parallel to the view and the
  // cross product would vanish, so y serves as up. From above this puts x to the right and y
  // upwards.
  if (std::abs(e[2]) > 0.999) {
    up[1] = 1.0;
    up[2] = 0.0;
  }
  Cross(up, e, r);
  Normalize(r);
  // Needs no normalizing, as e and r are perpendicular unit vectors.
  Cross(e, r, u);

  // The deformation scale: the largest movement is a fixed fraction of the model's extent.
  double lo[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                  std::numeric_limits<double>::max()};
  double hi[3] = {-lo[0], -lo[1], -lo[2]};
  double dMaxDisp = 0.0;
  for (const auto& [key, n] : nodes) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], n.p[i]);
      hi[i] = std::max(hi[i], n.p[i]);
    }
    dMaxDisp = std::max(dMaxDisp, std::sqrt(Dot(n.d, n.d)));
  }
  const double dExtent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  // With an extent of 10 and a largest movement of 0.02, displacements are multiplied by 500 times
  // the fraction. A model whose nodes all coincide counts as having extent 1.
  const double dScale = bShape && dMaxDisp > 0.0 ? kDeformFraction * (dExtent > 0.0 ? dExtent : 1.0) / dMaxDisp : 0.0;

  // Projected points, undeformed and deformed, and the frame that fits them.
  std::map<UINT, CCanvasPoint> flat, moved;
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  const auto fit = [&](const CCanvasPoint& p) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  };
  for (const auto& [key, n] : nodes) {
    flat[key] = {Dot(n.p, r), Dot(n.p, u)};
    fit(flat[key]);
    // The deformed points join the frame too, so that the moved shape also stays inside the
    // picture.
    if (bShape) {
      const double q[3] = {n.p[0] + dScale * n.d[0], n.p[1] + dScale * n.d[1], n.p[2] + dScale * n.d[2]};
      moved[key] = {Dot(q, r), Dot(q, u)};
      fit(moved[key]);
    }
  }
  // Also decides the width left for the model, so it has to be known before the scale is computed.
  const bool bLegend = (bShape && m_state.nComponent >= 0) || m_state.bForceEngine;
  const double top = kMargin + m_nTitleFont * 2.0;
  const double w = kWidth - 2.0 * kMargin - (bLegend ? kLegendWidth : 0.0);
  const double h = kHeight - top - kMargin;
  const double span = std::max(x1 - x0, y1 - y0);
  // The smaller ratio wins, so both directions fit. The tiny share of the span avoids a division
  // by zero for a flat projection: for a single horizontal beam the height ratio becomes huge and
  // the width decides. A lone point gets scale 1.
  const double s = span > 0.0 ? std::min(w / std::max(x1 - x0, 1e-12 * span), h / std::max(y1 - y0, 1e-12 * span)) : 1.0;
  const double cx = kMargin + w / 2.0, cy = top + h / 2.0;
  const double mx = (x0 + x1) / 2.0, my = (y0 + y1) / 2.0;
  // Puts the middle of the frame at the middle of the free area and flips y, which grows downwards
  // on the canvas.
  const auto screen = [&](const CCanvasPoint& p) { return CCanvasPoint{cx + s * (p.x - mx), cy - s * (p.y - my)}; };

  canvas.SetBrush(CCanvasBrush::None());
  // Under a deformed shape the original model is only a reference, hence grey and dashed.
  canvas.SetPen(CCanvasPen{bShape ? CCanvasColor{160, 160, 160, 255} : CCanvasColor{0, 0, 0, 255}, 1.0,
                           bShape ? ECanvasPenStyle::Dash : ECanvasPenStyle::Solid, {}});
  const auto drawElem = [&](const T_PELEM_D& elem, const std::map<UINT, CCanvasPoint>& pts) {
    // Two nodes make a line; more are joined into a closed outline, filled if a brush is set.
    if (elem.nodes.size() == 2) {
      const CCanvasPoint a = screen(pts.at(elem.nodes[0])), b = screen(pts.at(elem.nodes[1]));
      canvas.DrawLine(a.x, a.y, b.x, b.y);
      return;
    }
    std::vector<CCanvasPoint> outline;
    for (UINT n : elem.nodes) outline.push_back(screen(pts.at(n)));
    canvas.DrawPolygon(outline);
  };
  for (const T_PELEM_D* elem : elems) drawElem(*elem, flat);

  // Plate forces: each plate filled with the colour of its nodes' mean value of the force code.
  double vmin = 0.0, vmax = 0.0;
  if (m_state.bForceEngine) {
    CPostPlate plate(*m_pPost);
    std::vector<std::pair<const T_PELEM_D*, double>> values;
    for (const T_PELEM_D* elem : elems) {
      T_STRP_DL rec;
      if (elem->nodes.size() < 3 || !plate.GetStrp_L(elemKeys.at(elem), &rec)) continue;
      double v = 0.0;
      // The mean covers only as many nodes as a result record can hold.
      const size_t count = std::min(elem->nodes.size(), T_STRP_DL::kMaxNodes);
      for (size_t i = 0; i < count; ++i) v += rec.dVal[T_STRP_DL::Index(i, m_state.nForceCode)];
      values.emplace_back(elem, v / static_cast<double>(count));
    }
    for (size_t i = 0; i < values.size(); ++i) {
      // The first value sets both ends, so the range comes from the drawn plates alone and not
      // from the initial zeros.
      vmin = i ? std::min(vmin, values[i].second) : values[i].second;
      vmax = i ? std::max(vmax, values[i].second) : values[i].second;
    }
    canvas.SetPen(CCanvasPen{CCanvasColor{0, 0, 0, 255}, 1.0, ECanvasPenStyle::Solid, {}});
    for (const auto& [elem, v] : values) {
      // When all plates have the same value there is no range to divide by, and they take the
      // middle colour.
      canvas.SetBrush(CCanvasBrush{ScaleColor(vmax > vmin ? (v - vmin) / (vmax - vmin) : 0.5), false});
      drawElem(*elem, flat);
    }
    // Reset so that the deformed shape and later outlines are not filled.
    canvas.SetBrush(CCanvasBrush::None());
  }

  // The deformed shape, coloured by the component when one is chosen.
  if (bShape) {
    bool bFirst = true;
    for (const auto& [key, n] : nodes) {
      const double v = ComponentValue(n);
      // The range runs over the nodes while each element is coloured by the mean of its nodes, so
      // every mean lies within the legend.
      vmin = bFirst ? v : std::min(vmin, v);
      vmax = bFirst ? v : std::max(vmax, v);
      bFirst = false;
    }
    for (const T_PELEM_D* elem : elems) {
      CCanvasColor color{220, 0, 0, 255};
      if (bLegend) {
        double v = 0.0;
        for (UINT n : elem->nodes) v += ComponentValue(nodes.at(n));
        v /= static_cast<double>(elem->nodes.size());
        color = ScaleColor(vmax > vmin ? (v - vmin) / (vmax - vmin) : 0.5);
      }
      canvas.SetPen(CCanvasPen{color, 2.0, ECanvasPenStyle::Solid, {}});
      drawElem(*elem, moved);
    }
  }

  // Labels of the members and of their sections.
  canvas.SetFont(CCanvasFont{0, static_cast<double>(m_nValueFont), 400, {}});
  if (GetDisplaySwitch(RV_SW_MEMBER_LABELS) || GetDisplaySwitch(RV_SW_SECTION_LABELS)) {
    for (const T_PELEM_D* elem : elems) {
      // The label sits halfway between the first and last node of the undeformed element, even
      // when a deformed shape is shown. With both switches on, member 12 with section 3 reads "12
      // S3".
      const CCanvasPoint a = screen(flat.at(elem->nodes.front())), b = screen(flat.at(elem->nodes.back()));
      std::string text;
      if (GetDisplaySwitch(RV_SW_MEMBER_LABELS)) text = std::to_string(elem->nPMembK);
      if (GetDisplaySwitch(RV_SW_SECTION_LABELS))
        text += (text.empty() ? "" : " ") + FormatC("S%u", elem->nSectK);
      canvas.DrawText((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, text);
    }
  }

  // The colour scale.
  if (bLegend) {
    const double lx = kWidth - kMargin - kLegendWidth + 20.0, band = 36.0;
    for (int i = 0; i < kLegendBands; ++i) {
      // Runs from 1 at the top to 0 at the bottom in steps of 0.2, so a range of 0 to 10 is
      // labelled 10, 8, 6, 4, 2, 0. Each label gives the exact value of its band's colour, not the
      // limits of the band.
      const double t = 1.0 - static_cast<double>(i) / (kLegendBands - 1);
      canvas.SetBrush(CCanvasBrush{ScaleColor(t), false});
      canvas.SetPen(CCanvasPen{CCanvasColor{0, 0, 0, 255}, 1.0, ECanvasPenStyle::Solid, {}});
      const double y = top + i * band;
      canvas.DrawPolygon({{lx, y}, {lx + 30.0, y}, {lx + 30.0, y + band}, {lx, y + band}});
      canvas.DrawText(lx + 40.0, y + band / 2.0, FormatC("%.4g", vmin + t * (vmax - vmin)));
    }
    canvas.SetBrush(CCanvasBrush::None());
  }

  // The title.
  if (!m_state.strTitle.empty()) {
    // The title needs its own font, since the smaller calls above left the value font set.
    canvas.SetFont(CCanvasFont{0, static_cast<double>(m_nTitleFont), 700, {}});
    canvas.DrawText(kMargin, kMargin, m_state.strTitle);
  }
  return TRUE;
}
