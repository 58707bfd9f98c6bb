/*
 * Builds a linear frame model in SI units from the analysis tables, with the loads read mainly
 * from the modelling tables. Straight and curved elements, wall piers with their arms, and links
 * are made first, because making them decides which analysis nodes the solver gets; nodes,
 * supports, slab loads and load cases follow and depend on that set. Loads are laid along chains
 * of elements, then written twice: to the solver case in SI and to a listing in the caller's
 * units. A failure is thrown as text from wherever it occurs and turned into a false return at the
 * single public entry.
 */
#include "linearmodelbuilder.h"

#include <Eigen/Geometry>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/msgdll.h"
#include "platform/db/classfmat.h"
#include "platform/db/classfnld.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classplld.h"
#include "platform/db/classpont.h"
#include "platform/db/classthik.h"
#include "platform/db/classwlwz.h"
#include "platform/db/database.h"
#include "platform/db/docsettings.h"
#include "platform/db/engine/floorloaddistributor.h"
#include "platform/db/engine/sectionproperties.h"
#include "platform/db/flagctrl.h"
#include "platform/db/geomctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

namespace {

using Vec = Eigen::Vector3d;

constexpr int kPanelElem = 201;
constexpr int kWallBeamMemb = 210;
constexpr int kColumnMemb = 101;

// The wall beam type 210 lies outside this set, so BuildWalls lumps the weight of its plates
// instead of making piers of them.
bool IsWallType(int nType) { return nType == 202 || (nType >= 216 && nType <= 219); }

std::string Line(const char* key, const std::string& arg) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {arg});
}

// The opening, room and area load types below lie outside this set, so such a member can cut or
// load a slab but is never taken as a slab itself.
bool IsFloorType(int nType) { return nType == 301 || nType == 306 || (nType >= 314 && nType <= 316); }
constexpr int kOpeningMemb = 302, kRoomMemb = 312, kAreaLoadMemb = 313;

// Drops the height and keeps the corner order. The last corner is not repeated: the code that
// walks a ring joins it back to the first.
TPlanRing PlanRing(const T_MEMB_D& m) {
  TPlanRing r;
  for (const T_POINT3D& p : m.coords) r.emplace_back(p.x, p.y);
  return r;
}

// Even-odd test: counts the ring's edges that a ray from p towards +x crosses. In the square (0,0)
// to (4,4), the point (1,1) crosses only the side at x = 4, so it is inside. An empty ring gives
// false, as the loop never runs.
bool InRing(const TPlanRing& ring, const Eigen::Vector2d& p) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Eigen::Vector2d &a = ring[i], &b = ring[j];
    // Comparing both ends with the same strict test counts a shared corner once and passes over
    // horizontal edges, so the division by b.y - a.y never meets zero.
    if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
      in = !in;
  }
  return in;
}

// A hash grid over the plan: the items whose plan extents may reach a rectangle, found by looking
// at the cells it covers. An item spanning more than kMaxCells cells is kept apart and every query
// returns it.
class CPlanGrid {
 public:
  static constexpr double kMaxCells = 4096.0;
  // The cell size must be positive, since coordinates are divided by it; BuildFloorLoads keeps it
  // at 100 merge tolerances or more.
  explicit CPlanGrid(double dCell) : m_cell(dCell) {}
  // lo must not exceed hi in either direction. With cells of 5, an item from 3 to 12 along x is
  // entered in columns 0, 1 and 2.
  void Add(size_t nId, const Eigen::Vector2d& lo, const Eigen::Vector2d& hi) {
    const auto [x0, y0, x1, y1] = Cells(lo, hi);
    // The count is formed in double so that the product of two large spans cannot overflow an
    // integer before it is compared.
    if ((static_cast<double>(x1 - x0) + 1.0) * (static_cast<double>(y1 - y0) + 1.0) > kMaxCells) {
      m_wide.push_back(nId);
      return;
    }
    for (std::int64_t ix = x0; ix <= x1; ++ix)
      for (std::int64_t iy = y0; iy <= y1; ++iy) m_cells[Pack(ix, iy)].push_back(nId);
  }
  // The items that may reach [lo, hi], in increasing order without repeats.
  void Query(const Eigen::Vector2d& lo, const Eigen::Vector2d& hi, std::vector<size_t>& out) const {
    out = m_wide;
    const auto [x0, y0, x1, y1] = Cells(lo, hi);
    // A very large query rectangle takes the contents of all filled cells rather than walking its
    // own mostly empty ones. That only adds candidates, which the caller tests exactly anyway.
    if ((static_cast<double>(x1 - x0) + 1.0) * (static_cast<double>(y1 - y0) + 1.0) > kMaxCells) {
      for (const auto& [c, ids] : m_cells) out.insert(out.end(), ids.begin(), ids.end());
    } else {
      for (std::int64_t ix = x0; ix <= x1; ++ix)
        for (std::int64_t iy = y0; iy <= y1; ++iy)
          if (auto it = m_cells.find(Pack(ix, iy)); it != m_cells.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
    }
    // An item is stored once per cell it covers, so it can turn up several times here. Sorting
    // also removes the dependence on the hash map's order and keeps results repeatable.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }

 private:
  // Rounding down, not towards zero, keeps the cells beside the origin as wide as the others: with
  // cells of 5, -1 falls in cell -1 and 1 in cell 0.
  std::array<std::int64_t, 4> Cells(const Eigen::Vector2d& lo, const Eigen::Vector2d& hi) const {
    auto c = [&](double v) { return static_cast<std::int64_t>(std::floor(v / m_cell)); };
    return {c(lo.x()), c(lo.y()), c(hi.x()), c(hi.y())};
  }
  // Both indices are cut to 32 bits before they are joined; without that, a negative iy would
  // extend its sign over the half that holds ix. Cell (1, -1) becomes 0x00000001FFFFFFFF. Indices
  // 2^32 apart share a key, which can only add candidates to a query.
  static std::uint64_t Pack(std::int64_t ix, std::int64_t iy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) | static_cast<std::uint32_t>(iy);
  }
  double m_cell;
  std::unordered_map<std::uint64_t, std::vector<size_t>> m_cells;
  std::vector<size_t> m_wide;
};

// Thrown inside the build with the failure's text.
struct BuildFailure {
  std::string text;
};

Vec ToVec(const T_PNODE_D& n) { return {n.x, n.y, n.z}; }
T_POINT3D ToPoint(const Vec& v) { return {v.x(), v.y(), v.z()}; }

// The local axes (rows x, y, z) of a line from p1 to p2 turned by beta degrees; false when the
// ends coincide.
bool LocalAxes(const Vec& p1, const Vec& p2, double dBeta, Eigen::Matrix3d& axes) {
  double a[3][3] = {};
  // axes is written only on success, so after a false return it still holds what the caller had in
  // it.
  if (!CGeomCtrl::CalcFrameLocalVector(ToPoint(p1), ToPoint(p2), dBeta, a)) return false;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) axes(r, c) = a[r][c];
  return true;
}

// A straight solver piece of an analysis element.
struct T_PIECE {
  int nId = 0;
  double dStart = 0.0, dLen = 0.0;  // along the element, current unit
  double dRigidX = 0.0;             // the I end's rigid length along the piece, m (first piece)
};

// An analysis element as the solver model holds it.
struct T_BUILT_ELEM {
  std::vector<T_PIECE> pieces;
  double dLen = 0.0;  // current unit, along its pieces
  bool bTruss = false;
  UINT nNodeI = 0, nNodeJ = 0;
  double dWeight = 0.0;  // N/m
};

// An element of the line a load was given on, its extent along that line (current unit).
struct T_CHAIN_PART {
  UINT nElemK = 0;
  double s0 = 0.0, s1 = 0.0;
  bool bReversed = false;
  UINT nWallK = 0;  // a wall's top edge (the modelling wall) in place of an element
};

// Serves one build: Run is called once on a fresh object. It keeps references to both databases
// and pointers into their tables, so neither may change while it runs.
class CBuilder {
 public:
  CBuilder(const DB_CDataBase& post, const DB_CDataBase& model, T_LINEAR_MODEL& out)
      : m_post(post), m_model(model), m_out(out) {}

  void Run();

 private:
  template <class TABLE>
  const typename TABLE::RecordMap* Recs(const DB_CDataBase& db) const {
    // Null means that the table is absent. Optional tables are then treated as empty; ReadTables
    // refuses to go on without nodes, elements and members.
    const TABLE* t = db.GetTable<TABLE>();
    return t ? &t->GetRecords() : nullptr;
  }
  template <class MAP>
  static const typename MAP::mapped_type* Find(const MAP* map, UINT nKey) {
    // A missing table and a missing key both give null, so callers can look up in an optional
    // table without testing it first.
    if (!map) return nullptr;
    const auto it = map->find(nKey);
    return it == map->end() ? nullptr : &it->second;
  }

  // The number to show in messages, which falls back to the key when the member is unknown or its
  // number is 0.
  std::string MembNo(UINT nMembK) const {
    const CClassMemb* t = m_model.GetTable<CClassMemb>();
    const UINT nNo = t ? t->GetMembNoByKey(nMembK) : 0;
    return std::to_string(nNo ? nNo : nMembK);
  }
  // Looks the analysis node's key up among the modelling points, so a node that has no point of
  // the same key is shown by its key.
  std::string NodeNo(UINT nNodeK) const {
    const CClassPont* t = m_model.GetTable<CClassPont>();
    const T_PONT_D* p = t ? t->Find(nNodeK) : nullptr;
    return std::to_string(p && p->nNo ? p->nNo : nNodeK);
  }
  [[noreturn]] void Fail(const char* key, const std::string& arg) const { throw BuildFailure{Line(key, arg)}; }

