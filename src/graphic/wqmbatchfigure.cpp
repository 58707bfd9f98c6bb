/*
 * Draws the plan of one story on a canvas, with member labels, loads, force diagrams or support
 * reactions. The drawing methods collect the story's members, let PlanOf turn them into scaled
 * points with y reversed, draw the outlines and then add texts and marks. The style's dUnit scales
 * the model coordinates, while dText sizes texts and symbols, so plans of different extent get the
 * same lettering. Font has to be called before TextAt, which reads the height from a shared
 * variable. Absent result tables lead to empty lists or a count of 0.
 */
#include "wqmbatchfigure.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/dxfcanvas.h"
#include "platform/db/classloads.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultstory.h"
#include "src/graphic/resultdiagram.h"

namespace {

constexpr CCanvasColor kMemberColor{0, 0, 0};
constexpr CCanvasColor kColumnColor{0, 0, 160};
constexpr CCanvasColor kWallColor{0, 110, 0};
constexpr CCanvasColor kSlabColor{150, 150, 150};
constexpr CCanvasColor kGreyColor{170, 170, 170};
constexpr CCanvasColor kLabelColor{0, 0, 0};
constexpr CCanvasColor kSectColor{0, 0, 200};
constexpr CCanvasColor kMatlColor{140, 0, 140};
constexpr CCanvasColor kLoadColor{200, 0, 0};
constexpr CCanvasColor kDiagramColor{210, 60, 0};
constexpr CCanvasColor kMarkColor{0, 140, 140};

void Layer(ICanvas& dc, const char* name) {
  // Canvases other than DXF have no layers here, and the call passes without effect.
  if (auto* p = dynamic_cast<CDxfCanvas*>(&dc)) p->SetLayer(name);
}

void Pen(ICanvas& dc, const T_FIGURE_STYLE& st, const CCanvasColor& c, double k = 1.0) {
  CCanvasPen pen;
  pen.color = c;
  pen.width = st.dPen * k;
  dc.SetPen(pen);
}

// Declared ahead to carry the default for k, which the definition below may not state again.
void Font(ICanvas& dc, const T_FIGURE_STYLE& st, double k = 1.0);

// The height of the font set last, for TextAt: a page's text measure rounds to whole units, which
// the figure's small units (metres) would turn into wrong offsets, so texts are placed by the
// font's own height and an estimated width.
double g_dFontHeight = 1.0;

void Font(ICanvas& dc, const T_FIGURE_STYLE& st, double k) {
  CCanvasFont f;
  f.height = st.dText * k;
  g_dFontHeight = f.height;
  dc.SetFont(f);
}

// A text centred on a point, its top the given offset (in text heights) below it.
void TextAt(ICanvas& dc, const CCanvasPoint& p, const std::string& text, double dRows) {
  double w = 0.0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // ASCII about 0.6 of the height wide, a Korean syllable (three bytes) about 1.0.
    w += c < 0x80 ? 0.6 : 1.0;
    // The lead byte gives the length of a UTF-8 character, so a three-byte syllable is measured
    // once and not three times.
    i += c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  }
  w *= g_dFontHeight;
  // Half the estimated width goes to the left: "CM" at height 2 is 2 * 0.6 * 2 = 2.4 wide and
  // starts 1.2 left of the point.
  dc.DrawText(p.x - w / 2.0, p.y + dRows * g_dFontHeight, text);
}

// The mean of the vertices, not the centre of the area: (0,0), (4,0), (4,2), (0,2) give (2,1). An
// empty list skips the division by zero.
CCanvasPoint Mid(const std::vector<CCanvasPoint>& pts) {
  CCanvasPoint m;
  for (const CCanvasPoint& p : pts) {
    m.x += p.x;
    m.y += p.y;
  }
  if (!pts.empty()) {
    m.x /= static_cast<double>(pts.size());
    m.y /= static_cast<double>(pts.size());
  }
  return m;
}

