/*
 * Turns the solver's nodal and element-end results for one load case into result rows:
 * displacements, support reactions, and the section forces of beams, columns, braces and walls.
 * MakePlan works from the model alone and settles which solver ids feed which analysis keys, so
 * one plan can serve every case of that model. Recover then walks the plan: for a line member it
 * turns a distance into an element and a local position with Locate, and gets the forces there
 * from SectionForces by equilibrium of the part before the cut. Walls instead sum their piers at
 * equal relative heights. Plan, result and constructor must share the same model, since results
 * are read by the model's node, element and case positions.
 */
#include "linearrecovery.h"

#include <Eigen/Geometry>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultmodel.h"

namespace {

// A member whose type is in none of these four groups gets no force rows, because MakePlan passes
// over it.
bool IsWallType(int nType) { return nType == 202 || (nType >= 216 && nType <= 219); }
bool IsColumnType(int nType) { return nType == 101 || nType == 102 || nType == 105; }
bool IsBraceType(int nType) { return nType == 206 || nType == 233 || nType == 252; }
bool IsBeamType(int nType) {
  static constexpr int kBeams[] = {201, 205, 214, 215, 228, 231, 232, 249, 250, 251, 263};
  return std::find(std::begin(kBeams), std::end(kBeams), nType) != std::end(kBeams);
}

// Two-point Gauss rule on [-1, 1]: exact for the linear loads times the lever arm.
constexpr double kGauss = 0.57735026918962576451;

}  // namespace

T_RECOVERY_PLAN CLinearRecovery::MakePlan(const DB_CDataBase& post, const T_LINEAR_MODEL& lm) {
  T_RECOVERY_PLAN plan;
  // Inner nodes, such as those between the pieces of a curved element, have no entry in nodeKeys
  // and so get no displacement row.
  for (const T_FRAME_NODE& n : lm.model.nodes)
    if (auto it = lm.nodeKeys.find(n.nId); it != lm.nodeKeys.end()) plan.nodes.emplace_back(n.nId, it->second);
  for (const T_FRAME_SUPPORT& s : lm.model.supports) {
    // A support that neither fixes a component nor has a nonzero spring gets no reaction row.
    const bool bHeld = std::any_of(s.fixed.begin(), s.fixed.end(), [](bool b) { return b; }) ||
                       std::any_of(s.spring.begin(), s.spring.end(), [](double k) { return k != 0.0; });
    auto it = lm.nodeKeys.find(s.nNode);
    if (bHeld && it != lm.nodeKeys.end()) plan.supported.emplace_back(s.nNode, it->second);
  }

  // The solver elements of each analysis element (a curved one's pieces in order) and of each
  // wall (its piers).
  std::map<UINT, std::vector<int>> ofElem, piersOfWall;
  // The map runs in ascending solver id, so a curved element's pieces are listed by id. Locate
  // walks the list as a chain, which needs those ids to ascend along the curve. Arms are left out:
  // they only tie piers to nodes.
  for (const auto& [nId, ref] : lm.elemRefs) {
    if (ref.role == T_LINEAR_ELEM_REF::ELEMENT || ref.role == T_LINEAR_ELEM_REF::PIECE)
      ofElem[ref.nPElemK].push_back(nId);
    else if (ref.role == T_LINEAR_ELEM_REF::PIER)
      piersOfWall[ref.nPMembK].push_back(nId);
  }

  const CClassPMemb* pMembs = post.GetTable<CClassPMemb>();
  const CClassPWall* pWalls = post.GetTable<CClassPWall>();
  const CClassPNode* pNodes = post.GetTable<CClassPNode>();
  // Without a member table the plan still holds its nodes and supports.
  if (!pMembs) return plan;
  // Node coordinates are in the database's length unit, the solver model in metres. With
  // millimetres, ToLength(1.0) is 1000 and the factor 0.001.
  const double dToMetre = 1.0 / CPostCtrl::ToLength(1.0);
  for (const auto& [key, m] : pMembs->GetRecords()) {
    if (IsWallType(m.nMembType)) {
      auto it = piersOfWall.find(key);
      const UINT nSeq = pWalls ? pWalls->GetWallSeqId(key) : 0;
      // Wall rows are keyed by the sequence id, not the member key, so a wall without one is
      // skipped, as is one without piers or without exactly four corners.
      if (it == piersOfWall.end() || nSeq == 0 || m.corners.size() != 4 || !pNodes) continue;
      T_RECOVERY_WALL w;
      w.nSeqId = nSeq;
      w.piers = it->second;
      std::array<Eigen::Vector3d, 4> c;
      bool bOk = true;
      for (size_t i = 0; i < 4; ++i) {
        const T_PNODE_D* p = pNodes->Find(m.corners[i]);
        if (!p) bOk = false;
        if (p) c[i] = Eigen::Vector3d(p->x, p->y, p->z) * dToMetre;
      }
      if (!bOk) continue;
      // Corners 0 and 1 are taken as the bottom edge, 2 and 3 as the top. The line between the two
      // middles is the axis about which Recover sums the piers' moments.
      w.bottom = (c[0] + c[1]) / 2.0;
      w.top = (c[2] + c[3]) / 2.0;
      plan.walls.push_back(std::move(w));
      continue;
    }
    T_RECOVERY_MEMBER r;
    if (IsBeamType(m.nMembType))
      r.kind = T_RECOVERY_MEMBER::BEAM;
    else if (IsColumnType(m.nMembType))
      r.kind = T_RECOVERY_MEMBER::COLUMN;
    else if (IsBraceType(m.nMembType))
      r.kind = T_RECOVERY_MEMBER::BRACE;
    else
      continue;
    r.nPMembK = key;
    // Elements are appended in the member's own order, which fixes the direction in which
    // distances along it are measured. An element with no solver counterpart adds nothing, and a
    // member left with none is dropped.
    for (UINT e : m.elems)
      if (auto it = ofElem.find(e); it != ofElem.end()) r.elems.insert(r.elems.end(), it->second.begin(), it->second.end());
    if (!r.elems.empty()) plan.members.push_back(std::move(r));
  }
  return plan;
}