  // A node's position in the current unit. It throws on an unknown key, so callers can use the
  // result without a check.
  Vec Pos(UINT nNodeK) const {
    const T_PNODE_D* n = Find(m_nodes, nNodeK);
    if (!n) Fail("IDS_LINEAR_NO_NODE_s", std::to_string(nNodeK));
    return ToVec(*n);
  }
  int UseNode(UINT nNodeK) {
    // Called only for its throw: an unknown node must fail here, before it enters the set from
    // which Run writes the solver's nodes.
    Pos(nNodeK);
    m_used.insert(nNodeK);
    return static_cast<int>(nNodeK);
  }
  // Analysis nodes that only plates without stiffness touch are not in the solver model; loads
  // have to test this before they go on a node.
  bool IsUsed(UINT nNodeK) const { return m_used.count(nNodeK) != 0; }
  // Takes p in the current unit and stores it in metres, ready for the solver. Each call makes a
  // new node, even where another already lies at the same place.
  int InnerNode(const Vec& p) {
    const int nId = m_nNextNode++;
    m_inner.push_back({nId, p * m_len});
    return nId;
  }
  int NextElem() { return m_nNextElem++; }

  void ReadTables();
  void MakeUnits();
  const T_PMATL_D& Material(UINT nMatlK, UINT nMembK) const;
  void BuildFrames();
  void BuildFrame(UINT nKey, const T_PELEM_D& e);
  std::vector<Vec> CurvePoints(UINT nKey, const T_PELEM_D& e, const Vec& pI, const Vec& pJ) const;
  void BuildWalls();
  void BuildWall(UINT nPMembK, const T_PMEMB_D& m);
  void LumpWeight(const T_PELEM_D& e, const T_PMEMB_D& m);
  void BuildLinks();
  void BuildSupports();
  void BuildCases();
  void BuildCase(UINT nLcK);

  std::vector<T_CHAIN_PART> MemberChain(UINT nMembK, double& dLen) const;
  std::vector<T_CHAIN_PART> LineChain(UINT nPontI, UINT nPontJ, double& dLen) const;
  void ElementLoads(T_FRAME_LOADCASE& lc, UINT nLcK, int nLoadKind, const T_LNLD_D& l,
                    const std::vector<T_CHAIN_PART>& chain, double dLen);
  void PieceLoads(T_FRAME_LOADCASE& lc, const T_BUILT_ELEM& be, EFrameLoadKind kind, EFrameLoadDir dir, double x0,
                  double w0, double x1, double w1);
  void WallLoad(T_FRAME_LOADCASE& lc, UINT nLcK, const T_LNLD_D& l, int nLoadKind = PLOAD_KIND_WALL);
  const T_PMEMB_D* LoadedWall(UINT nMembK) const;
  void BuildFloorLoads();
  void FloorLoads(T_FRAME_LOADCASE& lc, UINT nLcK);
  void NodalForce(T_FRAME_LOADCASE& lc, UINT nNodeK, const Vec& f);

  const DB_CDataBase& m_post;
  const DB_CDataBase& m_model;
  T_LINEAR_MODEL& m_out;

  const CClassPNode::RecordMap* m_nodes = nullptr;
  const CClassPElem::RecordMap* m_elems = nullptr;
  const CClassPMemb::RecordMap* m_membs = nullptr;
  const CClassPSect::RecordMap* m_sects = nullptr;
  const CClassPThik::RecordMap* m_thiks = nullptr;
  const CClassPMatl::RecordMap* m_matls = nullptr;
  const CClassPCons::RecordMap* m_cons = nullptr;
  const CClassPFrls::RecordMap* m_frls = nullptr;
  const CClassPOffs::RecordMap* m_offs = nullptr;
  const CClassPCurv::RecordMap* m_curvs = nullptr;
  const CClassPFrsf::RecordMap* m_frsf = nullptr;
  const CClassPWssf::RecordMap* m_wssf = nullptr;
  const CClassPElnk::RecordMap* m_elnk = nullptr;
  std::multimap<UINT, UINT> m_pmembsOfMemb;  // modelling member → analysis members, key order

  // Multiplying by these takes a length, force, pressure or unit weight to m, N, N/m² and N/m³.
  double m_len = 1.0, m_force = 1.0, m_press = 1.0, m_gamma = 1.0;  // current units → SI
  double m_tol = 1.0;                                               // current unit

  std::set<UINT> m_used;  // analysis nodes of the solver model
  std::vector<T_FRAME_NODE> m_inner;
  int m_nNextNode = 1, m_nNextElem = 1;
  // Holds only the frame and truss elements, by analysis element key. Walls are kept as m_piers
  // and m_lumps, so the element chains never contain them.
  std::map<UINT, T_BUILT_ELEM> m_built;
  struct T_PIER {
    int nId;
    double dWeight;  // N/m
  };
  std::vector<T_PIER> m_piers;
  struct T_LUMP {
    // Weight for a self-weight factor of 1. The split over the corners waits for BuildCase, since
    // which corners the solver has is known only after all elements are built.
    double dWeight;  // N
    std::vector<UINT> corners;
  };
  std::vector<T_LUMP> m_lumps;
  // Section properties by section key, in the current unit, so that a section shared by many
  // elements is computed once.
  std::map<UINT, T_SECTION_PROPS> m_props;
  std::set<UINT> m_partialWarned;
  // Last keys given out in the load listings. They run on through the cases, because one table
  // holds the records of all cases.
  UINT m_nCnld = 0, m_nBmld = 0, m_nWlld = 0, m_nSdsp = 0, m_nPres = 0;
  // A supporting edge of a slab: from a to b (current unit), the frame elements along it.
  struct T_SUPPORT {
    Vec a, b;
    std::vector<T_CHAIN_PART> parts;  // extents from a
  };
  struct T_FLOOR {
    // Kept in step with the edges passed to the distributor: the nEdge of a line load is an index
    // into this vector.
    std::vector<T_SUPPORT> supports;
    std::vector<T_FLOOR_LINE_LOAD> loads;
    // Each plate element of the slab and the pressure over it by case (along Z, current unit).
    std::vector<std::pair<UINT, std::map<UINT, double>>> pressures;
  };
  std::vector<T_FLOOR> m_floors;
};

void CBuilder::ReadTables() {
  m_nodes = Recs<CClassPNode>(m_post);
  m_elems = Recs<CClassPElem>(m_post);
  m_membs = Recs<CClassPMemb>(m_post);
  m_sects = Recs<CClassPSect>(m_post);
  m_thiks = Recs<CClassPThik>(m_post);
  m_matls = Recs<CClassPMatl>(m_post);
  m_cons = Recs<CClassPCons>(m_post);
  m_frls = Recs<CClassPFrls>(m_post);
  m_offs = Recs<CClassPOffs>(m_post);
  m_curvs = Recs<CClassPCurv>(m_post);
  m_frsf = Recs<CClassPFrsf>(m_post);
  m_wssf = Recs<CClassPWssf>(m_post);
  m_elnk = Recs<CClassPElnk>(m_post);
  if (!m_nodes || !m_elems || !m_membs || m_membs->empty())
    throw BuildFailure{CMsgDll::pfuncLoadStr("IDS_LINEAR_NO_MODEL")};
  for (const auto& [k, m] : *m_membs) m_pmembsOfMemb.emplace(m.nMembK, k);
  // New ids start past the largest analysis key, so inner nodes and extra elements cannot collide
  // with those that keep their own key. With 120 as the largest node key, the first inner node is
  // 121.
  m_nNextNode = static_cast<int>(m_nodes->empty() ? 1 : m_nodes->rbegin()->first + 1);
  m_nNextElem = static_cast<int>(m_elems->empty() ? 1 : m_elems->rbegin()->first + 1);
}

void CBuilder::MakeUnits() {
  constexpr int N = T_DOC_SETTINGS::FORCE_N, M = T_DOC_SETTINGS::LENGTH_M;
  m_len = CUnitCtrl::ConvValueCurUnit2TgtUnit(N, M, CUnitCtrl::KIND_LENGTH, 1.0);
  m_press = CUnitCtrl::ConvValueCurUnit2TgtUnit(N, M, CUnitCtrl::KIND_PRESSURE, 1.0);
  // The force factor is derived from pressure and length, so the three always agree. If a current
  // pressure unit is 1e9 N/m² and a length unit 0.001 m, the force unit is 1e9 × 1e-6 = 1000 N.
  m_force = m_press * m_len * m_len;
  m_gamma = CUnitCtrl::ConvValueCurUnit2TgtUnit(N, M, CUnitCtrl::KIND_UNIT_WEIGHT, 1.0);
  m_tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
}

// Returns a reference into the analysis table. nMembK, a modelling member key, serves only the
// message.
const T_PMATL_D& CBuilder::Material(UINT nMatlK, UINT nMembK) const {
  const T_PMATL_D* mat = Find(m_matls, nMatlK);
  // Written as a negated comparison so that a NaN modulus is refused as well as zero and negative
  // ones.
  if (!mat || !(mat->dElastic > 0.0)) Fail("IDS_LINEAR_NO_PROPERTY_s", MembNo(nMembK));
  return *mat;
}

void CBuilder::BuildFrames() {
  for (const auto& [k, e] : *m_elems)
    if (e.nElemType == T_PELEM_D::TYPE_FRAME || e.nElemType == T_PELEM_D::TYPE_TRUSS) BuildFrame(k, e);
}

