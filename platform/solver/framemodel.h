// The model a linear frame analysis solves: nodes of six degrees of freedom, frame and truss
// elements, two-node springs, rigid links, supports and load cases, all in SI units (N, m, Pa,
// rad). The caller converts from the model's units and gives every node, element and case an
// id of its own; the solver answers by the same ids.
//
// Local axes of an element: x runs from its I end to its J end; the caller gives the direction
// of local z (it need not be of unit length nor exactly square to x); y = z × x, and z is made
// square to x and y. Rigid end vectors run from the node to the element's flexible end, in the
// local axes of the line between the two nodes. Distances of element loads are measured along
// the flexible part from its I end: a load before 0 or beyond the flexible length lies on a
// rigid end and goes to that end's node as a force with its moment.
#pragma once

#include <Eigen/Core>
#include <array>
#include <limits>
#include <vector>

enum EFrameDof { FDOF_DX, FDOF_DY, FDOF_DZ, FDOF_RX, FDOF_RY, FDOF_RZ };

// The releases of an element's end: index of the I end, plus 6 for the J end.
enum EFrameRelease {
  FREL_AXIAL,
  FREL_SHEAR_Y,
  FREL_SHEAR_Z,
  FREL_TORSION,
  FREL_MOMENT_Y,
  FREL_MOMENT_Z,
  FREL_J = 6,
};

struct T_FRAME_NODE {
  int nId = 0;
  Eigen::Vector3d pos = Eigen::Vector3d::Zero();
};

struct T_FRAME_SECTION {
  double E = 0, G = 0, A = 0;
  double Iy = 0, Iz = 0, J = 0;
  // Shear areas along local y and z; 0 leaves out the shear deformation in that plane.
  double Ay = 0, Az = 0;
};

struct T_FRAME_ELEMENT {
  int nId = 0;
  int nNodeI = 0, nNodeJ = 0;  // node ids
  bool bTruss = false;         // axial only
  T_FRAME_SECTION sec;
  Eigen::Vector3d localZ = Eigen::Vector3d::UnitZ();
  Eigen::Vector3d rigidI = Eigen::Vector3d::Zero(), rigidJ = Eigen::Vector3d::Zero();
  std::array<bool, 12> releases{};
};

// A spring between two nodes: six stiffnesses (N/m, N·m/rad) along and about its axes, whose
// rows are the axes in global axes (a rotation; the global axes unless given).
struct T_FRAME_SPRING {
  int nId = 0;
  int nNodeI = 0, nNodeJ = 0;
  std::array<double, 6> k{};
  Eigen::Matrix3d axes = Eigen::Matrix3d::Identity();
};

// The slave node follows its master as a rigid body.
struct T_FRAME_LINK {
  int nMaster = 0, nSlave = 0;
};

// Restraints and springs to the ground, per degree of freedom in global axes.
struct T_FRAME_SUPPORT {
  int nNode = 0;
  std::array<bool, 6> fixed{};
  std::array<double, 6> spring{};
};

struct T_FRAME_NODAL_LOAD {
  int nNode = 0;
  std::array<double, 6> f{};  // forces and moments in global axes
};

enum EFrameLoadKind { FLOAD_UNIFORM, FLOAD_TRAPEZOID, FLOAD_FORCE, FLOAD_MOMENT };
enum EFrameLoadDir { FDIR_LOCAL_X, FDIR_LOCAL_Y, FDIR_LOCAL_Z, FDIR_GLOBAL_X, FDIR_GLOBAL_Y, FDIR_GLOBAL_Z };

// A load on an element. Uniform: w1 per metre over [a, b]; trapezoidal: w1 at a to w2 at b;
// concentrated: a force or a moment w1 at a. b not given means the flexible part's J end.
struct T_FRAME_ELEMENT_LOAD {
  int nElem = 0;
  EFrameLoadKind kind = FLOAD_UNIFORM;
  EFrameLoadDir dir = FDIR_LOCAL_Y;
  double w1 = 0, w2 = 0;
  double a = 0, b = std::numeric_limits<double>::quiet_NaN();
};

// A displacement given to a restrained degree of freedom.
struct T_FRAME_PRESCRIBED {
  int nNode = 0;
  EFrameDof dof = FDOF_DX;
  double value = 0;
};

struct T_FRAME_LOADCASE {
  int nId = 0;
  std::vector<T_FRAME_NODAL_LOAD> nodal;
  std::vector<T_FRAME_ELEMENT_LOAD> element;
  std::vector<T_FRAME_PRESCRIBED> prescribed;
};

class CFrameModel {
 public:
  std::vector<T_FRAME_NODE> nodes;
  std::vector<T_FRAME_ELEMENT> elements;
  std::vector<T_FRAME_SPRING> springs;
  std::vector<T_FRAME_LINK> links;
  std::vector<T_FRAME_SUPPORT> supports;
  std::vector<T_FRAME_LOADCASE> cases;

  T_FRAME_NODE& AddNode(int nId, double x, double y, double z);
  T_FRAME_ELEMENT& AddFrame(int nId, int nNodeI, int nNodeJ, const T_FRAME_SECTION& sec,
                            const Eigen::Vector3d& localZ = Eigen::Vector3d::UnitZ());
  T_FRAME_ELEMENT& AddTruss(int nId, int nNodeI, int nNodeJ, double E, double A);
  // Restraints given as six flags "DX DY DZ RX RY RZ".
  T_FRAME_SUPPORT& AddSupport(int nNode, std::array<bool, 6> fixed);
  T_FRAME_LOADCASE& AddCase(int nId);

  // Index of the node, element or case with that id; -1 when there is none.
  int NodeIndex(int nId) const;
  int ElementIndex(int nId) const;
  int CaseIndex(int nId) const;
};
