/*
 * Builds an element's stiffness once, in the constructor, and then turns loads into equivalent
 * nodal loads against it. The constructor goes from geometry to the unreleased local matrix,
 * condenses the releases out of a copy, and maps the result to the nodes with m_toLocal. AddLoad
 * spreads a load over the rigid ends and the flexible part, condenses the flexible share with the
 * same releases and sends it to the nodes through the transpose of that map. An element that fails
 * a check keeps its reason in m_szProblem, and AddLoad then refuses its loads.
 */
#include "frameelement.h"

#include <Eigen/Geometry>
#include <cmath>

namespace {

// Four-point Gauss–Legendre rule on [-1, 1]: exact for polynomials up to degree 7, so for a
// linear load times the cubic shapes of the member.
constexpr double kGaussX[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
// The weights add up to 2, the length of [-1, 1], so an integral over another interval is scaled
// by half its length.
constexpr double kGaussW[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};

// The matrix form of a cross product: Skew(d) * v equals d × v.
Eigen::Matrix3d Skew(const Eigen::Vector3d& d) {
  Eigen::Matrix3d s;
  s << 0, -d.z(), d.y(), d.z(), 0, -d.x(), -d.y(), d.x(), 0;
  return s;
}

// Rows x, y, z of the local axes of a line along `along` with local z towards `z`; false when z
// lies along the line.
bool MakeAxes(const Eigen::Vector3d& along, const Eigen::Vector3d& z, Eigen::Matrix3d& R) {
  const Eigen::Vector3d x = along.normalized();
  Eigen::Vector3d y = z.cross(x);
  // |z × x| is |z| times the sine of the angle between them, so the limit does not depend on the
  // length of z. The negated test also rejects a zero or NaN z.
  if (!(y.norm() > 1e-9 * z.norm())) return false;
  y.normalize();
  R.row(0) = x;
  R.row(1) = y;
  R.row(2) = x.cross(y);
  return true;
}

void SetSym(Matrix12d& k, int i, int j, double v) {
  k(i, j) = v;
  k(j, i) = v;
}

}  // namespace

// For d = (0, 0, 2) and a unit rotation about y, the far end moves by θ × d = (2, 0, 0).
Matrix6d RigidArm(const Eigen::Vector3d& d) {
  Matrix6d h = Matrix6d::Identity();
  h.block<3, 3>(0, 3) = -Skew(d);  // θ × d = -(d × θ)
  return h;
}

CFrameElement::CFrameElement(const T_FRAME_ELEMENT& elem, const Eigen::Vector3d& posI, const Eigen::Vector3d& posJ)
    : m_bTruss(elem.bTruss), m_releases(elem.releases), m_nodeI(posI), m_nodeJ(posJ) {
  // Eigen leaves fixed-size matrices uninitialised, so these are set before the early returns; the
  // accessors of a rejected element then give defined values.
  m_kRaw.setZero();
  m_kLocal.setZero();
  m_kNodes.setZero();
  m_toLocal.setZero();
  m_R.setIdentity();
  m_endI = posI;
  m_endJ = posJ;
  m_armI.setZero();
  m_armJ.setZero();

  const Eigen::Vector3d chord = posJ - posI;
  if (!(chord.norm() > 0) || !chord.allFinite()) {
    m_szProblem = "the element has no length";
    return;
  }
  Eigen::Matrix3d R0;
  if (!MakeAxes(chord, elem.localZ, R0)) {
    m_szProblem = "the local z direction lies along the element";
    return;
  }
  if (!m_bTruss) {
    // The rows of R0 are the axes of the node-to-node line, so its transpose turns the rigid
    // vectors from those axes to global. Unequal offsets can tilt the flexible part, which is why
    // m_R is worked out separately below.
    m_armI = R0.transpose() * elem.rigidI;
    m_armJ = R0.transpose() * elem.rigidJ;
  }
  m_endI = posI + m_armI;
  m_endJ = posJ + m_armJ;
  const Eigen::Vector3d flex = m_endJ - m_endI;
  m_L = flex.norm();
  if (!(m_L > 1e-9 * chord.norm())) {
    m_szProblem = "the rigid ends leave no flexible length";
    return;
  }
  if (!MakeAxes(flex, elem.localZ, m_R)) {
    m_szProblem = "the local z direction lies along the element";
    return;
  }

  const T_FRAME_SECTION& s = elem.sec;
  const double L = m_L;
  if (!(s.E > 0) || !(s.A > 0)) {
    m_szProblem = "E and A must be positive";
    return;
  }
  SetSym(m_kRaw, 0, 0, s.E * s.A / L);
  SetSym(m_kRaw, 6, 6, s.E * s.A / L);
  SetSym(m_kRaw, 0, 6, -s.E * s.A / L);
  if (!m_bTruss) {
    if (!(s.G > 0) || !(s.Iy > 0) || !(s.Iz > 0) || !(s.J > 0) || s.Ay < 0 || s.Az < 0) {
      m_szProblem = "G, Iy, Iz and J must be positive and shear areas not negative";
      return;
    }
    const double gj = s.G * s.J / L;
    SetSym(m_kRaw, 3, 3, gj);
    SetSym(m_kRaw, 9, 9, gj);
    SetSym(m_kRaw, 3, 9, -gj);

    // Φ = 0 leaves the plain bending terms: (4 + Φ)·L²·c becomes 4EI/L. With Φ = 1 the same term
    // falls to 5EI/(2L).
    m_phiY = s.Ay > 0 ? 12 * s.E * s.Iz / (s.G * s.Ay * L * L) : 0;
    m_phiZ = s.Az > 0 ? 12 * s.E * s.Iy / (s.G * s.Az * L * L) : 0;
    // Bending in the xy plane: v (1, 7) and θz (5, 11).
    double c = s.E * s.Iz / ((1 + m_phiY) * L * L * L);
    SetSym(m_kRaw, 1, 1, 12 * c);
    SetSym(m_kRaw, 1, 5, 6 * L * c);
    SetSym(m_kRaw, 1, 7, -12 * c);
    SetSym(m_kRaw, 1, 11, 6 * L * c);
    SetSym(m_kRaw, 5, 5, (4 + m_phiY) * L * L * c);
    SetSym(m_kRaw, 5, 7, -6 * L * c);
    SetSym(m_kRaw, 5, 11, (2 - m_phiY) * L * L * c);
    SetSym(m_kRaw, 7, 7, 12 * c);
    SetSym(m_kRaw, 7, 11, -6 * L * c);
    SetSym(m_kRaw, 11, 11, (4 + m_phiY) * L * L * c);
    // Bending in the xz plane: w (2, 8) and θy (4, 10), θy = -dw/dx.
    c = s.E * s.Iy / ((1 + m_phiZ) * L * L * L);
    SetSym(m_kRaw, 2, 2, 12 * c);
    SetSym(m_kRaw, 2, 4, -6 * L * c);
    SetSym(m_kRaw, 2, 8, -12 * c);
    SetSym(m_kRaw, 2, 10, -6 * L * c);
    SetSym(m_kRaw, 4, 4, (4 + m_phiZ) * L * L * c);
    SetSym(m_kRaw, 4, 8, 6 * L * c);
    SetSym(m_kRaw, 4, 10, (2 - m_phiZ) * L * L * c);
    SetSym(m_kRaw, 8, 8, 12 * c);
    SetSym(m_kRaw, 8, 10, 6 * L * c);
    SetSym(m_kRaw, 10, 10, (4 + m_phiZ) * L * L * c);
  }

  // m_kRaw stays unreleased because AddLoad has to repeat the condensation together with its
  // loads.
  m_kLocal = m_kRaw;
  Condense(m_kLocal, nullptr);

  Matrix12d T = Matrix12d::Zero();
  for (int b = 0; b < 4; ++b) T.block<3, 3>(3 * b, 3 * b) = m_R;
  Matrix12d H = Matrix12d::Zero();
  H.block<6, 6>(0, 0) = RigidArm(m_armI);
  H.block<6, 6>(6, 6) = RigidArm(m_armJ);
  // H acts first, carrying nodal displacements to the flexible ends in global axes; T then turns
  // them into local axes. By virtual work the transpose takes forces the opposite way.
  m_toLocal = T * H;
  m_kNodes = m_toLocal.transpose() * m_kLocal * m_toLocal;
}

void CFrameElement::Condense(Matrix12d& k, Vector12d* f) const {
  const double scale = k.diagonal().cwiseAbs().maxCoeff();
  for (int r = 0; r < 12; ++r) {
    if (!m_releases[r]) continue;
    const double piv = k(r, r);
    // An earlier release can leave nothing to divide by: with both axial ends released, the first
    // step makes the second pivot EA/L − EA/L = 0. Such a row is just cleared.
    if (std::fabs(piv) > 1e-14 * scale) {
      // A copy, because the update below changes k while still reading this column.
      const Vector12d col = k.col(r);
      if (f) *f -= col * ((*f)(r) / piv);
      k -= col * col.transpose() / piv;
    }
    k.row(r).setZero();
    k.col(r).setZero();
    if (f) (*f)(r) = 0;
  }
}

void CFrameElement::AddForceAt(double x, const Eigen::Vector3d& q, Vector12d& f) const {
  const double L = m_L, xi = x / L;
  f(0) += (1 - xi) * q.x();
  f(6) += xi * q.x();
  if (m_bTruss) {
    // A truss carries a load across it to its ends as a simple beam does.
    f(1) += (1 - xi) * q.y();
    f(7) += xi * q.y();
    f(2) += (1 - xi) * q.z();
    f(8) += xi * q.z();
    return;
  }
  // n holds the deflection at xi for a unit displacement and rotation at I, then at J. At midspan
  // with Φ = 0 it is 1/2, L/8, 1/2, −L/8, so a force P gives P/2 and ±PL/8.
  const auto shapes = [&](double phi, double n[4]) {
    const double mu = 1 / (1 + phi), x2 = xi * xi, x3 = x2 * xi;
    n[0] = mu * (1 - 3 * x2 + 2 * x3 + phi * (1 - xi));
    n[1] = mu * L * (xi - 2 * x2 + x3 + phi / 2 * (xi - x2));
    n[2] = mu * (3 * x2 - 2 * x3 + phi * xi);
    n[3] = mu * L * (-x2 + x3 + phi / 2 * (x2 - xi));
  };
  double n[4];
  shapes(m_phiY, n);
  f(1) += n[0] * q.y();
  f(5) += n[1] * q.y();
  f(7) += n[2] * q.y();
  f(11) += n[3] * q.y();
  shapes(m_phiZ, n);
  f(2) += n[0] * q.z();
  // The rotation terms are subtracted because θy = -dw/dx.
  f(4) -= n[1] * q.z();
  f(8) += n[2] * q.z();
  f(10) -= n[3] * q.z();
}

void CFrameElement::AddMomentAt(double x, const Eigen::Vector3d& m, Vector12d& f) const {
  const double L = m_L, xi = x / L;
  f(3) += (1 - xi) * m.x();
  f(9) += xi * m.x();
  // g holds the rotation of the cross-section for the same four unit displacements; with shear
  // deformation this is not the slope of the deflection. At midspan with Φ = 0 it is −1.5/L, −1/4,
  // 1.5/L, −1/4.
  const auto rotations = [&](double phi, double g[4]) {
    const double mu = 1 / (1 + phi), x2 = xi * xi;
    g[0] = mu * 6 / L * (x2 - xi);
    g[1] = mu * (1 - 4 * xi + 3 * x2 + phi * (1 - xi));
    g[2] = mu * 6 / L * (xi - x2);
    g[3] = mu * (-2 * xi + 3 * x2 + phi * xi);
  };
  double g[4];
  rotations(m_phiY, g);
  f(1) += g[0] * m.z();
  f(5) += g[1] * m.z();
  f(7) += g[2] * m.z();
  f(11) += g[3] * m.z();
  rotations(m_phiZ, g);
  f(2) -= g[0] * m.y();
  f(4) += g[1] * m.y();
  f(8) -= g[2] * m.y();
  f(10) += g[3] * m.y();
}

// Each refusal comes before out is written, so a false return leaves it unchanged. Accepted loads
// add to what out already holds.
bool CFrameElement::AddLoad(const T_FRAME_ELEMENT_LOAD& load, const Eigen::Vector3d& about, Load& out) const {
  if (!IsValid()) return false;
  const bool bLocal = load.dir <= FDIR_LOCAL_Z;
  // Relies on the enum listing the three local directions first and then the global ones:
  // FDIR_GLOBAL_Y gives 4 − 3 = 1, the y axis.
  const Eigen::Vector3d unit = Eigen::Vector3d::Unit(bLocal ? load.dir : load.dir - FDIR_GLOBAL_X);
  const Eigen::Vector3d dirGlobal = bLocal ? Eigen::Vector3d(m_R.transpose() * unit) : unit;
  const Eigen::Vector3d dirLocal = m_R * dirGlobal;
  const bool bMoment = load.kind == FLOAD_MOMENT;
  if (bMoment && m_bTruss) return false;
  if (!std::isfinite(load.w1) || !std::isfinite(load.a)) return false;

  const double lenI = m_armI.norm(), lenJ = m_armJ.norm(), L = m_L;
  // Where a distance along the flexible part lies: on the I rigid end (< 0), the flexible part
  // or the J rigid end (> L); nothing beyond the nodes.
  const auto position = [&](double x) -> Eigen::Vector3d {
    // At x = -lenI this gives m_endI − m_armI, which is node I; distances on a rigid end run along
    // the arm.
    if (x < 0) return lenI > 0 ? Eigen::Vector3d(m_endI + (x / lenI) * m_armI) : m_endI;
    if (x > L) return lenJ > 0 ? Eigen::Vector3d(m_endJ - ((x - L) / lenJ) * m_armJ) : m_endJ;
    return m_endI + x * m_R.row(0).transpose();
  };
  // Relative to the member's size, so rounding does not reject a load placed right at a node.
  const double tol = 1e-12 * (L + lenI + lenJ);
  const auto onMember = [&](double x) { return x >= -lenI - tol && x <= L + lenJ + tol; };

  Vector12d f = Vector12d::Zero();
  // A force (or moment) at x on a rigid end goes to that end's node.
  const auto toNode = [&](double x, const Eigen::Vector3d& g, bool bIsMoment) {
    const int base = x < 0 ? 0 : 6;
    const Eigen::Vector3d node = x < 0 ? m_nodeI : m_nodeJ;
    if (bIsMoment) {
      out.nodes.segment<3>(base + 3) += g;
    } else {
      out.nodes.segment<3>(base) += g;
      out.nodes.segment<3>(base + 3) += (position(x) - node).cross(g);
    }
  };

  if (load.kind == FLOAD_FORCE || bMoment) {
    const double x = load.a;
    if (!onMember(x)) return false;
    const Eigen::Vector3d g = dirGlobal * load.w1;
    // Loads exactly at 0 or L count as on the flexible part, and so pass through the releases.
    if (x < 0 || x > L) {
      toNode(x, g, bMoment);
    } else if (bMoment) {
      AddMomentAt(x, dirLocal * load.w1, f);
    } else {
      AddForceAt(x, dirLocal * load.w1, f);
    }
    // A couple has no resultant force, and its moment is the same about any point.
    out.force += bMoment ? Eigen::Vector3d::Zero() : g;
    out.moment += bMoment ? g : Eigen::Vector3d((position(x) - about).cross(g));
  } else {
    const double a = load.a, b = std::isnan(load.b) ? L : load.b;
    const double w1 = load.w1, w2 = load.kind == FLOAD_TRAPEZOID ? load.w2 : load.w1;
    if (!std::isfinite(b) || !std::isfinite(w2) || !(b >= a) || !onMember(a) || !onMember(b)) return false;
    const auto w = [&](double x) { return b > a ? w1 + (w2 - w1) * (x - a) / (b - a) : w1; };
    // The three stretches: the I rigid end, the flexible part and the J rigid end.
    const double cuts[4] = {-lenI - tol, 0, L, L + lenJ + tol};
    // The shapes hold only between 0 and L, so each stretch is integrated by itself. With L = 4
    // and a 0.5 rigid end at I, a load from −0.5 to 2 splits into [−0.5, 0] and [0, 2]; the third
    // stretch is empty and skipped.
    for (int seg = 0; seg < 3; ++seg) {
      const double x0 = std::max(a, cuts[seg]), x1 = std::min(b, cuts[seg + 1]);
      if (!(x1 > x0)) continue;
      for (int g = 0; g < 4; ++g) {
        const double x = 0.5 * (x0 + x1) + 0.5 * (x1 - x0) * kGaussX[g];
        const double dx = 0.5 * (x1 - x0) * kGaussW[g];
        const Eigen::Vector3d q = dirGlobal * (w(x) * dx);
        if (seg == 1) {
          AddForceAt(x, dirLocal * (w(x) * dx), f);
        } else {
          toNode(x, q, false);
        }
        out.force += q;
        out.moment += (position(x) - about).cross(q);
      }
    }
  }

  // Condense destroys its matrix, hence a fresh copy for each load. The loads need the same
  // elimination as the stiffness, so that EndForces gives zero at a released degree of freedom.
  Matrix12d k = m_kRaw;
  Condense(k, &f);
  out.local += f;
  out.nodes += m_toLocal.transpose() * f;
  return true;
}
