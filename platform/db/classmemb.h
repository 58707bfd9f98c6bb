// Members. A member has a type (see CMembTypeTable), belongs to a story and lies on its nodes:
// one node for point members (their top end), two for line members (walls: their top ends),
// the outline in order for area members. The coordinate list keeps the 3-D positions of the
// nodes, re-derived by the geometry service whenever a node moves.
//
// The table keeps an index from node to the members that use it and one of member numbers,
// both following every change, undo and redo.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "classbase.h"
#include "membspatialindex.h"
#include "membtype.h"
#include "platform/base/smallvec.h"
#include "point3d.h"
#include "storykeyindex.h"

struct T_MEMB_D {
  static constexpr UINT kVersion = 3;
  static constexpr UINT kOldestVersion = 2;
  int nMembType = 0;
  UINT nNo = 0;        // the member's number as the user sees it
  UINT nMbtpK = 0;     // member-type attribute record
  UINT nSectK = 0;     // section (or thickness) key
  double dSectR = 0.0; // the real that goes with it (a thickness)
  UINT nMatlK = 0;
  UINT nStorK = 0;
  double dAngle = 0.0;         // rotation angle, degrees
  double dLevelDiff = 0.0;     // lowers both ends, positive downwards
  double dJEndHeight = 0.0;    // lowers the J end only, positive downwards
  double dBottomOffset = 0.0;  // columns and walls: the bottom above the story's level
  // Most members have one or two nodes: those lists live inside the record.
  CSmallVec<UINT, 2> nodes;       // node keys
  CSmallVec<UINT, 2> keys2;       // second key list (an arc's segment nodes)
  CSmallVec<T_POINT3D, 2> coords;  // 3-D positions of the nodes, kept by the service
  int bCurved = 0;
  double dArcWidth = 0.0;  // arc: signed sagitta
  double dArcSweep = 0.0;  // arc: signed sweep in degrees
  int nPlanFlag = 0;
  int nSlabLoadType = 0;
  double dLoadDirAngle = 0.0;
  double dTwoLine = 0.0;
  int nSlabDataI = 0;
  double dSlabDataR = 0.0;
  std::string strName;  // the user's name of the member, empty by default (not in the first layouts)

  // Compatibility accessors for the line members' two ends.
  UINT GetPontI() const { return nodes.empty() ? 0 : nodes.front(); }
  UINT GetPontJ() const { return nodes.size() < 2 ? 0 : nodes.back(); }

  void Initialize() { *this = T_MEMB_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MEMB_D&) const = default;
};

class CClassMemb : public CRecordTable<T_MEMB_D> {
  DB_DECLARE_TABLE(CClassMemb, 13, MEMB)

 public:
  // The records without their names, which only label the picture.
  void WriteDigestRecords(CDBArchive& ar) const override;

 public:
  static constexpr int MEMB_POINT = 100;
  static constexpr int MEMB_COLUMN = 101;
  static constexpr int MEMB_PEDESTAL = 102;
  static constexpr int MEMB_FOOTING = 103;
  static constexpr int MEMB_PILECAP = 104;
  static constexpr int MEMB_PILE = 105;
  static constexpr int MEMB_LINE = 200;
  static constexpr int MEMB_BEAM = 201;
  static constexpr int MEMB_WALL = 202;
  static constexpr int MEMB_SUBBEAM = 205;
  static constexpr int MEMB_BRACE = 206;
  static constexpr int MEMB_LINEFOUND = 215;
  static constexpr int MEMB_SLAB = 301;
  static constexpr int MEMB_OPENING = 302;
  static constexpr int MEMB_STAIR = 306;
  static constexpr int MEMB_MAT = 310;

  std::string GetDataName() const override { return "부재"; }

  // The member-type predicates (see CMembTypeTable).
  static BOOL IsColumn(UINT t, int n = 0) { return CMembTypeTable::IsColumn(t, n); }
  static BOOL IsBeam(UINT t, int n = 0) { return CMembTypeTable::IsBeam(t, n); }
  static BOOL IsBrace(UINT t) { return CMembTypeTable::IsBrace(t); }
  static BOOL IsWall(UINT t) { return CMembTypeTable::IsWall(t); }
  static BOOL IsSlab(UINT t) { return CMembTypeTable::IsSlab(t); }
  static BOOL IsSlabType_Modeling(UINT t) { return CMembTypeTable::IsSlabType_Modeling(t); }
  static BOOL IsMat(UINT t) { return CMembTypeTable::IsMat(t); }
  static BOOL IsFoundation(UINT t) { return CMembTypeTable::IsFoundation(t); }
  static BOOL IsNonStructural(UINT t) { return CMembTypeTable::IsNonStructural(t); }
  static BOOL IsPurlinGirth(UINT t) { return CMembTypeTable::IsPurlinGirth(t); }
  static BOOL IsTruss(UINT t) { return CMembTypeTable::IsTruss(t); }
  static BOOL IsTrussBeam(UINT t) { return CMembTypeTable::IsTrussBeam(t); }
  static BOOL IsTrussBrtr(UINT t) { return CMembTypeTable::IsTrussBrtr(t); }
  static BOOL IsSectionType(UINT t) { return CMembTypeTable::IsSectionType(t); }
  static BOOL IsThicknessType(UINT t) { return CMembTypeTable::IsThicknessType(t); }
  static BOOL IsGeometryPoint(UINT t) { return CMembTypeTable::IsGeometryPoint(t); }
  static BOOL IsGeometryLine(UINT t) { return CMembTypeTable::IsGeometryLine(t); }
  static BOOL IsGeometryArea(UINT t) { return CMembTypeTable::IsGeometryArea(t); }
  static BOOL IsUserWall(UINT t) { return CMembTypeTable::IsUserWall(t); }
  static BOOL IsNeedMaterial(UINT t) { return CMembTypeTable::IsNeedMaterial(t); }
  static std::map<int, int> GetColumnTypeMap() { return CMembTypeTable::GetColumnTypeMap(); }
  static std::map<int, int> GetBeamTypeMap() { return CMembTypeTable::GetBeamTypeMap(); }
  static std::map<int, int> GetWallTypeMap() { return CMembTypeTable::GetWallTypeMap(); }
  static std::map<int, int> GetSlabTypeMap() { return CMembTypeTable::GetSlabTypeMap(); }
  static std::string GetMembTypeName(UINT t) { return CMembTypeTable::GetMembTypeName(t); }

