/*
 * Makes the story results of a linear run. MakePlan does what does not depend on the load case: it
 * ties stories to solver nodes and elements, picks the member ends whose forces make up the story
 * shear, and sums weights and masses. Compute reads that plan with one case's solver results and
 * adds one row of each kind per story. Stories are referred to by their position in plan.stories,
 * with -1 for none. The plan holds indices into the solver model, so Compute must be given the
 * model it was made from.
 */
#include "storyresultbuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/engine/linearrecovery.h"
#include "platform/db/engine/sectionproperties.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/storynodes.h"
#include "platform/db/unitctrl.h"

namespace {

// One member or slab of a story as a point mass.
struct T_POINT_MASS {
  double dWeight = 0.0;  // N, its self weight
  double dDead = 0.0;    // N, the dead floor load it carries into the mass
  Eigen::Vector2d at = Eigen::Vector2d::Zero();
};

// The area and centroid of a plan polygon.
double PolygonArea(const std::vector<Eigen::Vector2d>& ring, Eigen::Vector2d& centroid) {
  // Shoelace sum: a2 is twice the signed area, negative for a clockwise ring. The sign cancels in
  // c / (3·a2), so the centroid holds for either direction. The square (0,0), (2,0), (2,2), (0,2)
  // gives a2 = 8 and c = (24, 24), hence centroid (1, 1) and area 4.
  double a2 = 0.0;
  Eigen::Vector2d c = Eigen::Vector2d::Zero();
  for (size_t i = 0; i < ring.size(); ++i) {
    const Eigen::Vector2d& p = ring[i];
    const Eigen::Vector2d& q = ring[(i + 1) % ring.size()];
    const double cross = p.x() * q.y() - q.x() * p.y();
    a2 += cross;
    c += (p + q) * cross;
  }
  if (std::fabs(a2) > 0.0) {
    centroid = c / (3.0 * a2);
  } else {
    // A ring without area, such as collinear points, takes the mean of its corners, as the formula
    // would divide by zero.
    centroid = Eigen::Vector2d::Zero();
    for (const Eigen::Vector2d& p : ring) centroid += p / static_cast<double>(ring.size());
  }
  return std::fabs(a2) / 2.0;
}

}  // namespace

