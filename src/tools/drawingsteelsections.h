// The stair, bolt and steel sections of the drawing-data file's design half, in the order they
// are written: "*GDST_LIST" (stairs), "*BoltInfo" (the bolt catalogue), "*GDSG" (steel
// girders), "*GDCB" (composite beams), "*GDBP" (steel base plates), "*GDBC" (bolted
// connections), "*GDCG" (crane girders) and "*GDPG" (purlins and girts).
//
// Stairs, base plates and connections need what only the drawing service computes: each writer
// builds a map of blank drawing records and asks the "vdraw" agency to fill it (requests 1, 2,
// 3); the keys of base plates and connections, and whether a girder is listed, come from the
// "dgn" agency (requests 10, 16, 33). A writer whose tables or results are missing, or whose
// service does not answer as relied on, writes nothing, not even its keyword. Group design
// records are only read, never made: a group without one is left out.
#pragma once

#include "drawingdatatext.h"
#include "platform/base/types.h"

class CDBDoc;
class DB_CDataBase;

class CDrawingSteelSections {
 public:
  // The service requests the writers send.
  static constexpr const char* kDesignAgency = "dgn";
  static constexpr const char* kDrawingAgency = "vdraw";
  static constexpr int REQ_BASEPLATE_GROUPS = 10;    // std::vector<UINT>*: the base-plate groups
  static constexpr int REQ_CONNECTIONS = 16;         // std::vector<UINT>*: the connection keys
  static constexpr int REQ_GIRDER_LISTED = 33;       // UINT*: the group key; non-zero: listed
  static constexpr int REQ_DRAW_STAIRS = 1;          // CGurstMap*
  static constexpr int REQ_DRAW_BASEPLATES = 2;      // CGusbpMap*
  static constexpr int REQ_DRAW_CONNECTIONS = 3;     // CGusbcMap*

  // dMmToLength turns millimetres into the current length unit.
  CDrawingSteelSections(DB_CDataBase* pModel, DB_CDataBase* pPost, double dMmToLength)
      : m_pModel(pModel), m_pPost(pPost), m_dMm(dMmToLength) {}

  // Each writer: 1 when it wrote its section, 0 when it wrote nothing.
  // The eight sections in the file's order.
  void WriteAll(CDrawingDataText& out) const;
  int WriteStairGroups(CDrawingDataText& out) const;
  int WriteBoltCatalogue(CDrawingDataText& out) const;
  int WriteSteelGirderGroups(CDrawingDataText& out) const;
  int WriteCompositeBeamGroups(CDrawingDataText& out) const;
  int WriteBasePlateGroups(CDrawingDataText& out) const;
  int WriteBoltedConnections(CDrawingDataText& out) const;
  int WriteCraneGirderGroups(CDrawingDataText& out) const;
  int WritePlateGirderGroups(CDrawingDataText& out) const;

 private:
  bool IsSteelDesigned() const;
  DB_CDataBase* m_pModel;
  DB_CDataBase* m_pPost;
  double m_dMm;
};

// The eight sections in their order, for a document in result mode; nothing otherwise.
void WriteDrawingSteelSections(CDBDoc* pDoc, CDrawingDataText& out);
