// The converter of the foundation exchange: works out, from the analysed model of a document,
// what the foundation program needs. Its key lists name the sections, thicknesses, materials,
// grid data, foundation-top nodes and members, load cases, member loads and load groups of the
// file; its fillers turn one key into one record, numbering the load records on the way.
//
// Load cases and member loads are first listed by packed keys (PackKey): bits 0-4 the load
// kind (1 static, 4 spectrum, 9, 16 and 26 the other result kinds), bits 5-12 the case key (a
// construction-stage load: the stage, kind 1) and bits 13-31 the member key. The load fillers
// replace a packed key by the record's number: load cases, column loads (ordinary, then
// construction-stage) and wall loads each count 1, 2, ... in the order they are filled.
#pragma once

#include <vector>

#include "platform/base/mapex.h"
#include "platform/base/types.h"
#include "platform/db/point3d.h"
#include "platform/db/results/autolcomctrl.h"
#include "src/foundation/vzqdesignrecords.h"
#include "src/foundation/vzqloadrecords.h"
#include "src/foundation/vzqmemberrecords.h"
#include "src/foundation/vzqmodelrecords.h"
#include "src/neutral/hqvmaterialsection.h"

class CDBDoc;
class CMDBCtrl;
class CPostCtrl;
class CPostCtrl4Dgn;
class CClassPMemb;
class DB_CDataBase;
struct T_DMLN_D;
struct T_PMEMB_D;

// A node the converter made: flag 1 and its position.
struct F_Node_D {
  int nReserved = 0;
  int nFlag = 0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// A member with its foundation nodes.
struct F_CurvMemb_D {
  UINT nMembK = 0;
  UINT nReserved1 = 0;
  UINT nReserved2 = 0;
  std::vector<UINT> nodes;
  T_POINT3D pt1;
  T_POINT3D pt2;
};

class CVZQ_DBConverter {
 public:
  using KeySet = CMapEx<UINT, UINT, int, int>;

  // The largest member key and case (or stage) key a packed key holds.
  static constexpr UINT kMaxPackedMemb = 0x7FFFF;
  static constexpr UINT kMaxPackedCase = 255;
  static constexpr UINT kMaxPackedKind = 31;
  // Member and element types the foundation-top step compares.
  static constexpr int kBeamMembType = 201;
  static constexpr int kWallBeamMembType = 210;
  static constexpr int kWallBeamElemType = 211;

  // Binds to the current document (CDBDoc::m_pDBDoc), or to the one given.
  CVZQ_DBConverter();
  explicit CVZQ_DBConverter(CDBDoc* pDoc);
  virtual ~CVZQ_DBConverter();
  CVZQ_DBConverter(const CVZQ_DBConverter&) = delete;
  CVZQ_DBConverter& operator=(const CVZQ_DBConverter&) = delete;

  CDBDoc* GetDocument() const { return m_pDBDoc; }

  // The main conversion of an export: the key lists, the foundation-top tables (for the
  // export's story), the loads, the grid and the load groups. FALSE only when the
  // foundation-top step fails.
  virtual BOOL Convert();
  // Takes the current document afresh; TRUE.
  virtual BOOL RefreshDocument();

  // Works out the foundation-top members and nodes and writes them to the result database as
  // one undoable step. A non-zero target: every story, all four tables; 0: the export's story
  // and the node table only (FALSE without a live export document). FALSE, with nothing
  // written, when a record it needs is missing, the step cannot begin or an add fails.
  BOOL BuildFoundationTopTables(int target);
  // Four foundation nodes of a wall-beam, its corners moved to its story's start and top
  // levels; inside the open step of BuildFoundationTopTables. FALSE for a member that is no
  // wall-beam or whose corners or story cannot be read.
  BOOL AddWallBeamFoundationNodes(UINT nMembK, const T_PMEMB_D& memb);

  // The load cases and member loads to export, as packed keys.
  void ConvertLoads();
  // The grid lines with their dummy lines, points and curves.
  void ConvertGridLines();

