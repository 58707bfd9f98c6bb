// The frame solver against closed forms, its failures, and several cases in one solve.
#include "platform/solver/framesolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/db/geomctrl.h"

namespace {

constexpr double kE = 200e9, kG = 77e9, kI = 1.0e-4, kL = 3.0, kP = 10e3;
// The order is that of the degrees of freedom: DX, DY, DZ, then RX, RY, RZ. A pinned node holds
// the three translations and leaves the rotations free.
constexpr std::array<bool, 6> kFixed{true, true, true, true, true, true};
constexpr std::array<bool, 6> kPinned{true, true, true, false, false, false};

// No shear area is set, so the results match closed forms for bending alone. The shear benchmark
// sets Az itself.
T_FRAME_SECTION Section(double Iy = kI, double Iz = kI, double A = 1e-2) {
  T_FRAME_SECTION s;
  s.E = kE;
  s.G = kG;
  s.A = A;
  s.Iy = Iy;
  s.Iz = Iz;
  s.J = 1e-4;
  return s;
}

// The third row of the axes is the member's local z, the direction AddFrame takes to orient the
// section. Beta is in degrees.
Eigen::Vector3d LocalZ(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2, double beta) {
  double axes[3][3];
  CGeomCtrl::CalcFrameLocalVector({p1.x(), p1.y(), p1.z()}, {p2.x(), p2.y(), p2.z()}, beta, axes);
  return {axes[2][0], axes[2][1], axes[2][2]};
}

// A cantilever from node 1 (fixed) to node 2 along `dir`, with a tip load across it.
CFrameModel Cantilever(const Eigen::Vector3d& dir, const Eigen::Vector3d& load, double beta = 0,
                       const T_FRAME_SECTION& sec = Section()) {
  // The direction has to be a unit vector, since the tip is placed at kL times it. With any other
  // length the member would no longer be 3 m and kTip would not apply.
  CFrameModel m;
  const Eigen::Vector3d tip = dir * kL;
  m.AddNode(1, 0, 0, 0);
  m.AddNode(2, tip.x(), tip.y(), tip.z());
  m.AddFrame(1, 1, 2, sec, LocalZ(Eigen::Vector3d::Zero(), tip, beta));
  m.AddSupport(1, kFixed);
  T_FRAME_NODAL_LOAD l;
  // Loads name nodes by their number, here 2, while the getters below take positions counted from
  // 0, so the same node is Disp(1, ...).
  l.nNode = 2;
  for (int d = 0; d < 3; ++d) l.f[d] = load(d);
  m.AddCase(1).nodal.push_back(l);
  return m;
}

// A beam along X from node 1 to node 2 of length len, both ends fixed, under a load given.
CFrameModel FixedBeam(double len, const T_FRAME_ELEMENT_LOAD& load, std::array<bool, 12> releases = {}) {
  CFrameModel m;
  m.AddNode(1, 0, 0, 0);
  m.AddNode(2, len, 0, 0);
  // AddFrame returns the new element, so its releases can be set in place. Without an orientation
  // given, local y of this beam along X is global Y, and loads along it turn up as moments about
  // Z.
  m.AddFrame(1, 1, 2, Section()).releases = releases;
  m.AddSupport(1, kFixed);
  m.AddSupport(2, kFixed);
  m.AddCase(1).element.push_back(load);
  return m;
}

T_FRAME_ELEMENT_LOAD Load(EFrameLoadKind kind, EFrameLoadDir dir, double w1, double a = 0, double w2 = 0,
                          double b = std::numeric_limits<double>::quiet_NaN(), int nElem = 1) {
  T_FRAME_ELEMENT_LOAD l;
  l.nElem = nElem;
  l.kind = kind;
  l.dir = dir;
  l.w1 = w1;
  l.w2 = w2;
  l.a = a;
  l.b = b;
  return l;
}

// Two trusses at 45 degrees from pinned nodes 1 and 2 meeting at node 3, with case 1 empty.
CFrameModel TwoTrusses() {
  // The trusses lie in the XZ plane with the apex 1 m up, so node 3 has stiffness along X and Z
  // only.
  CFrameModel m;
  m.AddNode(1, -1, 0, 0);
  m.AddNode(2, 1, 0, 0);
  m.AddNode(3, 0, 0, 1);
  m.AddTruss(1, 1, 3, kE, 1e-3);
  m.AddTruss(2, 2, 3, kE, 1e-3);
  m.AddSupport(1, kPinned);
  m.AddSupport(2, kPinned);
  m.AddCase(1);
  return m;
}

// Node 2 on node 1 (fixed) through a spring whose x is global Y and y is global -X, pulled by
// kP along X and pushed by kP against Y.
CFrameModel TurnedSpring() {
  CFrameModel m;
  m.AddNode(1, 0, 0, 0);
  m.AddNode(2, 0, 0, 0);
  m.AddSupport(1, kFixed);
  T_FRAME_SPRING sp;
  sp.nNodeI = 1;
  sp.nNodeJ = 2;
  // The first three are stiffnesses along the spring's own axes and the last three about them.
  // None is zero, so the spring alone holds node 2 in all six directions.
  sp.k = {1e6, 2e6, 3e6, 1e6, 1e6, 1e6};
  // Each row is one spring axis in global components. The pull along global X meets the spring's y
  // stiffness, 2e6, and gives 5 mm; the push against Y meets 1e6 and gives 10 mm.
  sp.axes << 0, 1, 0, -1, 0, 0, 0, 0, 1;
  m.springs.push_back(sp);
  T_FRAME_NODAL_LOAD l;
  l.nNode = 2;
  l.f = {kP, -kP, 0, 0, 0, 0};
  m.AddCase(1).nodal.push_back(l);
  return m;
}

using Getter = std::function<double(const T_FRAME_CASE_RESULT&)>;
// Node is the position in the model's node list, counted from 0, and not the node number. Reaction
// and EndForce count in the same way.
Getter Disp(int node, int dof) {
  return [=](const T_FRAME_CASE_RESULT& r) { return r.displacements[node][dof]; };
}
Getter Reaction(int node, int dof) {
  return [=](const T_FRAME_CASE_RESULT& r) { return r.reactions[node][dof]; };
}
// Twelve values per element: six at end I, then six at end J from FREL_J on. They are the forces
// acting on the member, so the two end moments of a loaded fixed beam have opposite signs.
Getter EndForce(int elem, int i) {
  return [=](const T_FRAME_CASE_RESULT& r) { return r.endForces[elem][i]; };
}

struct Expect {
  const char* what;
  Getter got;
  double want;
};

// The model is a function so that it is built inside the loop, under the trace with the
// benchmark's name.
struct Benchmark {
  std::string name;
  std::function<CFrameModel()> model;
  std::vector<Expect> expect;
};

constexpr double kW = 10e3;
const double kTip = kP * kL * kL * kL / (3 * kE * kI);  // 4.5 mm

}  // namespace

