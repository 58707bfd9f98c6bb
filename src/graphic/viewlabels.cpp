#include "viewlabels.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "platform/base/displaysettinglabels.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classplld.h"
#include "platform/db/classsect.h"
#include "platform/db/classpont.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/modelscene.h"

namespace {

// Squared lengths up to this count as no direction.
constexpr double kMinLineLength2 = 1e-10;
// Point labels: the offset of the text from the point.
constexpr int kPointLabelDx = 3;
constexpr int kPointLabelDy = 2;
// The centroid labels' font: 9 points of the program's UI font (a face index no display font has).
constexpr int kUiFontFace = -1;
constexpr double kCentroidFontPoints = 9.0;
// Area loads: the fill's opacity over the picture.
constexpr unsigned char kAreaLoadAlpha = 80;
// Supports: the half width and the height of the triangle below the point.
constexpr int kSupportSize = 6;
// Story names: the gap between a name's right end and the left end of its level.
constexpr int kStoryNameGap = 6;

double PointsToPixels(double dPoints) { return dPoints * 96.0 / 72.0; }

// The top-left corner of a text whose baseline centre lies at the point, turned by the angle.
// With bBelow the text hangs under the point instead: its top edge's centre lies there.
void DrawBaselineCentred(ICanvas& dc, double x, double y, const std::string& text, double dAngle,
                         bool bBelow = false) {
  double w = 0, h = 0;
  dc.GetTextExtent(text, w, h);
  const double a = dAngle * std::numbers::pi / 180.0;
  // Along the text and toward its top, on the screen (y grows downward).
  const double ux = std::cos(a), uy = -std::sin(a);
  const double vx = -std::sin(a), vy = -std::cos(a);
  const double up = bBelow ? 0.0 : h;
  dc.DrawText(x - w / 2 * ux + up * vx, y - w / 2 * uy + up * vy, text, dAngle);
}

}  // namespace

std::string GetMemberLabelText(const DB_CDataBase* pDB, const T_LABEL_MEMB& memb, int nKind) {
  if (nKind == 1) return FormatC("%d", memb.nNumber);
  if (nKind == 2) return FormatC("%d", static_cast<int>(memb.nKey));
  if (nKind < 3 || nKind > 7) return {};
  T_MEMB_D rec;
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb || !pMemb->Get(memb.nKey, rec)) rec.Initialize();
  const UINT t = static_cast<UINT>(rec.nMembType);
  const bool bSect = CClassMemb::IsSectionType(t) != FALSE;
  const bool bThik = CClassMemb::IsThicknessType(t) != FALSE;
  switch (nKind) {
    case 3:  // members with a section or a thickness carry a material
      return bSect || bThik ? FormatC("%d", static_cast<int>(rec.nMatlK)) : std::string();
    case 4:
      return bSect ? FormatC("%d", static_cast<int>(rec.nSectK)) : std::string();
    case 5: {
      if (!bSect || !pDB) return {};
      const CClassSect* pSect = pDB->GetTable<CClassSect>();
      T_SECT_D sect;
      if (!pSect || !pSect->Get(rec.nSectK, sect)) return {};
      return FormatC("%gx%g", sect.dSize[0], sect.dSize[1]);
    }
    case 6:
      return bThik ? FormatC("%d", static_cast<int>(rec.nSectK)) : std::string();
    case 7: {
      if (!bThik) return {};
      const CClassThik* pThik = pDB ? pDB->GetTable<CClassThik>() : nullptr;
      T_THIK_D thik;
      if (!pThik || !pThik->Get(rec.nSectK, thik)) return "0";
      return FormatC("%g", thik.dThickness);
    }
    default:
      return {};
  }
}

double GetLabelAngleAlongLine(const T_PIXEL& p1, const T_PIXEL& p2) {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  if (dx * dx + dy * dy <= kMinLineLength2) return 0.0;
  // Positive when the line rises toward the top of the window.
  double a = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
  if (a < -90.0) a += 180.0;
  if (a > 90.0) a -= 180.0;
  return a;
}