  int GetMembType(UINT nKey) const;
  // A concrete stair (306), a steel stair (316); FALSE for a member that cannot be read.
  // nReserved is not used.
  BOOL IsStair(UINT nKey, int nReserved = 1) const;
  BOOL IsSteelStair(UINT nKey, int nReserved = 1) const;
  // Reinforced concrete or steel: by the member's section kind (section types), else its
  // material kind. FALSE for a member that cannot be read.
  BOOL IsRC(UINT nKey) const;
  BOOL IsSteel(UINT nKey) const;
  UINT GetStorK(UINT nKey) const;
  // Builds the story index now if a read or a change left it to be built on the first ask (a
  // model read on a worker thread, before the model is handed over).
  void PrepareStoryIndex() const { EnsureStoryIndex(); }
  // The members of the story, ascending (from the table's story index, not a walk of the table).
  void GetKeyListOfStory(UINT nStorK, std::vector<UINT>& keys) const {
    EnsureStoryIndex();
    m_byStory.GetKeys(nStorK, keys);
  }
  // Whether a member lies on the story (from the story index).
  bool HasMembOfStory(UINT nStorK) const {
    EnsureStoryIndex();
    return m_byStory.HasKeys(nStorK);
  }
  UINT GetPlanKey(UINT nKey) const;
  UINT GetThikK(UINT nKey) const;
  UINT GetSubMembTypeKey(UINT nKey) const;
  UINT GetMembKeyByNo(UINT nNo) const;
  UINT GetMembNoByKey(UINT nKey) const;
  // The largest member number in use + 1.
  UINT GetNewNo() const;
  // The members of type nType on the slab's story whose every point lies inside the slab's
  // outline or on it, in plan.
  int GetRoomKeyListWithinSlab(UINT nSlabK, int nType, std::vector<UINT>& keys) const;
  // The first number of a plan's members: numbers of plan p start at (p - 1) * 10000 + 1.
  static UINT GetStartNumPlanID(UINT nPlanK) { return nPlanK == 0 ? 1 : (nPlanK - 1) * 10000 + 1; }

  // Keeps the members of the listed types (keys or key -> record); returns the count kept.
  int FilterByMembType(const std::vector<int>& types, std::vector<UINT>& keys) const;
  int FilterByMembType(int nType, std::vector<UINT>& keys) const { return FilterByMembType(std::vector<int>{nType}, keys); }
  int FilterByMembType(const std::map<int, int>& typeMap, std::vector<UINT>& keys) const;
  // Keeps the members that pass the selection filter (41 columns, 42 beams, 44 walls, 46).
  int FilterByFilterType(int nFilterType, std::vector<UINT>& keys) const;

  // The node keys of a member, and their 3-D positions.
  BOOL GetPontDList(UINT nKey, std::vector<UINT>& ponts) const;
  // Point members: bottom then top; line members: their two ends (lowered by the level
  // difference and the J-end height); area members: the outline.
  BOOL GetPontDList3D(UINT nKey, std::vector<T_POINT3D>& pts) const;
  // Walls: start bottom, end bottom, start top, end top.
  BOOL GetPontDList3DOfLineType(UINT nKey, std::vector<T_POINT3D>& pts) const;
  BOOL GetPontDListOfLineType(UINT nKey, std::vector<UINT>& ponts) const { return GetPontDList(nKey, ponts); }
  // The two ends of a line member in 3-D.
  BOOL GetLineInfo(UINT nKey, T_POINT3D& p1, T_POINT3D& p2) const;
  // The members of the list that lie wholly inside the plan polygon.
  void GetKeyListWithPolygon2D(const std::vector<T_POINT3D>& polygon, const std::vector<UINT>& keys,
                               std::vector<UINT>& inside) const;
  // Members using the node (key order).
  void GetMembsOfNode(UINT nPont, std::vector<UINT>& membs) const;
  // The members whose section or thickness key (nSectK) is nKey and whose type passes isType, as
  // (undo code, member key) pairs; empty for key 0.
  void GetMembsUsingSectKey(UINT nKey, BOOL (*isType)(UINT), std::vector<std::pair<int, UINT>>& list) const;
  BOOL IsNodeUsed(UINT nPont) const;
  // The line members of the story whose plan extents may reach the rectangle (a superset
  // from the plan index, sorted): the candidates of crossing and touching searches.
  void GetLineMembsInRect(UINT nStorK, double x0, double y0, double x1, double y1, std::vector<UINT>& keys) const {
    EnsureIndices();
    m_spatial.Query(nStorK, x0, y0, x1, y1, keys);
  }