// The points of a curved element from I to J: its arc laid out in plan (the height along it
// linearly) in pieces of at most kMaxSweepDegrees; just the two ends when it is straight.
std::vector<Vec> CBuilder::CurvePoints(UINT nKey, const T_PELEM_D& e, const Vec& pI, const Vec& pJ) const {
  // An element without a curve key of its own is looked up under its element key.
  const T_PCURV_D* curv = e.bCurve ? Find(m_curvs, e.nCurvK ? e.nCurvK : nKey) : nullptr;
  std::vector<Vec> pts{pI, pJ};
  if (!curv || !(curv->dRatio > 0.0)) return pts;
  const Eigen::Vector2d a(pI.x(), pI.y()), b(pJ.x(), pJ.y());
  const double c = (b - a).norm();
  // An element whose ends meet in plan, such as a vertical one, has no chord to bend and stays
  // straight.
  if (!(c > m_tol)) return pts;
  const Eigen::Vector2d u = (b - a) / c;
  const Eigen::Vector2d bulge = (curv->dSide == 0.0 ? 1.0 : -1.0) * Eigen::Vector2d(-u.y(), u.x());
  // The ratio is the arc's rise over its chord. A chord of 8 with ratio 0.25 rises 2, so the
  // radius is (16 + 4) / 4 = 5 and the sweep 4·atan(0.5), about 106.3 degrees.
  const double s = curv->dRatio * c;
  const double r = (c * c / 4.0 + s * s) / (2.0 * s);
  const double sweep = 4.0 * std::atan(2.0 * s / c);  // twice the half angle
  // The centre lies r - s from the chord, away from the bulge: 3 in the example. For a ratio above
  // 0.5 the difference is negative and the centre moves to the bulge's side, which gives the arc
  // longer than a half circle.
  const Eigen::Vector2d centre = (a + b) / 2.0 - bulge * (r - s);
  const Eigen::Vector2d ra = a - centre, rm = (a + b) / 2.0 + bulge * s - centre;
  // The sense of rotation comes from the arc's middle point. Half the sweep is always under 180
  // degrees, so the cross product's sign is right for long arcs too; testing against J would fail
  // there.
  const double turn = (ra.x() * rm.y() - ra.y() * rm.x()) >= 0.0 ? 1.0 : -1.0;
  const double phi0 = std::atan2(ra.y(), ra.x());
  // The small subtraction keeps rounding from adding a piece. With a limit of 10 degrees, say, a
  // sweep of 90.0000000001 gives 9 pieces, not 10.
  const int n = std::max(
      1, static_cast<int>(std::ceil(sweep * 180.0 / std::numbers::pi / CLinearModelBuilder::kMaxSweepDegrees - 1e-9)));
  pts.clear();
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    // The two ends are copied, not computed from the angle, so that rounding cannot move them off
    // the element's nodes.
    if (i == 0)
      pts.push_back(pI);
    else if (i == n)
      pts.push_back(pJ);
    else {
      const double phi = phi0 + turn * sweep * t;
      pts.emplace_back(centre.x() + r * std::cos(phi), centre.y() + r * std::sin(phi), pI.z() + t * (pJ.z() - pI.z()));
    }
  }
  return pts;
}

void CBuilder::BuildFrame(UINT nKey, const T_PELEM_D& e) {
  if (e.nodes.size() < 2) Fail("IDS_LINEAR_NO_NODE_s", std::to_string(nKey));
  const T_PMATL_D& mat = Material(e.nMatlK, e.nMembK);
  const T_PSECT_D* sect = Find(m_sects, e.nSectK);
  if (!sect) Fail("IDS_LINEAR_NO_PROPERTY_s", MembNo(e.nMembK));
  auto it = m_props.find(e.nSectK);
  if (it == m_props.end()) {
    T_SECTION_PROPS p;
    if (!CSectionProperties::Compute(*sect, p)) Fail("IDS_LINEAR_NO_SECTION_RULE_s", sect->strName);
    it = m_props.emplace(e.nSectK, p).first;
  }
  const T_SECTION_PROPS& p = it->second;
  // Areas scale with the square of the length unit and second moments with its fourth power: for
  // millimetres, 1e-6 and 1e-12.
  const double l2 = m_len * m_len, l4 = l2 * l2;
  std::array<double, 4> f{1.0, 1.0, 1.0, 1.0};
  // Stiffness factors belong to the analysis member, so its elements share them; with no record
  // they stay 1.
  if (const T_PFRSF_D* sf = Find(m_frsf, e.nPMembK)) f = sf->dFactor;
  T_FRAME_SECTION sec;
  sec.E = mat.dElastic * m_press;
  // The shear modulus of an isotropic material: E = 200 with a Poisson ratio of 0.25 gives 200 /
  // 2.5 = 80.
  sec.G = sec.E / (2.0 * (1.0 + mat.dPoisson));
  sec.A = p.A * l2 * f[0];
  sec.Iy = p.Iy * l4 * f[2];
  sec.Iz = p.Iz * l4 * f[2];
  sec.J = p.J * l4 * f[3];

  const Vec pI = Pos(e.nodes[0]), pJ = Pos(e.nodes[1]);
  // The axes of the whole element, along its chord. They are needed to turn the rigid offsets into
  // a curved piece's own axes, and finding them also refuses elements without length.
  Eigen::Matrix3d chord;
  if (!LocalAxes(pI, pJ, e.dBeta, chord)) Fail("IDS_LINEAR_NO_LENGTH_s", MembNo(e.nMembK));
  Vec rigidI = Vec::Zero(), rigidJ = Vec::Zero();
  if (const T_POFFS_D* o = Find(m_offs, nKey)) {
    rigidI = Vec(o->dOffs[0], o->dOffs[1], o->dOffs[2]) * m_len;
    rigidJ = Vec(o->dOffs[3], o->dOffs[4], o->dOffs[5]) * m_len;
  }
  std::array<bool, 12> rel{};
  if (const T_PFRLS_D* r = Find(m_frls, nKey)) {
    bool bPartial = false;
    for (size_t i = 0; i < 12; ++i) {
      const bool bValue = r->dValue[i] != 0.0;
      // Six components at I, then six at J. A text shorter than 12 characters leaves the rest
      // connected. A non-zero value counts as a full release: '0' in the text with a value of 0.3
      // still releases the component, and the member is warned about.
      rel[i] = (i < r->strRelease.size() && r->strRelease[i] == '1') || bValue;
      bPartial = bPartial || bValue;
    }
    // The set lets a member's warning out once, however many of its elements have such values.
    if (bPartial && m_partialWarned.insert(e.nMembK).second)
      m_out.warnings.push_back(Line("IDS_LINEAR_PARTIAL_RELEASE_s", MembNo(e.nMembK)));
  }

  T_BUILT_ELEM be;
  be.bTruss = e.nElemType == T_PELEM_D::TYPE_TRUSS;
  be.nNodeI = e.nodes[0];
  be.nNodeJ = e.nodes[1];
  // Taken from the section's full area, not from sec.A, so that a factor that lowers the stiffness
  // leaves the weight as it is.
  be.dWeight = mat.dUnitWeight * m_gamma * p.A * l2;
  const std::vector<Vec> pts = CurvePoints(nKey, e, pI, pJ);
  const size_t n = pts.size() - 1;
  int nPrev = UseNode(e.nodes[0]);
  for (size_t i = 0; i < n; ++i) {
    // Inner points become new nodes, while the last piece ends on the element's real J node so
    // that neighbours stay connected.
    const int nNext = i + 1 == n ? UseNode(e.nodes[1]) : InnerNode(pts[i + 1]);
    // A straight element keeps its key as solver id. The pieces of a curve get fresh ids, and
    // elemRefs leads from them back to the element.
    const int nId = n == 1 ? static_cast<int>(nKey) : NextElem();
    Eigen::Matrix3d axes;
    if (!LocalAxes(pts[i], pts[i + 1], e.dBeta, axes)) Fail("IDS_LINEAR_NO_LENGTH_s", MembNo(e.nMembK));
    T_FRAME_ELEMENT& fe = be.bTruss ? m_out.model.AddTruss(nId, nPrev, nNext, sec.E, sec.A)
                                    : m_out.model.AddFrame(nId, nPrev, nNext, sec, axes.row(2).transpose());
    T_PIECE piece{nId, be.dLen, (pts[i + 1] - pts[i]).norm(), 0.0};
    if (!be.bTruss) {
      // Offsets are given in the axes of the whole element; each piece takes them in its own.
      if (i == 0) {
        // The transposed chord axes take the offset from the element's axes to global ones, and
        // the piece's axes take it from there. For a straight element the two cancel and the
        // offset is unchanged.
        fe.rigidI = axes * (chord.transpose() * rigidI);
        piece.dRigidX = fe.rigidI.x();
        for (int d = 0; d < 6; ++d) fe.releases[d] = rel[d];
      }
      if (i + 1 == n) {
        fe.rigidJ = axes * (chord.transpose() * rigidJ);
        for (int d = 6; d < 12; ++d) fe.releases[d] = rel[d];
      }
    }
    m_out.elemRefs[nId] = {n == 1 ? T_LINEAR_ELEM_REF::ELEMENT : T_LINEAR_ELEM_REF::PIECE, nKey, e.nPMembK};
    be.dLen += piece.dLen;
    be.pieces.push_back(piece);
    nPrev = nNext;
  }
  m_built[nKey] = std::move(be);
}

void CBuilder::BuildWalls() {
  for (const auto& [k, m] : *m_membs) {
    if (IsWallType(m.nMembType)) BuildWall(k, m);
    // Plates of a wall beam add weight but no stiffness here. The four-node test matters because
    // LumpWeight reads four corners.
    if (m.nMembType == kWallBeamMemb)
      for (UINT ek : m.elems)
        if (const T_PELEM_D* e = Find(m_elems, ek); e && e->nodes.size() == 4) LumpWeight(*e, m);
  }
}

// A plate of a wall that adds no stiffness: its weight goes to its corners.
void CBuilder::LumpWeight(const T_PELEM_D& e, const T_PMEMB_D& m) {
  const T_PMATL_D& mat = Material(e.nMatlK, m.nMembK);
  const T_PTHIK_D* t = Find(m_thiks, e.nSectK);
  if (!t) Fail("IDS_LINEAR_NO_PROPERTY_s", MembNo(m.nMembK));
  const Vec a = Pos(e.nodes[0]), b = Pos(e.nodes[1]), c = Pos(e.nodes[2]), d = Pos(e.nodes[3]);
  // Half the cross product of the diagonals is the area of a flat four-sided plate: for 3 by 4,
  // 0.5 × 24 = 12.
  const double area = 0.5 * (c - a).cross(d - b).norm();
  m_lumps.push_back({area * t->dThickness * m_len * m_len * m_len * mat.dUnitWeight * m_gamma, e.nodes});
}