void DrawLabelAlongLine(ICanvas& dc, const CCanvasFont& font, const std::vector<T_PIXEL>& pts,
                        const std::string& text, bool bBelow) {
  if (pts.size() < 2) return;
  const T_PIXEL& p1 = pts[0];
  const T_PIXEL& p2 = pts[1];
  // The font is turned in whole tenths of a degree.
  const double a = static_cast<int>(GetLabelAngleAlongLine(p1, p2) * 10.0) / 10.0;
  dc.SetFont(font);
  DrawBaselineCentred(dc, (p1.x + p2.x) / 2, (p1.y + p2.y) / 2, text, a, bBelow);
}

void DrawLabelAtCentroid(ICanvas& dc, const std::vector<T_PIXEL>& pts, const std::string& text, bool bBelow) {
  if (pts.empty()) return;
  long sx = 0, sy = 0;
  for (const T_PIXEL& p : pts) {
    sx += p.x;
    sy += p.y;
  }
  const long n = static_cast<long>(pts.size());
  CCanvasFont font;
  font.face = kUiFontFace;
  font.height = PointsToPixels(kCentroidFontPoints);
  dc.SetFont(font);
  DrawBaselineCentred(dc, static_cast<double>(sx / n), static_cast<double>(sy / n), text, 0.0, bBelow);
}

CCanvasFont GetLabelFont(int nEntry, CCanvasColor* pColor) {
  const T_DISP_OPT_FONT f = CDispOptMgr::GetCur().GetFont(nEntry);
  CCanvasFont font;
  font.face = nEntry;
  font.height = PointsToPixels(f.nSize);
  font.weight = f.nWeight;
  if (pColor) *pColor = f.color;
  return font;
}

namespace {

// The display font of the entry with its colour as the text colour.
void SelectLabelFont(ICanvas& dc, int nEntry, CCanvasFont& font) {
  CCanvasColor color;
  font = GetLabelFont(nEntry, &color);
  CCanvasPen pen;
  pen.color = color;
  dc.SetPen(pen);
  dc.SetFont(font);
}

}  // namespace

void DrawPointLabels(ICanvas& dc, const std::vector<T_LABEL_PONT>& ponts, int nMode) {
  CCanvasFont font;
  SelectLabelFont(dc, 0, font);
  for (const T_LABEL_PONT& p : ponts) {
    const std::string text = FormatC("%d", nMode == 0 ? p.nNumber : static_cast<int>(p.nKey));
    dc.DrawText(p.pt.x + kPointLabelDx, p.pt.y + kPointLabelDy, text);
  }
}

bool IsLabelAlongLineType(int t) {
  switch (t) {
    case 101:
    case 200:
    case 201:
    case 203:
    case 204:
    case 205:
    case 206:
    case 240:
    case 241:
    case 242:
    case 243:
      return true;
    default:
      return false;
  }
}

bool IsLabelAtCentroidType(int t) {
  switch (t) {
    case 202:
    case 208:
    case 300:
    case 301:
    case 302:
    case 312:
    case 313:
    case 315:
    case 400:
      return true;
    default:
      return false;
  }
}

void DrawMemberLabels(ICanvas& dc, const DB_CDataBase* pDB, const std::vector<T_LABEL_MEMB>& membs, int nKind) {
  CCanvasFont font;
  SelectLabelFont(dc, 1, font);
  for (const T_LABEL_MEMB& m : membs) {
    const std::string text = GetMemberLabelText(pDB, m, nKind);
    if (IsLabelAlongLineType(m.nType))
      DrawLabelAlongLine(dc, font, m.pts, text);
    else if (IsLabelAtCentroidType(m.nType))
      DrawLabelAtCentroid(dc, m.pts, text);
  }
}

void DrawElementLabels(ICanvas& dc, const std::vector<T_LABEL_MEMB>& elems) {
  CCanvasFont font;
  SelectLabelFont(dc, 1, font);
  for (const T_LABEL_MEMB& e : elems) {
    const std::string text = FormatC("%d", e.nNumber);
    if (e.nType == 2 || e.nType == 27)
      DrawLabelAlongLine(dc, font, e.pts, text);
    else if (e.nType == 4 || e.nType == 5 || e.nType == 25 || e.nType == 28)
      DrawLabelAtCentroid(dc, e.pts, text);
  }
}