// The order of steps matters: the stories come first because storyOf looks them up for nodes,
// elements and members, and the weight and mass lists are sized from their final number.
T_STORY_PLAN CStoryResultBuilder::MakePlan(const DB_CDataBase& post, const DB_CDataBase& model,
                                           const T_LINEAR_MODEL& lm) {
  T_STORY_PLAN plan;
  constexpr int N = T_DOC_SETTINGS::FORCE_N, M = T_DOC_SETTINGS::LENGTH_M;
  // Each factor is the conversion of 1.0, so it can multiply any value of its kind; an area takes
  // len twice.
  const double len = CUnitCtrl::ConvValueCurUnit2TgtUnit(N, M, CUnitCtrl::KIND_LENGTH, 1.0);
  const double press = CUnitCtrl::ConvValueCurUnit2TgtUnit(N, M, CUnitCtrl::KIND_PRESSURE, 1.0);
  const double gamma = CUnitCtrl::ConvValueCurUnit2TgtUnit(N, M, CUnitCtrl::KIND_UNIT_WEIGHT, 1.0);
  const CFrameModel& fm = lm.model;
  for (size_t i = 0; i < fm.nodes.size(); ++i) plan.nodeIndex[fm.nodes[i].nId] = static_cast<int>(i);
  for (size_t i = 0; i < fm.elements.size(); ++i) plan.elemIndex[fm.elements[i].nId] = static_cast<int>(i);
  auto nodeIndex = [&](UINT nKey) {
    auto it = plan.nodeIndex.find(static_cast<int>(nKey));
    return it == plan.nodeIndex.end() ? -1 : it->second;
  };

  const CClassPStor* pStors = post.GetTable<CClassPStor>();
  const CClassPMdul* pMduls = post.GetTable<CClassPMdul>();
  const CClassPNode* pNodes = post.GetTable<CClassPNode>();
  const CClassPElem* pElems = post.GetTable<CClassPElem>();
  const CClassPMemb* pMembs = post.GetTable<CClassPMemb>();
  const CClassPSect* pSects = post.GetTable<CClassPSect>();
  const CClassPMatl* pMatls = post.GetTable<CClassPMatl>();
  const CClassPWall* pWalls = post.GetTable<CClassPWall>();
  if (!pNodes || !pMembs) return plan;

  // The stories with story nodes in the solver model.
  std::map<UINT, size_t> storyIndex;
  for (const T_STORY_NODE_SET& set : CStoryNodes::Collect(post)) {
    T_STORY_PLAN::T_STORY s;
    s.nStorK = set.nStorK;
    s.nMdulK = set.nMdulK;
    if (const T_PSTOR_D* p = pStors ? pStors->Find(set.nStorK) : nullptr) {
      s.strStor = p->strName;
      s.dHeight = p->dHeight * len;
    }
    if (const T_PMDUL_D* p = pMduls ? pMduls->Find(set.nMdulK) : nullptr) s.strMdul = p->strName;
    for (const T_STORY_NODE& n : set.nodes) {
      const int i = nodeIndex(n.nNodeK);
      if (i < 0) continue;
      // A story node outside the solver model is left out above, but a missing lower node is kept
      // as -1. Compute reads that as zero displacement, so the drift is then the node's whole
      // displacement.
      s.nodes.push_back({i, nodeIndex(n.nLowerK), n.nNodeK, fm.nodes[static_cast<size_t>(i)].pos.head<2>()});
    }
    // A story without nodes gets no index. Its members and loads then count for no story, and the
    // averages in Compute cannot divide by zero.
    if (s.nodes.empty()) continue;
    storyIndex[s.nStorK] = plan.stories.size();
    plan.stories.push_back(std::move(s));
  }
  auto storyOf = [&](UINT nStorK) {
    auto it = storyIndex.find(nStorK);
    return it == storyIndex.end() ? -1 : static_cast<int>(it->second);
  };

  // The story of every solver node and element, for the loads.
  plan.storyOfNode.assign(fm.nodes.size(), -1);
  // Solver nodes without an analysis node keep -1, so loads on them enter the case total but no
  // story.
  for (const auto& [nId, nKey] : lm.nodeKeys)
    if (const T_PNODE_D* p = pNodes->Find(nKey); p && plan.nodeIndex.count(nId))
      plan.storyOfNode[static_cast<size_t>(plan.nodeIndex[nId])] = storyOf(p->nStorK);
  plan.storyOfElem.assign(fm.elements.size(), -1);
  // The top ends of the columns and braces (one per member, its highest) and of the piers.
  std::map<UINT, std::pair<size_t, double>> highest;  // analysis member → element index, top height
  for (size_t i = 0; i < fm.elements.size(); ++i) {
    const T_FRAME_ELEMENT& e = fm.elements[i];
    auto ref = lm.elemRefs.find(e.nId);
    if (ref == lm.elemRefs.end()) continue;
    const T_PMEMB_D* m = pMembs->Find(ref->second.nPMembK);
    UINT nStorK = m ? m->nStorK : 0;
    // A member with no story of its own falls back to the story of its analysis element.
    if (!nStorK && pElems)
      if (const T_PELEM_D* pe = pElems->Find(ref->second.nPElemK)) nStorK = pe->nStorK;
    const int s = storyOf(nStorK);
    // Stored before the foundation test below, so loads on foundation elements still count for
    // their story, although their ends give no story shear.
    plan.storyOfElem[i] = s;
    if (s < 0 || !m || m->bFoundation) continue;
    const auto ia = plan.nodeIndex.find(e.nNodeI), ib = plan.nodeIndex.find(e.nNodeJ);
    if (ia == plan.nodeIndex.end() || ib == plan.nodeIndex.end()) continue;
    const double zI = fm.nodes[static_cast<size_t>(ia->second)].pos.z();
    const double zJ = fm.nodes[static_cast<size_t>(ib->second)].pos.z();
    // At equal heights the J end counts as the top.
    const bool bJ = zJ >= zI;
    // Each pier element gives a top of its own. A column or brace may be split into several
    // elements, and only its highest counts, or the same shear would be added more than once.
    if (ref->second.role == T_LINEAR_ELEM_REF::PIER) {
      plan.tops.push_back({static_cast<size_t>(s), i, bJ, true});
    } else if (ref->second.role != T_LINEAR_ELEM_REF::ARM &&
               (CStoryNodes::IsColumnType(m->nMembType) || CStoryNodes::IsBraceType(m->nMembType))) {
      const double zTop = std::max(zI, zJ);
      auto [it, bNew] = highest.try_emplace(ref->second.nPMembK, i, zTop);
      // Only a strictly higher top replaces the stored one: tops at 3, 6 and 6 m keep the first at
      // 6 m.
      if (!bNew && zTop > it->second.second) it->second = {i, zTop};
    }
  }
  // Only elements that passed the tests above are in this map, so their story is not -1 and both
  // their nodes are in the index.
  for (const auto& [k, top] : highest) {
    const size_t i = top.first;
    const T_FRAME_ELEMENT& e = fm.elements[i];
    const double zI = fm.nodes[static_cast<size_t>(plan.nodeIndex[e.nNodeI])].pos.z();
    const double zJ = fm.nodes[static_cast<size_t>(plan.nodeIndex[e.nNodeJ])].pos.z();
    plan.tops.push_back({static_cast<size_t>(plan.storyOfElem[i]), i, zJ >= zI, false});
  }

  // Weights by family and point masses, per story.
  std::vector<std::array<double, T_TSWT_D::COUNT>> weights(plan.stories.size());
  std::vector<std::vector<T_POINT_MASS>> masses(plan.stories.size());
  auto unitWeight = [&](UINT nMatlK) {
    const T_PMATL_D* p = pMatls ? pMatls->Find(nMatlK) : nullptr;
    // A missing material gives weight 0, so the part stays in the list without adding mass.
    return p ? p->dUnitWeight * gamma : 0.0;
  };
  // Mean plan position, in m, of the nodes that are found; if none is, the result is the origin.
  auto plan2 = [&](const std::vector<UINT>& nodes) {
    Eigen::Vector2d c = Eigen::Vector2d::Zero();
    size_t n = 0;
    for (UINT k : nodes)
      if (const T_PNODE_D* p = pNodes->Find(k)) {
        c += Eigen::Vector2d(p->x, p->y) * len;
        ++n;
      }
    return n ? Eigen::Vector2d(c / static_cast<double>(n)) : c;
  };
  for (const auto& [key, m] : pMembs->GetRecords()) {
    const int s = storyOf(m.nStorK);
    if (s < 0 || m.bFoundation) continue;
    // COUNT stands for no family, and such members are skipped below.
    size_t family = T_TSWT_D::COUNT;
    if (CStoryNodes::IsColumnType(m.nMembType))
      family = T_TSWT_D::COLUMN;
    else if (CStoryNodes::IsBeamType(m.nMembType))
      family = T_TSWT_D::BEAM;
    else if (CStoryNodes::IsBraceType(m.nMembType))
      family = T_TSWT_D::BRACE;
    if (family == T_TSWT_D::COUNT) continue;
    UINT nMatlK = 0, nSectK = 0, nThikK = 0;
    if (!pMembs->GetMatlSectThik(key, nMatlK, nSectK, nThikK)) continue;
    const T_PSECT_D* sect = pSects ? pSects->Find(nSectK) : nullptr;
    T_SECTION_PROPS props;
    // A member whose section is missing or has no rule adds neither weight nor mass.
    if (!sect || !CSectionProperties::Compute(*sect, props)) continue;
    // With len = 0.001 for mm, an area of 300000 and a length of 6000 become 0.3 m² · 6 m = 1.8
    // m³; at 24000 N/m³ that weighs 43200 N.
    const double w = unitWeight(nMatlK) * props.A * len * len * m.dLength * len;
    weights[static_cast<size_t>(s)][family] += w;
    masses[static_cast<size_t>(s)].push_back({w, 0.0, plan2(m.nodes)});
  }
  if (pWalls)
    for (const auto& [seq, wall] : pWalls->GetRecords()) {
      // A wall record is placed through its member, which gives both the story and the corners
      // whose mean is the mass position.
      const T_PMEMB_D* m = pMembs->Find(wall.nPMembK);
      const int s = m ? storyOf(m->nStorK) : -1;
      if (s < 0) continue;
      UINT nMatlK = 0, nSectK = 0, nThikK = 0;
      pMembs->GetMatlSectThik(wall.nPMembK, nMatlK, nSectK, nThikK);
      const double w = unitWeight(nMatlK) * wall.dThickness * wall.dLength * wall.dHeight * len * len * len;
      weights[static_cast<size_t>(s)][T_TSWT_D::WALL] += w;
      masses[static_cast<size_t>(s)].push_back({w, 0.0, plan2(m->corners)});
    }
  // Slabs, from the modelling database's outlines.
  const CClassMemb* pModelMembs = model.GetClassMemb();
  const CClassThik* pThik = model.GetTable<CClassThik>();
  const CClassMatl* pModelMatls = model.GetTable<CClassMatl>();
  const CClassSbla* pSbla = model.GetTable<CClassSbla>();
  const CClassSltp* pSltp = model.GetTable<CClassSltp>();
  if (pModelMembs)
    for (const auto& [key, m] : pModelMembs->GetRecords()) {
      if (!CStoryNodes::IsSlabType(m.nMembType) || m.coords.size() < 3) continue;
      const int s = storyOf(m.nStorK);
      if (s < 0) continue;
      std::vector<Eigen::Vector2d> ring;
      for (const auto& p : m.coords) ring.emplace_back(p.x * len, p.y * len);
      Eigen::Vector2d c;
      const double area = PolygonArea(ring, c);
      // For slabs nSectK is the key into the thickness table.
      const double t = pThik ? pThik->GetThickness(m.nSectK) * len : 0.0;
      const T_MATL_D* mat = pModelMatls ? pModelMatls->Find(m.nMatlK) : nullptr;
      const double w = (mat ? mat->dUnitWeight * gamma : 0.0) * t * area;
      // The dead floor load goes into the point mass only; the weight table keeps the self weight
      // alone.
      double dead = 0.0;
      if (const T_SBLA_D* a = pSbla ? pSbla->Find(key) : nullptr)
        if (const T_SLTP_D* type = pSltp ? pSltp->Find(a->nSltpK) : nullptr) dead = type->dDead * press * area;
      weights[static_cast<size_t>(s)][T_TSWT_D::SLAB] += w;
      masses[static_cast<size_t>(s)].push_back({w, dead, c});
    }

  for (size_t s = 0; s < plan.stories.size(); ++s) {
    T_STORY_PLAN::T_STORY& st = plan.stories[s];
    T_TSWT_D wt{st.strMdul, st.strStor, weights[s]};
    // Cleared first, then summed over the families that come before SUM, so the total never
    // includes itself.
    wt.dVal[T_TSWT_D::SUM] = 0.0;
    for (size_t f = 0; f < T_TSWT_D::SUM; ++f) wt.dVal[T_TSWT_D::SUM] += wt.dVal[f];
    plan.weights[st.nStorK] = wt;

    double total = 0.0;
    Eigen::Vector2d centre = Eigen::Vector2d::Zero();
    for (const T_POINT_MASS& p : masses[s]) {
      const double m = (p.dWeight + p.dDead) / T_STORY_PLAN::kGravity;
      total += m;
      centre += m * p.at;
    }
    if (total > 0.0) {
      centre /= total;
    } else {
      // Without mass the centre is the mean position of the story's nodes, of which there is at
      // least one.
      for (const T_STORY_PLAN::T_NODE& n : st.nodes) centre += n.plan / static_cast<double>(st.nodes.size());
    }
    double rot = 0.0;
    // The parts count as points about the centre found above, so this needs a second pass: a mass
    // of 1000 at 3 m adds 9000.
    for (const T_POINT_MASS& p : masses[s]) rot += (p.dWeight + p.dDead) / T_STORY_PLAN::kGravity * (p.at - centre).squaredNorm();
    T_TSMS_D ms{st.strMdul, st.strStor, {total, total, total, rot, centre.x(), centre.y()}};
    plan.masses[st.nStorK] = ms;
    double best = 0.0;
    for (size_t i = 0; i < st.nodes.size(); ++i) {
      const double d = (st.nodes[i].plan - centre).squaredNorm();
      // The first node seeds best, and the strict comparison keeps the earlier of two equally near
      // nodes. Compute reports this node's drift separately.
      if (i == 0 || d < best) {
        best = d;
        st.nCentreNode = i;
      }
    }
  }
  return plan;
}

