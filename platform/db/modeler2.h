// The geometry service: creates, moves, copies, rotates, mirrors, projects, merges, extends,
// splits, copies between stories and deletes nodes and members of a database.
//
// Every operation runs inside the caller's open step as a savepoint, or else in a step of its
// own named by the operation, and returns non-zero on success; on failure it leaves no change
// at all. Created member keys come back in creation order. The rules (story positions, node
// merging, division at crossings, each operation) are written in docs/geometry.md.
//
// CModeler2 is a thin facade: the work is done by small classes (node placement and member
// making in CModelerCore, the creators, the transforms, merge and extend, split, story copy
// and delete), each in its own pair of files.
#pragma once

#include <string>
#include <vector>

#include "lineg.h"
#include "point3d.h"
#include "platform/base/types.h"

class DB_CDataBase;
struct T_PONT_D;
struct T_MEMB_D;
class CClassMemb;

// Parameters of node creation.
struct T_MODELER2_PARAM_PONT {
  int nViewKind = 1;  // 1 plan view of the story, 2 global positions
  UINT nStorK = 0;    // 0: the current story
  int nReserved1 = 1;
  int nReserved2 = 0;
  std::string strName;
  void Initialize() { *this = T_MODELER2_PARAM_PONT{}; }
};

// Parameters of member creation, as the creation commands fill them.
struct T_MODELER2_PARAM_MEMB {
  int nViewKind = 1;  // 1 plan view of the story, 2 global positions
  UINT nStorK = 0;    // 0: the current story
  int nMembType = 0;
  double dAngle = 0.0;  // rotation, degrees
  UINT nMatlK = 0;
  UINT nSectK = 0;  // section or thickness key
  double dTopHeight1 = 0.0;  // columns and walls: top height at the start (from the base)
  double dTopHeight2 = 0.0;  // walls: top height at the end
  int nDeckZero = 0;
  double dStairDim1 = 0.0;
  double dStairDim2 = 0.0;
  double dRibAngle = 0.0;
  int bSupport = 0;
  int nCode = 0;
  double dLevelDiff = 0.0;
  double dJEndHeight = 0.0;
  int bWallDivide = 0;  // walls: division at crossings
  double dThickness = 0.0;
  double dUnitWeight = 0.0;
  int bSlabOnGrade = 0;
  int bPointColumn = 0;
  double dOpeningHeight = 2100.0;  // wall openings: the opening's height
  int nStairSteps = 0;             // stairs: number of steps
  void Initialize() { *this = T_MODELER2_PARAM_MEMB{}; }
};

// The story-copy record of the interpreter, handed whole to TR_CopyStory.
struct T_CL_STORY_COPY_D {
  int nInt[5] = {0, 0, 0, 0, 0};
  std::vector<UINT> keys1;
  std::vector<UINT> targetPlanKeys;
  int bOption[4] = {1, 1, 1, 1};
  std::vector<UINT> ponts;
  std::vector<UINT> membs;
  void Reset() {
    for (int& n : nInt) n = 0;
    keys1.clear();
    targetPlanKeys.clear();
    for (int& b : bOption) b = 1;
  }
};

class CModeler2 {
 public:
  // The service of the current document's modelling database, or of the database a test set.
  static CModeler2& Instance();
  // Tests (and tools) point the service at a database of their own; null: the document's.
  void SetDataBase(DB_CDataBase* pDB) { m_pDB = pDB; }
  DB_CDataBase* GetDataBase() const;

  // --- nodes
  int TR_CreatePoint(const T_POINT3D& pt, const T_MODELER2_PARAM_PONT& param, UINT& nKeyOut);
  UINT TR_CreatePointFromRecord(const T_PONT_D& rec);

