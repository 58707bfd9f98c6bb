// One frame or truss element of a linear frame analysis: its stiffness and the nodal loads of
// its element loads, with rigid ends and end releases.
//
// The flexible part runs between the two offset ends. Its 12 × 12 stiffness in local axes
// (degrees of freedom u, v, w, θx, θy, θz at I, then at J) is the exact one of a straight
// prismatic member with shear deformation where shear areas are given (Φ = 12EI/(G·As·L²)).
// Released degrees of freedom are condensed out of it one by one, and out of the equivalent
// loads with them, before the matrix goes to global axes and through the rigid ends to the
// nodes. Equivalent loads are those of the exact deflected shapes of the member under unit end
// displacements, so they are the member's fixed-end forces with the opposite sign.
#pragma once

#include <Eigen/Core>

#include "framemodel.h"

using Matrix12d = Eigen::Matrix<double, 12, 12>;
using Vector12d = Eigen::Matrix<double, 12, 1>;
using Matrix6d = Eigen::Matrix<double, 6, 6>;

// The 6 × 6 map of a rigid arm: the displacements at the arm's far end, offset by d from the
// node, from those of the node (u' = u + θ × d, θ' = θ).
Matrix6d RigidArm(const Eigen::Vector3d& d);

class CFrameElement {
 public:
  CFrameElement(const T_FRAME_ELEMENT& elem, const Eigen::Vector3d& posI, const Eigen::Vector3d& posJ);

  // False when the element cannot be built (no length, local z along the axis, a stiffness
  // that is not positive); Problem() says why.
  bool IsValid() const { return m_szProblem == nullptr; }
  const char* Problem() const { return m_szProblem; }

  double FlexibleLength() const { return m_L; }
  // Rows: the local axes x, y, z of the flexible part in global axes.
  const Eigen::Matrix3d& Axes() const { return m_R; }
  // Global positions of the flexible part's ends.
  const Eigen::Vector3d& FlexibleEndI() const { return m_endI; }
  const Eigen::Vector3d& FlexibleEndJ() const { return m_endJ; }

  // Condensed stiffness in local axes at the flexible ends.
  const Matrix12d& LocalStiffness() const { return m_kLocal; }
  // Stiffness at the two nodes in global axes.
  const Matrix12d& NodeStiffness() const { return m_kNodes; }
  // Local displacements at the flexible ends from the nodes' global displacements.
  Vector12d LocalDisplacements(const Vector12d& nodeDisp) const { return m_toLocal * nodeDisp; }

  // What a load does: the condensed equivalent loads of its part on the flexible length (local
  // axes at the flexible ends), the global loads at the two nodes (that part carried through,
  // plus whatever lies on a rigid end), and the load's own resultant force and moment about a
  // point (for the equilibrium check). False for a load the element cannot take (a direction
  // a truss has no stiffness for is taken only along its axis).
  struct Load {
    Vector12d local = Vector12d::Zero();
    Vector12d nodes = Vector12d::Zero();
    Eigen::Vector3d force = Eigen::Vector3d::Zero();
    Eigen::Vector3d moment = Eigen::Vector3d::Zero();
  };
  bool AddLoad(const T_FRAME_ELEMENT_LOAD& load, const Eigen::Vector3d& about, Load& out) const;

  // End forces, actions on the element's flexible ends in local axes, from the nodes' global
  // displacements and the summed condensed equivalent loads of the element's loads.
  Vector12d EndForces(const Vector12d& nodeDisp, const Vector12d& localLoads) const {
    return m_kLocal * LocalDisplacements(nodeDisp) - localLoads;
  }

 private:
  void Condense(Matrix12d& k, Vector12d* f) const;
  // Equivalent loads (uncondensed, local) of a load of intensity q (local components) per
  // metre at x, weighted by the Gauss weight given, or of a concentrated force/moment.
  void AddForceAt(double x, const Eigen::Vector3d& q, Vector12d& f) const;
  void AddMomentAt(double x, const Eigen::Vector3d& m, Vector12d& f) const;

  const char* m_szProblem = nullptr;
  bool m_bTruss = false;
  std::array<bool, 12> m_releases{};
  Eigen::Vector3d m_nodeI, m_nodeJ, m_endI, m_endJ, m_armI, m_armJ;
  double m_L = 0;
  double m_phiY = 0, m_phiZ = 0;  // shear terms of bending in the xy and the xz plane
  Eigen::Matrix3d m_R;
  Matrix12d m_kRaw, m_kLocal, m_kNodes, m_toLocal;
};
