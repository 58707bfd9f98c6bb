// The drawing-data text file (".jzq") beside a saved model: a plain-text dump of the model and
// of its analysis model for the sister drawing generator, lengths in metres (docs/drawing-data.md).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "drawingdatatext.h"
#include "platform/base/types.h"
#include "platform/db/point3d.h"

class DB_CDataBase;
class CDBDoc;
struct T_SECT_D;

// Writes the sections of the file over the two databases; everything is read, nothing changed.
class CDrawingDataExport {
 public:
  // dLengthFactor turns a length of the databases into metres.
  CDrawingDataExport(DB_CDataBase* pModel, DB_CDataBase* pPost, double dLengthFactor);

  // The tables the file reads; the name of the first one missing, empty when all are there.
  std::string FindMissingTable() const;
  // Lays out the piles of the pile groups. The pile rules work in the current length unit, so
  // this runs while it is still the databases' own.
  void PreparePiles();
  // The whole file, header to "*ENDDATA". Records that cannot be written are named in the
  // message window and left out.
  void WriteAll(CDrawingDataText& out);

  // The piles of a pile cap laid out from its section: count piles at the spacing, as offsets
  // in plan from the cap's point.
  static void Get_PileCoordinate(int nCount, double dSpacing, std::vector<std::pair<double, double>>& offsets);
  // The dimension array of a section (50 reals).
  static void GetSectionSize(const T_SECT_D& sect, std::string& shape, double d[50]);

  void WriteGroundLevel(CDrawingDataText& out);
  void WriteCtrdSect(CDrawingDataText& out);
  void WriteModules(CDrawingDataText& out);
  void WriteMaterials(CDrawingDataText& out);
  void WriteStories(CDrawingDataText& out);
  void WriteSections(CDrawingDataText& out);
  void WriteThicknesses(CDrawingDataText& out);
  void WriteCurves(CDrawingDataText& out);
  void WritePoints(CDrawingDataText& out);
  void WritePileGroups(CDrawingDataText& out);
  void WriteMembers(CDrawingDataText& out);
  void WritePilePreShapes(CDrawingDataText& out);
  void WriteTypicalWallOpenings(CDrawingDataText& out);
  void WriteWallOpenings(CDrawingDataText& out);
  void WriteOffsets(CDrawingDataText& out);
  void WriteStairInfos(CDrawingDataText& out);
  void WritePStories(CDrawingDataText& out);
  void WritePNodes(CDrawingDataText& out);
  void WritePElems(CDrawingDataText& out);
  void WritePCurves(CDrawingDataText& out);
  void WritePOffsets(CDrawingDataText& out);
  void WritePPofs(CDrawingDataText& out);
  void WritePPileGroups(CDrawingDataText& out);
  void WritePMembs(CDrawingDataText& out);
  void WritePilePostShapes(CDrawingDataText& out);
  void WritePThicknesses(CDrawingDataText& out);
  void WritePSections(CDrawingDataText& out);
  void WritePStairInfos(CDrawingDataText& out);
  void WriteUserGroups(CDrawingDataText& out);
  void WriteMemberGroups(CDrawingDataText& out);
  void WriteTracingPoints(CDrawingDataText& out);
  void WriteTracingCurves(CDrawingDataText& out);
  void WriteTracingLines(CDrawingDataText& out);
  void WriteBubbles(CDrawingDataText& out);
  void WriteBuildingInfo(CDrawingDataText& out);
  void WriteDesignSections(CDrawingDataText& out);
  // The design half of the file, written only for a model in result mode: material strengths
  // and design groups (nothing yet of the latter).
  void SetPostMode(bool bPost) { m_bPostMode = bPost; }
  void WriteMaterialStrength(CDrawingDataText& out);
  void WriteDesignGroups(CDrawingDataText& out);

 private:
  double L(double v) const { return v * m_dLength; }
  void WriteSectionLine(CDrawingDataText& out, UINT nKey, const T_SECT_D& s, const char* invalidText);
  void WritePileShape(CDrawingDataText& out, UINT nKey, int nSecond, double dSize1, double dSize2,
                      const std::vector<T_POINT3D>& points);
  // The line of a pile group, of the model or of the analysis model.
  void WritePileGroupLine(CDrawingDataText& out, UINT nKey, int nKind, double dDia, int nCount);
  bool GetGroupPiles(UINT nMembK, std::vector<T_POINT3D>& points, double d[50]) const;
  struct GroupPiles {
    std::vector<T_POINT3D> points;
    std::array<double, 50> d{};
  };
  // The piles of a pile group as PreparePiles laid them out (none for a member without).
  const GroupPiles& GetPrepared(UINT nMembK) const;
  std::map<UINT, GroupPiles> m_groups;

  DB_CDataBase* m_pModel;
  DB_CDataBase* m_pPost;
  double m_dLength;
  bool m_bPostMode = false;
  std::vector<UINT> m_preePiles;   // pile members met in the member section
  std::vector<UINT> m_postPiles;   // pile analysis members met in the analysis-member section
};

// The same writer, handed a file that is already open (the route of the test switch
// "TempDrawingFile").
class CNivrelExport {
 public:
  // dToMetre and the prepared writer come from the caller, which switched the units.
  CNivrelExport(CDBDoc* pDoc, int fd, CDrawingDataExport* pWriter) : m_pDoc(pDoc), m_fd(fd), m_pWriter(pWriter) {}
  // FALSE when a table is missing or the file could not be written.
  BOOL ExportNivrelData();

 private:
  CDBDoc* m_pDoc;
  int m_fd;
  CDrawingDataExport* m_pWriter;
};

// The export of the current document; pCaller is handed on to the design writers.
void ExportDrawingDataText(void* pCaller = nullptr);
// The same over the given databases of a saved document.
void ExportDrawingDataFile(CDBDoc* pDoc, DB_CDataBase* pModel, DB_CDataBase* pPost);