void DrawDmlnNumbers(ICanvas& dc, const std::vector<T_LABEL_DMLN>& lines) {
  CCanvasFont font;
  SelectLabelFont(dc, 1, font);
  // Centre lines first, then wall lines.
  for (int nKind : {0, 2})
    for (const T_LABEL_DMLN& l : lines)
      if (l.nKind == nKind) DrawLabelAlongLine(dc, font, {l.p1, l.p2}, FormatC("%d", static_cast<int>(l.nKey)));
}

namespace {

// The names of a member's material (0), section (1) or thickness (2), or its section's shape (3);
// empty when it has none.
std::string GetMemberPropName(const DB_CDataBase* pDB, UINT nKey, int nWhat) {
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* m = pMemb ? pMemb->Find(nKey) : nullptr;
  if (!m) return {};
  const UINT t = static_cast<UINT>(m->nMembType);
  if (nWhat == 0) {
    const CClassMatl* pMatl = pDB->GetTable<CClassMatl>();
    const T_MATL_D* r = pMatl ? pMatl->Find(m->nMatlK) : nullptr;
    return r ? r->strName : std::string();
  }
  if ((nWhat == 1 || nWhat == 3) && CClassMemb::IsSectionType(t)) {
    const CClassSect* pSect = pDB->GetTable<CClassSect>();
    const T_SECT_D* r = pSect ? pSect->Find(m->nSectK) : nullptr;
    if (!r) return {};
    return nWhat == 1 ? r->strName : r->strShape;
  }
  if (nWhat == 2 && CClassMemb::IsThicknessType(t)) {
    const CClassThik* pThik = pDB->GetTable<CClassThik>();
    const T_THIK_D* r = pThik ? pThik->Find(m->nSectK) : nullptr;
    return r ? r->strName : std::string();
  }
  return {};
}

// A member family's number label: the family test of the flag.
struct T_FAMILY_LABEL {
  int GLabelView::*flag;
  BOOL (*isFamily)(UINT);
};

BOOL IsColumnType(UINT t) { return CMembTypeTable::IsColumn(t); }
BOOL IsBeamType(UINT t) { return CMembTypeTable::IsBeam(t); }

// The member families whose names the flags show.
const T_FAMILY_LABEL kNameLabels[] = {
    {&GLabelView::m_nColumnName, &IsColumnType},       {&GLabelView::m_nLineName, &CMembTypeTable::IsGeometryLine},
    {&GLabelView::m_nBeamName, &IsBeamType},           {&GLabelView::m_nWallName, &CMembTypeTable::IsWall},
    {&GLabelView::m_nSlabName, &CMembTypeTable::IsSlab},
};

const T_FAMILY_LABEL kFamilyLabels[] = {
    {&GLabelView::m_nMemberColumnNum, &IsColumnType},
    {&GLabelView::m_nMemberBeamNum, &IsBeamType},
    {&GLabelView::m_nMemberWallNum, &CMembTypeTable::IsWall},
    {&GLabelView::m_nMemberSlabNum, &CMembTypeTable::IsSlab},
    {&GLabelView::m_nMemberBraceNum, &CMembTypeTable::IsBrace},
    {&GLabelView::m_nMemberLineNum, &CMembTypeTable::IsGeometryLine},
    {&GLabelView::m_nMemberTrussBeamNum, &CMembTypeTable::IsTrussBeam},
    {&GLabelView::m_nMemberTrussBraceNum, &CMembTypeTable::IsTrussBrtr},
};

}  // namespace