  // Plane of an area member: normal (a, b, c) and d of ax + by + cz + d = 0.
  BOOL CalcSlabPlaneEquation(UINT nKey, double& a, double& b, double& c, double& d) const;
  // The height of a wall: from its bottom to its top at the start.
  double calcWallHeight(UINT nKey) const;
  BOOL GetBeamNormal(UINT nKey, T_POINT3D& n) const;
  BOOL GetColmNormal(UINT nKey, T_POINT3D& n) const;
  BOOL GetSlabNormal(UINT nKey, T_POINT3D& n) const;
  BOOL calcPlaneLocalVector(UINT nKey, T_POINT3D& vx, T_POINT3D& vy, T_POINT3D& vz) const;
  // Horizontal within tol: every point at the same z. Vertical: a point member, or a line
  // member whose ends share x and y.
  BOOL IsLateral(UINT nKey, int nReserved = 0, double tol = -1.0) const;
  BOOL IsVertical(UINT nKey, double tol = -1.0) const;
  // The local axes of a member (axes[i] = local axis i in global components): columns, beams,
  // braces and other line members those of their ends (CGeomCtrl::CalcFrameLocalVector with
  // their rotation); walls x up, y to the right of the wall's plan direction and z along it;
  // footings and pile caps (103, 104) those of an upward line ending at their top. FALSE for
  // other members and for members whose points cannot be read or coincide.
  BOOL CalcMembLocalVector(UINT nKey, double axes[3][3]) const;
  // Area members: the area of the outline; line members: the length between the ends (an arc
  // along its curve); point members: from bottom to top. FALSE when the points cannot be read.
  BOOL CalcLengthArea(UINT nKey, double& dValue) const;
  static BOOL IsAreaType(UINT t) { return IsGeometryArea(t); }
  // Members whose end conditions may be left to the program: beams and braces of steel (the
  // material text "Steel").
  static BOOL IsMemb4AutoBoundary(UINT t, const std::string& strMatlText);

  // For the geometry service: the record's coordinate list from its nodes, whether a record
  // lost its shape (a line member with both ends on one node, an area with fewer than three
  // distinct nodes), and a delete that takes the member's attached records along.
  void UpdateCoords(T_MEMB_D& rec) const;
  BOOL IsCollapsed(const T_MEMB_D& rec) const;
  BOOL PrivateDelWithAttached(UINT nKey);

  // Tables whose records are keyed by member key and go with their member (offsets,
  // member stories, ...). The geometry service copies, moves and deletes them with it.
  static void RegisterAttachedTable(UINT nClassID);
  static const std::vector<UINT>& GetAttachedTables();
  // The table of member-type attribute records (keyed by T_MEMB_D::nMbtpK), deleted with
  // their member.
  static void RegisterMbtpTable(UINT nClassID) { s_nMbtpClassID = nClassID; }
  static UINT GetMbtpTable() { return s_nMbtpClassID; }

 protected:
  void OnRecordChanging(UINT nKey, const T_MEMB_D* before, const T_MEMB_D* after) override;
  void OnRecordsReset() override;
  // The story indices go with their records; the other indices are made again when first needed.
  void OnRecordsSwapped(CRecordTable<T_MEMB_D>& other) override;
  void ResetIndicesButStory();

 private:
  // After a wholesale change (a read, a swap) the indices are built when first needed, so
  // opening a model does not wait for them.
  void EnsureIndices() const {
    if (m_bIndexStale) const_cast<CClassMemb*>(this)->BuildIndices();
  }
  void BuildIndices();
  // The story index has a staleness of its own: a plan drawn after an open builds only it.
  void EnsureStoryIndex() const {
    if (m_bStoryIndexStale) const_cast<CClassMemb*>(this)->BuildStoryIndex();
  }
  void BuildStoryIndex();
  bool m_bStoryIndexStale = false;
  CStoryKeyIndex m_byStory;
  void IndexAdd(UINT nKey, const T_MEMB_D& r);
  void IndexRemove(UINT nKey, const T_MEMB_D& r);
  bool m_bIndexStale = false;
  CPoolHashMap<UINT, CSmallVec<UINT, 4>> m_byNode;
  CPoolMap<UINT, UINT> m_numbers;
  CPoolHashMap<UINT, UINT> m_keyOfNo;
  CMembSpatialIndex m_spatial;  // line members by plan cells, per story
  static inline UINT s_nMbtpClassID = 0;
};
