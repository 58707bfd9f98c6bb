// The analysis model of the result database: what the analysis-model generation leaves for the
// engines and the result views (stories, nodes, elements, analysis members, their sections,
// thicknesses and materials, supports, releases, offsets, curves, walls, super-element maps and
// the foundation-top lists).
//
// Lengths are in the database's current length unit, like the model's. Each record names its
// fields once in its field table (resultfields.h); Serialize goes through it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/smallvec.h"
#include "platform/db/classbase.h"
#include "platform/db/classmatl.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

// A story of the analysis model; key = the model's story key.
struct T_PSTOR_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  UINT nMdulK = 0;
  double dStartLevel = 0.0;  // the story's level
  double dHeight = 0.0;

  void Initialize() { *this = T_PSTOR_D{}; }
  static const CFieldTable<T_PSTOR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSTOR_D&) const = default;
};

class CClassPStor : public CRecordTable<T_PSTOR_D> {
  DB_DECLARE_TABLE(CClassPStor, RCID_PSTOR, PSTOR)

 public:
  std::string GetDataName() const override { return "해석 층"; }
};

// A module of the analysis model; key = the model's module key.
struct T_PMDUL_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  double dStartLevel = 0.0;

  void Initialize() { *this = T_PMDUL_D{}; }
  static const CFieldTable<T_PMDUL_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PMDUL_D&) const = default;
};

class CClassPMdul : public CRecordTable<T_PMDUL_D> {
  DB_DECLARE_TABLE(CClassPMdul, RCID_PMDUL, PMDUL)

 public:
  std::string GetDataName() const override { return "해석 모듈"; }
};

// An analysis node.
struct T_PNODE_D {
  static constexpr UINT kVersion = 1;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  UINT nStorK = 0;

  void Initialize() { *this = T_PNODE_D{}; }
  static const CFieldTable<T_PNODE_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PNODE_D&) const = default;
};

class CClassPNode : public CRecordTable<T_PNODE_D> {
  DB_DECLARE_TABLE(CClassPNode, RCID_PNODE, PNODE)

 public:
  std::string GetDataName() const override { return "해석 절점"; }
};

// An analysis element.
struct T_PELEM_D {
  static constexpr UINT kVersion = 1;
  // Element kinds.
  static constexpr int KIND_ORDINARY = 0;
  static constexpr int KIND_SUPER = 1;  // stands for the sub-elements of its CClassPSemap record
  // Element types of frame members.
  static constexpr int TYPE_FRAME = 101;
  static constexpr int TYPE_TRUSS = 102;

  // The nodes, inside the record: a frame element has 2, a plate element 3 or 4.
  using NodeList = CSmallVec<UINT, 4>;

  int nElemType = 0;
  UINT nMatlK = 0;
  UINT nSectK = 0;  // section key, or thickness key for a plate element
  NodeList nodes;
  bool bCurve = false;
  UINT nCurvK = 0;  // its CClassPCurv record, 0 none
  UINT nStorK = 0;
  int nElemKind = KIND_ORDINARY;
  UINT nPMembK = 0;  // the analysis member the element belongs to
  UINT nMembK = 0;   // the modelling member it came from
  double dBeta = 0.0;  // beta angle, degrees

  void Initialize() { *this = T_PELEM_D{}; }
  static const CFieldTable<T_PELEM_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PELEM_D&) const = default;
};

class CClassPElem : public CRecordTable<T_PELEM_D> {
  DB_DECLARE_TABLE(CClassPElem, RCID_PELEM, PELEM)

 public:
  std::string GetDataName() const override { return "해석 요소"; }

  static BOOL IsSuperElem(const T_PELEM_D& rec) { return rec.nElemKind == T_PELEM_D::KIND_SUPER ? TRUE : FALSE; }
  // FALSE as well for a key that is no element.
  BOOL IsSuperElem(UINT nKey) const;
};

