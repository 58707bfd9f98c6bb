/*
 * Keeps a drawable copy of the model or of the results and turns it into pixels, snap points and
 * bounding boxes on each drawing pass. Changes and new options merely mark things as stale; the
 * next OnDraw reads again what is needed, story by story, and then projects it. Within a pass the
 * order is fixed: matrices, empty boxes, stories, model, then the collecting steps, which fill the
 * lists that the drawing steps use. ZoomFit runs such a pass without a canvas to measure the boxes
 * and sets the camera from them. The stores per story, the sets of dirty keys and the matrices of
 * the last pass are the state shared by all these steps.
 */
#include "modelscene.h"

#include <algorithm>
#include <cmath>

#include "platform/base/sidebyside.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/database.h"
#include "platform/db/dbchange.h"
#include "platform/db/geomctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/viewctrl.h"
#include "src/graphic/exportdisplaysetting.h"
#include "src/graphic/matrix.h"
#include "src/graphic/viewlabels.h"

namespace {

// An empty box has its minimum above its maximum. The first point then replaces both through
// std::min and std::max, and ZoomFit recognises a box that got no point by the same inversion.
constexpr double kEmptyMin = 1e300;
constexpr double kEmptyMax = -1e300;

C3DPoint Mean(const std::vector<C3DPoint>& pts) {
  C3DPoint c;
  // No points give a default point instead of a division by zero.
  if (pts.empty()) return c;
  for (const C3DPoint& p : pts) {
    c.x += p.x;
    c.y += p.y;
    c.z += p.z;
  }
  const double n = static_cast<double>(pts.size());
  return C3DPoint(c.x / n, c.y / n, c.z / n);
}

C3DPoint ToC3D(const T_POINT3D& p) { return C3DPoint(p.x, p.y, p.z); }

// Returns null when the geometry call reports failure, so whoever uses a shape must allow for its
// absence. The result is shared and const: copies of a scene record point to the same shape.
std::shared_ptr<const T_MEMB_SHAPE> MakeShape(bool bElement, const DB_CDataBase* pDB, UINT nKey, int bAllEdges,
                                              int bOption, int bShrink) {
  auto shape = std::make_shared<T_MEMB_SHAPE>();
  int nPolys = 0;
  const int ok = bElement ? CGeomCtrl::MakeShapeElement(pDB, nKey, bAllEdges, bOption, 0, nPolys, shape->vertCounts,
                                                        shape->indices, shape->edges, shape->coords)
                          : CGeomCtrl::MakeShapeMember(pDB, nKey, bAllEdges, bOption, 0, nPolys, shape->vertCounts,
                                                       shape->indices, shape->edges, shape->coords, bShrink, 0.9);
  if (!ok) return nullptr;
  return shape;
}

// Calls fn(key, value) for the store of the story, or with story 0 for those of every story,
// merged in ascending key order (the order of the tables).
template <class T, class F>
void ForEachOfStories(const std::map<UINT, std::map<UINT, T>>& byStory, UINT nStorK, F&& fn) {
  // A story without a store makes no call at all.
  if (nStorK) {
    if (auto it = byStory.find(nStorK); it != byStory.end())
      for (const auto& [key, v] : it->second) fn(key, v);
    return;
  }
  using It = typename std::map<UINT, T>::const_iterator;
  // Each story's map is already sorted, so this is a merge of sorted runs held in a heap. With
  // keys {1, 2, 9} and {5, 6}, the first run gives 1 and 2, stops before 9 because 5 is smaller,
  // the second gives 5 and 6, and the first finishes with 9. Empty maps must stay out, since the
  // comparison dereferences the head of every run.
  std::vector<std::pair<It, It>> runs;
  for (const auto& kv : byStory)
    if (!kv.second.empty()) runs.emplace_back(kv.second.begin(), kv.second.end());
  // The standard heap puts the greatest element in front; comparing with "greater" brings the
  // smallest key there instead.
  auto later = [](const std::pair<It, It>& a, const std::pair<It, It>& b) { return a.first->first > b.first->first; };
  std::make_heap(runs.begin(), runs.end(), later);
  while (!runs.empty()) {
    // Moves the run with the smallest key to the back and leaves the others as a heap, so that
    // front() below is the smallest key among the others.
    std::pop_heap(runs.begin(), runs.end(), later);
    std::pair<It, It>& run = runs.back();
    // The run goes on by itself up to the smallest key of the others: a story mostly holds a
    // range of keys of its own.
    const bool bLast = runs.size() == 1;
    // With a single run, front() would be the run itself; bLast then lets it go on to its end
    // without a comparison.
    const UINT nNext = bLast ? 0 : runs.front().first->first;
    do {
      fn(run.first->first, run.first->second);
      ++run.first;
    } while (run.first != run.second && (bLast || run.first->first < nNext));
    if (run.first == run.second)
      runs.pop_back();
    else
      std::push_heap(runs.begin(), runs.end(), later);
  }
}

}  // namespace

int CModelScene::DmlnLayerOfKind(int nKind) {
  switch (nKind) {
    case 0:
    case 2:
      return T_TRLN_D::LAYER_CENTRE;
    case 1:
      return T_TRLN_D::LAYER_COLUMN;
    case 3:
      return T_TRLN_D::LAYER_BUBBLE;
    case 4:
      return T_TRLN_D::LAYER_WALL;
    default:
      return T_TRLN_D::LAYER_OTHER;
  }
}

CModelScene::CModelScene() {
  // A top view until the owner turns it.
  m_camera.SetEyeDirection(C3DPoint(0, 0, 1));
  m_camera.scale = 5.0;
  // The matrices are valid from the start, so WorldToScreen can be called before the first
  // drawing.
  CMatrix::SetIdentity4(m_view);
  CMatrix::SetIdentity3(m_screen);
  ResetBoxes();
}

CModelScene::~CModelScene() = default;

void CModelScene::SetDatabases(DB_CDataBase* pModel, DB_CDataBase* pPost) {
  // Compared before the pointers are replaced. Passing the same pair again keeps everything that
  // has been read.
  if (pModel != m_pModelDB || pPost != m_pPostDB) InvalidateAll();
  m_pModelDB = pModel;
  m_pPostDB = pPost;
}

void CModelScene::SetPostMode(bool bPost) {
  // What was read of both databases stays; only the projected lists belong to the other mode now.
  if (bPost != m_bPostMode) m_bProjected = false;
  m_bPostMode = bPost;
}

DB_CDataBase* CModelScene::GetCurrentDB() const { return m_bPostMode ? m_pPostDB : m_pModelDB; }

void CModelScene::SetClientSize(int nWidth, int nHeight) {
  m_camera.width = std::max(nWidth, 0);
  m_camera.height = std::max(nHeight, 0);
}

