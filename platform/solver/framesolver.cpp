/*
 * Turns a frame model into displacements, end forces and reactions by the stiffness method.
 * MapNodes ties each node to the root of its rigid-link chain; stiffness and loads then go to the
 * roots through the arms, and the nodes' movements come back through the same arms. Whole-model
 * arrays are indexed by 6·node + direction, while eq and dofOfEq lead to and from the smaller
 * numbering of the unknowns. Supports must be read before that numbering, pivots checked before a
 * solve, and prescribed values set before the right-hand side. A check that fails throws a
 * Failure, which Solve turns into a result.
 */
#include "framesolver.h"

#include <Eigen/Geometry>
#include <Eigen/SparseCore>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "frameelement.h"
#include "sparsecholesky.h"

namespace {

using SpMat = Eigen::SparseMatrix<double>;

struct Failure {
  T_FRAME_FAILURE f;
};

[[noreturn]] void Fail(EFrameFailure kind, int nNode = 0, int nElem = 0, int nCase = 0) {
  T_FRAME_FAILURE f;
  f.kind = kind;
  f.nNode = nNode;
  f.nElem = nElem;
  f.nCase = nCase;
  throw Failure{f};
}

// How the model's nodes stand: which carry degrees of freedom of their own (the masters of
// rigid bodies and free nodes), and how every node moves with its own.
struct NodeMap {
  std::unordered_map<int, int> index;  // id -> index
  std::vector<int> root;               // the node whose degrees of freedom it follows
  std::vector<Matrix6d> arm;           // its displacements from its root's
  std::vector<bool> identity;          // arm is the identity (a root)
};

NodeMap MapNodes(const CFrameModel& m) {
  NodeMap map;
  const int n = static_cast<int>(m.nodes.size());
  for (int i = 0; i < n; ++i) {
    if (!m.nodes[i].pos.allFinite()) Fail(FFAIL_INVALID_MODEL, m.nodes[i].nId);
    if (!map.index.emplace(m.nodes[i].nId, i).second) Fail(FFAIL_INVALID_MODEL, m.nodes[i].nId);
  }
  std::vector<int> master(n, -1);
  for (const T_FRAME_LINK& l : m.links) {
    const auto s = map.index.find(l.nSlave), ma = map.index.find(l.nMaster);
    if (s == map.index.end()) Fail(FFAIL_INVALID_MODEL, l.nSlave);
    // A node has one master at most, and never itself, so the walk below has a single way up.
    if (ma == map.index.end() || s->second == ma->second || master[s->second] >= 0)
      Fail(FFAIL_INVALID_MODEL, l.nMaster);
    master[s->second] = ma->second;
  }
  map.root.assign(n, -1);
  for (int i = 0; i < n; ++i) {
    // Follows the chain of masters; a chain longer than the nodes is a loop.
    int r = i, steps = 0;
    while (master[r] >= 0) {
      r = master[r];
      // With 3 nodes a proper chain takes at most 2 steps; a loop goes on and fails at the fourth.
      if (++steps > n) Fail(FFAIL_INVALID_MODEL, m.nodes[i].nId);
    }
    map.root[i] = r;
  }
  map.arm.resize(n);
  map.identity.resize(n);
  for (int i = 0; i < n; ++i) {
    map.identity[i] = map.root[i] == i;
    // A chain of rigid links moves as one body, so the offset from the root is enough and the
    // links between need no product of arms.
    map.arm[i] = RigidArm(m.nodes[i].pos - m.nodes[map.root[i]].pos);
  }
  return map;
}

// The map of an element's 12 node displacements from its nodes' roots' 12.
Matrix12d TwoNodeArm(const NodeMap& map, int a, int b) {
  Matrix12d B = Matrix12d::Zero();
  B.block<6, 6>(0, 0) = map.arm[a];
  B.block<6, 6>(6, 6) = map.arm[b];
  return B;
}

// Carries a 12×12 node matrix to the roots and appends it. Where a and b share a root, all four
// 6×6 blocks land on the same rows and columns, and setFromTriplets adds them up later. Entry i =
// 8 belongs to b, direction 2: row 6·root[b] + 2.
void AddBlock(std::vector<Eigen::Triplet<double>>& t, const NodeMap& map, int a, int b, const Matrix12d& kNodes) {
  const Matrix12d B = TwoNodeArm(map, a, b);
  const Matrix12d k = B.transpose() * kNodes * B;
  const int base[2] = {6 * map.root[a], 6 * map.root[b]};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      if (k(i, j) != 0) t.emplace_back(base[i / 6] + i % 6, base[j / 6] + j % 6, k(i, j));
}

Eigen::Matrix<double, 6, 1> Six(const std::array<double, 6>& a) {
  return Eigen::Map<const Eigen::Matrix<double, 6, 1>>(a.data());
}

// Sums of the six components of the forces and moments on the structure, with the sums of
// their terms' sizes (for the bound of the check).
struct Balance {
  Eigen::Matrix<double, 6, 1> sum = Eigen::Matrix<double, 6, 1>::Zero();
  // Loads of +5 and −5 leave a sum of 0 but a size of 10, which gives the tolerance a scale when
  // terms cancel.
  Eigen::Matrix<double, 6, 1> size = Eigen::Matrix<double, 6, 1>::Zero();
  void Add(const Eigen::Vector3d& f, const Eigen::Vector3d& m) {
    sum.head<3>() += f;
    sum.tail<3>() += m;
    size.head<3>() += f.cwiseAbs();
    size.tail<3>() += m.cwiseAbs();
  }
  // A force at a point p, with a couple, about c.
  void AddAt(const Eigen::Vector3d& p, const Eigen::Vector3d& c, const Eigen::Vector3d& f, const Eigen::Vector3d& m) {
    Add(f, m + (p - c).cross(f));
  }
};

}  // namespace

