/*
 * Fills the model's vectors and finds entries by id with a linear search. The Add methods return a
 * reference into the vector for the caller to complete, which holds only until the next addition
 * to that vector, since growth may move the entries.
 */
#include "framemodel.h"

#include <Eigen/Geometry>

namespace {

// Returns the first match, so with duplicate ids the earliest entry wins.
template <class T, class F>
int IndexOf(const std::vector<T>& v, F matches) {
  for (size_t i = 0; i < v.size(); ++i)
    if (matches(v[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace

T_FRAME_NODE& CFrameModel::AddNode(int nId, double x, double y, double z) {
  nodes.push_back({nId, Eigen::Vector3d(x, y, z)});
  return nodes.back();
}

T_FRAME_ELEMENT& CFrameModel::AddFrame(int nId, int nNodeI, int nNodeJ, const T_FRAME_SECTION& sec,
                                       const Eigen::Vector3d& localZ) {
  T_FRAME_ELEMENT e;
  e.nId = nId;
  e.nNodeI = nNodeI;
  e.nNodeJ = nNodeJ;
  e.sec = sec;
  e.localZ = localZ;
  elements.push_back(e);
  return elements.back();
}

T_FRAME_ELEMENT& CFrameModel::AddTruss(int nId, int nNodeI, int nNodeJ, double E, double A) {
  T_FRAME_SECTION sec;
  sec.E = E;
  sec.A = A;
  T_FRAME_ELEMENT& e = AddFrame(nId, nNodeI, nNodeJ, sec);
  e.bTruss = true;
  // Any direction square to the axis will do for a truss.
  const int iNode = NodeIndex(nNodeI), jNode = NodeIndex(nNodeJ);
  // The axis can be checked only if both nodes were added before; otherwise localZ stays at global
  // Z.
  if (iNode >= 0 && jNode >= 0) {
    const Eigen::Vector3d d = nodes[jNode].pos - nodes[iNode].pos;
    // An axis of (0, 0, 3) has a zero cross product with Z, so X is used instead; CFrameElement
    // rejects a localZ along the axis.
    if (d.cross(Eigen::Vector3d::UnitZ()).norm() <= 1e-9 * d.norm()) e.localZ = Eigen::Vector3d::UnitX();
  }
  return e;
}

T_FRAME_SUPPORT& CFrameModel::AddSupport(int nNode, std::array<bool, 6> fixed) {
  // The empty braces leave the ground springs at zero.
  supports.push_back({nNode, fixed, {}});
  return supports.back();
}

T_FRAME_LOADCASE& CFrameModel::AddCase(int nId) {
  cases.push_back({});
  cases.back().nId = nId;
  return cases.back();
}

int CFrameModel::NodeIndex(int nId) const {
  return IndexOf(nodes, [&](const T_FRAME_NODE& n) { return n.nId == nId; });
}
int CFrameModel::ElementIndex(int nId) const {
  return IndexOf(elements, [&](const T_FRAME_ELEMENT& e) { return e.nId == nId; });
}
int CFrameModel::CaseIndex(int nId) const {
  return IndexOf(cases, [&](const T_FRAME_LOADCASE& c) { return c.nId == nId; });
}