// Turns a wall into vertical frame elements. Runs of neighbouring panels that reach from the
// wall's base to its top become one pier each, with arms from the pier's ends to the edge nodes;
// other panels give only their weight.
void CBuilder::BuildWall(UINT nPMembK, const T_PMEMB_D& m) {
  struct T_PANEL {
    UINT nKey;
    const T_PELEM_D* e;
  };
  std::vector<T_PANEL> panels;
  double zBase = std::numeric_limits<double>::max(), zTop = std::numeric_limits<double>::lowest();
  for (UINT ek : m.elems) {
    const T_PELEM_D* e = Find(m_elems, ek);
    if (!e || e->nElemType != kPanelElem || e->nodes.size() != 4) continue;
    panels.push_back({ek, e});
    for (UINT n : e->nodes) {
      zBase = std::min(zBase, Pos(n).z());
      zTop = std::max(zTop, Pos(n).z());
    }
  }
  auto at = [&](UINT n, double z) { return std::fabs(Pos(n).z() - z) <= m_tol; };
  // Fixes the corner order the rest relies on: nodes 0 and 1 at the base, 2 above 1 and 3 above 0
  // at the top.
  auto full = [&](const T_PELEM_D& e) {
    return at(e.nodes[0], zBase) && at(e.nodes[1], zBase) && at(e.nodes[2], zTop) && at(e.nodes[3], zTop);
  };
  std::array<double, 3> f{1.0, 1.0, 1.0};
  if (const T_PWSSF_D* sf = Find(m_wssf, nPMembK)) f = sf->dFactor;

  for (size_t i = 0; i < panels.size();) {
    if (!full(*panels[i].e)) {
      LumpWeight(*panels[i].e, m);
      ++i;
      continue;
    }
    // A pier grows while the next listed panel starts at the base node where the last one ended,
    // so the order of m.elems matters. Panels on base nodes 1-2, 2-3 and 5-6 give two piers: the
    // first two together, then the third.
    size_t j = i + 1;
    while (j < panels.size() && full(*panels[j].e) && panels[j].e->nodes[0] == panels[j - 1].e->nodes[1]) ++j;
    // Panels i to j - 1 are one pier.
    const T_PELEM_D& first = *panels[i].e;
    const T_PELEM_D& last = *panels[j - 1].e;
    // The first panel's material and thickness stand for the whole pier.
    const T_PMATL_D& mat = Material(first.nMatlK, m.nMembK);
    const T_PTHIK_D* thik = Find(m_thiks, first.nSectK);
    if (!thik || !(thik->dThickness > 0.0)) Fail("IDS_LINEAR_NO_PROPERTY_s", MembNo(m.nMembK));
    const Vec a = Pos(first.nodes[0]), b = Pos(last.nodes[1]), c = Pos(last.nodes[2]), d = Pos(first.nodes[3]);
    const double l = (b - a).norm() * m_len, t = thik->dThickness * m_len;
    if (!(l > 0.0)) Fail("IDS_LINEAR_NO_LENGTH_s", MembNo(m.nMembK));
    T_FRAME_SECTION sec;
    sec.E = mat.dElastic * m_press;
    sec.G = sec.E / (2.0 * (1.0 + mat.dPoisson));
    sec.A = l * t * f[0];
    // 5/6 is the shear area factor of a solid rectangle.
    sec.Ay = sec.Az = 5.0 / 6.0 * l * t * f[1];
    // The pier's local z runs along the wall, so Iy is bending in the wall's plane. For l = 4 and
    // t = 0.2, Iy is 0.2 × 64 / 12 = 1.07 and Iz only 4 × 0.008 / 12 = 0.0027; exchanging them
    // would make the wall weak in its own plane.
    sec.Iy = t * l * l * l / 12.0 * f[2];
    sec.Iz = l * t * t * t / 12.0 * f[2];
    sec.J = l * t * t * t / 3.0;
    // Arms take the pier's section scaled by kArmStiffness. They carry no weight of their own, as
    // only m_piers and m_lumps hold a wall's weight.
    T_FRAME_SECTION arm = sec;
    for (double* v : {&arm.A, &arm.Iy, &arm.Iz, &arm.J}) *v *= CLinearModelBuilder::kArmStiffness;
    arm.Ay = arm.Az = 0.0;

    // The edge nodes of the pier without repeats, since neighbouring panels share a node.
    std::vector<UINT> bottom, top;
    for (size_t k = i; k < j; ++k) {
      for (UINT n : {panels[k].e->nodes[0], panels[k].e->nodes[1]})
        if (std::find(bottom.begin(), bottom.end(), n) == bottom.end()) bottom.push_back(n);
      for (UINT n : {panels[k].e->nodes[3], panels[k].e->nodes[2]})
        if (std::find(top.begin(), top.end(), n) == top.end()) top.push_back(n);
    }
    // The pier's end: an edge node at the middle of the edge, else an inner node there.
    auto end = [&](const Vec& mid, const std::vector<UINT>& edge) {
      // Two equal panels share a node at the middle of the edge, and that node is used directly. A
      // single panel has none there and gets an inner node.
      for (UINT n : edge)
        if ((Pos(n) - mid).norm() <= m_tol) return UseNode(n);
      return InnerNode(mid);
    };
    const Vec midB = (a + b) / 2.0, midT = (c + d) / 2.0;
    const int nB = end(midB, bottom), nT = end(midT, top);
    const int nPier = NextElem();
    // The last argument is the local z axis. It is given along the wall to match the order of Iy
    // and Iz above.
    m_out.model.AddFrame(nPier, nB, nT, sec, (b - a).normalized());
    m_out.elemRefs[nPier] = {T_LINEAR_ELEM_REF::PIER, panels[i].nKey, nPMembK};
    // The weight uses the full section, without the stiffness factors.
    m_piers.push_back({nPier, l * t * mat.dUnitWeight * m_gamma});
    for (const auto& [nEnd, edge, mid] : {std::tuple{nB, &bottom, midB}, std::tuple{nT, &top, midT}})
      for (UINT n : *edge) {
        // The edge node that serves as the pier's end needs no arm. An inner node's id never
        // equals an edge node's key, as inner ids start past the largest key.
        if (static_cast<int>(n) == nEnd) continue;
        Eigen::Matrix3d axes;
        if (!LocalAxes(mid, Pos(n), 0.0, axes)) continue;
        const int nArm = NextElem();
        // UseNode puts the edge node into the solver model. Without this step beams could not join
        // the wall there, nor could WallLoad and the lumped weights put forces on it.
        m_out.model.AddFrame(nArm, nEnd, UseNode(n), arm, axes.row(2).transpose());
        m_out.elemRefs[nArm] = {T_LINEAR_ELEM_REF::ARM, 0, nPMembK};
      }
    i = j;
  }
}

void CBuilder::BuildLinks() {
  if (!m_elnk) return;
  for (const auto& [k, l] : *m_elnk) {
    const Vec pI = Pos(l.nNodeI), pJ = Pos(l.nNodeJ);
    const int nI = UseNode(l.nNodeI), nJ = UseNode(l.nNodeJ);
    // Type 1 ties its two nodes as a plain link and takes no stiffness values.
    if (l.nType == 1) {
      m_out.model.links.push_back({nI, nJ});
      continue;
    }
    // These two types get a warning and are still added as ordinary linear springs below.
    if (l.nType == 2 || l.nType == 3) m_out.warnings.push_back(Line("IDS_LINEAR_ONE_WAY_LINK_s", std::to_string(k)));
    T_FRAME_SPRING s;
    s.nId = static_cast<int>(k);
    s.nNodeI = nI;
    s.nNodeJ = nJ;
    // The first three stiffnesses are force per length, the last three moment per rotation. In kN
    // and mm the factors are 1000 / 0.001 = 1e6 and 1000 × 0.001 = 1.
    for (int d = 0; d < 6; ++d) s.k[d] = l.dStiff[d] * (d < 3 ? m_force / m_len : m_force * m_len);
    // Nodes closer than the tolerance give no direction, so the spring keeps its default axes.
    if ((pJ - pI).norm() > m_tol) LocalAxes(pI, pJ, l.dBeta, s.axes);
    m_out.model.springs.push_back(s);
  }
}

void CBuilder::BuildSupports() {
  if (!m_cons) return;
  for (const auto& [k, c] : *m_cons) {
    // The record's key is the node's key. A support on a node that no element or link uses would
    // refer to a node the solver does not have.
    if (!IsUsed(k)) continue;
    T_FRAME_SUPPORT s;
    s.nNode = static_cast<int>(k);
    bool bAny = false;
    for (int d = 0; d < 6; ++d) {
      s.fixed[d] = d < static_cast<int>(c.strCons.size()) && c.strCons[d] == '1';
      // A negative spring counts as none. Components past the end of the text are free.
      if (!s.fixed[d]) s.spring[d] = std::max(0.0, c.dSpring[d]) * (d < 3 ? m_force / m_len : m_force * m_len);
      bAny = bAny || s.fixed[d] || s.spring[d] > 0.0;
    }
    if (c.nDirX == 1 || c.nDirX == 2 || c.nDirY == 1 || c.nDirY == 2 || c.nDirZ == 1 || c.nDirZ == 2)
      m_out.warnings.push_back(Line("IDS_LINEAR_ONE_WAY_SUPPORT_s", NodeNo(k)));
    // A record with neither a fixed component nor a spring holds nothing and is left out, though
    // its one-way warning is still given.
    if (bAny) m_out.model.supports.push_back(s);
  }
}

// The elements of a modelling member's analysis members in order along it.
std::vector<T_CHAIN_PART> CBuilder::MemberChain(UINT nMembK, double& dLen) const {
  std::vector<T_CHAIN_PART> chain;
  dLen = 0.0;
  // The node the walk has reached, which is how the direction of the next element is told. It
  // starts at the first node of the first analysis member.
  UINT nAt = 0;
  for (auto [it, end] = m_pmembsOfMemb.equal_range(nMembK); it != end; ++it) {
    const T_PMEMB_D& m = m_membs->at(it->second);
    if (!nAt && !m.nodes.empty()) nAt = m.nodes.front();
    for (UINT ek : m.elems) {
      const auto b = m_built.find(ek);
      const T_PELEM_D* e = Find(m_elems, ek);
      if (b == m_built.end() || !e) continue;
      // An element that has the reached node at its J end runs against the chain. Elements of 3
      // and 2 in length get the extents 0 to 3 and 3 to 5, in whichever direction they run.
      const bool bRev = e->nodes[1] == nAt && e->nodes[0] != nAt;
      chain.push_back({ek, dLen, dLen + b->second.dLen, bRev});
      dLen += b->second.dLen;
      nAt = bRev ? e->nodes[0] : e->nodes[1];
    }
  }
  return chain;
}

