// The concrete design-group sections of the drawing-data file ("*GDWL-WALL" ... "*GDFL"): for
// every concrete member group of a family that has a stored group design record, the bars,
// spacings, counts and lengths the drawing generator draws its reinforcement with. The families
// (keyword, group condition, design table, lines) are one table in the .cpp file; which field
// fills each position is in docs/drawing-data.md.
#pragma once

#include <string>

#include "drawingdatatext.h"
#include "platform/base/types.h"

class DB_CDataBase;
struct T_GDBE_D;
struct T_RBEM_D;

class CDrawingConcreteGroups {
 public:
  // The families in the order the file carries them.
  enum EFamily {
    GDWL_WALL,
    GDWL_OUTWALL,
    GDBW,
    GDCO_WALLCOL,
    GDSL,
    GDDS,
    GDCO,
    GDGC,
    GDBE,
    GDLW,
    GDFM,
    GDFC,
    GDFP,
    GDFL,
    FAMILY_COUNT
  };

  // dLength turns a length of the model databases into metres.
  CDrawingConcreteGroups(DB_CDataBase* pModel, DB_CDataBase* pPost, double dLength)
      : m_pModel(pModel), m_pPost(pPost), m_dLength(dLength) {}

  // Writes the family's section: its keyword, a group's lines for every group that meets the
  // family's condition and has a design record, and the closing empty line; 1 when written, 0
  // (nothing written) without the tables, the concrete design or any group.
  int Write(EFamily nFamily, CDrawingDataText& out) const;
  static const char* GetKeyword(EFamily nFamily);

  // The length (current unit) rounded up to a multiple of 50 mm, in the current unit.
  static double RoundUpTo50mm(double dLength);
  // The line of a beam group: k, g, k, t and the record's values; a count the record lacks
  // is written as 0.
  static void WriteBeamLine(CDrawingDataText& out, UINT nPMembK, UINT nGrpK, int nPMembType, const T_GDBE_D& rec,
                            const T_RBEM_D& res);

  struct Group;

 private:
  bool WriteGroup(EFamily nFamily, const Group& grp, CDrawingDataText& out) const;
  bool WriteWall(const Group& grp, int nFifth, CDrawingDataText& out) const;
  bool WriteBaseWall(const Group& grp, CDrawingDataText& out) const;
  bool WriteColumn(const Group& grp, bool bWallColumn, bool bPlaced, CDrawingDataText& out) const;
  bool WriteSlab(const Group& grp, CDrawingDataText& out) const;
  bool WriteDeckSlab(const Group& grp, CDrawingDataText& out) const;
  bool WriteBeam(const Group& grp, CDrawingDataText& out) const;
  bool WriteWallBeam(const Group& grp, CDrawingDataText& out) const;
  bool WriteMat(const Group& grp, CDrawingDataText& out) const;
  template <class TABLE>
  bool WriteFooting(const Group& grp, CDrawingDataText& out) const;
  bool WriteLineFooting(const Group& grp, CDrawingDataText& out) const;
  // The thickness (m) of the analysis member; false when its slab data or thickness is missing.
  bool GetSlabThickness(UINT nPMembK, double& dThick) const;

  DB_CDataBase* m_pModel;
  DB_CDataBase* m_pPost;
  double m_dLength;
};