void DrawAreaLoads(ICanvas& dc, const CModelScene& scene) {
  const DB_CDataBase* pDB = scene.GetCurrentDB();
  const UINT nStory = scene.GetStory();
  if (!pDB || !nStory) return;
  const CClassPlld* pPlld = pDB->GetTable<CClassPlld>();
  const CClassMemb* pMemb = pDB->GetClassMemb();
  if (!pPlld || !pMemb) return;
  CCanvasPen pen;
  pen.color = CCanvasColor{0, 0, 0, 255};
  CCanvasBrush brush;
  brush.color = CCanvasColor{255, 128, 0, kAreaLoadAlpha};
  dc.SetPen(pen);
  dc.SetBrush(brush);
  for (const auto& [nKey, rec] : pPlld->GetRecords()) {
    const T_MEMB_D* m = pMemb->Find(nKey);
    if (!m || m->nodes.empty()) continue;
    if (scene.IsPlanViewMode() && m->nStorK != nStory) continue;
    // A point off the picture takes the place of the one before it.
    std::vector<CCanvasPoint> polygon;
    CCanvasPoint last{0.0, 0.0};
    for (UINT nPont : m->nodes) {
      if (const T_DRAW_PONT_INFO* p = scene.FindPoint(nPont)) last = CCanvasPoint{double(p->x), double(p->y)};
      polygon.push_back(last);
    }
    dc.DrawPolygon(polygon);
  }
}

void DrawPointNames(ICanvas& dc, const CModelScene& scene) {
  const DB_CDataBase* pDB = scene.GetCurrentDB();
  const CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  if (!pPont) return;
  CCanvasFont font;
  SelectLabelFont(dc, 0, font);
  for (const T_DRAW_PONT_INFO& p : scene.GetPointMap()) {
    const T_PONT_D* r = pPont->Find(p.nKey);
    if (!r || r->strName.empty()) continue;
    // One line under the place of the point's number.
    double w = 0, h = 0;
    dc.GetTextExtent(r->strName, w, h);
    dc.DrawText(p.x + kPointLabelDx, p.y + kPointLabelDy + h, r->strName);
  }
}

void DrawMemberNames(ICanvas& dc, const CModelScene& scene, const GLabelView& flags) {
  const DB_CDataBase* pDB = scene.GetCurrentDB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return;
  CCanvasFont font;
  SelectLabelFont(dc, 1, font);
  for (const T_DRAW_MEMB_INFO& m : scene.GetMemberList()) {
    const bool bShown = std::any_of(std::begin(kNameLabels), std::end(kNameLabels), [&](const T_FAMILY_LABEL& f) {
      return flags.*f.flag && f.isFamily(static_cast<UINT>(m.nType));
    });
    if (!bShown) continue;
    const T_MEMB_D* r = pMemb->Find(m.nKey);
    if (!r || r->strName.empty()) continue;
    // Under the member's line, or one line under its centroid label.
    if (IsLabelAlongLineType(m.nType))
      DrawLabelAlongLine(dc, font, m.pts, r->strName, true);
    else if (IsLabelAtCentroidType(m.nType))
      DrawLabelAtCentroid(dc, m.pts, r->strName, true);
  }
}

void DrawStoryNames(ICanvas& dc, const CModelScene& scene) {
  const DB_CDataBase* pDB = scene.GetCurrentDB();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  if (!pStor || scene.IsPlanViewMode() || scene.GetStoryMap().empty()) return;
  C3DPoint lo, hi;
  scene.GetModelBox(lo, hi);
  if (lo.x > hi.x || lo.y > hi.y) return;
  CCanvasFont font;
  SelectLabelFont(dc, 0, font);
  for (const auto& [nStorK, info] : scene.GetStoryMap()) {
    const T_STOR_D* s = pStor->Find(nStorK);
    if (!s || s->strName.empty()) continue;
    // The leftmost corner of the model's plan box at the story's plane.
    const double z = info.dLevel + info.dHeight;
    T_PIXEL left;
    bool bFirst = true;
    for (double x : {lo.x, hi.x})
      for (double y : {lo.y, hi.y}) {
        BOOL bValid = TRUE;
        const T_PIXEL p = scene.WorldToScreen(C3DPoint(x, y, z), nullptr, &bValid);
        if (!bValid) continue;
        if (bFirst || p.x < left.x) left = p;
        bFirst = false;
      }
    if (bFirst) continue;
    // Its right end kStoryNameGap pixels left of that corner, its baseline on the level.
    double w = 0, h = 0;
    dc.GetTextExtent(s->strName, w, h);
    dc.DrawText(left.x - kStoryNameGap - w, left.y - h, s->strName);
  }
}