  // The LoadType of a case: the static case's type ("D" 1, "L" 2, "W" 3, "E" 4, "EV" 5,
  // "TU" 6, "TD" 7, else 0); kinds 4, 16, 26, 9 give 8, 9, 10, 11; any other kind 0.
  int GetLoadTypeCode(int nKind, UINT nCaseK) const;
  // The LoadCaseType of a kind.
  static int GetLoadCaseTypeCode(int nKind);
  // Whether static cases of this type are left out of the file.
  static bool IsExcludedStaticType(const std::string& strType);

  // Load fillers: packed key in, record number out; non-zero when the record was filled.
  int FillLoadCase(UINT& nKey, vzq::S_LoadCase_D& rec);
  int FillColumnLoad(UINT& nKey, vzq::S_ColumnLoad_D& rec);
  int FillWallLoad(UINT& nKey, vzq::S_WallLoad_D& rec);
  int FillCSColumnLoad(UINT& nKey, vzq::S_CSColumnLoad_D& rec);
  int FillCSWallLoad(UINT& nKey, vzq::S_CSWallLoad_D& rec);
  int FillLoadGroup(UINT nNumber, vzq::S_LoadGroup_D& rec);
  // Grid fillers: 1 when the key's record was read.
  int FillGridLine(UINT nKey, vzq::S_GridLine_D& rec);
  int FillDummyPoint(UINT nKey, vzq::S_DummyPoint_D& rec);
  int FillDummyLine(UINT nKey, vzq::S_DummyLine_D& rec);
  int FillCurvInfo(UINT nKey, vzq::S_CurvInfo_D& rec);

  // The single records: the project's title data (1 when the model holds it), the units
  // (always 1) and the parameters (0 without a live-load reduction record, when a basement
  // story cannot be read, or when the stiffness file has no name).
  int FillProjectInfo(vzq::S_ProjectInfo_D& rec);
  int FillUnitFlag(vzq::S_UnitFlag_D& rec);
  int FillParameter(vzq::S_Parameter_D& rec);
  // The property, node and member records: non-zero when the record was filled. A node must
  // be a foundation-top node; a wall-beam (type 210) is written only with the four foundation
  // nodes made for it; a member without elements is written without its element's values.
  int FillSection(UINT nKey, S_Section_D& rec);
  int FillThickness(UINT nKey, vzq::S_Thickness_D& rec);
  int FillDesignMaterial(UINT nKey, S_Material_D& rec);
  int FillNode(UINT nKey, vzq::S_Node_D& rec);
  int FillBeam(UINT nKey, vzq::S_Beam_D& rec);
  int FillColumn(UINT nKey, vzq::S_Column_D& rec);
  int FillWall(UINT nKey, vzq::S_Wall_D& rec);
  // The concrete design records: grades of the design settings, required areas and forces of
  // the design results (zeros without them). The brace filler fills nothing and answers 0.
  int FillRcDesignColumn(UINT nKey, vzq::S_RcDesignColumn_D& rec);
  int FillRcDesignBrace(UINT nKey, vzq::S_RcDesignBrace_D& rec);
  int FillRcDesignWall(UINT nKey, vzq::S_RcDesignWall_D& rec);

  // The place of a foundation-top node among them, from 1 in ascending key order; 0 for a key
  // that is none.
  UINT GetTopNodeSeq(UINT nNodeK) const;

  // ((member << 8) + case) << 5 plus kind; FALSE (nKey untouched) for a member above
  // kMaxPackedMemb, a case above kMaxPackedCase or a kind above kMaxPackedKind.
  static BOOL PackKey(UINT nMembK, UINT nCaseK, UINT nKind, UINT& nKey);
  static void UnpackKey(UINT nKey, UINT& nMembK, UINT& nCaseK, UINT& nKind);

  // Keeps the combinations for the foundation program: kind 5 and those with an item of type
  // 7, 8 or 15 are left out; the others are numbered 1, 2, ... in their order.
  void KeepLoadCombinations(const std::vector<T_LCOM_D>& combs);