CLinearRecovery::CLinearRecovery(const CFrameModel& model) : m_model(model) {
  for (size_t i = 0; i < model.nodes.size(); ++i) m_nodeIndex.emplace(model.nodes[i].nId, static_cast<int>(i));
  for (size_t i = 0; i < model.elements.size(); ++i) m_elemIndex.emplace(model.elements[i].nId, static_cast<int>(i));
  m_elems.reserve(model.elements.size());
  // m_elems stays parallel to model.elements, so one index serves both, the end forces and the
  // loads. An element with an unknown node still gets an entry, with that end at the origin, to
  // keep the positions aligned.
  for (const T_FRAME_ELEMENT& e : model.elements) {
    const int i = NodeIndex(e.nNodeI), j = NodeIndex(e.nNodeJ);
    const Eigen::Vector3d pi = i >= 0 ? model.nodes[i].pos : Eigen::Vector3d::Zero();
    const Eigen::Vector3d pj = j >= 0 ? model.nodes[j].pos : Eigen::Vector3d::Zero();
    m_elems.emplace_back(e, pi, pj);
  }
}

// Gives -1 for an unknown id. Most callers use the result directly as a subscript, so the ids in a
// plan must exist in this model.
int CLinearRecovery::NodeIndex(int nId) const {
  auto it = m_nodeIndex.find(nId);
  return it == m_nodeIndex.end() ? -1 : it->second;
}

int CLinearRecovery::ElemIndex(int nId) const {
  auto it = m_elemIndex.find(nId);
  return it == m_elemIndex.end() ? -1 : it->second;
}