void DrawSupports(ICanvas& dc, const CModelScene& scene) {
  const DB_CDataBase* pDB = scene.GetCurrentDB();
  const CClassSpts* pSpts = pDB ? pDB->GetTable<CClassSpts>() : nullptr;
  if (!pSpts) return;
  CCanvasPen pen;
  pen.color = CCanvasColor{0, 192, 0, 255};
  dc.SetPen(pen);
  for (const auto& [nKey, rec] : pSpts->GetRecords()) {
    const T_DRAW_PONT_INFO* p = scene.FindPoint(nKey);
    if (!p) continue;
    const double x = p->x, y = p->y;
    dc.DrawPolyline({{x, y}, {x - kSupportSize, y + kSupportSize}, {x + kSupportSize, y + kSupportSize}, {x, y}});
  }
}

void DrawViewLabels(ICanvas& dc, const CModelScene& scene, const GLabelView& flags) {
  const DB_CDataBase* pDB = scene.GetCurrentDB();
  if (flags.m_nBndrSprt) DrawSupports(dc, scene);
  if (flags.m_nLoadArld) DrawAreaLoads(dc, scene);
  if (flags.m_nPointNum || flags.m_nPoint) {
    std::vector<T_LABEL_PONT> ponts;
    for (const T_DRAW_PONT_INFO& p : scene.GetPointMap())
      ponts.push_back({p.nKey, static_cast<int>(p.nNo), {p.x, p.y}});
    DrawPointLabels(dc, ponts, flags.m_nPointNum ? 0 : 1);
  }
  std::vector<T_LABEL_MEMB> membs;
  for (const T_DRAW_MEMB_INFO& m : scene.GetMemberList())
    membs.push_back({m.nKey, static_cast<int>(m.nNo), m.nType, m.pts});
  // The lowest kind switched on.
  const int GLabelView::*kinds[] = {&GLabelView::m_nMemberNum,    &GLabelView::m_nMember,
                                    &GLabelView::m_nPropMatlNumb, &GLabelView::m_nPropSectNumb,
                                    &GLabelView::m_nPropSectSize, &GLabelView::m_nPropThikNumb,
                                    &GLabelView::m_nPropThikSize};
  for (int k = 0; k < 7; ++k)
    if (flags.*kinds[k]) {
      DrawMemberLabels(dc, pDB, membs, k + 1);
      break;
    }
  // The numbers of one family (when all numbers are not shown already).
  if (!flags.m_nMemberNum) {
    std::vector<T_LABEL_MEMB> family;
    for (const T_LABEL_MEMB& m : membs)
      for (const T_FAMILY_LABEL& f : kFamilyLabels)
        if (flags.*f.flag && f.isFamily(static_cast<UINT>(m.nType))) {
          family.push_back(m);
          break;
        }
    if (!family.empty()) DrawMemberLabels(dc, pDB, family, 1);
  }
  // The names of the points and members beside their numbers, and of the stories at their levels.
  if (flags.m_nPointName) DrawPointNames(dc, scene);
  if (std::any_of(std::begin(kNameLabels), std::end(kNameLabels),
                  [&](const T_FAMILY_LABEL& f) { return flags.*f.flag != 0; }))
    DrawMemberNames(dc, scene, flags);
  if (flags.m_nStoryName) DrawStoryNames(dc, scene);
  // Names of the properties, each at the member's label position.
  const int GLabelView::*names[] = {&GLabelView::m_nPropMatlName, &GLabelView::m_nPropSectName,
                                    &GLabelView::m_nPropThikName, &GLabelView::m_nPropSectShap};
  for (int n = 0; n < 4; ++n) {
    if (!(flags.*names[n])) continue;
    CCanvasFont font;
    SelectLabelFont(dc, 1, font);
    for (const T_LABEL_MEMB& m : membs) {
      const std::string text = GetMemberPropName(pDB, m.nKey, n);
      if (text.empty()) continue;
      if (IsLabelAlongLineType(m.nType))
        DrawLabelAlongLine(dc, font, m.pts, text);
      else if (IsLabelAtCentroidType(m.nType))
        DrawLabelAtCentroid(dc, m.pts, text);
    }
  }
}
