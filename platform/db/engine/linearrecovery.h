// The member forces of a solved linear-static case, as the result database's value rows hold
// them: internal forces in the element's local axes at the flexible part, in SI units, axial
// tension positive. At a station x of an element, the forces are those the part beyond x (towards
// J) exerts on the part before it: N, Vy, Vz, T, My, Mz = −(the I end's actions and the element
// loads between I and x, with their moments about x). So the I end gives minus the solver's I end
// forces, the J end the solver's J end forces, and a span sagging under gravity has My < 0.
//
// - Beams (the beam family and line foundations): the starts and ends of eight equal segments of
//   the analysis member's whole length (its elements' node-to-node lengths added), each from the
//   element that holds the segment.
// - Columns, pedestals and piles: I, J, a third and two thirds of the length, stored I, J, first,
//   second. Braces and truss members: I and J.
// - Walls: per wall sequence id the resultant of its piers about the middles of the wall's
//   bottom and top edges (the point at the same height between them), at the bottom, the top and
//   the thirds of the height, in the axes of its first pier (x up, z along the wall).
// - Displacements of every analysis node in the solver model; reactions of every restrained or
//   spring-supported node.
//
// The plan is made on the UI thread from the result database; the recovery reads only the plan,
// the solver model and the solver's results.
#pragma once

#include <Eigen/Core>
#include <array>
#include <unordered_map>
#include <vector>

#include "platform/db/engine/linearmodelbuilder.h"
#include "platform/db/results/resultvalues.h"
#include "platform/solver/frameelement.h"
#include "platform/solver/framesolver.h"

struct T_RECOVERY_MEMBER {
  enum EKind { BEAM, COLUMN, BRACE };
  EKind kind = BEAM;
  UINT nPMembK = 0;
  std::vector<int> elems;  // solver elements in order along the member
};

struct T_RECOVERY_WALL {
  UINT nSeqId = 0;
  std::vector<int> piers;  // solver elements
  Eigen::Vector3d bottom = Eigen::Vector3d::Zero(), top = Eigen::Vector3d::Zero();  // middles of the edges, m
};

struct T_RECOVERY_PLAN {
  std::vector<T_RECOVERY_MEMBER> members;
  std::vector<T_RECOVERY_WALL> walls;
  std::vector<std::pair<int, UINT>> nodes;      // solver node → analysis node, for displacements
  std::vector<std::pair<int, UINT>> supported;  // the same, of supported nodes, for reactions
};

// The rows of one case, their set keys left 0.
struct T_RECOVERY_ROWS {
  std::vector<T_DISP_D> disp;
  std::vector<T_REAC_D> reac;
  std::vector<T_STRG_D> strg;
  std::vector<T_MBCL_D> mbcl;
  std::vector<T_MBBR_D> mbbr;
  std::vector<T_MBWC_D> mbwc;
};

class CLinearRecovery {
 public:
  using Forces = std::array<double, 6>;

  // What to recover, from the analysis model of post (members, walls) and the solver model.
  static T_RECOVERY_PLAN MakePlan(const DB_CDataBase& post, const T_LINEAR_MODEL& lm);

  explicit CLinearRecovery(const CFrameModel& model);

  // The rows of one case (its index among the model's cases).
  void Recover(const T_RECOVERY_PLAN& plan, const T_FRAME_RESULT& result, size_t nCaseIndex,
               T_RECOVERY_ROWS& rows) const;

  // The internal forces at x along the flexible part of the element of that index under the
  // case (its end forces and its element loads).
  Forces SectionForces(size_t nElemIndex, const std::array<double, 12>& endForces,
                       const std::vector<const T_FRAME_ELEMENT_LOAD*>& loads, double x) const;

 private:
  struct T_ALONG {
    size_t nElemIndex = 0;
    double x = 0.0;  // along the flexible part
  };
  // The element and flexible position at distance d along a member of those elements.
  T_ALONG Locate(const std::vector<int>& elems, double d, bool bEnd) const;
  double MemberLength(const std::vector<int>& elems) const;

 public:
  // The element of that index, built from the solver model.
  const CFrameElement& Element(size_t nElemIndex) const { return m_elems[nElemIndex]; }

 private:
  // The index of a node or element of the solver model by its id (-1 none), without a scan.
  int NodeIndex(int nId) const;
  int ElemIndex(int nId) const;

  const CFrameModel& m_model;
  std::vector<CFrameElement> m_elems;  // in the model's order
  std::unordered_map<int, int> m_nodeIndex, m_elemIndex;
};