// An analysis member: the elements one modelling member (or a run of them) became.
struct T_PMEMB_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;
  int nMembType = 0;
  UINT nStorK = 0;
  // Inside the record up to two each (a frame member of one element), on the heap beyond.
  CSmallVec<UINT, 2> nodes;    // in order along the member
  CSmallVec<UINT, 2> elems;    // in order along the member
  CSmallVec<UINT, 2> corners;  // a wall's corner nodes: lower pair (1, 2), then upper pair (3, 4); else empty
  double dLength = 0.0;
  UINT nMembK = 0;           // the modelling member
  std::string strMatlType;   // "C" concrete, "S" steel
  // The sub-type flags and values of the modelling member's T_MBTP_D, in its order.
  int nValue = 0;
  int nBasement = 0;
  int nCantilever = 0;
  int nRoof = 0;
  int nTransfer = 0;
  int nBasementSupportBeam = 0;
  int nBasementAxialBeam = 0;
  int nHoriSupportBeam = 0;
  int nCoreWall = 0;
  int nBasementDir = 0;
  int nTwoLine = 0;
  int nGroundBeam = 0;
  int nSlabOnGround = 0;
  int nTapered = 0;
  int nStepped = 0;
  bool bFoundation = false;  // a foundation member
  bool bTransferMemb = false;  // part of a transfer structure
  bool bPedestal = false;      // a pedestal (its type is the column's)

  void Initialize() { *this = T_PMEMB_D{}; }
  static const CFieldTable<T_PMEMB_D>& Fields();
  // Records of the first layout have no pedestal flag.
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PMEMB_D&) const = default;
};

class CClassPMemb : public CRecordTable<T_PMEMB_D> {
  DB_DECLARE_TABLE(CClassPMemb, RCID_PMEMB, PMEMB)

 public:
  std::string GetDataName() const override { return "해석 부재"; }

  BOOL IsPedestal(UINT nKey) const;
  // Whether the analysis member is a stair: a slab (301) made from a concrete stair (its
  // member-type value 1 or 2) or a steel stair (316). nReserved is not used.
  BOOL IsStair(UINT nKey, int nReserved = 1) const;
  // Whether the analysis member is a landing of a steel stair: a steel stair (316) whose nodes
  // all lie at one level. FALSE as well when a node cannot be read.
  BOOL IsSteelStairLanding(UINT nKey) const;
  // The modelling member of the analysis member; 0 when it cannot be read.
  UINT GetMembKFromPMembK(UINT nKey) const;
  // The analysis member an element belongs to; 0 when the element cannot be read or names an
  // analysis member that does not exist.
  UINT GetMembKeyByElemKey(UINT nElemKey) const;
  // The material and the section (frame members) or thickness (walls and plates) of the
  // analysis member's first element; FALSE (all 0) when it cannot be read.
  BOOL GetMatlSectThik(UINT nKey, UINT& nMatlK, UINT& nSectK, UINT& nThikK) const;
};

// A section of the analysis model: the model's T_SECT_D under the same key, its outline lines
// laid out as reals (kOutlineValues per line: start x, y, z, end x, y, z, arc flag 0 or 1,
// sweep, centre x, y, z, axis x, y, z), its ends laid out field by field.
struct T_PSECT_D {
  // Version 2 adds the exchange values behind the perimeter; a version-1 record gets its ends
  // from its sizes and derived values, as the model's section does.
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;
  static constexpr size_t kOutlineValues = 14;