CLinearRecovery::Forces CLinearRecovery::SectionForces(size_t nElemIndex, const std::array<double, 12>& endForces,
                                                       const std::vector<const T_FRAME_ELEMENT_LOAD*>& loads,
                                                       double x) const {
  const CFrameElement& fe = m_elems[nElemIndex];
  const double L = fe.FlexibleLength();
  Forces out{};
  // The ends are the solver's end forces themselves.
  if (x <= 0.0 || x >= L) {
    for (size_t i = 0; i < 6; ++i) out[i] = x <= 0.0 ? -endForces[i] : endForces[6 + i];
    return out;
  }
  const Eigen::Vector3d ex = Eigen::Vector3d::UnitX();
  const Eigen::Vector3d fI(endForces[0], endForces[1], endForces[2]);
  Eigen::Vector3d force = fI;
  Eigen::Vector3d moment = Eigen::Vector3d(endForces[3], endForces[4], endForces[5]) + (-x * ex).cross(fI);
  const bool bTruss = m_model.elements[nElemIndex].bTruss;
  for (const T_FRAME_ELEMENT_LOAD* p : loads) {
    const T_FRAME_ELEMENT_LOAD& l = *p;
    const bool bLocal = l.dir <= FDIR_LOCAL_Z;
    const Eigen::Vector3d unit = Eigen::Vector3d::Unit(bLocal ? l.dir : l.dir - FDIR_GLOBAL_X);
    // The rows of Axes() are the local axes, so the product turns a global direction into a local
    // one.
    Eigen::Vector3d dir = bLocal ? unit : Eigen::Vector3d(fe.Axes() * unit);
    // In a truss only the local x part of a load counts, so loads cause no shear or bending
    // between its ends.
    if (bTruss) dir = Eigen::Vector3d(dir.x(), 0.0, 0.0);
    if (l.kind == FLOAD_FORCE || l.kind == FLOAD_MOMENT) {
      // What lies on a rigid end went to its node; what lies beyond x acts on the other part.
      if (l.a < 0.0 || l.a > L || l.a >= x) continue;
      if (l.kind == FLOAD_MOMENT) {
        moment += dir * l.w1;
      } else {
        force += dir * l.w1;
        moment += ((l.a - x) * ex).cross(dir * l.w1);
      }
      continue;
    }
    const double a = l.a, b = std::isnan(l.b) ? L : l.b;
    const double w1 = l.w1, w2 = l.kind == FLOAD_TRAPEZOID ? l.w2 : l.w1;
    // Only the stretch on the flexible part and before the cut counts.
    const double lo = std::max(a, 0.0), hi = std::min({b, L, x});
    if (!(hi > lo)) continue;
    // The ramp is measured over the load's own a and b, not the clipped stretch, so clipping
    // leaves the intensity unchanged. With a = -1, b = 3, w1 = 0 and w2 = 8, the value at s = 0 is
    // 2.
    const auto w = [&](double s) { return b > a ? w1 + (w2 - w1) * (s - a) / (b - a) : w1; };
    for (double g : {-kGauss, kGauss}) {
      const double s = 0.5 * (lo + hi) + 0.5 * (hi - lo) * g;
      const Eigen::Vector3d q = dir * (w(s) * 0.5 * (hi - lo));
      force += q;
      moment += ((s - x) * ex).cross(q);
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    out[i] = -force[static_cast<Eigen::Index>(i)];
    out[3 + i] = -moment[static_cast<Eigen::Index>(i)];
  }
  return out;
}

// Node-to-node length including rigid ends, the same measure by which Locate steps through the
// elements.
double CLinearRecovery::MemberLength(const std::vector<int>& elems) const {
  double len = 0.0;
  for (int id : elems) {
    const T_FRAME_ELEMENT& e = m_model.elements[static_cast<size_t>(ElemIndex(id))];
    len += (m_model.nodes[NodeIndex(e.nNodeJ)].pos - m_model.nodes[NodeIndex(e.nNodeI)].pos).norm();
  }
  return len;
}

CLinearRecovery::T_ALONG CLinearRecovery::Locate(const std::vector<int>& elems, double d, bool bEnd) const {
  // A segment's start lies in the element that begins at or before it, its end in the one that
  // ends at or after it.
  double start = 0.0;
  for (size_t k = 0; k < elems.size(); ++k) {
    const size_t idx = static_cast<size_t>(ElemIndex(elems[k]));
    const T_FRAME_ELEMENT& e = m_model.elements[idx];
    const Eigen::Vector3d pi = m_model.nodes[NodeIndex(e.nNodeI)].pos;
    const Eigen::Vector3d pj = m_model.nodes[NodeIndex(e.nNodeJ)].pos;
    const double len = (pj - pi).norm();
    const double tol = 1e-9 * std::max(len, 1.0);
    const bool bLast = k + 1 == elems.size();
    const bool bHere = bEnd ? d <= start + len + tol : d < start + len - tol;
    // The last element takes whatever is left, so a d slightly past the total length still finds a
    // place.
    if (bHere || bLast) {
      const CFrameElement& fe = m_elems[idx];
      const double s = std::clamp(d - start, 0.0, len);
      const Eigen::Vector3d p = len > 0.0 ? Eigen::Vector3d(pi + (pj - pi) * (s / len)) : pi;
      // From the node-to-node line onto the flexible part (its rigid ends hold the ends' forces).
      double x = (p - fe.FlexibleEndI()).dot(fe.Axes().row(0).transpose());
      // Snapping to the exact ends makes SectionForces return the solver's end forces instead of
      // integrating up to them.
      if (s <= tol) x = 0.0;
      if (s >= len - tol) x = fe.FlexibleLength();
      // A point within a rigid end is moved to the nearer end of the flexible part: with a 0.3 m
      // rigid end in line at I, d = 0.2 gives x = -0.1, clamped to 0.
      return {idx, std::clamp(x, 0.0, fe.FlexibleLength())};
    }
    start += len;
  }
  return {};
}

// Appends the rows of one case to rows without clearing it. Only keys and values are set here, so
// the caller must keep track of which case the rows belong to.
void CLinearRecovery::Recover(const T_RECOVERY_PLAN& plan, const T_FRAME_RESULT& result, size_t nCaseIndex,
                              T_RECOVERY_ROWS& rows) const {
  const T_FRAME_CASE_RESULT& res = result.cases[nCaseIndex];
  const T_FRAME_LOADCASE& lc = m_model.cases[nCaseIndex];
  // Loads are grouped by element once, so that each section does not search the whole case. The
  // pointers refer into the case's own load list.
  std::vector<std::vector<const T_FRAME_ELEMENT_LOAD*>> loadsOf(m_model.elements.size());
  for (const T_FRAME_ELEMENT_LOAD& l : lc.element) {
    const int idx = ElemIndex(l.nElem);
    if (idx >= 0) loadsOf[static_cast<size_t>(idx)].push_back(&l);
  }
  auto at = [&](const T_ALONG& a) {
    return SectionForces(a.nElemIndex, res.endForces[a.nElemIndex], loadsOf[a.nElemIndex], a.x);
  };
  // Writes six consecutive values from nBase, so the row layouts must keep the components together
  // in the order of Forces, starting at FORCE_AXIAL.
  auto put = [](auto& dVal, size_t nBase, const Forces& f) {
    for (size_t i = 0; i < 6; ++i) dVal[nBase + i] = f[i];
  };

  for (const auto& [nId, nKey] : plan.nodes) {
    T_DISP_D d;
    d.nEntityK = nKey;
    d.dVal = res.displacements[static_cast<size_t>(NodeIndex(nId))];
    rows.disp.push_back(d);
  }
  for (const auto& [nId, nKey] : plan.supported) {
    T_REAC_D r;
    r.nEntityK = nKey;
    r.dVal = res.reactions[static_cast<size_t>(NodeIndex(nId))];
    rows.reac.push_back(r);
  }
  for (const T_RECOVERY_MEMBER& m : plan.members) {
    const double len = MemberLength(m.elems);
    if (m.kind == T_RECOVERY_MEMBER::BEAM) {
      T_STRG_D row;
      row.nEntityK = m.nPMembK;
      // One segment's end and the next one's start share the same distance but are located
      // separately, so a jump in force where two elements meet is kept in the row.
      for (size_t seg = 0; seg < T_STRG_D::kSegments; ++seg) {
        const double d0 = len * static_cast<double>(seg) / T_STRG_D::kSegments;
        const double d1 = len * static_cast<double>(seg + 1) / T_STRG_D::kSegments;
        put(row.dVal, T_STRG_D::Index(seg, false, FORCE_AXIAL), at(Locate(m.elems, d0, false)));
        put(row.dVal, T_STRG_D::Index(seg, true, FORCE_AXIAL), at(Locate(m.elems, d1, true)));
      }
      rows.strg.push_back(row);
    } else if (m.kind == T_RECOVERY_MEMBER::COLUMN) {
      T_MBCL_D row;
      row.nEntityK = m.nPMembK;
      put(row.dVal, T_MBCL_D::Index(T_MBCL_D::STATION_I, FORCE_AXIAL), at(Locate(m.elems, 0.0, false)));
      // Only the J station uses the end rule; the third points take the start rule, so one that
      // falls on a joint reads the element after it.
      put(row.dVal, T_MBCL_D::Index(T_MBCL_D::STATION_J, FORCE_AXIAL), at(Locate(m.elems, len, true)));
      put(row.dVal, T_MBCL_D::Index(T_MBCL_D::STATION_MID1, FORCE_AXIAL), at(Locate(m.elems, len / 3.0, false)));
      put(row.dVal, T_MBCL_D::Index(T_MBCL_D::STATION_MID2, FORCE_AXIAL),
          at(Locate(m.elems, 2.0 * len / 3.0, false)));
      rows.mbcl.push_back(row);
    } else {
      T_MBBR_D row;
      row.nEntityK = m.nPMembK;
      put(row.dVal, T_MBBR_D::Index(T_MBBR_D::STATION_I, FORCE_AXIAL), at(Locate(m.elems, 0.0, false)));
      put(row.dVal, T_MBBR_D::Index(T_MBBR_D::STATION_J, FORCE_AXIAL), at(Locate(m.elems, len, true)));
      rows.mbbr.push_back(row);
    }
  }
  for (const T_RECOVERY_WALL& w : plan.walls) {
    T_MBWC_D row;
    row.nEntityK = w.nSeqId;
    const size_t nFirst = static_cast<size_t>(ElemIndex(w.piers.front()));
    // The wall's resultants are given in the axes of its first pier, whatever the axes of the
    // others.
    const Eigen::Matrix3d& R0 = m_elems[nFirst].Axes();
    static constexpr std::pair<T_MBCL_D::EStation, double> kStations[] = {
        {T_MBCL_D::STATION_I, 0.0}, {T_MBCL_D::STATION_J, 1.0}, {T_MBCL_D::STATION_MID1, 1.0 / 3.0},
        {T_MBCL_D::STATION_MID2, 2.0 / 3.0}};
    for (const auto& [station, t] : kStations) {
      const Eigen::Vector3d ref = w.bottom + t * (w.top - w.bottom);
      Eigen::Vector3d force = Eigen::Vector3d::Zero(), moment = Eigen::Vector3d::Zero();
      for (int nPier : w.piers) {
        const size_t idx = static_cast<size_t>(ElemIndex(nPier));
        const CFrameElement& fe = m_elems[idx];
        // Piers are cut at the same fraction of their own flexible length, not at the same
        // elevation.
        const double x = t * fe.FlexibleLength();
        const Forces f = SectionForces(idx, res.endForces[idx], loadsOf[idx], x);
        const Eigen::Vector3d fg = fe.Axes().transpose() * Eigen::Vector3d(f[0], f[1], f[2]);
        const Eigen::Vector3d mg = fe.Axes().transpose() * Eigen::Vector3d(f[3], f[4], f[5]);
        const Eigen::Vector3d p = fe.FlexibleEndI() + x * fe.Axes().row(0).transpose();
        force += fg;
        // Moving each pier's force to the wall axis adds its lever arm. Two piers 2 m either side
        // with axial forces of 100 and -100 give no net force but a moment of 200 + 200 = 400,
        // besides their own moments.
        moment += mg + (p - ref).cross(fg);
      }
      const Eigen::Vector3d fl = R0 * force, ml = R0 * moment;
      // Wall rows are filled by the column's station index, so T_MBWC_D must keep the layout of
      // T_MBCL_D.
      put(row.dVal, T_MBCL_D::Index(station, FORCE_AXIAL), Forces{fl.x(), fl.y(), fl.z(), ml.x(), ml.y(), ml.z()});
    }
    rows.mbwc.push_back(row);
  }
}