TEST(FrameSolver, ClosedFormBenchmarks) {
  const Eigen::Vector3d X = Eigen::Vector3d::UnitX(), Y = Eigen::Vector3d::UnitY(), Z = Eigen::Vector3d::UnitZ();
  const double L6 = 6.0;
  std::vector<Benchmark> table = {
      {"cantilever along X",
       [&] { return Cantilever(X, -kP * Z); },
       {{"tip deflection", Disp(1, FDOF_DZ), -kTip},
        {"tip rotation", Disp(1, FDOF_RY), kP * kL * kL / (2 * kE * kI)},
        {"support moment", Reaction(0, FDOF_RY), -kP * kL},
        {"support force", Reaction(0, FDOF_DZ), kP}}},
      {"cantilever along Y", [&] { return Cantilever(Y, kP * X); }, {{"tip deflection", Disp(1, FDOF_DX), kTip}}},
      {"cantilever along Z",
       [&] { return Cantilever(Z, kP * Y); },
       {{"tip deflection", Disp(1, FDOF_DY), kTip}, {"support moment", Reaction(0, FDOF_RX), kP * kL}}},
      {"along Y, beta 0: a vertical load bends about Iy",
       [&] { return Cantilever(Y, -kP * Z, 0, Section(2e-4, 1e-4)); },
       {{"tip deflection", Disp(1, FDOF_DZ), -kTip / 2}}},
      {"along Y, beta 90: a vertical load bends about Iz",
       [&] { return Cantilever(Y, -kP * Z, 90, Section(2e-4, 1e-4)); },
       {{"tip deflection", Disp(1, FDOF_DZ), -kTip}}},
      {"fixed-fixed beam under a uniform load",
       [&] {
         // Two halves, for the midspan deflection.
         CFrameModel m;
         // The middle node is there only to read the midspan deflection. One half is loaded along
         // local y and the other along global Y, which are the same direction here, so a
         // difference between the two kinds of load would spoil the symmetric result.
         m.AddNode(1, 0, 0, 0);
         m.AddNode(2, 3, 0, 0);
         m.AddNode(3, 6, 0, 0);
         m.AddFrame(1, 1, 2, Section());
         m.AddFrame(2, 2, 3, Section());
         m.AddSupport(1, kFixed);
         m.AddSupport(3, kFixed);
         auto& c = m.AddCase(1);
         c.element = {Load(FLOAD_UNIFORM, FDIR_LOCAL_Y, -kW, 0, 0, std::numeric_limits<double>::quiet_NaN(), 1),
                      Load(FLOAD_UNIFORM, FDIR_GLOBAL_Y, -kW, 0, 0, std::numeric_limits<double>::quiet_NaN(), 2)};
         return m;
       },
       {{"end moment", Reaction(0, FDOF_RZ), kW * L6 * L6 / 12},
        {"end moment as an end force", EndForce(0, FREL_MOMENT_Z), kW * L6 * L6 / 12},
        {"midspan deflection", Disp(1, FDOF_DY), -kW * std::pow(L6, 4) / (384 * kE * kI)}}},
      {"beam released at both ends",
       [&] {
         std::array<bool, 12> rel{};
         rel[FREL_MOMENT_Z] = rel[FREL_J + FREL_MOMENT_Z] = true;
         CFrameModel m;
         m.AddNode(1, 0, 0, 0);
         m.AddNode(2, 3, 0, 0);
         m.AddNode(3, 6, 0, 0);
         m.AddFrame(1, 1, 2, Section()).releases[FREL_MOMENT_Z] = true;
         m.AddFrame(2, 2, 3, Section()).releases[FREL_J + FREL_MOMENT_Z] = true;
         m.AddSupport(1, kFixed);
         m.AddSupport(3, kFixed);
         auto& c = m.AddCase(1);
         c.element = {Load(FLOAD_UNIFORM, FDIR_LOCAL_Y, -kW, 0, 0, std::numeric_limits<double>::quiet_NaN(), 1),
                      Load(FLOAD_UNIFORM, FDIR_LOCAL_Y, -kW, 0, 0, std::numeric_limits<double>::quiet_NaN(), 2)};
         return m;
       },
       {{"end moment", Reaction(0, FDOF_RZ), 0},
        {"end force of the released end", EndForce(0, FREL_MOMENT_Z), 0},
        {"midspan deflection", Disp(1, FDOF_DY), -5 * kW * std::pow(L6, 4) / (384 * kE * kI)}}},
      {"beam released at J",
       [&] {
         // A release at one end makes a propped cantilever: wL²/8 = 45 kNm at the fixed end, and
         // the load of 60 kN shared as 37.5 and 22.5 kN.
         std::array<bool, 12> rel{};
         rel[FREL_J + FREL_MOMENT_Z] = true;
         return FixedBeam(L6, Load(FLOAD_UNIFORM, FDIR_LOCAL_Y, -kW), rel);
       },
       {{"fixed-end moment", EndForce(0, FREL_MOMENT_Z), kW * L6 * L6 / 8},
        {"reaction at I", Reaction(0, FDOF_DY), 5 * kW * L6 / 8},
        {"reaction at J", Reaction(1, FDOF_DY), 3 * kW * L6 / 8},
        {"moment at J", EndForce(0, FREL_J + FREL_MOMENT_Z), 0}}},
      {"point load at a = 2 m",
       [&] { return FixedBeam(L6, Load(FLOAD_FORCE, FDIR_LOCAL_Y, -kP, 2.0)); },
       {{"moment at I", EndForce(0, FREL_MOMENT_Z), kP * 2 * 16 / 36},
        {"moment at J", EndForce(0, FREL_J + FREL_MOMENT_Z), -kP * 4 * 4 / 36}}},
      {"triangular load, 0 at I to w at J",
       [&] { return FixedBeam(L6, Load(FLOAD_TRAPEZOID, FDIR_LOCAL_Y, 0, 0, -kW, L6)); },
       {{"moment at I", EndForce(0, FREL_MOMENT_Z), kW * L6 * L6 / 30},
        {"moment at J", EndForce(0, FREL_J + FREL_MOMENT_Z), -kW * L6 * L6 / 20}}},
      {"settlement of a fixed end",
       [&] {
         // The load is zero and only fills the parameter; the movement is the whole loading. Node
         // 2 is held in DY and forced down by 1 mm, which gives 6EI x 0.001 / L² = 13.3 kNm at
         // each end.
         CFrameModel m = FixedBeam(kL, Load(FLOAD_FORCE, FDIR_LOCAL_Y, 0, 1.0));
         m.cases[0].prescribed.push_back({2, FDOF_DY, -1e-3});
         return m;
       },
       {{"end moment", Reaction(0, FDOF_RZ), 6 * kE * kI * 1e-3 / (kL * kL)},
        {"end shear", Reaction(1, FDOF_DY), -12 * kE * kI * 1e-3 / (kL * kL * kL)}}},
      {"portal frame sway",
       [&] {
         CFrameModel m;
         m.AddNode(1, 0, 0, 0);
         m.AddNode(2, 0, 0, 3);
         m.AddNode(3, 6, 0, 3);
         m.AddNode(4, 6, 0, 0);
         // The huge area takes axial shortening out of the picture, as the closed form counts
         // bending only. With beam to column stiffness k = (2e-4 / 6) / (1e-4 / 3) = 1, the sway
         // is Ph³/(12EI) x (3k + 2)/(6k + 1), hence the 5/7, about 0.80 mm.
         m.AddFrame(1, 1, 2, Section(kI, kI, 1e3), X);
         m.AddFrame(2, 2, 3, Section(2e-4, 2e-4, 1e3));
         m.AddFrame(3, 4, 3, Section(kI, kI, 1e3), X);
         m.AddSupport(1, kFixed);
         m.AddSupport(4, kFixed);
         T_FRAME_NODAL_LOAD l;
         l.nNode = 2;
         l.f[FDOF_DX] = kP;
         m.AddCase(1).nodal.push_back(l);
         return m;
       },
       {{"sway", Disp(1, FDOF_DX), kP * 27 * 5 / (12 * kE * kI * 7)}}},
      {"rigid end at the support",
       [&] {
         CFrameModel m = Cantilever(X, -kP * Z);
         // The node moves out by the length of the rigid part, so 3 m stay flexible and the tip
         // deflects by kTip as before. The support moment still grows, because the arm to the node
         // is 3.5 m.
         m.nodes[1].pos.x() = kL + 0.5;
         m.elements[0].rigidI = Eigen::Vector3d(0.5, 0, 0);
         return m;
       },
       {{"tip deflection", Disp(1, FDOF_DZ), -kTip}, {"support moment", Reaction(0, FDOF_RY), -kP * (kL + 0.5)}}},
      {"a force on the rigid end goes to its node",
       [&] {
         CFrameModel m = Cantilever(X, Eigen::Vector3d::Zero());
         m.nodes[1].pos.x() = kL + 0.5;
         m.elements[0].rigidI = Eigen::Vector3d(0.5, 0, 0);
         // Load positions start where the flexible part does, so -0.25 lies within the rigid end,
         // 0.25 m from the node. The support takes 10 kN x 0.25 m = 2.5 kNm and the member does
         // not bend.
         m.cases[0].element.push_back(Load(FLOAD_FORCE, FDIR_GLOBAL_Z, -kP, -0.25));
         return m;
       },
       {{"tip deflection", Disp(1, FDOF_DZ), 0}, {"support moment", Reaction(0, FDOF_RY), -kP * 0.25}}},
      {"rotational spring at the base",
       [&] {
         CFrameModel m = Cantilever(X, -kP * Z);
         // The rotation has to be let go before the spring can act. It turns by 30 kNm / 1e7 =
         // 0.003 rad, which adds 9 mm at the tip to the 4.5 mm of bending, and the spring's moment
         // is reported as the support's reaction.
         m.supports[0].fixed[FDOF_RY] = false;
         m.supports[0].spring[FDOF_RY] = 1e7;
         return m;
       },
       {{"tip deflection", Disp(1, FDOF_DZ), -(kTip + kP * kL * kL / 1e7)},
        {"spring reaction", Reaction(0, FDOF_RY), -kP * kL}}},
      {"a spring along its own axes, turned a quarter about Z",
       [&] { return TurnedSpring(); },
       {{"along X, the spring's -y", Disp(1, FDOF_DX), kP / 2e6},
        {"along Y, the spring's x", Disp(1, FDOF_DY), -kP / 1e6},
        {"reaction", Reaction(0, FDOF_DX), -kP}}},
      {"shear deformation",
       [&] {
         T_FRAME_SECTION s = Section();
         // A shear area turns shear deformation on for loads along local z. It adds PL/(G Az),
         // about 0.08 mm, to the bending deflection.
         s.Az = 5e-3;
         return Cantilever(X, -kP * Z, 0, s);
       },
       {{"tip deflection", Disp(1, FDOF_DZ), -(kTip + kP * kL / (kG * 5e-3))}}},
      {"inclined cantilever under a global load per metre",
       [&] {
         CFrameModel m = Cantilever(Eigen::Vector3d(1, 0, 1).normalized(), Eigen::Vector3d::Zero());
         // The load is per metre of the member itself and not of its horizontal projection, so the
         // total is 10 kN/m x 3 m = 30 kN. Its arm is half the projected length, 3 x 0.7071 / 2.
         m.cases[0].element.push_back(Load(FLOAD_UNIFORM, FDIR_GLOBAL_Z, -kW));
         return m;
       },
       {{"vertical reaction", Reaction(0, FDOF_DZ), kW * kL},
        {"support moment", Reaction(0, FDOF_RY), -kW * kL * kL * std::sqrt(0.5) / 2}}},
      {"two trusses at 45 degrees",
       [&] {
         CFrameModel m = TwoTrusses();
         T_FRAME_NODAL_LOAD l;
         l.nNode = 3;
         l.f[FDOF_DZ] = -kP;
         m.cases[0].nodal.push_back(l);
         return m;
       },
       {{"compression of one", EndForce(0, FREL_AXIAL), kP / std::sqrt(2.0)},
        {"compression of the other", EndForce(1, FREL_J + FREL_AXIAL), -kP / std::sqrt(2.0)}}},
      {"rigid link off the tip",
       [&] {
         CFrameModel m = Cantilever(X, -kP * Z);
         m.AddNode(3, kL + 1, 0, 0);
         // Node 2 leads and node 3 follows, 1 m further out. The follower has the same rotation,
         // 0.00225 rad, and so goes down 2.25 mm more than the tip's 4.5 mm.
         m.links.push_back({2, 3});
         return m;
       },
       {{"slave deflection", Disp(2, FDOF_DZ), -(kTip + kP * kL * kL / (2 * kE * kI))},
        {"slave rotation", Disp(2, FDOF_RY), kP * kL * kL / (2 * kE * kI)}}},
      {"a load on the slave reaches the master",
       [&] {
         CFrameModel m = Cantilever(X, Eigen::Vector3d::Zero());
         m.AddNode(3, kL + 1, 0, 0);
         // The load is moved to the master together with its moment of 10 kN x 1 m. The tip
         // deflection equals the slave deflection of the benchmark before it, as reciprocity
         // demands.
         m.links.push_back({2, 3});
         T_FRAME_NODAL_LOAD l;
         l.nNode = 3;
         l.f[FDOF_DZ] = -kP;
         m.cases[0].nodal = {l};
         return m;
       },
       {{"tip deflection", Disp(1, FDOF_DZ), -(kTip + kP * kL * kL / (2 * kE * kI))},
        {"support moment", Reaction(0, FDOF_RY), -kP * (kL + 1)}}},
  };

  // One solver serves the whole table, so nothing kept from one model may affect the next.
  CFrameSolver solver;
  for (const Benchmark& b : table) {
    SCOPED_TRACE(b.name);
    const CFrameModel m = b.model();
    const T_FRAME_RESULT r = solver.Solve(m);
    ASSERT_TRUE(r.bOk) << "failure " << r.failure.kind << " at node " << r.failure.nNode << " dof " << r.failure.nDof;
    ASSERT_EQ(r.cases.size(), 1u);
    for (const Expect& e : b.expect) {
      const double got = e.got(r.cases[0]);
      // Relative at 1e-6, with a floor of 1e-5. Forces go by the relative part, 0.03 for 30000,
      // and displacements in metres by the floor of 0.01 mm. An expected zero has its own limit of
      // 1e-6.
      const double tol = std::max(1e-6 * std::fabs(e.want), 1e-9 * kP);
      EXPECT_NEAR(got, e.want, e.want == 0 ? 1e-6 : tol) << e.what;
    }
  }
}

