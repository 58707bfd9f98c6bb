// The linear-static solver of a frame model: numbers the free degrees of freedom, assembles
// the stiffness matrix, factorises it once (supernodal sparse Cholesky with a fill-reducing
// order, CSparseCholesky) and solves every load case as one right-hand side; then gives back
// the nodes' displacements, the elements' end forces and the reactions, and proves each case:
// the reactions balance the applied loads and the residual of the solve is small, or the solve
// fails.
//
// Rigid links are applied exactly, by carrying a slave's degrees of freedom to its master's
// before assembly. A degree of freedom that nothing stiffens at all (a rotation where only
// trusses meet) is restrained and listed in the result. A failure is data: its kind, and the
// case, node, element and direction it concerns, with the figure that failed and its bound.
//
// Signs: displacements, reactions and loads in global axes; end forces are the actions on the
// element's ends in its local axes at the flexible ends (N, V_y, V_z, T, M_y, M_z at I, then at J).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "framemodel.h"

enum EFrameFailure {
  FFAIL_NONE,
  FFAIL_INVALID_MODEL,  // a reference to nothing, a twice-used id, an element that cannot be built
  FFAIL_NO_SUPPORTS,
  FFAIL_UNSTABLE,     // a pivot of the factorisation not above its bound: nNode and nDof
  FFAIL_NUMERICAL,    // the factorisation failed otherwise
  FFAIL_EQUILIBRIUM,  // nCase and the component (nDof) whose sum is off
  FFAIL_RESIDUAL,     // nCase
};

struct T_FRAME_FAILURE {
  EFrameFailure kind = FFAIL_NONE;
  int nCase = 0;
  int nNode = 0;
  int nElem = 0;
  int nDof = -1;
  double value = 0, limit = 0;
};

struct T_FRAME_DOF_REF {
  int nNode = 0;
  EFrameDof dof = FDOF_DX;
  bool operator==(const T_FRAME_DOF_REF&) const = default;
};

struct T_FRAME_CASE_RESULT {
  int nCase = 0;
  std::vector<std::array<double, 6>> displacements;  // per node, in the model's order
  std::vector<std::array<double, 12>> endForces;     // per element, in the model's order
  std::vector<std::array<double, 6>> reactions;      // per node; zero where it has none
  // Applied loads plus reactions: forces, then moments about the model's centroid.
  std::array<double, 6> imbalance{};
  double residual = 0;  // |K·u − f| / |f| of the free degrees of freedom
};

struct T_FRAME_RESULT {
  bool bOk = false;
  T_FRAME_FAILURE failure;
  std::vector<T_FRAME_DOF_REF> unstiffened;  // restrained because nothing stiffens them
  std::vector<T_FRAME_CASE_RESULT> cases;    // in the model's order
  int nEquations = 0;
  int nFactorisations = 0;
  // What the solve took: non-zeros of the factor (its strict lower part and the diagonal), and
  // seconds of the assembly, the factorisation, and the rest (the solves, results and checks).
  long long nFactorNonZeros = 0;
  double dAssemblySeconds = 0, dFactorSeconds = 0, dSolveSeconds = 0;
};

class CFrameSolver {
 public:
  T_FRAME_RESULT Solve(const CFrameModel& model) const;

  // Sees, and may change, each case's reactions before its equilibrium check (tests).
  std::function<void(int nCase, std::vector<std::array<double, 6>>& reactions)> onReactions;

  static constexpr double kPivotBound = 1e-10;       // of the degree of freedom's own stiffness
  static constexpr double kEquilibriumBound = 1e-6;  // of the sum of the component's terms
  static constexpr double kResidualBound = 1e-8;     // of |f|
};