// The frame elements lying along the line from node I to node J, in order along it.
std::vector<T_CHAIN_PART> CBuilder::LineChain(UINT nPontI, UINT nPontJ, double& dLen) const {
  std::vector<T_CHAIN_PART> chain;
  const Vec a = Pos(nPontI), b = Pos(nPontJ);
  dLen = (b - a).norm();
  if (!(dLen > m_tol)) return chain;
  const Vec u = (b - a) / dLen;
  // A point is on the line when it is within the tolerance sideways and between the ends along it;
  // s receives its distance from node I.
  auto along = [&](const Vec& p, double& s) {
    s = (p - a).dot(u);
    return s >= -m_tol && s <= dLen + m_tol && (p - a - s * u).norm() <= m_tol;
  };
  for (const auto& [k, be] : m_built) {
    double s0 = 0.0, s1 = 0.0;
    if (be.pieces.size() != 1 || !along(Pos(be.nNodeI), s0) || !along(Pos(be.nNodeJ), s1)) continue;
    if (std::fabs(s1 - s0) <= m_tol) continue;
    chain.push_back({k, std::min(s0, s1), std::max(s0, s1), s1 < s0});
  }
  // m_built is in key order, which says nothing about the position along the line.
  std::sort(chain.begin(), chain.end(), [](const T_CHAIN_PART& x, const T_CHAIN_PART& y) { return x.s0 < y.s0; });
  return chain;
}

// A load of intensity w0 at x0 to w1 at x1 (or a force w0 at x0), along the element from its
// I node in the current unit and given in current units, on the pieces under it.
void CBuilder::PieceLoads(T_FRAME_LOADCASE& lc, const T_BUILT_ELEM& be, EFrameLoadKind kind, EFrameLoadDir dir,
                          double x0, double w0, double x1, double w1) {
  for (size_t i = 0; i < be.pieces.size(); ++i) {
    const T_PIECE& p = be.pieces[i];
    const bool bLast = i + 1 == be.pieces.size();
    T_FRAME_ELEMENT_LOAD l;
    l.nElem = p.nId;
    l.dir = dir;
    const double shift = i == 0 ? p.dRigidX : 0.0;
    if (kind == FLOAD_FORCE) {
      // The first piece that contains the point takes the force and the method returns, so a force
      // on the joint of two pieces is not applied twice. The last piece also takes a position that
      // rounding put just beyond the end.
      if (x0 < p.dStart - 1e-12 || (x0 > p.dStart + p.dLen && !bLast)) continue;
      l.kind = FLOAD_FORCE;
      l.w1 = w0 * m_force;
      l.a = (x0 - p.dStart) * m_len - shift;
      lc.element.push_back(l);
      return;
    }
    const double a = std::max(x0, p.dStart), b = std::min(x1, p.dStart + p.dLen);
    if (!(b - a > 1e-12 * std::max(1.0, be.dLen))) continue;
    // Reading both ends of a stretch from the same line keeps the load continuous over the joints.
    // A load of 0 to 10 over 0 to 4 with a joint at 1 gives 0 to 2.5 and 2.5 to 10.
    auto w = [&](double x) { return x1 > x0 ? w0 + (w1 - w0) * (x - x0) / (x1 - x0) : w0; };
    l.kind = w0 == w1 ? FLOAD_UNIFORM : FLOAD_TRAPEZOID;
    l.w1 = w(a) * m_force / m_len;
    l.w2 = w(b) * m_force / m_len;
    l.a = (a - p.dStart) * m_len - shift;
    l.b = (b - p.dStart) * m_len - shift;
    lc.element.push_back(l);
  }
}

void CBuilder::ElementLoads(T_FRAME_LOADCASE& lc, UINT nLcK, int nLoadKind, const T_LNLD_D& l,
                            const std::vector<T_CHAIN_PART>& chain, double dLen) {
  const bool bForce = l.nShape == T_LNLD_D::SHAPE_FORCE;
  // Relative distances are fractions of the chain's length: 0.25 on a chain of 8 is 2.
  double s1 = l.bRelative ? l.dD1 * dLen : l.dD1, s2 = l.bRelative ? l.dD2 * dLen : l.dD2;
  double w1 = l.dW1, w2 = bForce ? l.dW1 : l.dW2;
  // Ends given in reverse are exchanged together with their intensities, so the code below can
  // count on s1 <= s2.
  if (s2 < s1) {
    std::swap(s1, s2);
    std::swap(w1, w2);
  }
  if (l.nDir < 1 || l.nDir > 6) Fail("IDS_LINEAR_LOAD_NOTHING_s", MembNo(l.nMembK));
  // Directions 1 to 3 are global X, Y, Z and 4 to 6 the element's local axes. The arithmetic needs
  // the enumerators of each group to follow one another.
  const EFrameLoadDir dir = l.nDir <= 3 ? static_cast<EFrameLoadDir>(FDIR_GLOBAL_X + l.nDir - 1)
                                        : static_cast<EFrameLoadDir>(FDIR_LOCAL_X + l.nDir - 4);
  auto w = [&](double s) { return s2 > s1 ? w1 + (w2 - w1) * (s - s1) / (s2 - s1) : w1; };
  bool bCarried = false;
  for (const T_CHAIN_PART& part : chain) {
    const T_BUILT_ELEM& be = m_built.at(part.nElemK);
    const double scale = be.dLen / (part.s1 - part.s0);
    // Local x and y of an element that runs against the line turn the other way.
    const double sign = part.bReversed && (dir == FDIR_LOCAL_X || dir == FDIR_LOCAL_Y) ? -1.0 : 1.0;
    auto x = [&](double s) { return (part.bReversed ? part.s1 - s : s - part.s0) * scale; };
    // The listing holds the load as the element sees it, in current units; PieceLoads hands the
    // same values to the solver in SI.
    T_PBMLD_D rec;
    rec.nLcK = nLcK;
    rec.nLoadKind = nLoadKind;
    rec.nElemK = part.nElemK;
    rec.nDir = l.nDir;
    if (bForce) {
      // A force on a joint is within the tolerance of two elements; bCarried lets only the first
      // take it.
      if (s1 < part.s0 - m_tol || s1 > part.s1 + m_tol || bCarried) continue;
      const double xa = std::clamp(x(s1), 0.0, be.dLen);
      rec.dW1 = rec.dW2 = sign * w1;
      rec.dD1 = rec.dD2 = xa;
      PieceLoads(lc, be, FLOAD_FORCE, dir, xa, sign * w1, xa, sign * w1);
    } else {
      const double a = std::max(s1, part.s0), b = std::min(s2, part.s1);
      if (!(b - a > m_tol * 1e-6)) continue;
      // On a reversed element a maps to the larger distance, so the ends and their intensities
      // change places together below.
      double xa = x(a), xb = x(b), wa = sign * w(a), wb = sign * w(b);
      if (xb < xa) {
        std::swap(xa, xb);
        std::swap(wa, wb);
      }
      rec.dW1 = wa;
      rec.dW2 = wb;
      rec.dD1 = xa;
      rec.dD2 = xb;
      PieceLoads(lc, be, FLOAD_UNIFORM, dir, xa, wa, xb, wb);
    }
    m_out.loads.bmld[++m_nBmld] = rec;
    bCarried = true;
  }
  // The build fails when no element took any of the load, rather than leaving the load out
  // silently.
  if (!bCarried)
    Fail("IDS_LINEAR_LOAD_NOTHING_s",
         nLoadKind == PLOAD_KIND_LINE ? NodeNo(l.nPontI) + "-" + NodeNo(l.nPontJ) : MembNo(l.nMembK));
}

void CBuilder::NodalForce(T_FRAME_LOADCASE& lc, UINT nNodeK, const Vec& f) {
  T_FRAME_NODAL_LOAD n;
  n.nNode = static_cast<int>(nNodeK);
  for (int d = 0; d < 3; ++d) n.f[d] = f(d);
  lc.nodal.push_back(n);
}

// A wall load: on the nodes of the wall's top edge by the lever rule between neighbours.
// The analysis member of a modelling wall whose top edge a wall load runs along.
const T_PMEMB_D* CBuilder::LoadedWall(UINT nMembK) const {
  // The first match in key order is used. Its corners 2 and 3 are the ends of the top edge from
  // which load distances are measured.
  for (auto [it, end] = m_pmembsOfMemb.equal_range(nMembK); it != end; ++it) {
    const T_PMEMB_D& m = m_membs->at(it->second);
    if (IsWallType(m.nMembType) && m.corners.size() == 4) return &m;
  }
  return nullptr;
}