// Leaves m_nStory at a story that exists, or at 0 when there is none. A story still in the table
// is kept, then the table's current story is tried, then the one with the lowest key. In post mode
// the choice is left as it is.
void CModelScene::EnsureStory() {
  if (m_bPostMode) return;
  const CClassStor* pStor = m_pModelDB ? m_pModelDB->GetClassStor() : nullptr;
  if (!pStor) {
    m_nStory = 0;
    return;
  }
  if (m_nStory && pStor->Exist(m_nStory)) return;
  m_nStory = pStor->GetCurStor();
  if (!m_nStory && pStor->GetCount()) m_nStory = pStor->GetRecords().begin()->first;
}

// From here on the given sets and the function decide which lines are shown, in place of the
// single set and the switches in m_opt, until ClearDmlnChooser is called.
void CModelScene::SetDmlnChooser(std::vector<UINT> sets, std::function<bool(UINT, int)> fn) {
  m_bDmlnChooser = true;
  m_dmlnSets = std::move(sets);
  m_fnDmlnShown = std::move(fn);
}

void CModelScene::ClearDmlnChooser() {
  m_bDmlnChooser = false;
  m_dmlnSets.clear();
  m_fnDmlnShown = nullptr;
}

bool CModelScene::IsDmlnShown(UINT nTrlnK, int nKind) const {
  if (m_bDmlnChooser) {
    if (std::find(m_dmlnSets.begin(), m_dmlnSets.end(), nTrlnK) == m_dmlnSets.end()) return false;
    // Without a function, a listed set shows all its kinds.
    return !m_fnDmlnShown || m_fnDmlnShown(nTrlnK, nKind);
  }
  // Without a chooser a single set is visible. Kinds 0 and 2 follow one switch, kind 4 another,
  // and the remaining kinds show whenever the set matches.
  if (nTrlnK != m_opt.nDmlnSet) return false;
  if (nKind == 0 || nKind == 2) return m_opt.bDmlnCenter != 0;
  if (nKind == 4) return m_opt.bDmlnWall != 0;
  return true;
}

// Describes the current choice of lines as numbers. OnDraw hands it to m_dmlnMgr.Reset together
// with the database on every model pass.
std::vector<UINT> CModelScene::DmlnSignature() const {
  if (!m_bDmlnChooser) return {m_opt.nDmlnSet};
  // The sets and, per set, which of the kinds 0 to 5 it shows.
  std::vector<UINT> sig;
  for (UINT set : m_dmlnSets) {
    // Bit k stands for kind k. If set 7 shows kinds 0, 2 and 4, the mask is 1 + 4 + 16 = 21 and
    // the signature gets 7, 21.
    UINT mask = 0;
    for (int kind = 0; kind <= 5; ++kind)
      if (IsDmlnShown(set, kind)) mask |= 1u << kind;
    sig.push_back(set);
    sig.push_back(mask);
  }
  return sig;
}