  UINT nKey = 0;
  int nID = 0;
  int nDataType = T_SECT_D::DATA_NORMAL;
  int nUserFlag = 0;
  int nKind = T_SECT_D::KIND_CONCRETE;
  int nMembType = 0;
  std::string strName;
  std::string strShape;
  std::array<double, T_SECT_D::kSizeCount> dSize{};
  std::vector<double> outline;
  double dArea = 0.0;
  double dCx = 0.0;
  double dCy = 0.0;
  double dIxx = 0.0;
  double dIyy = 0.0;
  double dIxy = 0.0;
  double dRx = 0.0;
  double dRy = 0.0;
  double dExtX = 0.0;
  double dExtY = 0.0;
  double dPerimeter = 0.0;
  // The exchange values of T_SECT_D, the two ends field by field.
  int nSType = 0;
  int nOffsetPoint = 0;
  std::string strIShape, strIDBName, strIName, strIName2;
  std::array<double, T_SECT_END_D::kSizeCount> dISize{};
  double dIPeriIn = 0.0;
  double dIPeriOut = 0.0;
  int nIBuiltUpFlag = 0;
  T_SECT_END_D::Stiffness dIStiff = T_SECT_END_D::InitialStiffness();
  std::array<double, T_SECT_END_D::kDesignCount> dIDesign{};
  std::string strJShape, strJDBName, strJName, strJName2;
  std::array<double, T_SECT_END_D::kSizeCount> dJSize{};
  double dJPeriIn = 0.0;
  double dJPeriOut = 0.0;
  int nJBuiltUpFlag = 0;
  T_SECT_END_D::Stiffness dJStiff = T_SECT_END_D::InitialStiffness();
  std::array<double, T_SECT_END_D::kDesignCount> dJDesign{};
  int nLyType = 0;
  int nLzType = 0;
  int nSRCType = 0;
  std::array<double, 7> dMatl{};
  double dPeriIn = 0.0;
  double dPeriOut = 0.0;
  int nBuiltUpFlag = 0;
  T_SECT_END_D::Stiffness dStiff = T_SECT_END_D::InitialStiffness();
  std::array<double, T_SECT_END_D::kDesignCount> dDesign{};

  static T_PSECT_D FromModel(const T_SECT_D& sect);
  T_SECT_D ToModel() const;

  void Initialize() { *this = T_PSECT_D{}; }
  static const CFieldTable<T_PSECT_D>& Fields();
  // Fails an archive whose outline is not whole lines.
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSECT_D&) const = default;
};

class CClassPSect : public CRecordTable<T_PSECT_D> {
  DB_DECLARE_TABLE(CClassPSect, RCID_PSECT, PSECT)

 public:
  std::string GetDataName() const override { return "해석 단면"; }
};

// A thickness of the analysis model: the model's T_THIK_D under the same key.
struct T_PTHIK_D {
  static constexpr UINT kVersion = 1;
  int nID = 0;
  std::string strName;
  double dThickness = 0.0;
  int nMembType = 0;

  static T_PTHIK_D FromModel(const T_THIK_D& t) { return {t.nID, t.strName, t.dThickness, t.nMembType}; }

  void Initialize() { *this = T_PTHIK_D{}; }
  static const CFieldTable<T_PTHIK_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PTHIK_D&) const = default;
};

class CClassPThik : public CRecordTable<T_PTHIK_D> {
  DB_DECLARE_TABLE(CClassPThik, RCID_PTHIK, PTHIK)

 public:
  std::string GetDataName() const override { return "해석 두께"; }
};

// A material of the analysis model: the model's T_MATL_D under the same key.
struct T_PMATL_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  std::string strKind;  // "C" concrete, "S" steel
  double dElastic = 0.0;
  double dPoisson = 0.0;
  double dUnitWeight = 0.0;

  static T_PMATL_D FromModel(const T_MATL_D& m) {
    return {m.strName, m.strKind, m.dElastic, m.dPoisson, m.dUnitWeight};
  }

  void Initialize() { *this = T_PMATL_D{}; }
  static const CFieldTable<T_PMATL_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PMATL_D&) const = default;
};

class CClassPMatl : public CRecordTable<T_PMATL_D> {
  DB_DECLARE_TABLE(CClassPMatl, RCID_PMATL, PMATL)

 public:
  std::string GetDataName() const override { return "해석 재료"; }
};