void CBuilder::WallLoad(T_FRAME_LOADCASE& lc, UINT nLcK, const T_LNLD_D& l, int nLoadKind) {
  const T_PMEMB_D* wall = LoadedWall(l.nMembK);
  std::vector<const T_PMEMB_D*> parts;
  for (auto [it, end] = m_pmembsOfMemb.equal_range(l.nMembK); it != end; ++it) {
    const T_PMEMB_D& m = m_membs->at(it->second);
    // Wall beams belong in too, as their plates' top edges may continue the wall's and should
    // appear in the listing.
    if (IsWallType(m.nMembType) || m.nMembType == kWallBeamMemb) parts.push_back(&m);
  }
  if (!wall || l.nDir < 1 || l.nDir > 6) Fail("IDS_LINEAR_LOAD_NOTHING_s", MembNo(l.nMembK));
  const Vec ts = Pos(wall->corners[2]), te = Pos(wall->corners[3]);
  const double len = (te - ts).norm();
  if (!(len > m_tol)) Fail("IDS_LINEAR_NO_LENGTH_s", MembNo(l.nMembK));
  const Vec u = (te - ts) / len;
  // Tests only the distance from the line of the top edge; s is measured from the first top corner
  // and may lie outside the edge.
  auto onTop = [&](UINT n, double& s) {
    const Vec p = Pos(n);
    s = (p - ts).dot(u);
    return (p - ts - s * u).norm() <= m_tol;
  };
  std::map<double, UINT> nodes;  // by distance along the top edge
  struct T_EDGE {
    UINT nElemK;
    double s0, s1;
  };
  std::vector<T_EDGE> edges;
  for (const T_PMEMB_D* m : parts)
    for (UINT ek : m->elems) {
      const T_PELEM_D* e = Find(m_elems, ek);
      double s3 = 0.0, s2 = 0.0;
      if (!e || e->nodes.size() != 4 || !onTop(e->nodes[3], s3) || !onTop(e->nodes[2], s2)) continue;
      edges.push_back({ek, s3, s2});
      // Only nodes that the solver has can receive a force. Those of panels that were merely
      // lumped are passed over, and their load goes to the nearest used nodes on either side.
      for (const auto& [n, s] : {std::pair{e->nodes[3], s3}, std::pair{e->nodes[2], s2}})
        if (IsUsed(n)) nodes.emplace(s, n);
    }
  if (nodes.empty()) Fail("IDS_LINEAR_LOAD_NOTHING_s", MembNo(l.nMembK));

  // A unit vector in global axes, as the wall's share goes out as nodal forces. Directions 4 to 6
  // use the local axes of the line along the top edge.
  Vec dir = Vec::Zero();
  if (l.nDir <= 3) {
    dir(l.nDir - 1) = 1.0;
  } else {
    Eigen::Matrix3d axes;
    LocalAxes(ts, te, 0.0, axes);
    dir = axes.row(l.nDir - 4).transpose();
  }
  const bool bForce = l.nShape == T_LNLD_D::SHAPE_FORCE;
  double s1 = l.bRelative ? l.dD1 * len : l.dD1, s2 = l.bRelative ? l.dD2 * len : l.dD2;
  double w1 = l.dW1, w2 = bForce ? l.dW1 : l.dW2;
  if (s2 < s1) {
    std::swap(s1, s2);
    std::swap(w1, w2);
  }
  auto w = [&](double s) { return s2 > s1 ? w1 + (w2 - w1) * (s - s1) / (s2 - s1) : w1; };
  std::vector<std::pair<double, UINT>> row(nodes.begin(), nodes.end());
  std::map<UINT, double> share;  // force per node, current unit
  auto give = [&](double s, double force) {
    // A force at s to its two neighbouring nodes by the lever rule; beyond the ends to the end node.
    if (s <= row.front().first) return void(share[row.front().second] += force);
    if (s >= row.back().first) return void(share[row.back().second] += force);
    // The two returns above leave s strictly between the end nodes, so hi is neither the first
    // entry nor past the last, and hi - 1 exists.
    const auto hi = std::upper_bound(row.begin(), row.end(), s, [](double v, const auto& p) { return v < p.first; });
    const auto lo = hi - 1;
    // With nodes at 0 and 4, a force of 10 at 1 has t = 0.25 and gives 7.5 to the first node and
    // 2.5 to the second.
    const double t = (s - lo->first) / (hi->first - lo->first);
    share[lo->second] += force * (1.0 - t);
    share[hi->second] += force * t;
  };
  if (bForce) {
    give(s1, w1);
  } else {
    // Between neighbouring nodes (and beyond the end nodes) the load is linear: two Gauss
    // points carry it exactly.
    std::vector<double> cuts{s1};
    for (const auto& [s, n] : row)
      if (s > s1 && s < s2) cuts.push_back(s);
    cuts.push_back(s2);
    const double g = 0.5 / std::sqrt(3.0);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      const double a = cuts[i], b = cuts[i + 1], mid = (a + b) / 2.0, h = b - a;
      // Each point stands for half the stretch. A uniform 6 over a stretch of 2 between its two
      // nodes gives two forces of 6, whose shares add up to 6 at each node.
      for (double x : {mid - g * h, mid + g * h}) give(x, w(x) * h / 2.0);
    }
  }
  for (const auto& [n, force] : share) NodalForce(lc, n, dir * force * m_force);

  bool bForceListed = false;
  for (const T_EDGE& ed : edges) {
    const double lo = std::min(ed.s0, ed.s1), hi = std::max(ed.s0, ed.s1);
    T_PWLLD_D rec;
    rec.nLcK = nLcK;
    rec.nLoadKind = nLoadKind;
    rec.nElemK = ed.nElemK;
    rec.nDir = l.nDir;
    if (bForce) {
      if (bForceListed || s1 < lo - m_tol || s1 > hi + m_tol) continue;
      rec.dW1 = rec.dW2 = w1;
      // Listed from the plate's node 3, which is where its top edge starts.
      rec.dD1 = rec.dD2 = std::clamp(std::fabs(s1 - ed.s0), 0.0, hi - lo);
      m_out.loads.wlld[++m_nWlld] = rec;
      bForceListed = true;  // the first element under it lists it
      continue;
    }
    const double a = std::max(s1, lo), b = std::min(s2, hi);
    if (!(b - a > m_tol * 1e-6)) continue;
    // Node 3 then lies further along the wall than node 2, so distances count backwards from it.
    // With node 3 at 6, node 2 at 4 and a load from 4.5 to 6, the record runs from 0 to 1.5.
    const bool bRev = ed.s1 < ed.s0;
    rec.dD1 = bRev ? ed.s0 - b : a - ed.s0;
    rec.dD2 = bRev ? ed.s0 - a : b - ed.s0;
    rec.dW1 = bRev ? w(b) : w(a);
    rec.dW2 = bRev ? w(a) : w(b);
    m_out.loads.wlld[++m_nWlld] = rec;
  }
}

// Fills one solver case and appends its share to the listings. It relies on the elements,
// supports' records and m_floors being ready, so Run calls it last.
void CBuilder::BuildCase(UINT nLcK) {
  T_FRAME_LOADCASE& lc = m_out.model.AddCase(static_cast<int>(nLcK));
  const double fl = m_force * m_len;

  // Self weight.
  Vec g = Vec::Zero();
  // Self-weight records of the same case add up. The factors are signed along the global axes, so
  // Z = -1 is the weight acting downwards.
  if (const auto* sw = Recs<CClassSwgt>(m_model))
    for (const auto& [k, s] : *sw)
      if (s.nLcK == nLcK) g += Vec(s.dFactor[0], s.dFactor[1], s.dFactor[2]);
  if (!g.isZero(0.0)) {
    for (const auto& [k, be] : m_built) {
      if (be.bTruss) {
        // A truss has no bending to carry a load along its length, so half its weight goes to each
        // end node.
        const Vec half = g * be.dWeight * be.dLen * m_len / 2.0;
        NodalForce(lc, be.nNodeI, half);
        NodalForce(lc, be.nNodeJ, half);
        continue;
      }
      for (const T_PIECE& p : be.pieces)
        for (int d = 0; d < 3; ++d)
          if (g(d) != 0.0) {
            T_FRAME_ELEMENT_LOAD l;
            l.nElem = p.nId;
            l.dir = static_cast<EFrameLoadDir>(FDIR_GLOBAL_X + d);
            l.w1 = g(d) * be.dWeight;
            lc.element.push_back(l);
          }
    }
    for (const T_PIER& p : m_piers)
      for (int d = 0; d < 3; ++d)
        if (g(d) != 0.0) {
          T_FRAME_ELEMENT_LOAD l;
          l.nElem = p.nId;
          l.dir = static_cast<EFrameLoadDir>(FDIR_GLOBAL_X + d);
          l.w1 = g(d) * p.dWeight;
          lc.element.push_back(l);
        }
    for (const T_LUMP& lump : m_lumps) {
      std::vector<UINT> at;
      // Corners that the solver lacks and repeated corners of a collapsed plate are dropped, and
      // the weight is split equally over those left: with two of four used, each takes half.
      for (UINT n : lump.corners)
        if (IsUsed(n) && std::find(at.begin(), at.end(), n) == at.end()) at.push_back(n);
      for (UINT n : at) NodalForce(lc, n, g * lump.dWeight / static_cast<double>(at.size()));
    }
  }

  // Checks, converts and lists one nodal load. The solver gets N and N·m, the listing the values
  // as given.
  auto nodal = [&](UINT nNodeK, const std::array<double, 6>& v, int nKind) {
    if (!IsUsed(nNodeK)) Fail("IDS_LINEAR_LOAD_NODE_s", NodeNo(nNodeK));
    T_FRAME_NODAL_LOAD n;
    n.nNode = static_cast<int>(nNodeK);
    for (int d = 0; d < 6; ++d) n.f[d] = v[d] * (d < 3 ? m_force : fl);
    lc.nodal.push_back(n);
    m_out.loads.cnld[++m_nCnld] = {nLcK, nKind, nNodeK, v};
  };
  if (const auto* pt = Recs<CClassPtld>(m_model))
    for (const auto& [k, p] : *pt)
      if (p.nLcK == nLcK) nodal(p.nPontK, p.dLoad, PLOAD_KIND_POINT);
  if (const auto* cm = Recs<CClassCmld>(m_model))
    for (const auto& [k, c] : *cm) {
      if (c.nLcK != nLcK) continue;
      // A column load goes to the highest node found among the column's analysis members.
      UINT nTop = 0;
      double zTop = std::numeric_limits<double>::lowest();
      for (auto [it, end] = m_pmembsOfMemb.equal_range(c.nMembK); it != end; ++it) {
        const T_PMEMB_D& m = m_membs->at(it->second);
        if (m.nMembType != kColumnMemb) continue;
        for (UINT n : m.nodes)
          if (Pos(n).z() > zTop) {
            zTop = Pos(n).z();
            nTop = n;
          }
      }
      if (!nTop) Fail("IDS_LINEAR_LOAD_NOTHING_s", MembNo(c.nMembK));
      // A load given at another height than the top is still placed at the top, with a warning.
      if (std::fabs(c.dRatio - 1.0) > 1e-9)
        m_out.warnings.push_back(Line("IDS_LINEAR_COLUMN_LOAD_TOP_s", MembNo(c.nMembK)));
      nodal(nTop, c.dLoad, PLOAD_KIND_COLUMN);
    }
  if (const auto* ln = Recs<CClassLnld>(m_model))
    for (const auto& [k, l] : *ln) {
      if (l.nLcK != nLcK) continue;
      double dLen = 0.0;
      if (l.nKind == T_LNLD_D::KIND_BEAM) {
        const std::vector<T_CHAIN_PART> chain = MemberChain(l.nMembK, dLen);
        ElementLoads(lc, nLcK, PLOAD_KIND_BEAM, l, chain, dLen);
      } else if (l.nKind == T_LNLD_D::KIND_LINE) {
        const std::vector<T_CHAIN_PART> chain = LineChain(l.nPontI, l.nPontJ, dLen);
        ElementLoads(lc, nLcK, PLOAD_KIND_LINE, l, chain, dLen);
      } else if (l.nKind == T_LNLD_D::KIND_WALL) {
        WallLoad(lc, nLcK, l);
      }
    }
  FloorLoads(lc, nLcK);
  if (const auto* sd = Recs<CClassSdsp>(m_model))
    for (const auto& [k, s] : *sd) {
      if (s.nLcK != nLcK) continue;
      const T_PCONS_D* c = Find(m_cons, s.nPontK);
      for (int d = 0; d < 6; ++d) {
        if (d >= static_cast<int>(s.strComp.size()) || s.strComp[d] != '1') continue;
        // A displacement can be imposed only where the support fixes that component; on a free or
        // sprung one the build stops.
        if (!IsUsed(s.nPontK) || !c || d >= static_cast<int>(c->strCons.size()) || c->strCons[d] != '1')
          Fail("IDS_LINEAR_DISP_FREE_s", NodeNo(s.nPontK));
        // Only translations are converted to metres; rotations pass as they are.
        lc.prescribed.push_back(
            {static_cast<int>(s.nPontK), static_cast<EFrameDof>(d), s.dDisp[d] * (d < 3 ? m_len : 1.0)});
      }
      m_out.loads.sdsp[++m_nSdsp] = {nLcK, s.nPontK, s.strComp, s.dDisp};
    }
}