  // --- line members
  int TR_CreateLineMemberBy2Pos(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                                int bDivide, const T_CURV_D* pCurve = nullptr, int = 0, int = 0, int = 0, int = 0,
                                int = 0, std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateArcBy3Points(const T_POINT3D& p1, const T_POINT3D& p2, const T_POINT3D& p3,
                            const T_MODELER2_PARAM_MEMB& param, int bDivide, std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateArcByCenter(const T_POINT3D& centre, const T_POINT3D& start, const T_POINT3D& end,
                           const std::vector<T_LINE_G>* pLines, const T_MODELER2_PARAM_MEMB& param, int bDivide,
                           std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateWallByPoints(const std::vector<T_POINT3D>& pts, const T_MODELER2_PARAM_MEMB& param, int nShape,
                            const std::vector<T_LINE_G>* pLines, int = 1, int = 0,
                            std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateLineFoundBy2Pos(const T_POINT3D& p1, const T_POINT3D& p2, UINT nStorK, UINT nSectK,
                               std::vector<UINT>& keysOut, int = 0);
  int TR_CreateCraneGirderBy2Pos(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                                 std::vector<UINT>& keysOut);

  // --- area members
  int TR_CreateByRect(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param, int = 1,
                      std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateByLines(const std::vector<T_LINE_G>& lines, const T_MODELER2_PARAM_MEMB& param, double dEndDist,
                       int nFlag, std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateByPolygon(const std::vector<T_POINT3D>& corners, const T_MODELER2_PARAM_MEMB& param, int = 1,
                         std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateMatByPolygon(const std::vector<T_LINE_G>& outline, const T_MODELER2_PARAM_MEMB& param,
                            double dEndDist, int = 1, std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateSlabsAuto(const std::vector<UINT>& membs, const T_MODELER2_PARAM_MEMB& param,
                         std::vector<UINT>* pKeysOut = nullptr);

  // --- point members and foundations
  int TR_CreateColumnByPos(const T_POINT3D& pt, const T_MODELER2_PARAM_MEMB& param, std::vector<UINT>& keysOut,
                           int nFlag);
  int TR_CreateMembAtPos(const T_POINT3D& pt, const T_MODELER2_PARAM_MEMB& param, int, UINT& nKeyOut);
  int TR_CreateFootingsAtColumns(const std::vector<UINT>& columns, UINT nSectK, int nType, int = 1, int = 0,
                                 std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateLineFoundsUnderWalls(const std::vector<UINT>& walls, UINT nSectK,
                                    std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreatePedestals(const std::vector<UINT>& columns, double dDepth, std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreateMembBetweenMembs(UINT k1, UINT k2, int nCount, const T_MODELER2_PARAM_MEMB& param,
                                std::vector<UINT>* pKeysOut = nullptr);
  int TR_CreatePurlinGirth(UINT k1, UINT k2, double dSpacing, const T_MODELER2_PARAM_MEMB& param,
                           std::vector<UINT>* pKeysOut = nullptr);
  // The rotation of a column drawn as the rectangle with corners p1 and p2, in degrees: 90 plus
  // the turn of the rectangle's frame from the axes, in [0, 90). The frame is that of the
  // tracing drawing's line (of the current story's drawing) from p1 along the rectangle's first
  // edge, to the corner where p2's foot on it lies; without such a line, or along the axes, 90.
  double GetRectAngle(const T_POINT3D& p1, const T_POINT3D& p2) const;

  // --- area loads, finishes and pile areas (modelerassign.cpp)
  // An area-load region (member type 313) over the rectangle or closed outline, with its load
  // record (value, number); a finish region (a room, type 312) with its finish record on the
  // finish material. Both join the open step or make their own.
  int TR_AssignAreaLoadByRect(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                              double dValue, int nNumber, int = 0);
  int TR_AssignAreaLoadByLines(const std::vector<T_LINE_G>& lines, const T_MODELER2_PARAM_MEMB& param, double dValue,
                               int nNumber, int = 0);
  int TR_AssignFinishByRect(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                            UINT nFmatK, int = 0);
  int TR_AssignFinishByLines(const std::vector<T_LINE_G>& lines, const T_MODELER2_PARAM_MEMB& param, UINT nFmatK,
                             int = 0);
  // Moves the ends of straight line pile groups (224) along their line: the start outwards by
  // dStart and the end outwards by dEnd (negative values shorten). Members of other types are
  // left alone; 0 when none was changed or a group would lose its length.
  int TR_AdjustPileArea(const std::vector<UINT>& membs, double dStart, double dEnd, int = 1);

  // --- member ends (modelerends.cpp)
  // Moves end ends[i] (0 the I end, 1 the J end; a column's 0 its bottom, 1 its top) of each
  // member keys[i] to the global point pts[i]: the end goes to the node of the member's story
  // at that point, made when missing, and the node it left goes when nothing uses it any more,
  // so other members on that node keep their geometry; a column's bottom is its bottom offset.
  // 0, with nothing changed, when the lists differ in length, a member cannot be read, is not a
  // column or line member, or would collapse.
  int MoveMembEndNodes(const std::vector<UINT>& keys, const std::vector<T_POINT3D>& pts, const std::vector<int>& ends,
                       int = 0);
  // Moves each end of the straight line members along the member's line: the start by dStart
  // and the end by dEnd towards the other end (negative values lengthen), each to the node at
  // its new place as MoveMembEndNodes does. 0, with nothing changed, for a member that cannot
  // be read, is curved or not a line member, or would lose its length.
  int TrimMembEnds(const std::vector<UINT>& keys, double dStart, double dEnd, int = 0);

  // --- transforms
  int TR_MoveObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dx, double dy, double dz,
                     int = 1);
  int TR_CopyObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dx, double dy, double dz,
                     int n, int = 0, int = 1, int = 1, int = 1, std::vector<UINT>* pKeysOut = nullptr);
  int TR_RotateObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dAngle, double bx,
                       double by, int = 1, int = 1, int = 1);
  int TR_RotateCopyObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, int nCount,
                           double dAngle, double bx, double by, int = 1, int = 1, int = 1,
                           std::vector<UINT>* pKeysOut = nullptr);
  int TR_MirrorObjectsN(int nViewKind, const std::vector<UINT>& ponts, const std::vector<UINT>& membs,
                        const T_POINT3D& r1, const T_POINT3D& r2, int = 1, int = 1, int = 1,
                        std::vector<UINT>* pKeysOut = nullptr);
  int TR_MirrorObjectsY(int nViewKind, const std::vector<UINT>& ponts, const std::vector<UINT>& membs,
                        const T_POINT3D& r1, const T_POINT3D& r2, int = 1, int = 1, int = 1);
  int TR_ProjectObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, int bCopy,
                        const T_POINT3D& r1, const T_POINT3D& r2, double = 0.0, double = 0.0, int = 1, int = 1,
                        int = 1);

  // --- merge, extend, split
  int TR_MergePoints(const std::vector<UINT>& ponts, double dTol, int = 1);
  int TR_MergeMembers(const std::vector<UINT>& membs, double dTol, int = 1, int = 1, int = 0);
  int TR_ExtendMembers(const std::vector<UINT>& membs, UINT nBoundary);
  int TR_SplitMemberAtPoint(int nViewKind, UINT nPont, UINT nMemb, UINT& nKeyOut, int = 1, int = 0);
  int TR_DivideMemberAtPoints(int nViewKind, const std::vector<UINT>& ponts, UINT nMemb, std::vector<UINT>& keysOut,
                              int = 0);

  // --- stories, update
  int TR_CopyStory(const T_CL_STORY_COPY_D& rec);
  // Writes the member record and re-derives its placement; keys out = the key. The step is
  // named after the member table (the given one, else the database's).
  int TR_UpdateMemb(int nMode, UINT nKey, const T_MEMB_D& rec, std::vector<UINT>& keysOut,
                    CClassMemb* pMembTable = nullptr, int = 0);

 private:
  DB_CDataBase* m_pDB = nullptr;
};

// The older service: deletion.
class CModeler {
 public:
  static CModeler& Instance();
  void SetDataBase(DB_CDataBase* pDB) { m_pDB = pDB; }
  DB_CDataBase* GetDataBase() const { return m_pDB; }
  // Deletes the members, then the given nodes with every member using them, then the nodes no
  // member uses any more; attached records go too.
  int TR_DeleteObjects(int, const std::vector<UINT>& ponts, int, const std::vector<UINT>& membs, int nViewKind);

 private:
  DB_CDataBase* m_pDB = nullptr;
};