T_FRAME_RESULT CFrameSolver::Solve(const CFrameModel& m) const {
  T_FRAME_RESULT res;
  using Clock = std::chrono::steady_clock;
  auto t = Clock::now();
  // Stores the seconds since the previous lap and restarts, so the three stages share no time; a
  // stage cut short by a failure keeps 0.
  auto lap = [&t](double& seconds) {
    const auto now = Clock::now();
    seconds = std::chrono::duration<double>(now - t).count();
    t = now;
  };
  try {
    const NodeMap map = MapNodes(m);
    const int nNodes = static_cast<int>(m.nodes.size());
    const int nAll = 6 * nNodes;
    const auto node = [&](int nId, int nElem = 0) {
      const auto it = map.index.find(nId);
      if (it == map.index.end()) Fail(FFAIL_INVALID_MODEL, nId, nElem);
      return it->second;
    };

    // Where the model stands: its centroid and extent (for the moments of the check).
    Eigen::Vector3d centroid = Eigen::Vector3d::Zero();
    for (const T_FRAME_NODE& n : m.nodes) centroid += n.pos;
    if (nNodes > 0) centroid /= nNodes;
    double extent = 0;
    for (const T_FRAME_NODE& n : m.nodes) extent = std::max(extent, (n.pos - centroid).norm());

    // Supports: on nodes of their own only.
    std::vector<bool> fixed(nAll, false);
    Eigen::VectorXd ground = Eigen::VectorXd::Zero(nAll);
    bool bSupported = false;
    for (const T_FRAME_SUPPORT& s : m.supports) {
      const int i = node(s.nNode);
      if (!map.identity[i]) Fail(FFAIL_INVALID_MODEL, s.nNode);
      for (int d = 0; d < 6; ++d) {
        // Written as a negated comparison so that NaN fails too.
        if (!(s.spring[d] >= 0) || !std::isfinite(s.spring[d])) Fail(FFAIL_INVALID_MODEL, s.nNode);
        // Several supports may name one node: restraints combine and springs add up.
        fixed[6 * i + d] = fixed[6 * i + d] || s.fixed[d];
        ground(6 * i + d) += s.spring[d];
        bSupported = bSupported || s.fixed[d] || s.spring[d] > 0;
      }
    }
    // An empty model gets no further than this, as no support can name a node, so the maximum over
    // the diagonal below has entries to look at.
    if (!bSupported) Fail(FFAIL_NO_SUPPORTS);

    // Assembly of the whole matrix (both triangles), free and restrained alike.
    std::vector<CFrameElement> elems;
    elems.reserve(m.elements.size());
    std::unordered_map<int, int> elemIndex;
    std::vector<Eigen::Triplet<double>> trip;
    trip.reserve(m.elements.size() * 144 + nAll);
    for (const T_FRAME_ELEMENT& e : m.elements) {
      // The index stored is the place the element is about to get, the same as in m.elements;
      // loads and end forces rely on that match.
      if (!elemIndex.emplace(e.nId, static_cast<int>(elems.size())).second) Fail(FFAIL_INVALID_MODEL, 0, e.nId);
      const int a = node(e.nNodeI, e.nId), b = node(e.nNodeJ, e.nId);
      elems.emplace_back(e, m.nodes[a].pos, m.nodes[b].pos);
      if (!elems.back().IsValid()) Fail(FFAIL_INVALID_MODEL, 0, e.nId);
      AddBlock(trip, map, a, b, elems.back().NodeStiffness());
    }
    for (const T_FRAME_SPRING& s : m.springs) {
      const int a = node(s.nNodeI), b = node(s.nNodeJ);
      Matrix6d kLocal = Matrix6d::Zero();
      for (int d = 0; d < 6; ++d) {
        if (!std::isfinite(s.k[d]) || s.k[d] < 0) Fail(FFAIL_INVALID_MODEL, s.nNodeI);
        kLocal(d, d) = s.k[d];
      }
      // The rows of axes must be orthonormal and right-handed; a mirrored set has determinant −1
      // and is refused.
      const bool bRotation = s.axes.allFinite() &&
                             (s.axes * s.axes.transpose() - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff() < 1e-9 &&
                             s.axes.determinant() > 0;
      if (!bRotation) Fail(FFAIL_INVALID_MODEL, s.nNodeI);
      Matrix6d t = Matrix6d::Zero();
      t.topLeftCorner<3, 3>() = t.bottomRightCorner<3, 3>() = s.axes;
      const Matrix6d kGlobal = t.transpose() * kLocal * t;
      Matrix12d k;
      k << kGlobal, -kGlobal, -kGlobal, kGlobal;
      AddBlock(trip, map, a, b, k);
    }
    for (int d = 0; d < nAll; ++d)
      if (ground(d) > 0) trip.emplace_back(d, d, ground(d));
    SpMat K(nAll, nAll);
    K.setFromTriplets(trip.begin(), trip.end());
    trip.clear();
    trip.shrink_to_fit();
    const Eigen::VectorXd diag = K.diagonal();

    // Degrees of freedom of their own that nothing stiffens are restrained, and listed.
    const double maxDiag = diag.cwiseAbs().maxCoeff();
    std::vector<int> eq(nAll, -1);
    int nEq = 0;
    for (int i = 0; i < nNodes; ++i) {
      if (!map.identity[i]) continue;
      for (int d = 0; d < 6; ++d) {
        const int k = 6 * i + d;
        if (fixed[k]) continue;
        // Relative to the largest entry: with 1e9 there, anything up to 1e-3 counts as no
        // stiffness. If the whole diagonal is 0, the strict comparison restrains everything.
        if (!(std::fabs(diag(k)) > 1e-12 * maxDiag)) {
          // From here on it is treated as a support: left out of the unknowns, open to a
          // prescribed displacement, and given a reaction.
          fixed[k] = true;
          res.unstiffened.push_back({m.nodes[i].nId, static_cast<EFrameDof>(d)});
          continue;
        }
        eq[k] = nEq++;
      }
    }
    res.nEquations = nEq;
    std::vector<int> dofOfEq(nEq);
    for (int k = 0; k < nAll; ++k)
      if (eq[k] >= 0) dofOfEq[eq[k]] = k;

    // The free part, lower triangle.
    std::vector<Eigen::Triplet<double>> low;
    low.reserve(K.nonZeros() / 2 + nEq);
    // Slaves and restrained degrees of freedom have eq −1 and drop out. Entries above the diagonal
    // are left out, as the factorisation reads the lower triangle only.
    for (int c = 0; c < K.outerSize(); ++c)
      for (SpMat::InnerIterator it(K, c); it; ++it)
        if (eq[it.row()] >= 0 && eq[it.col()] >= 0 && eq[it.row()] >= eq[it.col()])
          low.emplace_back(eq[it.row()], eq[it.col()], it.value());
    SpMat Kff(nEq, nEq);
    Kff.setFromTriplets(low.begin(), low.end());
    low.clear();
    low.shrink_to_fit();

    lap(res.dAssemblySeconds);
    CSparseCholesky llt;
    if (nEq > 0) {
      if (!llt.Compute(Kff)) Fail(FFAIL_NUMERICAL);
      ++res.nFactorisations;
      res.nFactorNonZeros = llt.FactorNonZeros();
      // Every pivot must stay well above its degree of freedom's own stiffness; the first one
      // that is not positive ends the factorisation.
      const int nGood = llt.GoodPivots();
      for (int p = 0; p < nEq; ++p) {
        const int j = llt.RowOfPivot(p);
        // A stiffness of 2e6 needs a pivot above 2e-4. Pivots come in the fill-reducing order, so
        // j leads back to the equation and dofOfEq from there to the node.
        const double bound = kPivotBound * diag(dofOfEq[j]);
        // Only the first nGood pivots are stored; the one after them is reported as 0 and ends the
        // loop.
        const double pivot = p < nGood ? llt.Pivot(p) : 0.0;
        if (p >= nGood || !(pivot > bound)) {
          T_FRAME_FAILURE f;
          f.kind = FFAIL_UNSTABLE;
          f.nNode = m.nodes[dofOfEq[j] / 6].nId;
          f.nDof = dofOfEq[j] % 6;
          f.value = pivot;
          f.limit = bound;
          throw Failure{f};
        }
      }
    }

    lap(res.dFactorSeconds);

    // The load vectors of every case over all degrees of freedom, the prescribed displacements,
    // and the applied loads' balance.
    const int nCases = static_cast<int>(m.cases.size());
    // F keeps loads on restrained degrees of freedom as well, since the reactions are K·U − F.
    Eigen::MatrixXd F = Eigen::MatrixXd::Zero(nAll, nCases), U = Eigen::MatrixXd::Zero(nAll, nCases);
    std::vector<std::vector<Vector12d>> localLoads(nCases);
    std::vector<Balance> balance(nCases);
    for (int c = 0; c < nCases; ++c) {
      const T_FRAME_LOADCASE& lc = m.cases[c];
      const auto toRoot = [&](int i, const Eigen::Matrix<double, 6, 1>& f) {
        // The transposed arm keeps the work the same: a force on a slave reaches its root with the
        // moment of its offset.
        F.col(c).segment<6>(6 * map.root[i]) += map.arm[i].transpose() * f;
      };
      for (const T_FRAME_NODAL_LOAD& l : lc.nodal) {
        const int i = node(l.nNode);
        const Eigen::Matrix<double, 6, 1> f = Six(l.f);
        if (!f.allFinite()) Fail(FFAIL_INVALID_MODEL, l.nNode, 0, lc.nId);
        toRoot(i, f);
        // Taken at the node's own position with the load as given, not as carried to the root, so
        // a wrong arm would show as an imbalance.
        balance[c].AddAt(m.nodes[i].pos, centroid, f.head<3>(), f.tail<3>());
      }
      localLoads[c].assign(elems.size(), Vector12d::Zero());
      for (const T_FRAME_ELEMENT_LOAD& l : lc.element) {
        const auto it = elemIndex.find(l.nElem);
        if (it == elemIndex.end()) Fail(FFAIL_INVALID_MODEL, 0, l.nElem, lc.nId);
        CFrameElement::Load out;
        if (!elems[it->second].AddLoad(l, centroid, out)) Fail(FFAIL_INVALID_MODEL, 0, l.nElem, lc.nId);
        localLoads[c][it->second] += out.local;
        const T_FRAME_ELEMENT& e = m.elements[it->second];
        toRoot(node(e.nNodeI), out.nodes.head<6>());
        toRoot(node(e.nNodeJ), out.nodes.tail<6>());
        balance[c].Add(out.force, out.moment);
      }
      for (const T_FRAME_PRESCRIBED& p : lc.prescribed) {
        const int k = 6 * node(p.nNode) + p.dof;
        // A value on a free degree of freedom would be overwritten by the solution, and one on a
        // slave would go unread.
        if (!fixed[k] || !map.identity[k / 6] || !std::isfinite(p.value)) Fail(FFAIL_INVALID_MODEL, p.nNode, 0, lc.nId);
        U(k, c) = p.value;
      }
    }

    // All cases at once: Kff·u = f − Kfr·ur, with one step of refinement.
    const Eigen::MatrixXd KU = K * U;
    Eigen::MatrixXd rhs(nEq, nCases), x(nEq, nCases);
    for (int j = 0; j < nEq; ++j) rhs.row(j) = F.row(dofOfEq[j]) - KU.row(dofOfEq[j]);
    Eigen::MatrixXd resid = rhs;
    if (nEq > 0 && nCases > 0) {
      x = llt.Solve(rhs);
      resid = rhs - Kff.selfadjointView<Eigen::Lower>() * x;
      // The same factor solves for the correction; the residual is then taken afresh, because the
      // check below must judge the final x.
      x += llt.Solve(resid);
      resid = rhs - Kff.selfadjointView<Eigen::Lower>() * x;
    }
    for (int j = 0; j < nEq; ++j) U.row(dofOfEq[j]) = x.row(j);
    // Formed again now that U is complete. Restrained rows give the reactions; in free rows it is
    // only what the solve left over.
    const Eigen::MatrixXd R = K * U - F;

    res.cases.resize(nCases);
    for (int c = 0; c < nCases; ++c) {
      T_FRAME_CASE_RESULT& out = res.cases[c];
      const int nCaseId = m.cases[c].nId;
      out.nCase = nCaseId;
      out.displacements.resize(nNodes);
      Eigen::MatrixXd nodeDisp(6, nNodes);
      for (int i = 0; i < nNodes; ++i) {
        nodeDisp.col(i) = map.arm[i] * U.col(c).segment<6>(6 * map.root[i]);
        for (int d = 0; d < 6; ++d) out.displacements[i][d] = nodeDisp(d, i);
      }
      out.endForces.resize(elems.size());
      for (size_t e = 0; e < elems.size(); ++e) {
        Vector12d u;
        u.head<6>() = nodeDisp.col(node(m.elements[e].nNodeI));
        u.tail<6>() = nodeDisp.col(node(m.elements[e].nNodeJ));
        const Vector12d f = elems[e].EndForces(u, localLoads[c][e]);
        std::copy(f.data(), f.data() + 12, out.endForces[e].begin());
      }
      // Reactions: of the restraints (K·u − f) and of the springs to the ground (−k·u).
      out.reactions.assign(nNodes, {});
      for (int k = 0; k < nAll; ++k) {
        if (!map.identity[k / 6]) continue;
        if (fixed[k])
          out.reactions[k / 6][k % 6] = R(k, c);
        else if (ground(k) > 0)
          out.reactions[k / 6][k % 6] = -ground(k) * U(k, c);
      }
      if (onReactions) onReactions(nCaseId, out.reactions);

      Balance& bal = balance[c];
      for (int i = 0; i < nNodes; ++i) {
        const Eigen::Matrix<double, 6, 1> r = Six(out.reactions[i]);
        if (!r.isZero(0)) bal.AddAt(m.nodes[i].pos, centroid, r.head<3>(), r.tail<3>());
      }
      for (int d = 0; d < 6; ++d) out.imbalance[d] = bal.sum(d);
      // A component whose terms all vanish is held to the size of the forces as a whole, as
      // closely as a residual within its bound can balance them.
      const double total = bal.size.head<3>().sum();
      for (int d = 0; d < 6; ++d) {
        // With forces of 1000 in total and an extent of 20, the floor is 1e-5 for forces and 2e-4
        // for moments; a force component with terms of 500 adds 5e-4 to its bound.
        const double floor = kResidualBound * total * (d < 3 ? 1.0 : std::max(extent, 1.0));
        const double bound = kEquilibriumBound * bal.size(d) + floor;
        if (!(std::fabs(bal.sum(d)) <= bound)) {
          T_FRAME_FAILURE f;
          f.kind = FFAIL_EQUILIBRIUM;
          f.nCase = nCaseId;
          f.nDof = d;
          f.value = bal.sum(d);
          f.limit = bound;
          throw Failure{f};
        }
      }
      const double fNorm = rhs.col(c).norm();
      const double rNorm = resid.col(c).norm();
      // Without a right-hand side there is nothing to divide by, and the bound becomes 0, which
      // the zero solution meets.
      out.residual = fNorm > 0 ? rNorm / fNorm : rNorm;
      if (!(rNorm <= kResidualBound * fNorm)) {
        T_FRAME_FAILURE f;
        f.kind = FFAIL_RESIDUAL;
        f.nCase = nCaseId;
        f.value = out.residual;
        f.limit = kResidualBound;
        throw Failure{f};
      }
    }
    res.bOk = true;
    lap(res.dSolveSeconds);
  } catch (const Failure& f) {
    // Cases solved before the failure are dropped, while the unstiffened list, counts and times
    // reached so far stay. Other exceptions, such as a failed allocation, pass through to the
    // caller.
    res.bOk = false;
    res.failure = f.f;
    res.cases.clear();
  }
  return res;
}