// The floor loads of every slab, carried to the frame elements along its edges: its self weight,
// its slab load type, the finishes of the rooms and the area loads and pressures over it.
void CBuilder::BuildFloorLoads() {
  const auto* membs = Recs<CClassMemb>(m_model);
  if (!membs) return;
  const CClassPStld* stld = m_post.GetTable<CClassPStld>();
  // Key 0 stands for no such case: loads meant for it are then left out below.
  const UINT nDead = stld ? stld->GetDeadCaseKey() : 0;
  std::vector<UINT> lives;
  if (stld) stld->GetLiveKeyList(lives);
  // All live loads of slabs and rooms go to the first live case.
  const UINT nLive = lives.empty() ? 0 : lives.front();
  std::map<UINT, double> weightFactor;  // downwards, by case
  // The sign is turned because slab intensities count downwards as positive: a Z factor of -1
  // becomes +1.
  if (const auto* sw = Recs<CClassSwgt>(m_model))
    for (const auto& [k, w] : *sw) weightFactor[w.nLcK] -= w.dFactor[2];
  const CClassThik* thik = m_model.GetTable<CClassThik>();
  const auto* matls = Recs<CClassMatl>(m_model);
  const auto* sbla = Recs<CClassSbla>(m_model);
  const auto* sltp = Recs<CClassSltp>(m_model);
  const auto* fnld = Recs<CClassFnld>(m_model);
  const auto* fmat = Recs<CClassFmat>(m_model);
  const auto* plld = Recs<CClassPlld>(m_model);
  const auto* pres = Recs<CClassPres>(m_model);
  // The snow wizard's slabs, when snow loads are considered and there is a snow case.
  std::set<UINT> snowSlabs;
  double dSnow = 0.0;
  const UINT nSnow = stld ? stld->GetBalanceSnowCaseKey() : 0;
  const T_LDCT_D* ldct = Find(Recs<CClassLdct>(m_model), 1);
  const T_SNWZ_D* snwz = Find(Recs<CClassSnwz>(m_model), CClassSnwz::kKey);
  if (nSnow && ldct && ldct->bSnowLoad && snwz) {
    dSnow = snwz->dLoad;
    for (const std::vector<UINT>& set : snwz->memberSets) snowSlabs.insert(set.begin(), set.end());
  }
  // A pressure along global Z pushes upwards when positive.
  auto pressures = [&](UINT nMembK, std::map<UINT, double>& w) {
    if (pres)
      for (const auto& [k, p] : *pres)
        if (p.nMembK == nMembK && p.nDir == 3) w[p.nLcK] -= p.dValue;
  };

  std::multimap<UINT, UINT> platesOf;  // modelling member → its plate elements
  for (const auto& [ek, e] : *m_elems)
    if (e.nElemType == kPanelElem && e.nodes.size() >= 3) platesOf.emplace(e.nMembK, ek);

  // What may support an edge: the straight frame elements, in key order, then the walls' top
  // edges, in key order, found through a plan grid of about their mean length.
  struct T_CARRIER {
    UINT nElemK = 0, nWallK = 0;
    Vec a, b;
  };
  std::vector<T_CARRIER> carriers;
  for (const auto& [ek, be] : m_built)
    if (be.pieces.size() == 1) carriers.push_back({ek, 0, Pos(be.nNodeI), Pos(be.nNodeJ)});
  for (const auto& [wk, wm] : *membs)
    if (const T_PMEMB_D* pw = IsWallType(wm.nMembType) ? LoadedWall(wk) : nullptr)
      carriers.push_back({0, wk, Pos(pw->corners[2]), Pos(pw->corners[3])});
  double dMean = 0.0;
  // Columns have no length in plan and pull the mean down, hence the lower limit on the cell size
  // below. With no carriers the loop, and so the division, does not run.
  for (const T_CARRIER& c : carriers) dMean += (c.b - c.a).head<2>().norm() / static_cast<double>(carriers.size());
  CPlanGrid grid(std::max(dMean, 100.0 * m_tol));
  for (size_t i = 0; i < carriers.size(); ++i)
    grid.Add(i, carriers[i].a.head<2>().cwiseMin(carriers[i].b.head<2>()),
             carriers[i].a.head<2>().cwiseMax(carriers[i].b.head<2>()));
  std::vector<size_t> near;
  // The members of each story that may load or cut a slab: openings, rooms and area loads.
  std::multimap<UINT, UINT> storyAreas;
  for (const auto& [ok, o] : *membs)
    if ((o.nMembType == kOpeningMemb || o.nMembType == kRoomMemb || o.nMembType == kAreaLoadMemb) &&
        o.coords.size() >= 3)
      storyAreas.emplace(o.nStorK, ok);
  auto bounds = [](const TPlanRing& ring, Eigen::Vector2d& lo, Eigen::Vector2d& hi) {
    // Needs at least one point; the callers pass only members with three or more corners.
    lo = hi = ring.front();
    for (const Eigen::Vector2d& p : ring) {
      lo = lo.cwiseMin(p);
      hi = hi.cwiseMax(p);
    }
  };

  for (const auto& [k, m] : *membs) {
    if (!IsFloorType(m.nMembType) || m.coords.size() < 3) continue;
    T_FLOOR_SLAB slab;
    slab.outline = PlanRing(m);
    slab.bTwoWay = m.nSlabLoadType != 0;
    slab.dDirDeg = m.dLoadDirAngle;
    std::vector<T_FLOOR_SOURCE> sources;
    T_FLOOR_SOURCE own{slab.outline, {}};
    const double t = thik ? thik->GetThickness(m.nSectK) : 0.0;
    const T_MATL_D* mat = Find(matls, m.nMatlK);
    if (t > 0.0 && mat)
      for (const auto& [lc, f] : weightFactor)
        if (f != 0.0) own.intensity[lc] += f * t * m_len * mat->dUnitWeight * m_gamma / m_press;
    if (const T_SBLA_D* a = Find(sbla, k))
      if (const T_SLTP_D* type = Find(sltp, a->nSltpK)) {
        if (nDead) own.intensity[nDead] += type->dDead;
        if (nLive) own.intensity[nLive] += type->dLive;
      }
    pressures(k, own.intensity);
    // snowSlabs is filled only when there is a snow case, so nSnow is not 0 here.
    if (snowSlabs.count(k)) own.intensity[nSnow] += dSnow;
    sources.push_back(own);
    Eigen::Vector2d slabLo, slabHi;
    bounds(slab.outline, slabLo, slabHi);
    for (auto [it, end] = storyAreas.equal_range(m.nStorK); it != end; ++it) {
      const UINT ok = it->second;
      const T_MEMB_D& o = membs->at(ok);
      const TPlanRing ring = PlanRing(o);
      Eigen::Vector2d lo, hi;
      bounds(ring, lo, hi);
      // A quick rejection by bounding boxes, widened by the tolerance, before the costlier polygon
      // work.
      if ((lo.array() > slabHi.array() + m_tol).any() || (hi.array() < slabLo.array() - m_tol).any()) continue;
      if (o.nMembType == kOpeningMemb) {
        Eigen::Vector2d c = Eigen::Vector2d::Zero();
        for (const auto& p : ring) c += p / static_cast<double>(ring.size());
        // An opening belongs to the slab that contains the average of its corners.
        if (InRing(slab.outline, c)) slab.openings.push_back(ring);
      } else if (o.nMembType == kRoomMemb) {
        const T_FNLD_D* f = Find(fnld, ok);
        const T_FMAT_D* fm = f ? Find(fmat, f->nFmatK) : nullptr;
        if (!fm) continue;
        T_FLOOR_SOURCE room{ring, {}};
        if (nDead) room.intensity[nDead] += fm->dDL;
        if (nLive) room.intensity[nLive] += fm->dLL;
        sources.push_back(room);
      } else if (o.nMembType == kAreaLoadMemb) {
        T_FLOOR_SOURCE area{ring, {}};
        if (const T_PLLD_D* l = Find(plld, ok); l && l->nNumber > 0) area.intensity[l->nNumber] += l->dValue;
        pressures(ok, area.intensity);
        sources.push_back(area);
      }
    }

    // The supporting edges: the stretches of the outline's edges along frame elements.
    T_FLOOR floor;
    for (size_t i = 0; i < m.coords.size(); ++i) {
      const T_POINT3D &pa = m.coords[i], &pb = m.coords[(i + 1) % m.coords.size()];
      const Vec a(pa.x, pa.y, pa.z), b(pb.x, pb.y, pb.z);
      const double len = (b - a).norm();
      if (!(len > m_tol)) continue;
      const Vec u = (b - a) / len;
      auto along = [&](const Vec& p, double& s) {
        // Tested in space, although the grid finds candidates in plan only: a beam of another
        // level below the same edge is rejected here.
        s = (p - a).dot(u);
        return (p - a - s * u).norm() <= m_tol;
      };
      std::vector<T_CHAIN_PART> parts;
      const Eigen::Vector2d tol2(m_tol, m_tol);
      // The rectangle is widened by the tolerance so that a carrier just across a cell border from
      // the edge is still found.
      grid.Query(a.head<2>().cwiseMin(b.head<2>()) - tol2, a.head<2>().cwiseMax(b.head<2>()) + tol2, near);
      for (size_t i : near) {
        const T_CARRIER& c = carriers[i];
        double s0 = 0.0, s1 = 0.0;
        if (!along(c.a, s0) || !along(c.b, s1)) continue;
        const double lo = std::max(0.0, std::min(s0, s1)), hi = std::min(len, std::max(s0, s1));
        if (hi - lo <= m_tol) continue;
        // The extent is stored unclipped, because the part's own length is needed later to scale
        // distances onto the element.
        parts.push_back({c.nElemK, std::min(s0, s1), std::max(s0, s1), s1 < s0, c.nWallK});
      }
      std::sort(parts.begin(), parts.end(), [](const T_CHAIN_PART& x, const T_CHAIN_PART& y) { return x.s0 < y.s0; });
      // Touching elements make one supporting edge.
      for (size_t j = 0; j < parts.size();) {
        // Parts at 0 to 3, 3 to 6 and 8 to 10 give two supports, 0 to 6 and 8 to 10. The gap stays
        // open, so no load is sent where nothing carries it.
        double lo = std::max(0.0, parts[j].s0), hi = std::min(len, parts[j].s1);
        size_t e = j + 1;
        while (e < parts.size() && parts[e].s0 <= hi + m_tol) hi = std::max(hi, std::min(len, parts[e++].s1));
        T_SUPPORT sup{a + lo * u, a + hi * u, {}};
        for (size_t q = j; q < e; ++q) {
          T_CHAIN_PART p = parts[q];
          // Extents are now measured from the support's start, as the distributor measures its
          // profiles from the edge's a end.
          p.s0 -= lo;
          p.s1 -= lo;
          sup.parts.push_back(p);
        }
        // Both vectors must grow together, since nEdge from the distributor is used as an index
        // into floor.supports.
        slab.edges.push_back({sup.a.head<2>(), sup.b.head<2>()});
        floor.supports.push_back(std::move(sup));
        j = e;
      }
    }
    if (!CFloorLoadDistributor::Distribute(slab, sources, m_tol, floor.loads))
      Fail("IDS_LINEAR_FLOOR_NO_EDGE_s", MembNo(k));
    for (auto [it, end] = platesOf.equal_range(k); it != end; ++it) {
      TPlanRing plate;
      for (UINT n : m_elems->at(it->second).nodes) plate.emplace_back(Pos(n).x(), Pos(n).y());
      double area = 0.0;
      // The shoelace sum gives twice the signed area; the sign depends only on the corner order
      // and is dropped.
      for (size_t i = 0, j = plate.size() - 1; i < plate.size(); j = i++)
        area += plate[j].x() * plate[i].y() - plate[i].x() * plate[j].y();
      area = std::fabs(area) / 2.0;
      if (!(area > 0.0)) continue;
      std::map<UINT, double> p;
      for (const T_FLOOR_SOURCE& src : sources) {
        // A source that covers only part of a plate is spread over the whole plate: 5 on half of
        // it becomes 2.5. It is subtracted because the listed pressure is positive upwards.
        const double shared = CFloorLoadDistributor::SharedArea(plate, src.outline, m_tol);
        if (shared > 0.0)
          for (const auto& [lc, w] : src.intensity) p[lc] -= w * shared / area;
      }
      // Cases whose loads cancel exactly need no record.
      std::erase_if(p, [](const auto& kv) { return kv.second == 0.0; });
      if (!p.empty()) floor.pressures.emplace_back(it->second, std::move(p));
    }
    if (!floor.loads.empty() || !floor.pressures.empty()) m_floors.push_back(std::move(floor));
  }
}