// The support of a node, by node key.
struct T_PCONS_D {
  static constexpr UINT kVersion = 1;
  // One character per component Dx, Dy, Dz, Rx, Ry, Rz: '1' restrained, '0' free.
  std::string strCons = "000000";
  std::array<double, 6> dSpring{};  // spring values of the free components
  // Directions of the translations DX, DY, DZ: 1 "+", 2 "-", else none.
  int nDirX = 0;
  int nDirY = 0;
  int nDirZ = 0;

  void Initialize() { *this = T_PCONS_D{}; }
  static const CFieldTable<T_PCONS_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PCONS_D&) const = default;
};

class CClassPCons : public CRecordTable<T_PCONS_D> {
  DB_DECLARE_TABLE(CClassPCons, RCID_PCONS, PCONS)

 public:
  std::string GetDataName() const override { return "해석 지지조건"; }
};

// The end releases of an element, by element key.
struct T_PFRLS_D {
  static constexpr UINT kVersion = 1;
  int nType = 0;  // how the release was given; not part of the release itself
  // Twelve characters: Dx, Dy, Dz, Rx, Ry, Rz of the I end, then of the J end; '1' released.
  std::string strRelease = "000000000000";
  std::array<double, 12> dValue{};  // partial fixities, in the same order

  void Initialize() { *this = T_PFRLS_D{}; }
  static const CFieldTable<T_PFRLS_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PFRLS_D&) const = default;
};

class CClassPFrls : public CRecordTable<T_PFRLS_D> {
  DB_DECLARE_TABLE(CClassPFrls, RCID_PFRLS, PFRLS)

 public:
  std::string GetDataName() const override { return "해석 단부 해제"; }
};

// The offsets of an element's ends, by element key, in the element's local axes.
struct T_POFFS_D {
  static constexpr UINT kVersion = 1;
  int nType = 0;
  std::array<double, 6> dOffs{};  // O1, O2, O3 (start x, y, z), O4, O5, O6 (end x, y, z)

  void Initialize() { *this = T_POFFS_D{}; }
  static const CFieldTable<T_POFFS_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_POFFS_D&) const = default;
};

class CClassPOffs : public CRecordTable<T_POFFS_D> {
  DB_DECLARE_TABLE(CClassPOffs, RCID_POFFS, POFFS)

 public:
  std::string GetDataName() const override { return "해석 옵셋"; }
};

// The plate offset of a member, by analysis member key.
struct T_PPOFS_D {
  static constexpr UINT kVersion = 1;
  double dSlabEcc = 0.0;  // the slab eccentricity

  void Initialize() { *this = T_PPOFS_D{}; }
  static const CFieldTable<T_PPOFS_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PPOFS_D&) const = default;
};

class CClassPPofs : public CRecordTable<T_PPOFS_D> {
  DB_DECLARE_TABLE(CClassPPofs, RCID_PPOFS, PPOFS)

 public:
  std::string GetDataName() const override { return "해석 판 옵셋"; }
};

// The curve of a curved element, by element key.
struct T_PCURV_D {
  static constexpr UINT kVersion = 1;
  double dRatio = 0.0;  // sagitta ÷ chord
  double dSide = 0.0;   // 0: the arc bulges to the left of first → last node in plan; 1: to the right

  void Initialize() { *this = T_PCURV_D{}; }
  static const CFieldTable<T_PCURV_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PCURV_D&) const = default;
};

class CClassPCurv : public CRecordTable<T_PCURV_D> {
  DB_DECLARE_TABLE(CClassPCurv, RCID_PCURV, PCURV)

 public:
  std::string GetDataName() const override { return "해석 곡선"; }
};

// A wall of the analysis model; key = the wall sequence id, under which the wall's forces are
// stored.
struct T_PWALL_D {
  static constexpr UINT kVersion = 1;
  UINT nPMembK = 0;  // the analysis member
  double dThickness = 0.0;
  double dLength = 0.0;
  double dHeight = 0.0;

  void Initialize() { *this = T_PWALL_D{}; }
  static const CFieldTable<T_PWALL_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PWALL_D&) const = default;
};