  // How often BuildFoundationTopTables ran in this process, and its last argument.
  static int GetBuildCallCount() { return s_nBuildCalls; }
  static int GetLastAllStories() { return s_nLastAllStories; }

  std::vector<UINT> m_arrSectKey;
  std::vector<UINT> m_arrThikKey;
  std::vector<UINT> m_arrMatlKey;
  std::vector<UINT> m_arrGridLineKey;
  std::vector<UINT> m_arrDummyPointKey;
  std::vector<UINT> m_arrDummyLineKey;
  std::vector<UINT> m_arrCurvInfoKey;
  std::vector<UINT> m_arrNodeKey;
  std::vector<UINT> m_arrBeamKey;
  std::vector<UINT> m_arrColumnKey;
  std::vector<UINT> m_arrWallKey;
  std::vector<UINT> m_arrLoadCaseKey;
  std::vector<UINT> m_arrColumnLoadKey;
  std::vector<UINT> m_arrWallLoadKey;
  std::vector<UINT> m_arrCSColumnLoadKey;
  std::vector<UINT> m_arrCSWallLoadKey;
  std::vector<UINT> m_arrLoadGroupKey;
  std::vector<UINT> m_arrRcColumnKey;
  std::vector<UINT> m_arrRcBraceKey;
  CMapEx<UINT, UINT, F_Node_D, F_Node_D&> m_mapNode;
  CMapEx<UINT, UINT, F_CurvMemb_D, F_CurvMemb_D&> m_mapWallBeamNodes;

 protected:
  // The combinations generated for the foundation program.
  virtual void GenerateLoadCombinations(std::vector<T_LCOM_D>& combs) const;
  // Reads a dummy line of the model database.
  virtual BOOL ReadDummyLine(UINT nKey, T_DMLN_D& rec) const;
  // Adds one record to a foundation-top table inside the open step: nTable 0 nodes (with the
  // flag), 1 beams, 2 columns, 3 walls.
  virtual BOOL AddTopRecord(int nTable, UINT nKey, int nFlag);

 private:
  // The analysis node at a position (each coordinate within math_lib::is_zero); 0 when none.
  UINT FindNodeAt(double x, double y, double z) const;
  // The number of the load case (case, kind), 0 when it has none.
  UINT GetLoadCaseNo(UINT nCaseK, UINT nKind) const;
  // The first six force values of a column or brace (by member) or a wall (by member, through
  // its wall number) under the selected case; FALSE when the query does not answer.
  BOOL GetColumnForces(UINT nMembK, const T_PMEMB_D& memb, double f[6]) const;
  BOOL GetWallForces(UINT nMembK, double f[6]) const;
  template <class REC>
  int FillColumnLoadRecord(UINT& nKey, REC& rec, bool bStage);
  template <class REC>
  int FillWallLoadRecord(UINT& nKey, REC& rec, bool bStage);

  CDBDoc* m_pDBDoc = nullptr;
  CMDBCtrl* m_pMDBCtrl = nullptr;
  CPostCtrl* m_pPostCtrl = nullptr;
  CClassPMemb* m_pPMembClass = nullptr;
  DB_CDataBase* m_pDBPost = nullptr;
  DB_CDataBase* m_pDBPre = nullptr;
  CPostCtrl4Dgn* m_pPostCtrl4Dgn = nullptr;

 public:
  int m_nNextLoadCaseNo = 1;
  int m_nNextColumnLoadNo = 1;
  int m_nNextWallLoadNo = 1;
  CMapEx<UINT, UINT, UINT, UINT> m_mapLoadCaseNo;
  CMapEx<UINT, UINT, UINT, UINT> m_mapColumnLoadNo;
  CMapEx<UINT, UINT, UINT, UINT> m_mapWallLoadNo;
  CMapEx<UINT, UINT, T_LCOM_D, T_LCOM_D&> m_mapLoadComb;

 private:
  static int s_nBuildCalls;
  static int s_nLastAllStories;
};
