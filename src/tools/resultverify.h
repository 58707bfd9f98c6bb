// The result-verify text file of the open model (".xrv"): its analysis results line by line in
// fixed-width columns, meant to be compared line by line with the file of another run of the same
// model. One writer serves a whole batch run: attached to the document before every write.
//
// The file is "<model path without extension><version>.xrv", UTF-8 with "\n" line ends, numbers
// in the C locale. It is written beside the target and put in place only when complete: a write
// that fails returns FALSE and leaves no partial file. For the time of writing the unit control
// holds the file's fixed units (forces in N, lengths in mm); the user's units come back on every
// path.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/resultcases.h"

class CDBDoc;
class CPostCtrl;
class CFileBase;
class DB_CDataBase;
class CClassStor;
class CClassPMemb;
class CClassPElem;
class CClassPSemap;
class CClassPWall;
class CStoryQueries;
struct T_PMEMB_D;
struct T_PPHGT_D;
struct T_PHGT_YLDP;
struct T_WHSV_POVR_D;

class CResultVerify {
 public:
  // The local date of the moment of writing (tm_year counts from 1900, tm_mon from 0).
  using Clock = std::function<std::tm()>;

  // The tolerance below which a reaction component prints as zero.
  static constexpr double kTolerance = 1e-5;
  // The fixed units of the file, as unit codes of the document settings.
  static constexpr int kFixedForceUnit = 1;   // N
  static constexpr int kFixedLengthUnit = 0;  // mm

  CResultVerify();
  virtual ~CResultVerify();
  CResultVerify(const CResultVerify&) = delete;
  CResultVerify& operator=(const CResultVerify&) = delete;

  // Clears the version and both wants and takes the current document and its result controller.
  void Attach();
  // The same for a given document.
  void Attach(CDBDoc* pDoc);

  // Writes the file of the model path. FALSE, with the file-error box and no file left behind,
  // when nothing is attached or the file cannot be written.
  BOOL WriteFile(const std::string& modelPath, int nVersion, BOOL bWantAnal, BOOL bWantDesign);
  // Writes the contents of the file into the sink (WriteFile's body): false when a write fails.
  // The unit control's settings are the same afterwards.
  bool WriteBody(CFileBase& sink, int nVersion, BOOL bWantAnal, BOOL bWantDesign);
  // Writes only what fnSections writes (sections of this class), in the file's units and with the
  // analysis model's tables read, as the body would: false when a write fails.
  bool WritePart(CFileBase& sink, const std::function<void()>& fnSections);
  // "<path without extension><version>.xrv".
  static std::string GetFileName(const std::string& modelPath, int nVersion);

  // Writes a piece of text formatted in the C locale (part of a line, a line or several).
  void PrintLine(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // Writes each text as a line.
  void PrintLines(const std::vector<std::string>& lines);

  // Replaces the clock that dates the file (null: the system's local date).
  void SetClock(Clock fn) { m_clock = std::move(fn); }
  // Replaces the story queries (null: the story calculators of the result database).
  void SetStoryQueries(std::shared_ptr<CStoryQueries> p) { m_pStoryQueries = std::move(p); }

  // The sections of the selected case.
  void WriteReactions();
  void WriteDisplacements();
  // nKind 0 the minima, 1 the maxima.
  void WriteTimeHistoryExtremes(int nKind);
  void WriteBeamForces();
  void WriteColumnForces();
  void WriteBraceForces();
  void WriteWallBeamForces();
  void WriteWallColumnForces();
  void WriteDetailForces();
  void WriteDetailStresses();

  // The story tables. Each query answers its rows or -1; a -1 (or, in the tables keyed by
  // module and story, a key without a name) ends the method there, without the table's closing
  // empty line.
  // Story load per static case, story mass and story weight of the common output.
  void WriteStoryTables();
  // Story shear and drift of the selected spectrum case; nothing without a component.
  void WriteStoryShearAndDrift();
  // Shear-weight ratio, torsional, stiffness (two ways) and capacity irregularity.
  void WriteStoryChecks();

  // The hinge sections. The properties of the pushover hinge types head the analysis part; one
  // hinge type (by its list key) without its heading; the frame and wall hinge results of a
  // time-history case and of a pushover step (the pushover results that would call the step
  // methods need the step records of a pushover engine, which this program does not have).
  void WriteHingeProperties();
  void WriteHingeProperty(UINT nListK, T_PPHGT_D hinge);
  void WriteFrameHingeResultsTH(UINT nCaseK);
  void WriteWallHingeResultsTH(UINT nCaseK);
  void WriteFrameHingeResultsPO(UINT nCaseK, int nStep);
  void WriteWallHingeResultsPO(UINT nCaseK, int nStep);

 protected:
  // The one unit block: "*UNIT", the force and length unit names, an empty line.
  void WriteUnitBlock();
  void WriteHeader();
  void WriteAnalysis();
  // The analysis model's tables and keys that the sections read.
  void ReadAnalysisTables();
  void WriteCases();
  void WriteCaseTitle();
  void WriteCaseSections();
  void WriteCommonOutput();
  void WriteEigenvalues();
  void WritePushoverResults();
  void WriteTimeHistoryResults();

 private:
  // The scope of a write: the sink, the fixed units; the file's head first when bWhole.
  bool WriteInScope(CFileBase& sink, bool bWhole, const std::function<void()>& fnSections);
  enum class EMemberSection { Beam, WallBeam, Column, WallColumn, Brace };
  void WriteMemberForces(EMemberSection nSection);
  // The members of a story and a member type, in key order.
  void GetMembersOf(UINT nStoryK, int nMembType, std::vector<UINT>& keys) const;
  // The story's name with its module and its top level in the file's length unit.
  std::string GetStoryName(UINT nStoryK) const;
  double GetStoryTopLevel(UINT nStoryK) const;
  // A length held in the database, in the file's length unit.
  double ToFileLength(double v) const;
  void WritePlates(bool bStresses);
  // The parts of the hinge sections.
  void WriteYieldSurfacePart(const T_PHGT_YLDP& part);
  void WriteHingeTitle(const char* title);
  void WriteFrameHingeGroupRows(int nKey, const double* group, bool bNarrowHeading, bool bFirst);
  void WriteWallHingeRow(UINT nMembK, const T_WHSV_POVR_D& row);
  // The sub-elements of a wall member; false when its member record cannot be read.
  bool CountSubElements(UINT nMembK, int& nCount) const;
  // The story queries of one write.
  std::shared_ptr<CStoryQueries> GetStoryQueries() const;
  // The module and story names of a story key of the analysis model (empty when unknown);
  // false when either record is missing.
  bool GetModuleAndStoryNames(UINT nStorK, std::string& strMdul, std::string& strStor) const;

  int m_nTargetVersion = 0;
  BOOL m_bWantAnal = FALSE;
  BOOL m_bWantDesign = FALSE;
  CFileBase* m_pFile = nullptr;
  bool m_bFailed = false;
  CDBDoc* m_pDoc = nullptr;
  CPostCtrl* m_pPost = nullptr;
  T_PLCOM_D m_curComb;
  std::vector<UINT> m_storyKeys;
  std::vector<UINT> m_nodeKeys;
  const CClassStor* m_pStor = nullptr;
  const CClassPMemb* m_pPMemb = nullptr;
  const CClassPElem* m_pPElem = nullptr;
  const CClassPSemap* m_pPSemap = nullptr;
  const CClassPWall* m_pPWall = nullptr;
  int m_nDBLengthUnit = 0;
  Clock m_clock;
  std::shared_ptr<CStoryQueries> m_pStoryQueries;
};
