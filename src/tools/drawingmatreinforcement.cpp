/*
 * Writes the mat reinforcement section, where an entry joins an identifier, a bar description and
 * an outline. Write gathers the lower entries from the design areas, whose elements
 * GetMatAreaRebarText reduces to their heaviest bars, then the upper ones from the parts of the
 * mat members' design records, which GetMatPartPolygon cuts to the member's outline. Both routes
 * meet in MakeRebarText, whose text is also the key for sharing identifiers. Design values come in
 * the current length unit and node coordinates in the databases' own, so they are scaled by
 * different factors. Output starts only after both kinds are gathered.
 */
#include "drawingmatreinforcement.h"

#include <algorithm>
#include <map>

#include "platform/base/msgdll.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/database.h"
#include "platform/db/dbrebartool.h"
#include "platform/db/geomfunc.h"
#include "platform/db/matldb.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

namespace {

constexpr int kMatMembType = 310;
// Outlines are cut in millimetres; corners closer than this are one.
constexpr double kMatToleranceMm = 1.0;

// How many metres one current length unit is (the design queries answer in the current units).
double MatCurToMetre() {
  // Converting 1.0 gives the bare factor, 0.001 when the current unit is the millimetre. It is
  // read anew on each call, so the unit must not change while the section is being built.
  return CUnitCtrl::ConvValueCurUnit2TgtUnit(0, T_DOC_SETTINGS::LENGTH_M, CUnitCtrl::KIND_LENGTH, 1.0);
}

std::string MatOutlineText(int nKind, const std::vector<T_POINT3D>& points) {
  std::string text = FormatC("%d, %d\n", nKind, static_cast<int>(points.size()));
  for (const T_POINT3D& p : points)
    text += "  " + CDrawingDataText::FormatReal(p.x) + ", " + CDrawingDataText::FormatReal(p.y) + ", " +
            CDrawingDataText::FormatReal(p.z) + "\n";
  return text;
}

// One kind's entries: identifier, description and outline text.
struct MatEntries {
  std::vector<std::string> ids;
  std::vector<std::string> texts;
  std::vector<std::string> outlines;
};

// Equal descriptions share one identifier, whichever kind they come from.
class MatIdentifiers {
 public:
  std::string Take(const std::string& text) {
    if (m_ids.empty()) {
      m_maker.Start("A");
      m_ids[text] = "A";
      return "A";
    }
    // The text holds spacings already rounded by "%g", so two layouts that print alike get the
    // same identifier.
    if (auto it = m_ids.find(text); it != m_ids.end()) return it->second;
    return m_ids[text] = m_maker.Next();
  }

 private:
  std::map<std::string, std::string> m_ids;
  CAutoIDMaker m_maker;
};

}  // namespace

std::string CAutoIDMaker::Next() {
  // Counts in letters with a carry from the right: A gives B, AZ gives BA. When every letter was Z
  // the word grows by one, so Z gives AA and ZZ gives AAA.
  if (m_last.empty()) return m_last = "A";
  std::string s = m_last;
  size_t i = s.size();
  while (i > 0) {
    --i;
    if (s[i] != 'Z') {
      ++s[i];
      return m_last = s;
    }
    s[i] = 'A';
  }
  return m_last = "A" + s;
}

bool CDrawingMatReinforcement::MakeRebarText(const std::array<UINT, 4>& sizes, const std::array<double, 4>& spacings,
                                             const T_CTRD_D& ctrd, std::string& text, MAT_REBAR_TEXT_SET& set) {
  enum { A1, A2, B1, B2 };
  std::array<std::string, 4> grades;
  if (ctrd.bSingleGrade) {
    grades.fill(ctrd.strSingleGrade);
  } else {
    const int nSplit = CMatlDB::Get_BarSizeNoByBarName(ctrd.strSplitBarName);
    auto gradeOf = [&](UINT nSize) {
      // The split bar itself takes the upper grade: with a split number of 16, size 13 gets the
      // lower grade and 16 the upper one.
      return static_cast<int>(nSize) < nSplit ? ctrd.strLowerGrade : ctrd.strUpperGrade;
    };
    grades[A1] = grades[B1] = gradeOf(sizes[A1]);
    grades[A2] = grades[B2] = gradeOf(sizes[A2]);
  }
  // Where each layer goes in the set: block and place.
  constexpr std::array<std::pair<int, int>, 4> slot = {{{0, 0}, {0, 1}, {3, 0}, {3, 1}}};
  for (int i = A1; i <= B2; ++i) {
    // A layer without a bar leaves its place in the set untouched, so the callers reset the set
    // first; otherwise the text below would repeat the bars of the previous entry.
    if (sizes[i] == 0) continue;
    const std::string name = CMatlDB::Get_BarNameByBarSizeNo(static_cast<int>(sizes[i]));
    set.texts[slot[i].first][slot[i].second] = CDB_RebarTool::GetBarNamebyStrength(name, grades[i]);
    set.spacings[slot[i].first][slot[i].second] = spacings[i];
  }
  text.clear();
  for (int i : {B1, B2, A1, A2}) {
    const auto [b, p] = slot[i];
    text +=
        " \"" + CDrawingDataText::Clean(set.texts[b][p]) + "\", " + CDrawingDataText::FormatReal(set.spacings[b][p]);
    if (i != A2) text += ",";
  }
  // False when no layer has a bar; the text is filled even then, and Write drops the entry.
  return std::any_of(sizes.begin(), sizes.end(), [](UINT n) { return n > 0; });
}