bool IsColumnType(int t) { return CMembTypeTable::IsColumn(static_cast<UINT>(t)) != FALSE; }
bool IsBeamType(int t) { return CMembTypeTable::IsBeam(static_cast<UINT>(t)) != FALSE; }
bool IsWallType(int t) { return CMembTypeTable::IsWall(static_cast<UINT>(t)) != FALSE; }
bool IsSlabType(int t) { return CMembTypeTable::IsSlab(static_cast<UINT>(t)) != FALSE; }
bool IsBraceType(int t) { return CMembTypeTable::IsBrace(static_cast<UINT>(t)) != FALSE; }

}  // namespace

void T_FIGURE_EXTENTS::Add(double x, double y) {
  // The first point sets both limits; otherwise the box would also take in the initial values of
  // the fields.
  if (!bValid) {
    dMinX = dMaxX = x;
    dMinY = dMaxY = y;
    bValid = true;
    return;
  }
  dMinX = std::min(dMinX, x);
  dMaxX = std::max(dMaxX, x);
  dMinY = std::min(dMinY, y);
  dMaxY = std::max(dMaxY, y);
}

T_FIGURE_STYLE T_FIGURE_STYLE::ForExtents(const T_FIGURE_EXTENTS& ext, double dPixel) {
  double side = std::max(ext.dMaxX - ext.dMinX, ext.dMaxY - ext.dMinY);
  // A story with a single column has no extent, and a side of 1 avoids dividing by zero. The
  // negated test also catches a NaN.
  if (!(side > 0.0)) side = 1.0;
  T_FIGURE_STYLE st;
  // The longer side fills kFigureSide: a plan of 20 by 10 gets kFigureSide / 20 and is half as
  // high as wide.
  st.dUnit = kFigureSide / side;
  st.dText = kFigureSide * 0.018;
  // A given pixel size sets the line width; without one it is a tenth of the text height.
  st.dPen = dPixel > 0.0 ? dPixel : st.dText / 10.0;
  return st;
}

// Returns result member keys, which differ from the modelling member keys that the loads refer to.
std::vector<UINT> CWQMBatchFigure::StoryMembers(UINT nStorK) const {
  std::vector<UINT> keys;
  const CClassPMemb* pMemb = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr;
  if (!pMemb) return keys;
  for (const auto& [k, r] : pMemb->GetRecords())
    if (r.nStorK == nStorK) keys.push_back(k);
  return keys;
}

std::string CWQMBatchFigure::StoryName(UINT nStorK) const {
  // The result table has precedence. A story found there returns its name even if that is empty,
  // and an unknown story gives an empty string.
  if (const CClassPStor* p = m_pPost ? m_pPost->GetTable<CClassPStor>() : nullptr)
    if (const T_PSTOR_D* r = p->Find(nStorK)) return r->strName;
  if (const CClassStor* p = m_pModel ? m_pModel->GetClassStor() : nullptr)
    if (const T_STOR_D* r = p->Find(nStorK)) return r->strName;
  return {};
}

// Reduces a member to one point (column), two points (line) or an outline. On false the contents
// of the output must not be used, as it may be partly filled.
bool CWQMBatchFigure::PlanOf(UINT nPMembK, double dUnit, T_PLAN_MEMBER& out) const {
  const CClassPMemb* pMemb = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr;
  const CClassPNode* pNode = m_pPost ? m_pPost->GetTable<CClassPNode>() : nullptr;
  const T_PMEMB_D* m = pMemb ? pMemb->Find(nPMembK) : nullptr;
  if (!m || !pNode) return false;
  out = T_PLAN_MEMBER{};
  out.nKey = nPMembK;
  out.nType = m->nMembType;
  auto at = [&](UINT nNodeK, CCanvasPoint& p) {
    const T_PNODE_D* n = pNode->Find(nNodeK);
    if (!n) return false;
    // Canvas y runs downwards, so the model's y is negated: node (3,4) with unit 10 becomes
    // (30,-40).
    p = {n->x * dUnit, -n->y * dUnit};
    return true;
  };
  CCanvasPoint p;
  if (IsColumnType(m->nMembType)) {
    if (m->nodes.empty() || !at(m->nodes.back(), p)) return false;
    // A column is a single point in plan, taken from its last node.
    out.points = {p};
  } else if (IsWallType(m->nMembType) && m->corners.size() >= 2) {
    // The first two corners give the wall's line in plan. A corner without a node record is
    // dropped, and the wall still counts while one point remains.
    for (size_t i = 0; i < 2; ++i)
      if (at(m->corners[i], p)) out.points.push_back(p);
  } else if (IsSlabType(m->nMembType) ||
             (m->nodes.size() > 2 && !IsBeamType(m->nMembType) && !IsBraceType(m->nMembType))) {
    for (UINT n : m->nodes)
      if (at(n, p)) out.points.push_back(p);
  } else {
    // Beams, braces and other members with two nodes become a straight line between their end
    // nodes, without the nodes between.
    if (m->nodes.size() < 2) return false;
    CCanvasPoint a, b;
    if (!at(m->nodes.front(), a) || !at(m->nodes.back(), b)) return false;
    out.points = {a, b};
  }
  return !out.points.empty();
}

