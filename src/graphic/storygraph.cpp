/*
 * Plots story results of the static load cases, one line a case, with the stories up the side and
 * the values along the bottom. Reload, which the constructor calls, reads each case with ReadCase,
 * joins the stories of the cases into one order and fills each series to that length, with NaN
 * where a case has no value. Draw works from this stored copy: GetPlot measures the texts and sets
 * the frame, then StoryY and ValueX place the points in it. New results in the database show after
 * another Reload.
 */
#include "src/graphic/storygraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/storyresult.h"

namespace {

// Marks a story without a value. NaN does not equal itself, so std::isnan is the test for it, and
// it must be kept out of the minimum and maximum.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The series' colours in turn, readable on white.
const CCanvasColor kSeriesColors[] = {{0, 70, 200, 255},  {200, 30, 30, 255},  {0, 140, 60, 255},
                                      {150, 60, 180, 255}, {220, 120, 0, 255}, {0, 150, 170, 255},
                                      {120, 80, 40, 255},  {90, 90, 90, 255}};
const CCanvasColor kAxisColor{0, 0, 0, 255};
const CCanvasColor kGridColor{190, 190, 190, 255};
const CCanvasColor kBackColor{255, 255, 255, 255};

constexpr double kMargin = 8.0;
constexpr double kTickCount = 4.0;

CCanvasPen Pen(const CCanvasColor& c, double w = 1.0, ECanvasPenStyle style = ECanvasPenStyle::Solid) {
  CCanvasPen p;
  p.color = c;
  p.width = w;
  p.style = style;
  return p;
}

CCanvasFont Font(double height, int weight = 400) {
  CCanvasFont f;
  f.height = height;
  f.weight = weight;
  return f;
}

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// The story values of a case by story key.
using StoryValues = std::map<UINT, double>;

// An empty map means that the case has no values for the mode, and Reload then leaves the case
// out. Overturning needs the shear rows and also the drift rows, for the story heights; each of
// the other modes reads one of the two.
StoryValues ReadCase(const DB_CDataBase* pPost, int nMode, UINT nCaseK) {
  CStoryResultPost post(pPost);
  StoryValues out;
  std::vector<T_PSSFR_D> shears;
  std::vector<T_PDFT_D> drifts;
  if (nMode == CStoryGraph::MODE_SHEAR_RATIO || nMode == CStoryGraph::MODE_SHEAR ||
      nMode == CStoryGraph::MODE_OVERTURNING)
    post.GetSFR(CASE_KIND_STATIC, nCaseK, shears);
  if (nMode == CStoryGraph::MODE_DRIFT || nMode == CStoryGraph::MODE_DRIFT_ANGLE ||
      nMode == CStoryGraph::MODE_OVERTURNING)
    post.GetDFT(CASE_KIND_STATIC, nCaseK, drifts);
  switch (nMode) {
    case CStoryGraph::MODE_SHEAR_RATIO:
      for (const T_PSSFR_D& r : shears) out[r.nEntityK] = r.dFrameRatio;
      break;
    case CStoryGraph::MODE_SHEAR:
      for (const T_PSSFR_D& r : shears) out[r.nEntityK] = r.dShear;
      break;
    case CStoryGraph::MODE_DRIFT:
      for (const T_PDFT_D& r : drifts) out[r.nEntityK] = r.dDrift[2];
      break;
    case CStoryGraph::MODE_DRIFT_ANGLE:
      for (const T_PDFT_D& r : drifts) out[r.nEntityK] = r.dPairRatio1;
      break;
    case CStoryGraph::MODE_OVERTURNING: {
      // Summed from the top story down. A story without its height leaves the case without
      // moments rather than with wrong ones.
      std::map<UINT, double> heights;
      for (const T_PDFT_D& r : drifts) heights[r.nEntityK] = r.dHeight;
      const CClassPStor* pStor = pPost->GetTable<CClassPStor>();
      // The key after the level gives stories on the same level a fixed order.
      auto level = [pStor](UINT k) {
        const T_PSTOR_D* s = pStor ? pStor->Find(k) : nullptr;
        return std::make_pair(s ? s->dStartLevel : 0.0, k);
      };
      std::sort(shears.begin(), shears.end(),
                [&](const T_PSSFR_D& a, const T_PSSFR_D& b) { return level(a.nEntityK) < level(b.nEntityK); });
      double dSum = 0.0;
      // A shear of 10 over a height of 3 gives 30 for the top story; 25 over a height of 4 in the
      // story below adds 100 and gives 130 there.
      for (auto it = shears.rbegin(); it != shears.rend(); ++it) {
        auto h = heights.find(it->nEntityK);
        // Returning an empty map also drops the sums already made for the stories above.
        if (h == heights.end()) return {};
        dSum += it->dShear * h->second;
        out[it->nEntityK] = dSum;
      }
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace

bool CStoryGraph::IsStoryGraphMode(int nMode) {
  return nMode == MODE_SHEAR_RATIO || nMode == MODE_DRIFT || nMode == MODE_DRIFT_ANGLE || nMode == MODE_SHEAR ||
         nMode == MODE_OVERTURNING;
}

// The mode is not checked: one outside IsStoryGraphMode reads no values, and the graph shows its
// note.
CStoryGraph::CStoryGraph(const DB_CDataBase* pPost, int nMode) : m_pPost(pPost), m_nMode(nMode) { Reload(); }

std::string CStoryGraph::GetTitle() const {
  switch (m_nMode) {
    case MODE_SHEAR_RATIO:
      return Text("IDS_STORYGRAPH_TITLE_SHEAR_RATIO");
    case MODE_DRIFT:
      return Text("IDS_STORYGRAPH_TITLE_DRIFT");
    case MODE_DRIFT_ANGLE:
      return Text("IDS_STORYGRAPH_TITLE_DRIFT_ANGLE");
    case MODE_SHEAR:
      return Text("IDS_STORYGRAPH_TITLE_SHEAR");
    default:
      return Text("IDS_STORYGRAPH_TITLE_OVERTURNING");
  }
}

std::string CStoryGraph::GetValueCaption() const {
  switch (m_nMode) {
    case MODE_SHEAR_RATIO:
      return Text("IDS_STORYGRAPH_AXIS_FRAME_RATIO");
    case MODE_DRIFT:
      return Text("IDS_STORYGRAPH_AXIS_DRIFT");
    case MODE_DRIFT_ANGLE:
      return Text("IDS_STORYGRAPH_AXIS_DRIFT_ANGLE");
    case MODE_SHEAR:
      return Text("IDS_STORYGRAPH_AXIS_SHEAR");
    default:
      return Text("IDS_STORYGRAPH_AXIS_OVERTURNING");
  }
}

// All three are cleared first, so the early return leaves nothing of the last reading behind. Draw
// takes an empty m_series as the sign to write the note instead of a plot.
void CStoryGraph::Reload() {
  m_stories.clear();
  m_series.clear();
  m_strNote.clear();

  std::vector<std::pair<std::string, StoryValues>> cases;
  // The stories of all cases together; the map keeps each key once.
  std::map<UINT, bool> storyKeys;
  if (const CClassPStld* pStld = m_pPost ? m_pPost->GetTable<CClassPStld>() : nullptr)
    for (const auto& [key, rec] : pStld->GetRecords()) {
      StoryValues v = ReadCase(m_pPost, m_nMode, key);
      if (v.empty()) continue;
      // The keys must be taken here, before v is moved from on the next line.
      for (const auto& [s, d] : v) storyKeys[s] = true;
      cases.emplace_back(rec.strName, std::move(v));
    }
  if (cases.empty()) {
    m_strNote = Text("IDS_STORYGRAPH_NO_RESULTS");
    return;
  }

  // Stories by level, then key; a story the model no longer names goes last.
  const CClassPStor* pStor = m_pPost->GetTable<CClassPStor>();
  // Tuples compare from the left, and false sorts before true, so stories that are found come
  // first. The keys differ, so the name does not affect the order.
  std::vector<std::tuple<bool, double, UINT, std::string>> order;
  for (const auto& [k, b] : storyKeys) {
    const T_PSTOR_D* s = pStor ? pStor->Find(k) : nullptr;
    order.emplace_back(s == nullptr, s ? s->dStartLevel : 0.0, k, s ? s->strName : std::to_string(k));
  }
  std::sort(order.begin(), order.end());
  for (const auto& o : order) m_stories.push_back(std::get<3>(o));

  for (auto& [strName, values] : cases) {
    T_STORY_GRAPH_SERIES s{strName, {}};
    // Each series gets one value a story in the order of m_stories, so index i means the same
    // story in both.
    for (const auto& o : order) {
      auto it = values.find(std::get<2>(o));
      s.values.push_back(it != values.end() ? it->second : kNaN);
    }
    m_series.push_back(std::move(s));
  }
}

std::string CStoryGraph::FormatValue(double v) {
  // Also takes the minus sign off a tiny negative remainder. Four significant digits follow:
  // 1234.56 gives 1235 and 123456 gives 1.235e+05.
  if (std::fabs(v) < 1e-12) v = 0.0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 4);
  return std::string(buf, r.ptr);
}

CStoryGraph::T_PLOT CStoryGraph::GetPlot(ICanvas& dc) const {
  T_PLOT p;
  // Starting both at 0 keeps the zero line within the frame: values from 2 to 10 give a range of 0
  // to 10.
  double vMin = 0.0, vMax = 0.0;
  for (const T_STORY_GRAPH_SERIES& s : m_series)
    for (double v : s.values)
      if (!std::isnan(v)) {
        vMin = std::min(vMin, v);
        vMax = std::max(vMax, v);
      }
  // When all values are 0 the range becomes 0 to 1, because ValueX divides by it.
  if (vMax - vMin <= 0.0) vMax = vMin + 1.0;
  p.vMin = vMin;
  p.vMax = vMax;

  // Room for the story names on the left, the title above, the ticks and caption below and the
  // cases' keys on the right, measured in the fonts they are written in.
  double nameW = 0.0, keyW = 0.0, w = 0.0, h = 0.0;
  // Draw must write the story names and case names in this same size, or they no longer fit the
  // room measured here.
  dc.SetFont(Font(12.0));
  for (const std::string& s : m_stories) {
    dc.GetTextExtent(s, w, h);
    nameW = std::max(nameW, w);
  }
  for (const T_STORY_GRAPH_SERIES& s : m_series) {
    dc.GetTextExtent(s.strName, w, h);
    keyW = std::max(keyW, w);
  }
  p.left = kMargin + nameW + kMargin;
  p.top = kMargin + 20.0 + kMargin;
  // The 30 holds the 20 pixel line of a key and the gaps around it. With names 40 wide and keys 50
  // wide, a canvas of 600 by 400 gives left 56, top 36, right 504 and bottom 356.
  p.right = dc.GetWidth() - kMargin - (keyW + 30.0) - kMargin;
  p.bottom = dc.GetHeight() - kMargin - 36.0;
  // The value labels at the ends of the axis need half a label of room.
  p.left = std::max(p.left, kMargin + 30.0);
  // On a canvas too small for the texts the frame keeps at least 10 pixels each way instead of
  // turning inside out.
  p.right = std::max(p.right, p.left + 10.0);
  p.bottom = std::max(p.bottom, p.top + 10.0);
  return p;
}

// Stories stand in the middle of equal rows, story 0 at the bottom. With top 36, bottom 336 and
// three stories a row is 100 high, so story 0 lies at 286 and story 2 at 86. A count of 0 is taken
// as 1 to avoid dividing by it.
double CStoryGraph::StoryY(const T_PLOT& p, size_t nStory, size_t nStories) {
  const double row = (p.bottom - p.top) / static_cast<double>(std::max<size_t>(nStories, 1));
  return p.bottom - (static_cast<double>(nStory) + 0.5) * row;
}

// A range of -10 to 30 between x = 50 and x = 250 puts the value 0 at x = 100. vMin and vMax must
// differ, which GetPlot sees to.
double CStoryGraph::ValueX(const T_PLOT& p, double v) {
  return p.left + (v - p.vMin) / (p.vMax - p.vMin) * (p.right - p.left);
}

void CStoryGraph::Draw(ICanvas& dc, bool bValues) const {
  const double W = dc.GetWidth(), H = dc.GetHeight();
  dc.SetPen(Pen(kBackColor));
  dc.SetBrush(CCanvasBrush{kBackColor, false});
  dc.DrawPolygon({{0, 0}, {W, 0}, {W, H}, {0, H}});

  dc.SetFont(Font(13.0, 700));
  dc.SetPen(Pen(kAxisColor));
  dc.DrawText(kMargin, kMargin, GetTitle());
  if (m_series.empty()) {
    dc.SetFont(Font(12.0));
    dc.DrawText(kMargin, kMargin + 24.0, m_strNote);
    return;
  }

  // GetPlot changes the canvas font, so fonts are set again after this call.
  const T_PLOT p = GetPlot(dc);
  const size_t n = m_stories.size();
  double w = 0.0, h = 0.0;

  // Story rows: a grey line and the name at the left.
  dc.SetFont(Font(12.0));
  for (size_t i = 0; i < n; ++i) {
    const double y = StoryY(p, i, n);
    dc.SetPen(Pen(kGridColor, 1.0, ECanvasPenStyle::Dot));
    dc.DrawLine(p.left, y, p.right, y);
    dc.SetPen(Pen(kAxisColor));
    dc.GetTextExtent(m_stories[i], w, h);
    dc.DrawText(p.left - kMargin - w, y - h / 2.0, m_stories[i]);
  }

  // The frame, the line at 0 and the value ticks below.
  dc.SetPen(Pen(kAxisColor));
  dc.SetBrush(CCanvasBrush::None());
  dc.DrawPolygon({{p.left, p.top}, {p.right, p.top}, {p.right, p.bottom}, {p.left, p.bottom}});
  const double x0 = ValueX(p, 0.0);
  dc.DrawLine(x0, p.top, x0, p.bottom);
  // Both ends are included, which makes five ticks: a range of 0 to 10 is labelled 0, 2.5, 5, 7.5
  // and 10.
  for (int t = 0; t <= static_cast<int>(kTickCount); ++t) {
    const double v = p.vMin + (p.vMax - p.vMin) * t / kTickCount;
    const double x = ValueX(p, v);
    dc.DrawLine(x, p.bottom, x, p.bottom + 4.0);
    const std::string label = FormatValue(v);
    dc.GetTextExtent(label, w, h);
    dc.DrawText(x - w / 2.0, p.bottom + 5.0, label);
  }
  const std::string caption = GetValueCaption();
  dc.GetTextExtent(caption, w, h);
  dc.DrawText((p.left + p.right - w) / 2.0, p.bottom + 20.0, caption);

  // One line a case, with a dot at each story, and its key at the right.
  for (size_t k = 0; k < m_series.size(); ++k) {
    const T_STORY_GRAPH_SERIES& s = m_series[k];
    // The ninth case starts again with the first colour.
    const CCanvasColor color = kSeriesColors[k % std::size(kSeriesColors)];
    dc.SetPen(Pen(color, 2.0));
    dc.SetBrush(CCanvasBrush{color, false});
    std::vector<CCanvasPoint> run, dots;
    // Ends the line at a gap, so none is drawn across a story without a value. A single point
    // between two gaps shows as a dot alone.
    auto flush = [&] {
      if (run.size() > 1) dc.DrawPolyline(run);
      run.clear();
    };
    for (size_t i = 0; i < s.values.size(); ++i) {
      if (std::isnan(s.values[i])) {
        flush();
        continue;
      }
      run.push_back({ValueX(p, s.values[i]), StoryY(p, i, n)});
      dots.push_back(run.back());
    }
    flush();
    dc.DrawEllipses(dots, 3.0, 3.0);
    if (bValues) {
      dc.SetFont(Font(11.0));
      // dots has no entry for a missing value, so it needs its own counter: the values 5, NaN, 7
      // have dots 0 and 1.
      size_t d = 0;
      for (size_t i = 0; i < s.values.size(); ++i) {
        if (std::isnan(s.values[i])) continue;
        dc.DrawText(dots[d].x + 5.0, dots[d].y - 14.0, FormatValue(s.values[i]));
        ++d;
      }
    }
    dc.SetFont(Font(12.0));
    // The keys are stacked downwards 16 pixels apart from the top of the frame, in the room
    // GetPlot left at the right.
    const double ky = p.top + 16.0 * static_cast<double>(k);
    dc.DrawLine(p.right + kMargin, ky + 7.0, p.right + kMargin + 20.0, ky + 7.0);
    dc.DrawText(p.right + kMargin + 24.0, ky, s.strName);
  }
}