bool CDrawingMatReinforcement::GetMatAreaRebarText(const std::vector<UINT>& elems, const T_CTRD_D& ctrd,
                                                   std::string& text, MAT_REBAR_TEXT_SET& set) const {
  set.Reset();
  CPostCtrl4Dgn dgn(m_pPost);
  if (elems.empty() || !m_pModel || !m_pModel->GetTable<CClassCtrd>() || !dgn.IsConcreteDesignResultEnable())
    return false;
  const double toM = MatCurToMetre();
  std::array<UINT, 4> sizes{};
  std::array<double, 4> spacings{};
  std::array<double, 4> perMetre{};
  bool bFirst = true;
  for (UINT e : elems) {
    T_RSLB_D r;
    // Elements without a result are passed over. If none has one, the sizes stay 0 and
    // MakeRebarText returns false.
    if (!dgn.ReadConcreteDesignResultClmd(e, r)) continue;
    for (size_t i = 0; i < 4; ++i) {
      const double dSpacingMm = r.dSpacing[i] * toM * 1000.0;
      // Bar area per metre of width: a bar at 200 mm counts 1000 / 200 = 5 times, at 250 mm 4
      // times. A spacing of 0 gives area 0 instead of a division by zero.
      const double area =
          dSpacingMm > 0.0 ? CMatlDB::Get_RebarArea(static_cast<int>(r.barSize[i])) * 1000.0 / dSpacingMm : 0.0;
      // Each layer is decided on its own, so the four results can come from different elements.
      // The first element read fills all layers, and on a tie the earlier one stays.
      if (bFirst || area > perMetre[i]) {
        sizes[i] = r.barSize[i];
        spacings[i] = r.dSpacing[i] * toM;
        perMetre[i] = area;
      }
    }
    bFirst = false;
  }
  return MakeRebarText(sizes, spacings, ctrd, text, set);
}

bool CDrawingMatReinforcement::GetMatPartRebarText(const T_RUMD_D& rec, size_t nPart, const T_CTRD_D& ctrd,
                                                   std::string& text, MAT_REBAR_TEXT_SET& set) {
  set.Reset();
  // Sizes and spacings are read with the same index below, so the spacings must be at least as
  // many as the sizes.
  if (nPart >= rec.GetPartCount() || rec.spacings.size() < rec.barSizes.size()) return false;
  const double toM = MatCurToMetre();
  std::array<UINT, 4> sizes{};
  std::array<double, 4> spacings{};
  for (size_t i = 0; i < 4; ++i) {
    sizes[i] = rec.barSizes[nPart * T_RUMD_D::kBars + i];
    spacings[i] = rec.spacings[nPart * T_RUMD_D::kBars + i] * toM;
  }
  return MakeRebarText(sizes, spacings, ctrd, text, set);
}