TEST(FrameSolver, UnstiffenedDegreesOfFreedomAreRestrainedAndListed) {
  const T_FRAME_RESULT r = CFrameSolver().Solve(TwoTrusses());
  ASSERT_TRUE(r.bOk);
  // The list is searched and not compared whole, so its order does not matter. Its entries name
  // the node by number, 3, and not by position.
  for (EFrameDof d : {FDOF_DY, FDOF_RX, FDOF_RY, FDOF_RZ})
    EXPECT_NE(std::find(r.unstiffened.begin(), r.unstiffened.end(), T_FRAME_DOF_REF{3, d}), r.unstiffened.end()) << d;
  for (EFrameDof d : {FDOF_DX, FDOF_DZ})
    EXPECT_EQ(std::find(r.unstiffened.begin(), r.unstiffened.end(), T_FRAME_DOF_REF{3, d}), r.unstiffened.end()) << d;
  // Three nodes have 18 degrees of freedom. The pins take 6, and 10 have no stiffness: the three
  // rotations at each pin, and DY with the three rotations at node 3. DX and DZ of node 3 remain.
  EXPECT_EQ(r.nEquations, 2);
}

TEST(FrameSolver, FailuresComeBackAsData) {
  struct Row {
    const char* name;
    std::function<CFrameModel()> model;
    EFrameFailure kind;
    std::function<void(const T_FRAME_FAILURE&)> check;
    // Only the row that tampers with the reactions sets a hook; the loop skips the others on null.
    std::function<void(CFrameSolver&)> hook = nullptr;
  };
  const std::vector<Row> rows = {
      {"supports holding only DY and DZ",
       [] {
         CFrameModel m = FixedBeam(kL, Load(FLOAD_UNIFORM, FDIR_LOCAL_Y, -kW));
         // The beam can now slide along X and also spin about it. Both motions are possible at
         // either node, and which one is met first depends on the order of the equations, so the
         // check accepts any of the four.
         for (T_FRAME_SUPPORT& s : m.supports) s.fixed = {false, true, true, false, false, false};
         return m;
       },
       FFAIL_UNSTABLE,
       [](const T_FRAME_FAILURE& f) {
         EXPECT_TRUE(f.nNode == 1 || f.nNode == 2) << f.nNode;
         EXPECT_TRUE(f.nDof == FDOF_DX || f.nDof == FDOF_RX) << f.nDof;
       }},
      {"no supports",
       [] {
         CFrameModel m = Cantilever(Eigen::Vector3d::UnitX(), -kP * Eigen::Vector3d::UnitZ());
         m.supports.clear();
         return m;
       },
       FFAIL_NO_SUPPORTS, [](const T_FRAME_FAILURE&) {}},
      {"reactions off balance",
       [] {
         CFrameModel m = Cantilever(Eigen::Vector3d::UnitX(), -kP * Eigen::Vector3d::UnitZ());
         // A number unlike the position 0, so the check can tell that the failure carries the
         // case's own number.
         m.cases[0].nId = 7;
         return m;
       },
       FFAIL_EQUILIBRIUM, [](const T_FRAME_FAILURE& f) { EXPECT_EQ(f.nCase, 7); },
       [](CFrameSolver& s) {
         // Called with the reactions before they are checked against the loads. Raising the
         // vertical one by a thousandth leaves 10 N of 10 kN unbalanced, and that must already be
         // a failure.
         s.onReactions = [](int, std::vector<std::array<double, 6>>& r) { r[0][FDOF_DZ] *= 1.001; };
       }},
      {"an element on a node that is not there",
       [] {
         CFrameModel m = Cantilever(Eigen::Vector3d::UnitX(), -kP * Eigen::Vector3d::UnitZ());
         // No node has the number 9. The failure must name the element that refers to it.
         m.elements[0].nNodeJ = 9;
         return m;
       },
       FFAIL_INVALID_MODEL, [](const T_FRAME_FAILURE& f) { EXPECT_EQ(f.nElem, 1); }},
      {"spring axes that are no rotation",
       [] {
         CFrameModel m = TurnedSpring();
         // The first row becomes (2, 1, 0), neither of unit length nor square to the second. The
         // failure names the spring by its first node, as springs have no number here.
         m.springs[0].axes(0, 0) = 2;
         return m;
       },
       FFAIL_INVALID_MODEL, [](const T_FRAME_FAILURE& f) { EXPECT_EQ(f.nNode, 1); }},
      {"a load beyond the member",
       [] {
         CFrameModel m = Cantilever(Eigen::Vector3d::UnitX(), -kP * Eigen::Vector3d::UnitZ());
         // At 4 m on a member of 3 m.
         m.cases[0].element.push_back(Load(FLOAD_FORCE, FDIR_LOCAL_Y, kP, kL + 1));
         return m;
       },
       FFAIL_INVALID_MODEL, [](const T_FRAME_FAILURE& f) { EXPECT_EQ(f.nElem, 1); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CFrameSolver solver;
    // The hook has to be in place before Solve, which is when it is called.
    if (row.hook) row.hook(solver);
    const T_FRAME_RESULT r = solver.Solve(row.model());
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.failure.kind, row.kind);
    // A failed solve hands back no cases at all, so partial results cannot be taken for good ones.
    EXPECT_TRUE(r.cases.empty());
    row.check(r.failure);
  }
}

TEST(FrameSolver, SeveralCasesInOneSolveMatchEachAloneWithOneFactorisation) {
  // A portal with a lateral load, a beam load and a settlement, solved together and apart.
  CFrameModel m;
  m.AddNode(1, 0, 0, 0);
  m.AddNode(2, 0, 0, 3);
  m.AddNode(3, 6, 0, 3);
  m.AddNode(4, 6, 0, 0);
  m.AddFrame(1, 1, 2, Section(), Eigen::Vector3d::UnitX());
  m.AddFrame(2, 2, 3, Section(2e-4, 2e-4));
  m.AddFrame(3, 4, 3, Section(), Eigen::Vector3d::UnitX());
  m.AddSupport(1, kFixed);
  m.AddSupport(4, kFixed);
  // The three cases load the frame in different ways on purpose: at a node, along a member and by
  // a moved support. All of them change only the right-hand side, so one factorised stiffness can
  // serve them.
  T_FRAME_NODAL_LOAD lateral;
  lateral.nNode = 2;
  lateral.f[FDOF_DX] = kP;
  m.AddCase(10).nodal.push_back(lateral);
  // On the beam, element 2, growing from 10 kN/m at 1 m to 20 kN/m at 5 m, so part of the 6 m
  // stays unloaded at both ends.
  m.AddCase(20).element.push_back(Load(FLOAD_TRAPEZOID, FDIR_GLOBAL_Z, -kW, 1.0, -2 * kW, 5.0, 2));
  // A prescribed movement in one case must not leak into the others, where the same support stands
  // still.
  m.AddCase(30).prescribed.push_back({4, FDOF_DZ, -2e-3});

  CFrameSolver solver;
  const T_FRAME_RESULT all = solver.Solve(m);
  ASSERT_TRUE(all.bOk);
  EXPECT_EQ(all.nFactorisations, 1);
  ASSERT_EQ(all.cases.size(), 3u);
  for (size_t c = 0; c < m.cases.size(); ++c) {
    // A copy of the whole model with the case list cut to one, so the frame and its supports are
    // the same in both solves.
    CFrameModel one = m;
    one.cases = {m.cases[c]};
    const T_FRAME_RESULT alone = solver.Solve(one);
    ASSERT_TRUE(alone.bOk);
    const T_FRAME_CASE_RESULT &a = all.cases[c], &b = alone.cases[0];
    // Results keep the order of the model's cases and carry their numbers, 10, 20 and 30.
    EXPECT_EQ(a.nCase, m.cases[c].nId);
    for (size_t i = 0; i < m.nodes.size(); ++i)
      for (int d = 0; d < 6; ++d) {
        // Displacements are compared in metres and radians and forces in newtons, hence the
        // different limits. They are not compared exactly, as solving several right-hand sides
        // together may round differently.
        EXPECT_NEAR(a.displacements[i][d], b.displacements[i][d], 1e-12);
        EXPECT_NEAR(a.reactions[i][d], b.reactions[i][d], 1e-6);
      }
    for (size_t e = 0; e < m.elements.size(); ++e)
      for (int d = 0; d < 12; ++d) EXPECT_NEAR(a.endForces[e][d], b.endForces[e][d], 1e-6);
    EXPECT_LT(a.residual, 1e-12);
  }
}