// The floor loads of a case: each profile piece on the elements under it, downwards; the
// pressures over the slab's plates are listed.
void CBuilder::FloorLoads(T_FRAME_LOADCASE& lc, UINT nLcK) {
  for (const T_FLOOR& floor : m_floors)
    for (const auto& [nElemK, p] : floor.pressures)
      if (auto it = p.find(nLcK); it != p.end()) m_out.loads.ppres[++m_nPres] = {nLcK, nElemK, 3, it->second};
  for (const T_FLOOR& floor : m_floors)
    for (const T_FLOOR_LINE_LOAD& l : floor.loads) {
      if (l.nLcK != nLcK) continue;
      const T_SUPPORT& sup = floor.supports[l.nEdge];
      for (const T_CHAIN_PART& part : sup.parts) {
        if (part.nWallK) {
          // Along the wall's top edge from its first top corner.
          for (size_t i = 0; i + 1 < l.profile.size(); ++i) {
            const auto [sa, wa] = l.profile[i];
            const auto [sb, wb] = l.profile[i + 1];
            const double a = std::max(sa, part.s0), b = std::min(sb, part.s1);
            // Where a profile steps, two points share one distance. That empty stretch is skipped
            // here, before w would divide by sb - sa = 0.
            if (!(b - a > m_tol * 1e-6)) continue;
            auto w = [&](double s) { return wa + (wb - wa) * (s - sa) / (sb - sa); };
            // The stretch is put as a wall line load in global Z, with distances from the wall's
            // first top corner, so that WallLoad can place it. Intensities turn negative because
            // the profile counts downwards as positive.
            T_LNLD_D wl;
            wl.nKind = T_LNLD_D::KIND_WALL;
            wl.nLcK = nLcK;
            wl.nMembK = part.nWallK;
            wl.nDir = 3;
            wl.bRelative = false;
            // On a reversed part the first distance comes out as the larger one; WallLoad puts the
            // ends in order itself.
            wl.dD1 = part.bReversed ? part.s1 - a : a - part.s0;
            wl.dD2 = part.bReversed ? part.s1 - b : b - part.s0;
            wl.dW1 = -w(a);
            wl.dW2 = -w(b);
            WallLoad(lc, nLcK, wl, PLOAD_KIND_SLAB);
          }
          continue;
        }
        const T_BUILT_ELEM& be = m_built.at(part.nElemK);
        // Takes distances along the support to distances along the element, which may differ
        // slightly within the tolerance.
        const double scale = be.dLen / (part.s1 - part.s0);
        auto x = [&](double s) { return (part.bReversed ? part.s1 - s : s - part.s0) * scale; };
        for (size_t i = 0; i + 1 < l.profile.size(); ++i) {
          const auto [sa, wa] = l.profile[i];
          const auto [sb, wb] = l.profile[i + 1];
          const double a = std::max(sa, part.s0), b = std::min(sb, part.s1);
          if (!(b - a > m_tol * 1e-6)) continue;
          auto w = [&](double s) { return wa + (wb - wa) * (s - sa) / (sb - sa); };
          double xa = x(a), xb = x(b), w1 = -w(a), w2 = -w(b);
          // PieceLoads needs increasing distances, and on a reversed element a maps to the larger
          // one.
          if (xb < xa) {
            std::swap(xa, xb);
            std::swap(w1, w2);
          }
          PieceLoads(lc, be, FLOAD_UNIFORM, FDIR_GLOBAL_Z, xa, w1, xb, w2);
          T_PBMLD_D rec;
          rec.nLcK = nLcK;
          rec.nLoadKind = PLOAD_KIND_SLAB;
          rec.nElemK = part.nElemK;
          rec.nDir = 3;
          rec.dW1 = w1;
          rec.dW2 = w2;
          rec.dD1 = xa;
          rec.dD2 = xb;
          m_out.loads.bmld[++m_nBmld] = rec;
        }
      }
    }
}

void CBuilder::BuildCases() {
  if (const auto* cases = Recs<CClassPStld>(m_post))
    for (const auto& [k, c] : *cases) BuildCase(k);
}

void CBuilder::Run() {
  // Units and the tolerance come first, since every later step converts or compares with them.
  MakeUnits();
  ReadTables();
  BuildFrames();
  BuildWalls();
  BuildLinks();
  // The solver's nodes: the analysis nodes it uses, in key order, then the inner nodes.
  for (UINT k : m_used) {
    const Vec p = Pos(k) * m_len;
    m_out.model.AddNode(static_cast<int>(k), p.x(), p.y(), p.z());
    m_out.nodeKeys[static_cast<int>(k)] = k;
  }
  // Inner nodes are already in metres. They have no entry in nodeKeys, as no analysis node stands
  // behind them.
  for (const T_FRAME_NODE& n : m_inner) m_out.model.nodes.push_back(n);
  // Supports need the finished set of used nodes, and the floor loads need the built elements. The
  // cases come last, because FloorLoads reads what BuildFloorLoads prepared.
  BuildSupports();
  BuildFloorLoads();
  BuildCases();
}

}  // namespace

bool CLinearModelBuilder::Build(const DB_CDataBase& post, const DB_CDataBase& model, T_LINEAR_MODEL& out) {
  // Whatever out held before is dropped, so results of an earlier build cannot mix with this one.
  out = T_LINEAR_MODEL{};
  try {
    CBuilder(post, model, out).Run();
  } catch (const BuildFailure& f) {
    // The half-built model is thrown away, so after a failure out holds only the text. Exceptions
    // of other types are not caught and reach the caller.
    out = T_LINEAR_MODEL{};
    out.strFailure = f.text;
    return false;
  }
  return true;
}