bool CDrawingMatReinforcement::GetMatPartPolygon(const T_RUMD_D& rec, size_t nPart, std::vector<T_POINT3D>& points,
                                                 UINT nPMembK) const {
  points.clear();
  const CClassPMemb* pMemb = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr;
  const CClassPNode* pNode = m_pPost ? m_pPost->GetTable<CClassPNode>() : nullptr;
  const T_PMEMB_D* m = pMemb ? pMemb->Find(nPMembK) : nullptr;
  if (!m || !pNode || (nPart + 1) * T_RUMD_D::kCornerValues > rec.corners.size()) return false;
  // The member's outline is its nodes in order, in millimetres; its level the highest node.
  std::vector<T_POINT2D> outline;
  double dLevel = 0.0;
  for (UINT n : m->nodes) {
    const T_PNODE_D* p = pNode->Find(n);
    if (!p) return false;
    outline.push_back({p->x * m_dLength * 1000.0, p->y * m_dLength * 1000.0});
    // The first node sets the level instead of the initial 0, so that levels below zero survive:
    // -3 and -2.5 give -2.5.
    dLevel = outline.size() == 1 ? p->z : std::max(dLevel, p->z);
  }
  const double toMm = MatCurToMetre() * 1000.0;
  std::vector<T_POINT2D> part;
  for (size_t i = 0; i < 4; ++i) {
    const size_t j = nPart * T_RUMD_D::kCornerValues + 2 * i;
    // Corners lie flat as x, y pairs, and toMm brings them to the millimetres of the outline, as
    // the cut needs both in one unit.
    part.push_back({rec.corners[j] * toMm, rec.corners[j + 1] * toMm});
  }
  std::vector<std::vector<T_POINT2D>> overlaps;
  if (!CGeomFunc::Intersect2Polygon(outline, part, overlaps, kMatToleranceMm) || overlaps.empty()) return false;
  // Back to metres for the file: 2500 mm becomes 2.5. The level is still in database units and
  // takes m_dLength alone.
  for (const T_POINT2D& p : overlaps.front()) points.push_back({p.x / 1000.0, p.y / 1000.0, dLevel * m_dLength});
  return true;
}

int CDrawingMatReinforcement::Write(CDrawingDataText& out) const {
  if (!m_pModel || !m_pPost) return 0;
  const CClassPMemb* pMemb = m_pPost->GetTable<CClassPMemb>();
  const CClassClmd* pClmd = m_pPost->GetTable<CClassClmd>();
  const CClassCtrd* pCtrd = m_pModel->GetTable<CClassCtrd>();
  CPostCtrl4Dgn dgn(m_pPost);
  if (!pMemb || !pClmd || !pCtrd || !m_pPost->GetTable<CClassPNode>() || !dgn.IsConcreteDesignResultEnable()) return 0;
  std::vector<T_CLMD_D> areas;
  // Without lower areas the section is left out altogether, upper entries included.
  if (!pClmd->GetAllMatClmdArea_ForDisplay(areas, 0, nullptr) || areas.empty()) return 0;

  T_CTRD_D ctrd;
  if (!pCtrd->Get(CClassCtrd::kKey, ctrd)) ctrd.Initialize();
  const double toM = MatCurToMetre();
  MatIdentifiers ids;
  MatEntries lower, upper;
  MAT_REBAR_TEXT_SET set;
  std::string text;

  for (const T_CLMD_D& a : areas) {
    const size_t nPoints = a.outline.size() / 2;
    // The outline is a flat x, y list, so 8 values make 4 points; two points or fewer enclose no
    // area.
    if (nPoints <= 2 || !GetMatAreaRebarText(a.elementKeys, ctrd, text, set)) continue;
    std::vector<T_POINT3D> points;
    for (size_t i = 0; i < nPoints; ++i) points.push_back({a.outline[2 * i] * toM, a.outline[2 * i + 1] * toM, 0.0});
    lower.ids.push_back(ids.Take(text));
    lower.texts.push_back(text);
    lower.outlines.push_back(MatOutlineText(0, points));
  }

  std::vector<UINT> mats;
  for (const auto& [k, m] : pMemb->GetRecords())
    if (m.nMembType == kMatMembType) mats.push_back(k);
  for (UINT k : mats) {
    T_RUMD_D r;
    if (!dgn.ReadConcreteDesignResultClmdUpper(k, r)) continue;
    for (size_t part = 0; part < r.GetPartCount(); ++part) {
      std::vector<T_POINT3D> points;
      // A part is written only if it has both bars and an overlap with its member. Identifiers are
      // taken after this test, so skipped parts use up no letter.
      if (!GetMatPartRebarText(r, part, ctrd, text, set) || !GetMatPartPolygon(r, part, points, k)) continue;
      upper.ids.push_back(ids.Take(text));
      upper.texts.push_back(text);
      upper.outlines.push_back(MatOutlineText(1, points));
    }
  }

  out.Keyword("*MAT_REINFOCINGBAR");
  for (const MatEntries* e : {&lower, &upper}) {
    const size_t n = std::min({e->ids.size(), e->texts.size(), e->outlines.size()});
    // The outline text begins with the kind and corner count, which end this line, and brings its
    // own line breaks, so none is added here.
    for (size_t i = 0; i < n; ++i) out.Raw(("  \"" + e->ids[i] + "\"," + e->texts[i] + ", " + e->outlines[i]).c_str());
  }
  out.EmptyLine();
  return 1;
}