T_FIGURE_EXTENTS CWQMBatchFigure::Extents(UINT nStorK) const {
  T_FIGURE_EXTENTS ext;
  T_PLAN_MEMBER m;
  for (UINT k : StoryMembers(nStorK))
    if (PlanOf(k, 1.0, m))
      for (const CCanvasPoint& p : m.points) ext.Add(p.x, -p.y);
  return ext;
}

// The number of points decides the shape, not the member type. The caller sets the pen, and the
// empty brush keeps outlines from covering what lies beneath.
void CWQMBatchFigure::DrawMember(ICanvas& dc, const T_FIGURE_STYLE& st, const T_PLAN_MEMBER& m) const {
  if (m.points.size() == 1) {
    // A column: a square as wide as the texts are high.
    const double h = st.dText * 0.5;
    const CCanvasPoint c = m.points[0];
    dc.SetBrush(CCanvasBrush::None());
    dc.DrawPolygon({{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}});
  } else if (m.points.size() == 2) {
    dc.DrawLine(m.points[0].x, m.points[0].y, m.points[1].x, m.points[1].y);
  } else {
    dc.SetBrush(CCanvasBrush::None());
    dc.DrawPolygon(m.points);
  }
}

int CWQMBatchFigure::DrawPlan(ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK, const T_CHK_PRINT_MEMBER& rec) const {
  const CClassPMemb* pMemb = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr;
  if (!pMemb) return 0;
  // Translates the print switches into a filter by type. A type that belongs to none of the five
  // groups is left out.
  auto chosen = [&](int t) {
    if (IsColumnType(t)) return rec.nColumn != 0;
    if (IsBeamType(t)) return rec.nBeam != 0;
    if (IsWallType(t)) return rec.nWallColumn != 0;
    if (IsSlabType(t)) return rec.nSlab != 0;
    if (IsBraceType(t)) return rec.nBrace != 0;
    return false;
  };
  std::vector<T_PLAN_MEMBER> members;
  T_PLAN_MEMBER m;
  for (UINT k : StoryMembers(nStorK))
    if (PlanOf(k, st.dUnit, m) && chosen(m.nType)) members.push_back(m);

  Layer(dc, LAYER_MEMBER);
  // Outlines come first in a loop of their own, so that no later outline crosses a label.
  for (const T_PLAN_MEMBER& pm : members) {
    Pen(dc, st, IsColumnType(pm.nType) ? kColumnColor : IsWallType(pm.nType) ? kWallColor
                : IsSlabType(pm.nType)                 ? kSlabColor
                                                       : kMemberColor,
        IsSlabType(pm.nType) ? 1.0 : 2.0);
    DrawMember(dc, st, pm);
  }

  const CClassPSect* pSect = m_pPost->GetTable<CClassPSect>();
  const CClassPMatl* pMatl = m_pPost->GetTable<CClassPMatl>();
  Font(dc, st);
  for (const T_PLAN_MEMBER& pm : members) {
    const CCanvasPoint at = Mid(pm.points);
    // The number above the member, the names below it (clear of a column's square).
    const bool bPoint = pm.points.size() == 1;
    // Rows count text heights from the centre to the top of the text. A column's square reaches
    // 0.5 either way, so its names start at 0.6 and its number spans -1.6 to -0.6.
    double row = bPoint ? 0.6 : 0.15;
    if (rec.nMembNo) {
      Layer(dc, LAYER_MEMB_NO);
      Pen(dc, st, kLabelColor);
      TextAt(dc, at, std::to_string(pm.nKey), bPoint ? -1.6 : -1.2);
    }
    UINT nMatlK = 0, nSectK = 0, nThikK = 0;
    pMemb->GetMatlSectThik(pm.nKey, nMatlK, nSectK, nThikK);
    if (rec.nSectName && pSect)
      if (const T_PSECT_D* s = pSect->Find(nSectK); s && !s->strName.empty()) {
        Layer(dc, LAYER_SECT);
        Pen(dc, st, kSectColor);
        TextAt(dc, at, s->strName, row);
        // A section name moves the material name one line down, from 0.6 to 1.8 for a column.
        // Without it the material takes the first line.
        row += 1.2;
      }
    if (rec.nMatlName && pMatl)
      if (const T_PMATL_D* r = pMatl->Find(nMatlK); r && !r->strName.empty()) {
        Layer(dc, LAYER_MATL);
        Pen(dc, st, kMatlColor);
        TextAt(dc, at, r->strName, row);
      }
  }

  // The centre of mass of the story, when its results are there.
  if (rec.nCenterMass)
    if (const CClassTSms* pMass = m_pPost->GetTable<CClassTSms>())
      if (const T_TSMS_D* r = pMass->Find(nStorK)) {
        // The centre gets the same scale and reversed y as the nodes, or it would not fall in the
        // right place on the plan.
        const CCanvasPoint c{r->dVal[T_TSMS_D::CENTRE_X] * st.dUnit, -r->dVal[T_TSMS_D::CENTRE_Y] * st.dUnit};
        const double rad = st.dText * 0.6;
        Layer(dc, LAYER_MARK);
        Pen(dc, st, kMarkColor, 1.5);
        dc.SetBrush(CCanvasBrush::None());
        dc.DrawEllipse(c.x - rad, c.y - rad, 2 * rad, 2 * rad);
        dc.DrawLine(c.x - 1.6 * rad, c.y, c.x + 1.6 * rad, c.y);
        dc.DrawLine(c.x, c.y - 1.6 * rad, c.x, c.y + 1.6 * rad);
        TextAt(dc, {c.x, c.y}, "CM", 0.8);
      }
  // Counts the drawn members; labels and the mass mark are not included.
  return static_cast<int>(members.size());
}