// Replaces the contents of rows. The loads are summed first because their resultant picks the
// direction along which shears, displacements and drifts are then read.
void CStoryResultBuilder::Compute(const T_STORY_PLAN& plan, const CFrameModel& model, const CLinearRecovery& recovery,
                                  const T_FRAME_RESULT& result, size_t nCaseIndex, T_STORY_ROWS& rows) {
  rows = T_STORY_ROWS{};
  const T_FRAME_LOADCASE& lc = model.cases[nCaseIndex];
  const T_FRAME_CASE_RESULT& cr = result.cases[nCaseIndex];
  const size_t nStories = plan.stories.size();

  // The loads of the case by story, and their resultant.
  std::vector<Eigen::Vector3d> loads(nStories, Eigen::Vector3d::Zero());
  Eigen::Vector3d total = Eigen::Vector3d::Zero();
  for (const T_FRAME_NODAL_LOAD& l : lc.nodal) {
    const Eigen::Vector3d f(l.f[0], l.f[1], l.f[2]);
    // Added before the story lookup, so a load outside the stories still helps to choose the
    // direction.
    total += f;
    auto it = plan.nodeIndex.find(l.nNode);
    if (it == plan.nodeIndex.end()) continue;
    if (const int s = plan.storyOfNode[static_cast<size_t>(it->second)]; s >= 0) loads[static_cast<size_t>(s)] += f;
  }
  for (const T_FRAME_ELEMENT_LOAD& l : lc.element) {
    auto it = plan.elemIndex.find(l.nElem);
    if (it == plan.elemIndex.end()) continue;
    CFrameElement::Load out;
    // A load that AddLoad refuses counts neither in the total nor in a story.
    if (!recovery.Element(static_cast<size_t>(it->second)).AddLoad(l, Eigen::Vector3d::Zero(), out)) continue;
    total += out.force;
    if (const int s = plan.storyOfElem[static_cast<size_t>(it->second)]; s >= 0) loads[static_cast<size_t>(s)] += out.force;
  }
  // One horizontal direction per case, that of the larger resultant: (5, −12) picks Y. A tie, and
  // so a purely vertical case, picks X.
  const size_t dir = std::fabs(total.y()) > std::fabs(total.x()) ? 1 : 0;

  // The shear carried by the frames and the walls of each story.
  std::vector<double> frame(nStories, 0.0), wall(nStories, 0.0);
  for (const T_STORY_PLAN::T_TOP& t : plan.tops) {
    const std::array<double, 12>& f = cr.endForces[t.nElemIndex];
    // The twelve end forces hold six for I, then six for J, so the top end starts at 0 or 6.
    const size_t o = t.bJ ? 6 : 0;
    // The transposed axes turn the local force into global components, so that members of
    // different orientation can be added along dir with their signs.
    const Eigen::Vector3d global = recovery.Element(t.nElemIndex).Axes().transpose() * Eigen::Vector3d(f[o], f[o + 1], f[o + 2]);
    (t.bWall ? wall : frame)[t.nStory] += global[static_cast<Eigen::Index>(dir)];
  }

  for (size_t s = 0; s < nStories; ++s) {
    const T_STORY_PLAN::T_STORY& st = plan.stories[s];
    auto disp = [&](int i) { return i < 0 ? 0.0 : cr.displacements[static_cast<size_t>(i)][dir]; };
    T_PDSP_D dsp;
    dsp.nEntityK = st.nStorK;
    dsp.nMdulK = st.nMdulK;
    T_PDFT_D dft;
    dft.nEntityK = st.nStorK;
    dft.nMdulK = st.nMdulK;
    dft.dHeight = st.dHeight;
    double dMaxDrift = 0.0, dSumDisp = 0.0, dSumDrift = 0.0;
    for (size_t i = 0; i < st.nodes.size(); ++i) {
      const T_STORY_PLAN::T_NODE& n = st.nodes[i];
      const double d = disp(n.nIndex), drift = d - disp(n.nLowerIndex);
      dSumDisp += d;
      dSumDrift += drift;
      // The largest is chosen by size but keeps its sign: 3 and −5 mm give −5. The test on i lets
      // the first node set the key even when every displacement is zero.
      if (i == 0 || std::fabs(d) > std::fabs(dsp.dMax)) {
        dsp.dMax = d;
        dsp.nNodeK = n.nNodeK;
      }
      if (i == 0 || std::fabs(drift) > std::fabs(dMaxDrift)) dMaxDrift = drift;
      if (i == st.nCentreNode) dft.dDrift[1] = drift;
    }
    const double count = static_cast<double>(st.nodes.size());
    dsp.dAvg = dSumDisp / count;
    dft.dDrift[0] = dSumDrift / count;
    dft.dDrift[2] = dMaxDrift;
    // dDrift holds the mean, the centre node's and the largest drift, in that order; the pairs
    // take the largest first, then the mean.
    dft.dPairDrift1 = dft.dDrift[2];
    dft.dPairDrift2 = dft.dDrift[0];
    // Without a height the ratios keep their initial values instead of dividing by zero.
    if (st.dHeight > 0.0) {
      dft.dPairRatio1 = dft.dPairDrift1 / st.dHeight;
      dft.dPairRatio2 = dft.dPairDrift2 / st.dHeight;
    }
    rows.dsp.push_back(dsp);
    rows.dft.push_back(dft);

    T_PSSFR_D sfr;
    sfr.nEntityK = st.nStorK;
    sfr.nMdulK = st.nMdulK;
    sfr.dShear = frame[s] + wall[s];
    // Parts that cancel out leave no story shear to share.
    if (std::fabs(sfr.dShear) > 1e-9 * (std::fabs(frame[s]) + std::fabs(wall[s]))) {
      // Signed shares that add up to 1: frame 30 and wall 90 give 0.25 and 0.75, frame −20 and
      // wall 120 give −0.2 and 1.2. Two zero parts fail the strict test above, so nothing is
      // divided by zero.
      sfr.dFrameRatio = frame[s] / sfr.dShear;
      sfr.dWallRatio = wall[s] / sfr.dShear;
    }
    rows.sfr.push_back(sfr);

    T_TSLD_D sld;
    sld.nEntityK = st.nStorK;
    sld.strMdul = st.strMdul;
    sld.strStor = st.strStor;
    // All three components are kept, whatever direction was chosen for the shears.
    sld.dX = loads[s].x();
    sld.dY = loads[s].y();
    sld.dZ = loads[s].z();
    rows.sld.push_back(sld);
  }
}