class CClassPWall : public CRecordTable<T_PWALL_D> {
  DB_DECLARE_TABLE(CClassPWall, RCID_PWALL, PWALL)

 public:
  std::string GetDataName() const override { return "해석 벽"; }
  // The wall sequence id of an analysis member (the lowest when several); 0 when it has none.
  UINT GetWallSeqId(UINT nPMembK) const;
};

// The sub-element map of a super element, by the super element's key: its sub-elements, each
// with the key of its own element record among the super element's records, and the nodes of
// the sub-elements, each with the analysis node it stands for. Each map is two lists of equal
// length.
struct T_PSEMAP_D {
  static constexpr UINT kVersion = 1;
  std::vector<UINT> subElems;
  std::vector<UINT> subElemRecs;
  std::vector<UINT> subNodes;
  std::vector<UINT> modelNodes;

  // The record key of a sub-element; 0 when it is not in the map.
  UINT GetSuperPElemK(UINT nSubElemK) const;
  // The analysis node a sub-element's node stands for; 0 when it is not in the map.
  UINT GetModelPNodeK(UINT nSubNodeK) const;

  void Initialize() { *this = T_PSEMAP_D{}; }
  static const CFieldTable<T_PSEMAP_D>& Fields();
  // Fails an archive whose two lists of a map differ in length.
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSEMAP_D&) const = default;
};

class CClassPSemap : public CRecordTable<T_PSEMAP_D> {
  DB_DECLARE_TABLE(CClassPSemap, RCID_PSEMAP, PSEMAP)

 public:
  std::string GetDataName() const override { return "슈퍼 요소 맵"; }
};

// Foundation-top nodes, by node key: the node and its flag.
struct T_PNDTF_D {
  static constexpr UINT kVersion = 1;
  UINT nNodeK = 0;
  int nFlag = 0;

  void Initialize() { *this = T_PNDTF_D{}; }
  static const CFieldTable<T_PNDTF_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PNDTF_D&) const = default;
};

class CClassPNdtf : public CRecordTable<T_PNDTF_D> {
  DB_DECLARE_TABLE(CClassPNdtf, RCID_PNDTF, PNDTF)

 public:
  std::string GetDataName() const override { return "기초 상단 절점"; }
};

// Foundation-top beams, columns and walls, by analysis member key: the member.
struct T_PBMTF_D {
  static constexpr UINT kVersion = 1;
  UINT nPMembK = 0;

  void Initialize() { *this = T_PBMTF_D{}; }
  static const CFieldTable<T_PBMTF_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PBMTF_D&) const = default;
};

struct T_PCMTF_D {
  static constexpr UINT kVersion = 1;
  UINT nPMembK = 0;

  void Initialize() { *this = T_PCMTF_D{}; }
  static const CFieldTable<T_PCMTF_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PCMTF_D&) const = default;
};

struct T_PWLTF_D {
  static constexpr UINT kVersion = 1;
  UINT nPMembK = 0;

  void Initialize() { *this = T_PWLTF_D{}; }
  static const CFieldTable<T_PWLTF_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PWLTF_D&) const = default;
};

class CClassPBmtf : public CRecordTable<T_PBMTF_D> {
  DB_DECLARE_TABLE(CClassPBmtf, RCID_PBMTF, PBMTF)

 public:
  std::string GetDataName() const override { return "기초 상단 보"; }
};

class CClassPCmtf : public CRecordTable<T_PCMTF_D> {
  DB_DECLARE_TABLE(CClassPCmtf, RCID_PCMTF, PCMTF)

 public:
  std::string GetDataName() const override { return "기초 상단 기둥"; }
};

class CClassPWltf : public CRecordTable<T_PWLTF_D> {
  DB_DECLARE_TABLE(CClassPWltf, RCID_PWLTF, PWLTF)

 public:
  std::string GetDataName() const override { return "기초 상단 벽"; }
};