// Returns the number of loads drawn, so a plan showing just the grey frame gives 0.
int CWQMBatchFigure::DrawLoads(ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK, const T_CHK_PRINT_LOAD& rec) const {
  // The frame in grey.
  const CClassPMemb* pMemb = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr;
  if (!pMemb) return 0;
  std::vector<T_PLAN_MEMBER> members;
  T_PLAN_MEMBER m;
  for (UINT k : StoryMembers(nStorK))
    if (PlanOf(k, st.dUnit, m)) members.push_back(m);
  Layer(dc, LAYER_MEMBER);
  Pen(dc, st, kGreyColor);
  for (const T_PLAN_MEMBER& pm : members) DrawMember(dc, st, pm);
  if (!m_pModel) return 0;

  // Which cases count: dead ("D") and live ("L") by the switches.
  const CClassStld* pStld = m_pModel->GetTable<CClassStld>();
  auto caseChosen = [&](UINT nLcK) {
    const T_STLD_D* lc = pStld ? pStld->Find(nLcK) : nullptr;
    // A load whose case is unknown is left out, as are cases of types other than "D" and "L".
    if (!lc) return false;
    return (lc->strType == "D" && rec.nDeadLoad) || (lc->strType == "L" && rec.nLiveLoad);
  };
  auto caseName = [&](UINT nLcK) {
    const T_STLD_D* lc = pStld ? pStld->Find(nLcK) : nullptr;
    return lc ? lc->strName : std::string();
  };
  // The plan of a modelling member of the story.
  auto planOfModel = [&](UINT nMembK, T_PLAN_MEMBER& out) {
    for (const T_PLAN_MEMBER& pm : members) {
      const T_PMEMB_D* r = pMemb->Find(pm.nKey);
      if (r && r->nMembK == nMembK) {
        out = pm;
        return true;
      }
    }
    return false;
  };

  int nDrawn = 0;
  Font(dc, st);
  Layer(dc, LAYER_LOAD);
  Pen(dc, st, kLoadColor);
  if (rec.nSlabLoad) {
    const CClassSbla* pSbla = m_pModel->GetTable<CClassSbla>();
    const CClassSltp* pSltp = m_pModel->GetTable<CClassSltp>();
    if (pSbla && pSltp)
      for (const auto& [nSlabK, a] : pSbla->GetRecords()) {
        const T_SLTP_D* t = pSltp->Find(a.nSltpK);
        T_PLAN_MEMBER pm;
        if (!t || !planOfModel(nSlabK, pm)) continue;
        std::vector<std::string> lines;
        if (rec.nLabel) lines.push_back(t->strName);
        if (rec.nValue) {
          if (rec.nDeadLoad) lines.push_back("D=" + CResultDiagram::FormatValue(t->dDead));
          if (rec.nLiveLoad) lines.push_back("L=" + CResultDiagram::FormatValue(t->dLive));
        }
        // With labels and values both off, or values on without dead or live, the load still shows
        // its name.
        if (lines.empty()) lines.push_back(t->strName);
        const CCanvasPoint c = Mid(pm.points);
        for (size_t i = 0; i < lines.size(); ++i) TextAt(dc, c, lines[i], 1.2 * static_cast<double>(i));
        ++nDrawn;
      }
  }
  if (rec.nBeamLoad)
    if (const CClassLnld* pLnld = m_pModel->GetTable<CClassLnld>()) {
      // Counts the texts already placed on a beam, so that several loads on it are stacked and not
      // written over each other.
      std::map<UINT, int> rowsOnBeam;
      for (const auto& [k, ld] : pLnld->GetRecords()) {
        T_PLAN_MEMBER pm;
        if (ld.nKind != T_LNLD_D::KIND_BEAM || !caseChosen(ld.nLcK) || !planOfModel(ld.nMembK, pm) ||
            pm.points.size() != 2)
          continue;
        const CCanvasPoint a = pm.points[0], b = pm.points[1];
        // The load as a band beside the beam, its value over it.
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // A beam without length has no direction, and the normal below would divide by zero.
        if (!(len > 0.0)) continue;
        // The unit normal times 0.8 text heights: a beam from (0,0) to (10,0) gets its band at y =
        // 0.8 * dText.
        const double nx = -(b.y - a.y) / len * st.dText * 0.8, ny = (b.x - a.x) / len * st.dText * 0.8;
        // Three sides are enough, as the beam itself closes the band.
        dc.DrawPolyline({a, {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, b});
        std::string text;
        if (rec.nLabel) text = caseName(ld.nLcK) + " ";
        // The value is also written when labels are off, so a band does not stand without text.
        // Unequal end values appear as a range.
        if (rec.nValue || text.empty())
          text += ld.dW1 == ld.dW2 ? CResultDiagram::FormatValue(ld.dW1)
                                   : CResultDiagram::FormatValue(ld.dW1) + "~" + CResultDiagram::FormatValue(ld.dW2);
        const int row = rowsOnBeam[ld.nMembK]++;
        // The first text starts 1.2 rows above the band's outer edge, the second 2.4.
        TextAt(dc, {(a.x + b.x) / 2.0 + nx, (a.y + b.y) / 2.0 + ny}, text, -1.2 * (row + 1));
        ++nDrawn;
      }
    }
  if (rec.nSelfWeight)
    if (const CClassSwgt* pSwgt = m_pModel->GetTable<CClassSwgt>(); pSwgt && pSwgt->GetCount() > 0) {
      const T_FIGURE_EXTENTS ext = Extents(nStorK);
      if (ext.bValid) {
        // The smallest model y is the lowest edge on the page, so the note goes one text height
        // below that edge. It appears once, however many self-weight records exist.
        dc.DrawText(ext.dMinX * st.dUnit, -ext.dMinY * st.dUnit + st.dText, "SELF WEIGHT");
        ++nDrawn;
      }
    }
  return nDrawn;
}

// Collects the stations of the fitting members first and draws afterwards, because the diagrams
// share a scale that needs the largest value of them all.
int CWQMBatchFigure::DrawForces(ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK, const CPostCtrl& post,
                                EForceDiagram what) const {
  std::vector<T_PLAN_MEMBER> members;
  T_PLAN_MEMBER m;
  for (UINT k : StoryMembers(nStorK))
    if (PlanOf(k, st.dUnit, m)) members.push_back(m);
  Layer(dc, LAYER_MEMBER);
  Pen(dc, st, kGreyColor);
  for (const T_PLAN_MEMBER& pm : members) DrawMember(dc, st, pm);

  const bool bBeams = what == EForceDiagram::BeamMoment || what == EForceDiagram::BeamShear;
  const int nComponent = what == EForceDiagram::BeamMoment ? FORCE_MOMENT_Y
                         : what == EForceDiagram::BeamShear ? FORCE_SHEAR_Z
                                                            : FORCE_AXIAL;
  struct T_ROW {
    // Points into the members list, which must not grow or move once rows are being filled.
    const T_PLAN_MEMBER* pm;
    std::vector<T_DIAGRAM_STATION> st;
  };
  std::vector<T_ROW> rows;
  double vmax = 0.0;
  const CClassPWall* pWall = m_pPost ? m_pPost->GetTable<CClassPWall>() : nullptr;
  for (const T_PLAN_MEMBER& pm : members) {
    const bool bMine = bBeams ? (IsBeamType(pm.nType) && pm.points.size() == 2)
                       : what == EForceDiagram::ColumnForce ? IsColumnType(pm.nType)
                                                            : IsWallType(pm.nType);
    if (!bMine) continue;
    std::vector<T_DIAGRAM_STATION> s;
    if (what == EForceDiagram::WallForce) {
      // Walls are looked up by their sequence id, not by the member key. Without the wall table
      // the list stays empty.
      if (pWall) s = CResultDiagram::WallStations(post, pWall->GetWallSeqId(pm.nKey), nComponent);
    } else {
      s = CResultDiagram::MemberStations(post, pm.nKey, nComponent);
    }
    // Members without results are dropped here, so the drawing below can rely on a first and a
    // last station.
    if (s.empty()) continue;
    for (const T_DIAGRAM_STATION& d : s) vmax = std::max(vmax, std::fabs(d.v));
    rows.push_back({&pm, std::move(s)});
  }
  Font(dc, st, 0.9);
  for (const T_ROW& r : rows) {
    if (bBeams) {
      const CCanvasPoint a = r.pm->points[0], b = r.pm->points[1];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (!(len > 0.0)) continue;
      // The largest value of the figure stands 4 text heights off its member.
      const double k = vmax > 0.0 ? st.dText * 4.0 / vmax : 0.0;
      const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
      std::vector<CCanvasPoint> poly{a};
      size_t iExt = 0;
      for (size_t i = 0; i < r.st.size(); ++i) {
        const T_DIAGRAM_STATION& d = r.st[i];
        // The fraction t places the station along the beam and the signed value moves it sideways,
        // so negative values fall on the opposite side.
        poly.push_back({a.x + (b.x - a.x) * d.t + nx * d.v * k, a.y + (b.y - a.y) * d.t + ny * d.v * k});
        if (std::fabs(d.v) > std::fabs(r.st[iExt].v)) iExt = i;
      }
      poly.push_back(b);
      Layer(dc, LAYER_DIAGRAM);
      Pen(dc, st, kDiagramColor, 1.5);
      dc.DrawPolyline(poly);
      Layer(dc, LAYER_VALUE);
      Pen(dc, st, kLabelColor);
      std::vector<size_t> at{0, r.st.size() - 1};
      // The extreme value is added just when it is not at an end, which is labelled already.
      if (iExt != 0 && iExt != r.st.size() - 1) at.push_back(iExt);
      // The outline begins with the beam's own end, so station i is point i + 1: of five stations
      // with the peak at 2, points 1, 5 and 3 get labels.
      for (size_t i : at) TextAt(dc, poly[i + 1], CResultDiagram::FormatValue(r.st[i].v), -1.1);
    } else {
      // The top and the bottom value beside the column or wall.
      const CCanvasPoint c = Mid(r.pm->points);
      Layer(dc, LAYER_VALUE);
      Pen(dc, st, kLabelColor);
      // The last station is the upper text and the first the lower. With the font at 0.9, the
      // offsets of -1.8 and 0.7 rows keep both clear of a column's square.
      TextAt(dc, c, CResultDiagram::FormatValue(r.st.back().v), -1.8);
      TextAt(dc, c, CResultDiagram::FormatValue(r.st.front().v), 0.7);
    }
  }
  return static_cast<int>(rows.size());
}

// The story selects the grey frame; the supports come from the whole constraint table. Returns the
// number of supports marked.
int CWQMBatchFigure::DrawBearing(ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK, const CPostCtrl& post) const {
  std::vector<T_PLAN_MEMBER> members;
  T_PLAN_MEMBER m;
  for (UINT k : StoryMembers(nStorK))
    if (PlanOf(k, st.dUnit, m)) members.push_back(m);
  Layer(dc, LAYER_MEMBER);
  Pen(dc, st, kGreyColor);
  for (const T_PLAN_MEMBER& pm : members) DrawMember(dc, st, pm);

  const CClassPCons* pCons = m_pPost ? m_pPost->GetTable<CClassPCons>() : nullptr;
  const CClassPNode* pNode = m_pPost ? m_pPost->GetTable<CClassPNode>() : nullptr;
  if (!pCons || !pNode) return 0;
  int nDrawn = 0;
  Font(dc, st, 0.9);
  for (const auto& [nNodeK, cons] : pCons->GetRecords()) {
    const T_PNODE_D* n = pNode->Find(nNodeK);
    if (!n) continue;
    const CCanvasPoint p{n->x * st.dUnit, -n->y * st.dUnit};
    const double h = st.dText * 0.7;
    Layer(dc, LAYER_MARK);
    Pen(dc, st, kMarkColor, 1.5);
    dc.SetBrush(CCanvasBrush::None());
    // The triangle's tip is at the node and its base 0.98 text heights below, which leaves room
    // for the reaction text starting at 1.44.
    dc.DrawPolygon({{p.x, p.y}, {p.x - h, p.y + h * 1.4}, {p.x + h, p.y + h * 1.4}});
    T_REAC_D reac;
    // A support without a reaction result keeps its symbol and is counted, but gets no value.
    if (post.GetReac(nNodeK, &reac)) {
      Layer(dc, LAYER_VALUE);
      Pen(dc, st, kLabelColor);
      TextAt(dc, p, "FZ=" + CResultDiagram::FormatValue(reac.dVal[2]), 1.6);
    }
    ++nDrawn;
  }
  return nDrawn;
}

void CWQMBatchFigure::DrawTitle(ICanvas& dc, const T_FIGURE_STYLE& st, const T_FIGURE_EXTENTS& ext,
                                const std::string& title) {
  // An empty title returns before layer, pen or font are touched.
  if (title.empty()) return;
  Layer(dc, LAYER_TITLE);
  Pen(dc, st, kLabelColor);
  Font(dc, st, 1.6);
  const double x = ext.bValid ? ext.dMinX * st.dUnit : 0.0;
  const double y = ext.bValid ? -ext.dMaxY * st.dUnit : 0.0;
  // The largest model y is the plan's upper edge. The title starts 4 text heights above it and is
  // 1.6 high, which leaves a gap of 2.4. Without extents it is placed relative to the origin.
  dc.DrawText(x, y - st.dText * 4.0, title);
}