const CViewCtrl* CModelScene::GetSelection() const {
  const DB_CDataBase* pDB = GetCurrentDB();
  return pDB ? pDB->GetViewCtrl() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Camera

bool CModelScene::ZoomFit() {
  OnDraw(nullptr);  // the boxes of what the camera shows now
  // Either direction still inverted means that no point was projected in the pass above.
  const bool bEmpty = m_viewMin.x > m_viewMax.x || m_viewMin.y > m_viewMax.y;
  // The middle of the model (the origin when nothing was drawn) becomes the target.
  const C3DPoint m = bEmpty ? C3DPoint(0, 0, 0)
                            : C3DPoint((m_modelMin.x + m_modelMax.x) / 2, (m_modelMin.y + m_modelMax.y) / 2,
                                       (m_modelMin.z + m_modelMax.z) / 2);
  double view[16], p0[4], p1[4];
  m_camera.BuildViewMatrix(view);
  // The same point is projected before and after the target changes; the difference p1 - p0 is the
  // shift of view space. The old position has to be taken before the target is assigned.
  ProjectPointToView(view, m, 0, p0);
  m_camera.target = m;
  const double dx = bEmpty ? 0.0 : m_viewMax.x - m_viewMin.x;
  const double dy = bEmpty ? 0.0 : m_viewMax.y - m_viewMin.y;
  // The value 1e300 stands for "no limit from this direction". A vertical line has dx = 0, so its
  // height alone sets the scale; a single point limits neither, and the old scale stays.
  const double sx = std::fabs(dx) > 1e-10 ? (m_camera.width - kFitMargin) / dx : 1e300;
  const double sy = std::fabs(dy) > 1e-10 ? (m_camera.height - kFitMargin) / dy : 1e300;
  const double s = std::min(sx, sy);
  // The smaller scale makes both directions fit. A window narrower than the margin gives a
  // negative value here; the scale is then kept and the function returns false, though target and
  // centre have moved.
  if (s != 1e300 && s > 0.0) m_camera.scale = s;
  // The view box was measured under the old target; the new one moves every view-space point
  // by p1 - p0.
  const C2DPoint c =
      bEmpty ? C2DPoint(0, 0) : C2DPoint((m_viewMin.x + m_viewMax.x) / 2, (m_viewMin.y + m_viewMax.y) / 2);
  m_camera.BuildViewMatrix(view);
  ProjectPointToView(view, m, 0, p1);
  m_camera.center = C2DPoint(c.x + p1[0] - p0[0], c.y + p1[1] - p0[1]);
  m_bProjected = false;
  return s != 1e300 && s > 0.0;
}

void CModelScene::ZoomAt(double dFactor, int x, int y) {
  // The negated tests also turn away NaN.
  if (!(dFactor > 0.0) || !(m_camera.scale > 0.0)) return;
  const double ox = x - 0.5 * m_camera.width;
  const double oy = y - 0.5 * m_camera.height;
  // The view point under the pixel is worked out first and put back under it after the scale
  // changes. Width 800, x = 600, centre 0 and scale 5 give ox = 200 and vx = 40; factor 2 makes
  // the scale 10 and the centre 40 - 20 = 20, and 20 + 200 / 10 is 40 again.
  const double vx = m_camera.center.x + ox / m_camera.scale;
  // Pixels count downwards and view space upwards, hence the signs opposite to those of x.
  const double vy = m_camera.center.y - oy / m_camera.scale;
  m_camera.scale *= dFactor;
  m_camera.center.x = vx - ox / m_camera.scale;
  m_camera.center.y = vy + oy / m_camera.scale;
  m_bProjected = false;
}

void CModelScene::PanByPixels(int dx, int dy) {
  if (!(m_camera.scale > 0.0)) return;
  // The centre moves against the drag so that the picture follows it: 50 pixels to the right at
  // scale 5 take 10 off center.x.
  m_camera.center.x -= dx / m_camera.scale;
  m_camera.center.y += dy / m_camera.scale;
  m_bProjected = false;
}

// ---------------------------------------------------------------------------------------------
// Model changes

void CModelScene::InvalidateAll() {
  // The kept points and members are not freed here. ReadModel and ReadResults drop them when they
  // find the flags down, so until the next drawing the stores still hold the old contents.
  m_bModelRead = false;
  m_bResultsRead = false;
  m_dirtyPoints.clear();
  m_dirtyMembs.clear();
  m_dmlnMgr.Clear();
  m_bProjected = false;
}

// Translates one committed step into stale marks. No point or member is read here; ReadModel does
// that at the next drawing, so several steps in a row cost one reading.
void CModelScene::ApplyCommittedChanges(const T_UPDATE_DBCHANGES& changes) {
  m_bProjected = false;
  if (changes.pDB && changes.pDB == m_pPostDB) {
    // Results are not tracked by key: a change in their database has them read again in full.
    m_bResultsRead = false;
    return;
  }
  // A step from an unknown database says nothing about what is kept, so everything goes.
  if (!changes.pDB || changes.pDB != m_pModelDB) {
    InvalidateAll();
    return;
  }
  const CClassMemb* pMemb = m_pModelDB->GetClassMemb();
  const CClassTrln* pTrln = m_pModelDB->GetTable<CClassTrln>();
  std::vector<UINT> addedSets;  // newest first
  bool bStories = false, bTracing = false;
  for (const T_DB_CHANGE_ITEM& item : changes.items) {
    // The operation is the last decimal digit of the code: 21 gives 1.
    const int nOp = item.nUndoCode % 10;
    switch (item.nClassID) {
      case CClassStor::m_nClassID:
      case CClassMdul::m_nClassID:
        // Story levels and heights enter the z of points and members alike, so no single key could
        // be marked.
        bStories = true;
        break;
      case CClassPont::m_nClassID: {
        m_dirtyPoints.insert(item.nKey);
        std::vector<UINT> membs;
        // Member geometry is worked out from its nodes, so the members on a changed point are as
        // stale as the point itself.
        if (pMemb) pMemb->GetMembsOfNode(item.nKey, membs);
        m_dirtyMembs.insert(membs.begin(), membs.end());
        break;
      }
      case CClassMemb::m_nClassID:
        m_dirtyMembs.insert(item.nKey);
        break;
      case CClassMbtp::m_nClassID:
        // Looking through the kept members is enough: a story not read yet will take the new type
        // when it is read.
        for (const auto& [story, membs] : m_storyMembs)
          for (const auto& [key, memb] : membs)
            if (memb.nMbtpK == item.nKey) m_dirtyMembs.insert(key);
        break;
      case CClassSect::m_nClassID:
      case CClassThik::m_nClassID:
        // The kept records don't tell which section or thickness they depend on, so all kept
        // members are marked.
        for (const auto& [story, membs] : m_storyMembs)
          for (const auto& kv : membs) m_dirtyMembs.insert(kv.first);
        break;
      case CClassTrln::m_nClassID:
        bTracing = true;
        if (nOp == DBOP_ADD) addedSets.insert(addedSets.begin(), item.nKey);
        // With 0 here, CollectDmlns falls back to the first set of the table.
        if (nOp == DBOP_DEL && item.nKey == m_opt.nDmlnSet) m_opt.nDmlnSet = 0;
        break;
      case CClassDmln::m_nClassID:
      case CClassDmpt::m_nClassID:
        bTracing = true;
        break;
      default:
        break;
    }
  }
  if (bStories) {
    // ReadModel will now start afresh, which also discards the dirty keys gathered above. The
    // shown story itself may have been deleted, hence EnsureStory.
    m_bModelRead = false;
    EnsureStory();
  }
  // The newest added set that still exists becomes the shown one. The check matters because a set
  // can be added and deleted within the same step.
  for (UINT set : addedSets)
    if (pTrln && pTrln->Exist(set)) {
      m_opt.nDmlnSet = set;
      break;
    }
  if (bTracing) m_dmlnMgr.Clear();
}

// ---------------------------------------------------------------------------------------------
// Reading the model

void CModelScene::CollectStories() {
  // Rebuilt on each model pass, before ReadModel, since the shaping functions refuse a record
  // whose story is not in this map. Without a story table it stays empty and nothing gets shaped.
  m_stories.clear();
  const CClassStor* pStor = m_pModelDB ? m_pModelDB->GetClassStor() : nullptr;
  if (!pStor) return;
  for (const auto& [key, rec] : pStor->GetRecords())
    m_stories[key] = T_3D_STOR_INFO{pStor->GetStorStartLevel(key), rec.dHeight};
}

// Brings the stores up to date with as little reading as possible: first the dirty keys, then the
// stories that are to be shown and have not been read yet. Calling it with nothing stale reads
// nothing.
void CModelScene::ReadModel() {
  const CClassPont* pPont = m_pModelDB ? m_pModelDB->GetClassPont() : nullptr;
  const CClassMemb* pMemb = m_pModelDB ? m_pModelDB->GetClassMemb() : nullptr;
  if (!pPont || !pMemb) {
    m_readStories.clear();
    m_storyPoints.clear();
    m_storyMembs.clear();
    return;
  }
  // These three options are built into the kept shapes, so a change of any of them makes all kept
  // members dirty.
  if (m_opt.bShrink != m_nShapeShrink || m_opt.bHideLine != m_nShapeHideLine || m_opt.bShapeOption != m_nShapeOption) {
    m_nShapeShrink = m_opt.bShrink;
    m_nShapeHideLine = m_opt.bHideLine;
    m_nShapeOption = m_opt.bShapeOption;
    for (const auto& [story, membs] : m_storyMembs)
      for (const auto& kv : membs) m_dirtyMembs.insert(kv.first);
  }
  // A step that changed much of what is kept is read as a new model: a record read again looks
  // for its old place in every story kept.
  size_t nKept = 0;
  for (const auto& [story, membs] : m_storyMembs) nKept += membs.size();
  // Over 64 dirty members and over a quarter of those kept: with 1000 kept, 300 dirty ones cause a
  // full reading and 200 do not. With 200 kept, 60 are above the quarter but below 64 and are
  // still read one by one.
  if (m_bModelRead && m_storyMembs.size() > 1 && m_dirtyMembs.size() > 64 && m_dirtyMembs.size() > nKept / 4)
    m_bModelRead = false;
  // The dirty keys go too, because their stories will be read whole.
  if (!m_bModelRead) {
    m_readStories.clear();
    m_storyPoints.clear();
    m_storyMembs.clear();
    m_dirtyPoints.clear();
    m_dirtyMembs.clear();
    m_bModelRead = true;
  }
  for (UINT key : m_dirtyPoints) ReadPoint(key, true);
  // Members in key order, as a full reading would take them.
  std::vector<UINT> membs(m_dirtyMembs.begin(), m_dirtyMembs.end());
  std::sort(membs.begin(), membs.end());
  for (UINT key : membs) ReadMember(key, true);
  m_dirtyPoints.clear();
  m_dirtyMembs.clear();
  if (ShowsOneStory()) {
    // The insert does two things: it is true just the first time, so a story is read once, and it
    // marks the story as read beforehand. ShapePoint and ShapeMember refuse stories that are not
    // marked, so the mark has to come before the reading.
    if (m_stories.count(m_nStory) && m_readStories.insert(m_nStory).second) ReadStory(m_nStory);
  } else {
    std::vector<UINT> fresh;
    for (const auto& kv : m_stories)
      if (m_readStories.insert(kv.first).second) fresh.push_back(kv.first);
    ReadStories(fresh);
  }
}

void CModelScene::ReadStory(UINT nStorK) {
  std::vector<UINT> keys;
  m_pModelDB->GetClassPont()->GetKeyListOfStory(nStorK, keys);
  for (UINT key : keys) ReadPoint(key, false);
  m_pModelDB->GetClassMemb()->GetKeyListOfStory(nStorK, keys);
  for (UINT key : keys) ReadMember(key, false);
}

// Reads several stories, which must already be in m_readStories. A small number of records is read
// in sequence as ReadStory does it; a large one is split into parts whose results are merged here
// at the end.
void CModelScene::ReadStories(const std::vector<UINT>& stories) {
  // The keys of each story, from the tables' story indices (filled here, before any part reads).
  struct T_STORY_KEYS {
    UINT nStorK = 0;
    std::vector<UINT> points, membs;
  };
  std::vector<T_STORY_KEYS> lists(stories.size());
  std::size_t nRecords = 0;
  for (std::size_t i = 0; i < stories.size(); ++i) {
    lists[i].nStorK = stories[i];
    m_pModelDB->GetClassPont()->GetKeyListOfStory(stories[i], lists[i].points);
    m_pModelDB->GetClassMemb()->GetKeyListOfStory(stories[i], lists[i].membs);
    nRecords += lists[i].points.size() + lists[i].membs.size();
  }
  // A story is never split, so there are at most as many parts as stories.
  const unsigned nParts =
      static_cast<unsigned>(std::min<std::size_t>(calyra::WalkPartsFor(nRecords), std::max<std::size_t>(1, stories.size())));
  if (nParts <= 1) {
    for (const T_STORY_KEYS& list : lists) {
      for (UINT key : list.points) ReadPoint(key, false);
      for (UINT key : list.membs) ReadMember(key, false);
    }
    return;
  }
  // A large model is read in runs of whole stories side by side, each into stores of its own; a
  // part only reads the tables and the scene. Records the index puts in another story than their
  // own are read afterwards, one by one.
  std::vector<std::size_t> bounds{0};
  for (std::size_t i = 0, nSum = 0; i < lists.size(); ++i) {
    nSum += lists[i].points.size() + lists[i].membs.size();
    // Part k ends at the story where the running sum reaches k / nParts of all records. Four
    // stories of 100 records in two parts: the sum 200 meets 200 · 2 >= 400 · 1 after the second
    // story, which gives the bounds 0, 2, 4. Bounds still lacking at the end are filled with the
    // number of stories and give empty parts.
    if (bounds.size() < nParts && nSum * nParts >= nRecords * bounds.size()) bounds.push_back(i + 1);
  }
  while (bounds.size() <= nParts) bounds.push_back(lists.size());
  struct T_STORY_READ {
    UINT nStorK = 0;
    std::map<UINT, T_SCENE_PONT> points;
    std::map<UINT, T_SCENE_MEMB> membs;
    std::vector<UINT> dropped;  // members that cannot be shaped
  };
  struct T_PART_READ {
    std::vector<T_STORY_READ> stories;
    std::vector<UINT> strayPoints, strayMembs;
    int nRead = 0;
  };
  const CClassPont* pPont = m_pModelDB->GetClassPont();
  const CClassMemb* pMemb = m_pModelDB->GetClassMemb();
  // Nothing of the scene may be changed inside this function, since the parts run side by side.
  // That is why it calls the const Shape functions instead of ReadPoint and ReadMember, and why
  // the count is carried in nRead and added up later.
  std::vector<T_PART_READ> parts = calyra::RunSideBySide(nParts, [&](unsigned part) {
    T_PART_READ out;
    for (std::size_t i = bounds[part]; i < bounds[part + 1]; ++i) {
      T_STORY_READ read;
      read.nStorK = lists[i].nStorK;
      for (UINT key : lists[i].points) {
        const T_PONT_D* p = pPont->Find(key);
        if (p && p->nStorK != read.nStorK) {
          out.strayPoints.push_back(key);
          continue;
        }
        ++out.nRead;
        T_SCENE_PONT pt;
        // The hint makes appending cheap while the keys arrive in ascending order; with any other
        // order the map is still correct.
        if (p && ShapePoint(*p, pt)) read.points.emplace_hint(read.points.end(), key, pt);
      }
      for (UINT key : lists[i].membs) {
        const T_MEMB_D* p = pMemb->Find(key);
        if (p && p->nStorK != read.nStorK) {
          out.strayMembs.push_back(key);
          continue;
        }
        ++out.nRead;
        if (!p || !m_stories.count(p->nStorK)) continue;
        T_SCENE_MEMB m;
        if (ShapeMember(key, *p, m))
          read.membs.emplace_hint(read.membs.end(), key, std::move(m));
        else
          read.dropped.push_back(key);
      }
      out.stories.push_back(std::move(read));
    }
    return out;
  });
  for (T_PART_READ& part : parts) {
    // From here on the parts are finished and the scene's own stores can be written.
    m_nReadCount += part.nRead;
    for (T_STORY_READ& read : part.stories) {
      auto& points = m_storyPoints[read.nStorK];
      // An empty store takes over the whole map in one move. Otherwise the new records replace
      // those with the same key and the others stay.
      if (points.empty())
        points = std::move(read.points);
      else
        for (auto& [key, pt] : read.points) points.insert_or_assign(key, pt);
      auto& membs = m_storyMembs[read.nStorK];
      // A member that can no longer be shaped must not survive from an earlier reading.
      for (UINT key : read.dropped) membs.erase(key);
      if (membs.empty())
        membs = std::move(read.membs);
      else
        for (auto& [key, m] : read.membs) membs.insert_or_assign(key, std::move(m));
    }
  }
  // Done after all the merging, because a stray goes into the store of its own story, which may
  // belong to any part.
  for (T_PART_READ& part : parts) {
    for (UINT key : part.strayPoints) ReadPoint(key, false);
    for (UINT key : part.strayMembs) ReadMember(key, false);
  }
}

// Reads one point into the store of its story. With bMoved the key is first removed from the
// stores of the other stories, or from all of them when the record is gone; without it the caller
// vouches that there is no old place to look for.
void CModelScene::ReadPoint(UINT nKey, bool bMoved) {
  ++m_nReadCount;
  const T_PONT_D* p = m_pModelDB->GetClassPont()->Find(nKey);
  if (bMoved)
    for (auto& [story, points] : m_storyPoints)
      if (!p || story != p->nStorK) points.erase(nKey);
  T_SCENE_PONT pt;
  if (p && ShapePoint(*p, pt)) m_storyPoints[p->nStorK][nKey] = pt;
}

bool CModelScene::ShapePoint(const T_PONT_D& p, T_SCENE_PONT& pt) const {
  // The story must both have been read and still exist. A dirty key of a story not yet shown is
  // therefore passed over here and picked up when that story is read.
  auto story = m_readStories.count(p.nStorK) ? m_stories.find(p.nStorK) : m_stories.end();
  if (story == m_stories.end()) return false;
  const T_3D_STOR_INFO& si = story->second;
  // Reference 1 measures the offset down from the top of the story, any other value up from its
  // level. With level 3, height 4 and offset 0.5 the point lies at 6.5 or at 3.5.
  const double z = p.nOffsetRef == 1 ? si.dLevel + (si.dHeight - p.dOffset) : si.dLevel + p.dOffset;
  pt = T_SCENE_PONT{p.nNo, p.nStorK, p.nPlanFlag, C3DPoint(p.x, p.y, z)};
  return true;
}

// Works as ReadPoint does, with one addition: a member that fails to take shape is also removed
// from its own story, so that its old picture does not stay.
void CModelScene::ReadMember(UINT nKey, bool bMoved) {
  ++m_nReadCount;
  const T_MEMB_D* p = m_pModelDB->GetClassMemb()->Find(nKey);
  if (bMoved)
    for (auto& [story, membs] : m_storyMembs)
      if (!p || story != p->nStorK) membs.erase(nKey);
  if (!p || !m_readStories.count(p->nStorK) || !m_stories.count(p->nStorK)) return;
  T_SCENE_MEMB m;
  if (ShapeMember(nKey, *p, m))
    m_storyMembs[p->nStorK][nKey] = std::move(m);
  else if (auto kept = m_storyMembs.find(p->nStorK); kept != m_storyMembs.end())
    kept->second.erase(nKey);
}

// Builds the drawable form of one member: outline points, snap points, centre and, for some types,
// a solid shape. It changes nothing in the scene, so the parts of ReadStories can call it side by
// side. On false, m may be partly filled and must not be used.
bool CModelScene::ShapeMember(UINT nKey, const T_MEMB_D& rec, T_SCENE_MEMB& m) const {
  const CClassMemb* pMemb = m_pModelDB->GetClassMemb();
  const CClassPont* pPont = m_pModelDB->GetClassPont();
  const T_MEMB_D* p = &rec;
  auto story = m_readStories.count(p->nStorK) ? m_stories.find(p->nStorK) : m_stories.end();
  if (story == m_stories.end()) return false;
  const double level = story->second.dLevel;
  const double top = level + story->second.dHeight;
  const UINT t = static_cast<UINT>(p->nMembType);
  m = T_SCENE_MEMB{};
  m.nNo = p->nNo;
  m.nType = p->nMembType;
  m.nDrawType = p->nMembType;
  m.nStorK = p->nStorK;
  m.nMbtpK = p->nMbtpK;
  m.nPlanFlag = p->nPlanFlag;
  // A member whose point list is too short for its kind is left out; the others still count.
  bool ok = false;
  if (CClassMemb::IsColumn(t)) {
    // A column needs one node. It runs from the top of the story down to its level: with level 3
    // and height 4 the ends are at z = 7 and z = 3, and the lower one is the snap point.
    const T_PONT_D* base = p->nodes.empty() ? nullptr : pPont->Find(p->nodes.front());
    if (base) {
      m.pts = {C3DPoint(base->x, base->y, top), C3DPoint(base->x, base->y, top - story->second.dHeight)};
      m.snaps = {m.pts[1]};
      ok = true;
    }
  } else if (CClassMemb::IsBeam(t) || t == CClassMemb::MEMB_LINE) {
    // The two ends at the members' nodes (lowered by the level difference and the J-end height).
    std::vector<T_POINT3D> ends;
    if (pMemb->GetPontDList3D(nKey, ends) && ends.size() == 2) {
      m.pts = {ToC3D(ends[0]), ToC3D(ends[1])};
      m.bLine = true;
      ok = true;
    }
  } else if (CClassMemb::IsBrace(t)) {
    T_POINT3D a, b;
    if (p->nodes.size() >= 2 && pPont->Get3DPos(p->nodes[0], a) && pPont->Get3DPos(p->nodes[1], b)) {
      m.pts = {ToC3D(a), ToC3D(b)};
      m.bLine = true;
      ok = true;
    }
  } else if (CClassMemb::IsWall(t)) {
    // The list runs start bottom, end bottom, start top, end top: the outline is 1, 2, 4, 3.
    std::vector<T_POINT3D> q;
    if (pMemb->GetPontDList3DOfLineType(nKey, q) && q.size() == 4) {
      m.pts = {ToC3D(q[0]), ToC3D(q[1]), ToC3D(q[3]), ToC3D(q[2])};
      // The two bottom corners are the snap points.
      m.snaps = {ToC3D(q[0]), ToC3D(q[1])};
      ok = true;
    }
  } else if (CClassMemb::IsGeometryArea(t)) {
    // At least three nodes, and all of them must exist. The outline is laid flat at the top of the
    // story, whatever offset the nodes have.
    ok = p->nodes.size() >= 3;
    for (UINT k : p->nodes) {
      const T_PONT_D* q = pPont->Find(k);
      if (!q) {
        ok = false;
        break;
      }
      m.pts.emplace_back(q->x, q->y, top);
    }
  }
  if (!ok) return false;
  // Slabs get a draw type of their own while nType keeps the recorded type. The order of the tests
  // counts: a slab kind with value 1 or 2 is settled before the cantilever flag is looked at.
  if (t == CClassMemb::MEMB_SLAB) {
    const CClassMbtp* pMbtp = m_pModelDB->GetTable<CClassMbtp>();
    const T_MBTP_D* pType = pMbtp ? pMbtp->Find(p->nMbtpK) : nullptr;
    if (pType && pType->nKind == T_MBTP_D::KIND_SLAB && pType->nValue == 1)
      m.nDrawType = 306;
    else if (pType && pType->nKind == T_MBTP_D::KIND_SLAB && pType->nValue == 2)
      m.nDrawType = 316;
    else if (pType && pType->nCantilever)
      m.nDrawType = 317;
  }
  // The average of the outline points. CollectMembers takes the depth of the member from it and
  // offers it as a snap point.
  m.centre = Mean(m.pts);
  // The model view draws columns and pedestals as prisms, every other member by its lines.
  if (p->nMembType == CClassMemb::MEMB_COLUMN || p->nMembType == CClassMemb::MEMB_PEDESTAL)
    m.shape = MakeShape(false, m_pModelDB, nKey, m_opt.bHideLine ? 0 : 1, m_opt.bHideLine && m_opt.bShapeOption,
                        m_opt.bShrink);
  return true;
}

void CModelScene::ReadResults() {
  if (m_bResultsRead) return;
  m_resultNodes.clear();
  m_resultElems.clear();
  // Set before the tables are looked up, so that a database without result tables is not tried
  // again on each drawing. InvalidateAll or a change in that database lowers the flag.
  m_bResultsRead = true;
  const CClassPNode* pNode = m_pPostDB ? m_pPostDB->GetTable<CClassPNode>() : nullptr;
  const CClassPElem* pElem = m_pPostDB ? m_pPostDB->GetTable<CClassPElem>() : nullptr;
  if (!pNode || !pElem) return;
  // Nodes come first: the elements below copy their corner positions from m_resultNodes.
  for (const auto& [key, rec] : pNode->GetRecords()) {
    ++m_nReadCount;
    m_resultNodes[key] = C3DPoint(rec.x, rec.y, rec.z);
  }
  for (const auto& [key, rec] : pElem->GetRecords()) {
    ++m_nReadCount;
    T_SCENE_ELEM e;
    e.nType = rec.nElemType;
    bool ok = !rec.nodes.empty();
    for (UINT n : rec.nodes) {
      auto it = m_resultNodes.find(n);
      if (it == m_resultNodes.end()) {
        ok = false;
        break;
      }
      e.pts.push_back(it->second);
    }
    // An element without nodes, or with one that is unknown, is left out whole.
    if (!ok) continue;
    // The shape may be null; the element is kept with its points all the same.
    e.shape = MakeShape(true, m_pPostDB, key, 1, 0, 0);
    m_resultElems[key] = std::move(e);
  }
}

// ---------------------------------------------------------------------------------------------
// Projection

void CModelScene::BuildMatrices() {
  m_camera.BuildViewMatrix(m_view);
  m_camera.BuildScreenMatrix(m_screen);
  // The option is frozen together with the matrices. If it is switched between two drawings,
  // WorldToScreen still agrees with the picture on the screen.
  m_bDrawnPerspective = m_opt.bPerspective;
}

void CModelScene::ResetBoxes() {
  m_modelMin = C3DPoint(kEmptyMin, kEmptyMin, kEmptyMin);
  m_modelMax = C3DPoint(kEmptyMax, kEmptyMax, kEmptyMax);
  m_viewMin = C2DPoint(kEmptyMin, kEmptyMin);
  m_viewMax = C2DPoint(kEmptyMax, kEmptyMax);
}

// Projects with the matrices of the current pass. With bGrow a valid point also widens the model
// box in world coordinates and the view box in view coordinates, the two boxes ZoomFit reads; a
// point the projection rejects leaves them alone.
T_PIXEL CModelScene::ProjectPoint(const C3DPoint& pt, bool bGrow, double* pDepth, BOOL* pbValid) {
  C2DPoint xy;
  double depth = 0.0;
  BOOL bValid = TRUE;
  const T_PIXEL px = ProjectPointToScreen(m_view, m_screen, pt, xy, depth, m_bDrawnPerspective, &bValid);
  if (pDepth) *pDepth = depth;
  if (pbValid) *pbValid = bValid;
  if (bGrow && bValid) {
    m_modelMin = C3DPoint(std::min(m_modelMin.x, pt.x), std::min(m_modelMin.y, pt.y), std::min(m_modelMin.z, pt.z));
    m_modelMax = C3DPoint(std::max(m_modelMax.x, pt.x), std::max(m_modelMax.y, pt.y), std::max(m_modelMax.z, pt.z));
    m_viewMin = C2DPoint(std::min(m_viewMin.x, xy.x), std::min(m_viewMin.y, xy.y));
    m_viewMax = C2DPoint(std::max(m_viewMax.x, xy.x), std::max(m_viewMax.y, xy.y));
  }
  return px;
}

// The same projection for callers outside a pass: it leaves the boxes untouched and uses the
// matrices of the last drawing, not a camera changed since.
T_PIXEL CModelScene::WorldToScreen(const C3DPoint& pt, double* pDepth, BOOL* pbValid) const {
  C2DPoint xy;
  double depth = 0.0;
  const T_PIXEL px = ProjectPointToScreen(m_view, m_screen, pt, xy, depth, m_bDrawnPerspective, pbValid);
  if (pDepth) *pDepth = depth;
  return px;
}

// The pointer leads into m_points and holds until the points are collected again. The index stores
// positions because the vector may move while it grows.
const T_DRAW_PONT_INFO* CModelScene::FindPoint(UINT nKey) const {
  auto it = m_pointIndex.find(nKey);
  return it == m_pointIndex.end() ? nullptr : &m_points[it->second];
}

void CModelScene::CollectPoints() {
  m_points.clear();
  m_pointIndex.clear();
  if (!m_nStory || !m_stories.count(m_nStory)) return;
  const bool bPlan = IsPlanViewMode();
  const bool bSnap = m_opt.bPoint && m_opt.bSnapPoint;
  auto visit = [&](UINT key, const T_SCENE_PONT& p) {
    if (bPlan && m_opt.bSnapOtherStories && bSnap && p.nStorK != m_nStory && IsShown(CViewCtrl::SEL_PONT, key)) {
      // A 3-D snap: the nodes of the other stories are candidates, not drawn.
      BOOL bValid = TRUE;
      const T_PIXEL px = ProjectPoint(p.pos, false, nullptr, &bValid);
      // Projected without growing the boxes, so ZoomFit does not make room for nodes that are not
      // drawn.
      if (bValid) AddSnap(px, p.pos);
      return;
    }
    // A plan shows one story and, if so asked, only the points with the plan flag. The other views
    // pass over this test and show all stories.
    if (bPlan && (p.nStorK != m_nStory || (m_opt.bPlanFlagOnly && !p.nPlanFlag))) return;
    if (!IsShown(CViewCtrl::SEL_PONT, key)) return;
    double depth = 0.0;
    BOOL bValid = TRUE;
    const T_PIXEL px = ProjectPoint(p.pos, true, &depth, &bValid);
    if (!bValid) return;
    m_pointIndex[key] = m_points.size();
    m_points.push_back(T_DRAW_PONT_INFO{key, p.nNo, px.x, px.y, depth});
    if (bSnap) AddSnap(px, p.pos);
  };
  // A plan walks through the current story alone unless snapping needs the others too; 0 stands
  // for all stories.
  ForEachOfStories(m_storyPoints, bPlan && !(m_opt.bSnapOtherStories && bSnap) ? m_nStory : 0, visit);
}

void CModelScene::CollectMembers() {
  // Counts the records in use. m_membs is not cleared, so its records and their point vectors are
  // filled again without new allocation; the resize at the end cuts off what the previous pass had
  // in excess.
  size_t n = 0;
  m_membSrc.clear();
  if (m_nStory && m_stories.count(m_nStory)) {
    const bool bPlan = IsPlanViewMode();
    const bool bSnap = m_opt.bMember && m_opt.bSnapMember;
    const int nDivide = m_opt.nDivideSnap;
    std::vector<T_PIXEL> pixels;
    auto visit = [&](UINT key, const T_SCENE_MEMB& m) {
      if (bPlan && m_opt.bSnapOtherStories && bSnap && m.nStorK != m_nStory && IsShown(CViewCtrl::SEL_MEMB, key)) {
        // A 3-D snap: the member points of the other stories are candidates, not drawn.
        BOOL bCentre = TRUE;
        const T_PIXEL c = ProjectPoint(m.centre, false, nullptr, &bCentre);
        if (bCentre) AddSnap(c, m.centre);
        for (const C3DPoint& q : m.snaps) {
          BOOL bValid = TRUE;
          const T_PIXEL px = ProjectPoint(q, false, nullptr, &bValid);
          if (bValid) AddSnap(px, q);
        }
        return;
      }
      if (bPlan && (m.nStorK != m_nStory || (m_opt.bPlanFlagOnly && !m.nPlanFlag))) return;
      if (!IsShown(CViewCtrl::SEL_MEMB, key)) return;
      // A member with a point the perspective cannot show is left out whole.
      pixels.clear();
      bool ok = true;
      for (const C3DPoint& pt : m.pts) {
        BOOL bValid = TRUE;
        pixels.push_back(ProjectPoint(pt, true, nullptr, &bValid));
        ok = ok && bValid;
      }
      double depth = 0.0;
      BOOL bValid = TRUE;
      // The centre is tried without growing the boxes, as the member may still be rejected. It is
      // projected again with growth once the member is accepted.
      ProjectPoint(m.centre, false, &depth, &bValid);
      if (!ok || !bValid) return;
      const T_PIXEL centre = ProjectPoint(m.centre, true);
      if (n == m_membs.size()) m_membs.emplace_back();
      T_DRAW_MEMB_INFO& rec = m_membs[n++];
      rec.nKey = key;
      rec.nNo = m.nNo;
      rec.nType = m.nType;
      rec.dDepth = depth;
      rec.pts.assign(pixels.begin(), pixels.end());
      // Entry i belongs to m_membs[i] and points into m_storyMembs, so it is valid until ReadModel
      // next changes that store.
      m_membSrc.push_back(&m);
      if (!bSnap) return;
      AddSnap(centre, m.centre);
      for (const C3DPoint& s : m.snaps) {
        BOOL bSnapValid = TRUE;
        const T_PIXEL px = ProjectPoint(s, true, nullptr, &bSnapValid);
        if (bSnapValid) AddSnap(px, s);
      }
      if (m.bLine && nDivide >= 2 && m.pts.size() == 2)
        for (int i = 1; i < nDivide; ++i) {
          // Inner division points only: nDivide = 4 gives the fractions 0.25, 0.5 and 0.75, and
          // the ends are left out.
          const double f = static_cast<double>(i) / nDivide;
          const C3DPoint q(m.pts[0].x + f * (m.pts[1].x - m.pts[0].x), m.pts[0].y + f * (m.pts[1].y - m.pts[0].y),
                           m.pts[0].z + f * (m.pts[1].z - m.pts[0].z));
          BOOL bDivValid = TRUE;
          const T_PIXEL px = ProjectPoint(q, true, nullptr, &bDivValid);
          if (bDivValid) AddSnap(px, q);
        }
    };
    ForEachOfStories(m_storyMembs, bPlan && !(m_opt.bSnapOtherStories && bSnap) ? m_nStory : 0, visit);
  }
  m_membs.resize(n);
}

void CModelScene::CollectDmlns() {
  for (auto& list : m_dmlns) list.clear();
  if (m_bPostMode || !m_pModelDB) return;
  if (!m_bDmlnChooser && !m_opt.bDmlnCenter && !m_opt.bDmlnWall) return;
  const CClassTrln* pTrln = m_pModelDB->GetTable<CClassTrln>();
  const CClassDmln* pDmln = m_pModelDB->GetTable<CClassDmln>();
  const CClassDmpt* pDmpt = m_pModelDB->GetTable<CClassDmpt>();
  if (!pTrln || !pDmln || !pDmpt) return;
  if (!m_bDmlnChooser && m_opt.nDmlnSet == 0) {
    if (!pTrln->GetCount()) return;
    m_opt.nDmlnSet = pTrln->GetRecords().begin()->first;
    // OnDraw had reset the manager with the signature of set 0; the set chosen just now needs a
    // reset of its own.
    m_dmlnMgr.Reset(m_pModelDB, DmlnSignature());
  }
  if (!m_nStory) return;
  // Lines and end points are stored flat, with x and y alone. All of them are placed at this level
  // of the shown story.
  const double z = m_pModelDB->GetClassStor()->GetTracingLnLvl(m_nStory);
  const bool bSnap = m_opt.bSnapDmln != 0;

  // Crossings found by an earlier drawing.
  const bool bKnown = m_dmlnMgr.HasCrossings();
  if (bKnown)
    for (const C3DPoint& c : m_dmlnMgr.GetCrossings()) {
      const C3DPoint pt(c.x, c.y, z);
      BOOL bValid = TRUE;
      const T_PIXEL px = ProjectPoint(pt, true, nullptr, &bValid);
      if (bValid && bSnap) AddSnap(px, pt);
    }

  // Each end point is projected once.
  std::unordered_map<UINT, std::pair<T_PIXEL, BOOL>> ends;
  // Lines share end points, so the pixel and its validity are remembered per point, which also
  // keeps the snap point from being added twice. A point missing from the table counts as invalid,
  // and its lines are skipped.
  auto endPixel = [&](UINT nDmpt, bool bSnapEnd, BOOL& bValid) -> T_PIXEL {
    auto it = ends.find(nDmpt);
    if (it != ends.end()) {
      bValid = it->second.second;
      return it->second.first;
    }
    const T_DMPT_D* p = pDmpt->Find(nDmpt);
    if (!p) {
      bValid = FALSE;
      return T_PIXEL{};
    }
    const C3DPoint pt(p->x, p->y, z);
    const T_PIXEL px = ProjectPoint(pt, true, nullptr, &bValid);
    ends[nDmpt] = {px, bValid};
    if (bValid && bSnapEnd) AddSnap(px, pt);
    return px;
  };

  std::vector<UINT> candidates, crossed;
  std::vector<T_DMPT_D> points;
  std::vector<int> inner;
  for (const auto& [key, line] : pDmln->GetRecords()) {
    if (!IsDmlnShown(line.nTrlnK, line.nKind)) continue;
    const bool bCentre = line.nKind == 0 || line.nKind == 2;
    BOOL b1 = TRUE, b2 = TRUE;
    const T_PIXEL s = endPixel(line.nDmptK1, bSnap && bCentre, b1);
    const T_PIXEL e = endPixel(line.nDmptK2, bSnap && bCentre, b2);
    if (!b1 || !b2) continue;
    // Kinds 0, 2 and 4 go to lists 0, 1 and 2. Other kinds are not listed for drawing but still
    // take part in the crossings below.
    const int list = line.nKind == 0 ? 0 : line.nKind == 2 ? 1 : line.nKind == 4 ? 2 : -1;
    if (list >= 0) m_dmlns[static_cast<size_t>(list)].push_back(T_DRAW_LINE_INFO{line.nKind, key, s.x, s.y, e.x, e.y});
    // Lines of kind 4 have no crossings worked out, and nothing is left to find once the crossings
    // are known.
    if (line.nKind == 4 || bKnown) continue;
    // Crossings with the lines stored before this one (of the same drawing), so that every
    // crossing is found once.
    m_dmlnMgr.FindOverlapping(line, candidates);
    std::erase_if(candidates, [&](UINT k) {
      const T_DMLN_D* other = pDmln->Find(k);
      return !other || other->nTrlnK != line.nTrlnK;
    });
    // The vector is shared by all turns of the loop. Without the clear, a line without candidates
    // would take over the crossings of the line before.
    if (!candidates.empty())
      pDmln->GetIntersectPointBy2Dmln(key, crossed, points, inner, candidates);
    else
      points.clear();
    for (const T_DMPT_D& c : points) {
      if (c.nType != T_DMPT_D::TYPE_CROSSING) continue;
      // Kept with z = 0, since the level depends on the shown story; a later pass puts in its own
      // z.
      m_dmlnMgr.AddCrossing(C3DPoint(c.x, c.y, 0.0));
      const C3DPoint pt(c.x, c.y, z);
      BOOL bValid = TRUE;
      const T_PIXEL px = ProjectPoint(pt, true, nullptr, &bValid);
      if (bValid && bSnap) AddSnap(px, pt);
    }
    C2DRect box;
    // Added after the search, so a line does not find itself and a pair is met once, at the later
    // of its two lines.
    if (m_dmlnMgr.GetLineBox(line, box)) m_dmlnMgr.AddBox(key, box);
  }
  // Set after the whole walk, so that a later pass can take the crossings from the manager.
  if (!bKnown) m_dmlnMgr.SetCrossingsKnown();
}

// Fills the same list and index as CollectPoints, so FindPoint works in both modes. The key of a
// result node also serves as its number.
void CModelScene::CollectResultNodes() {
  m_points.clear();
  m_pointIndex.clear();
  for (const auto& [key, pt] : m_resultNodes) {
    if (!IsShown(CViewCtrl::SEL_RESULT_NODE, key)) continue;
    double depth = 0.0;
    BOOL bValid = TRUE;
    const T_PIXEL px = ProjectPoint(pt, true, &depth, &bValid);
    if (!bValid) continue;
    m_pointIndex[key] = m_points.size();
    m_points.push_back(T_DRAW_PONT_INFO{key, key, px.x, px.y, depth});
  }
}

void CModelScene::CollectResultElements() {
  m_membs.clear();
  m_membSrc.clear();
  m_elemSrc.clear();
  for (const auto& [key, e] : m_resultElems) {
    if (!IsShown(CViewCtrl::SEL_RESULT_MEMB, key)) continue;
    T_DRAW_MEMB_INFO rec;
    rec.nKey = key;
    rec.nNo = key;
    rec.nType = e.nType;
    bool ok = true;
    for (const C3DPoint& pt : e.pts) {
      BOOL bValid = TRUE;
      rec.pts.push_back(ProjectPoint(pt, true, nullptr, &bValid));
      ok = ok && bValid;
    }
    double v[4];
    // Just the depth of the centre is wanted here, so it stops at view space and takes the third
    // component.
    ok = ok && ProjectPointToView(m_view, Mean(e.pts), m_bDrawnPerspective, v);
    if (!ok) continue;
    rec.dDepth = v[2];
    m_membs.push_back(std::move(rec));
    // Runs parallel to m_membs, as m_membSrc does for the model, and points into m_resultElems.
    m_elemSrc.push_back(&e);
  }
}

// ---------------------------------------------------------------------------------------------
// One drawing pass

void CModelScene::Draw(ICanvas& dc) {
  DrawBackground(dc);
  OnDraw(&dc);
}

// One full pass. A null canvas runs all the collecting and measuring without painting, which is
// how ZoomFit obtains the boxes.
void CModelScene::OnDraw(ICanvas* pDC) {
  m_snap.Reset();
  m_bProjected = true;
  if (!GetCurrentDB()) {
    // Without a database the lists of the last pass must not remain, or lookups would find things
    // that are no longer there.
    m_points.clear();
    m_pointIndex.clear();
    m_membs.clear();
    m_membSrc.clear();
    for (auto& list : m_dmlns) list.clear();
    return;
  }
  if (m_bPostMode) {
    DrawPostMode(pDC);
    return;
  }
  m_dmlnMgr.Reset(m_pModelDB, DmlnSignature());
  BuildMatrices();
  if (pDC) DrawAxes(*pDC);
  // Placed after the axes, so that the boxes start empty for the collecting steps.
  ResetBoxes();
  // This order is needed: ReadModel looks up the stories, and the collecting steps project what it
  // has stored.
  CollectStories();
  ReadModel();
  CollectPoints();
  CollectMembers();
  CollectDmlns();
  if (pDC) {
    // Later calls paint over earlier ones: lines at the bottom, then members, points, openings and
    // labels.
    DrawDmlns(*pDC);
    if (m_opt.bMember) DrawMembers(*pDC);
    if (m_opt.bPoint) DrawPoints(*pDC);
    if (m_opt.bWallOpening) DrawWallOpenings(*pDC);
    DrawViewLabels(*pDC, *this, ExportDisplaySetting::GetViewLabels());
  }
  // Called without a canvas as well, unlike the drawing steps above.
  if (m_opt.bPointGrid) DrawPointGrid(pDC);
}
