/*
 * Fills a Word template with the safety report's values through editor functions looked up by name
 * at run time. MakeWordReport binds the functions, gathers m_data, opens the template and fills
 * the bookmarks, then passes the save, quit and open functions to the shared helper. OpenTemplate
 * sets m_b6F, which the wind, seismic and mode steps read, so it has to run before FillBookmarks.
 * Write puts a value into a bookmark, and Mark picks one option out of a group.
 */
#include "structsafetyreport.h"

#include <cmath>

#include "platform/base/filectrl.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/reporteditorlib.h"
#include "platform/base/waitcursor.h"
#include "platform/db/curunitsaver.h"
#include "platform/db/dbdoc.h"
#include "src/reports/officereportfile.h"
#include "src/reports/structcalcreportutil.h"
#include "src/reports/structsafereporter.h"
#include "src/reports/structsafetyreportdata.h"

namespace {
constexpr const char* kLoadFailure = "Mfc Dll failure !";
}  // namespace

// With no open document the databases stay null, so the report is gathered as a reset one.
CStructSafetyReport::CStructSafetyReport() {
  if (CDBDoc* pDoc = CDBDoc::m_pDBDoc) {
    m_pDB = pDoc->GetMDBCtrl()->GetDB();
    m_pDBPost = pDoc->GetMDBCtrl()->GetDBPost();
    m_strPathName = pDoc->GetPathName();
    m_strTitle = pDoc->GetTitle();
  }
}

// The databases are borrowed, not owned, and must stay alive as long as this object.
CStructSafetyReport::CStructSafetyReport(const DB_CDataBase* pDB, const DB_CDataBase* pPost, std::string strPathName,
                                         std::string strTitle)
    : m_pDB(pDB), m_pDBPost(pPost), m_strPathName(std::move(strPathName)), m_strTitle(std::move(strTitle)) {}

CStructSafetyReport::~CStructSafetyReport() = default;

// Starts from a reset report, so a null database leaves it without values of an earlier run.
void CStructSafetyReport::GatherReportData(T_SAFETY_REPORT& data) {
  data.Reset();
  if (!m_pDB) return;
  CStructSafetyReportData gather(m_pDB, m_pDBPost);
  gather.GatherReportData(data);
}

BOOL CStructSafetyReport::IsBuildingFrom6F() const {
  return m_pDB ? CStructSafeReporter::IsBuildingFrom6F(m_pDB) : FALSE;
}

// Ends the editor if its quit function was bound and returns FALSE, so that a failing step can
// leave with "return Stop()".
BOOL CStructSafetyReport::Stop() {
  if (EditorQuit) EditorQuit();
  return FALSE;
}

BOOL CStructSafetyReport::MakeWordReport() {
  CWaitCursor wait;
  IReportEditorLib* pLib = IReportEditorLib::GetInstance();
  if (!pLib) {
    AfxMessageBox(kLoadFailure, MB_OK);
    return FALSE;
  }
  // Up to the binding below, a failure returns plainly: this run has not started the editor yet.
  if (!pLib->LoadEditorLibrary()) return FALSE;
  if (!pLib->GetModule()) return FALSE;
  using namespace calyra::reporteditor;
  // The casts are unchecked, so each type must match the library's function of that name. A null
  // pointer is caught where the function is first needed: EditorCreate just below, EditorLoad in
  // OpenTemplate and the two bookmark functions in FillBookmarks.
  EditorCreate = reinterpret_cast<EditorCreateFn>(pLib->GetProc("EditorCreate"));
  EditorLoad = reinterpret_cast<EditorLoadFn>(pLib->GetProc("EditorLoad"));
  EditorInsertText2BookMark = reinterpret_cast<EditorInsertText2BookMarkFn>(pLib->GetProc("EditorInsertText2BookMark"));
  EditorChangeText2BookMark = reinterpret_cast<EditorChangeText2BookMarkFn>(pLib->GetProc("EditorChangeText2BookMark"));
  EditorSave = reinterpret_cast<EditorSaveFn>(pLib->GetProc("EditorSave"));
  EditorQuit = reinterpret_cast<EditorQuitFn>(pLib->GetProc("EditorQuit"));
  ExecuteWord = reinterpret_cast<ExecuteWordFn>(pLib->GetProc("ExecuteWord"));
  if (!EditorCreate) return Stop();
  GatherReportData(m_data);
  // The order matters: the template has to be loaded before its bookmarks can be filled, and a
  // failed open skips the filling.
  if (!OpenTemplate() || !FillBookmarks()) return Stop();
  return COfficeReportFile::SaveAndOpenWordReport(m_strPathName, m_strTitle, EditorSave, EditorQuit, ExecuteWord);
}

BOOL CStructSafetyReport::OpenTemplate() {
  if (!EditorCreate || !EditorLoad) return FALSE;
  const std::string program = CDBDoc::GetProgramPath();
  const std::string model = CFileCtrl(m_strPathName).GetFilePath();
  // Chosen before the path is built, and kept for the later steps so that they write only
  // bookmarks of the loaded form.
  m_b6F = IsBuildingFrom6F() ? 1 : 0;
  m_strTemplatePath = program + (m_b6F ? "structsafereport2.docx" : "structsafereport.docx");
  // The editor is created with the program's and the model's folders before the template is loaded
  // into it.
  EditorCreate(0, program.c_str(), "OVRA", model.c_str(), "KR");
  EditorLoad(0, m_strTemplatePath.c_str(), 1);
  return TRUE;
}

// Calls the editor function without a null check; FillBookmarks tests it first, so a Fill step
// called on its own needs the function bound.
void CStructSafetyReport::Write(const char* bookmark, const std::string& text) {
  EditorInsertText2BookMark(bookmark, text.c_str());
}

void CStructSafetyReport::Mark(const char* bookmark) { EditorChangeText2BookMark(bookmark, 1, 1); }

BOOL CStructSafetyReport::FillBookmarks() {
  // The saver is made before the function check, so its destructor puts the units back on the
  // early return as well.
  CCurUnitSaver saver(1);
  COfficeReportFile::SetReportUnits(saver);
  if (!EditorInsertText2BookMark || !EditorChangeText2BookMark) return FALSE;
  FillGeneralBookmarks();
  FillPileBookmarks();
  FillWindBookmarks();
  FillSeismicBookmarks();
  FillModeBookmarks();
  FillFinalBookmarks();
  saver.Restore();
  return TRUE;
}

BOOL CStructSafetyReport::FillGeneralBookmarks() {
  const T_SAFETY_REPORT& d = m_data;
  const bool b = d.bGeneral != 0;
  // Without the building's information every general bookmark gets "-" and the document is still
  // made, while the workbook report stops in that case.
  auto value = [b](const std::string& text) { return b ? text : std::string("-"); };
  Write("PROJECT", value(d.strProject));
  Write("LOCATION", value(d.strLocation));
  Write("PURPOSE", value(d.strPurpose));
  Write("IMPORTANT", value(d.strImportance));
  Write("AREA", value(FormatC("%g%s", d.dArea, d.strAreaUnit.c_str())));
  Write("STORY", value(d.strStory));
  Write("CODE", value(d.strCode));
  Write("TYPE", value(d.strStructType));
  Write("SOILKIND", value(d.strSoilClass));
  Write("WATERLEVEL", value(d.bWaterLevel ? FormatC("%g%s", d.dWaterLevel, d.strWaterLevelUnit.c_str()) : "해당없음"));
  Write("SOILFORCE",
        value(d.bSoilBearing ? FormatC("%g%s", d.dSoilBearing, d.strSoilBearingUnit.c_str()) : "해당없음"));
  return TRUE;
}

BOOL CStructSafetyReport::FillPileBookmarks() {
  const T_SAFETY_REPORT_PILE& p = m_data.pile;
  // The diameter bookmark is emptied without piles, so that "해당없음" appears once, in the capacity
  // bookmark.
  Write("PILEDIST", p.bPile ? FormatC("적용파일직경=%g%s", p.dPileDiameter, p.strPileDiameterUnit.c_str()) : "");
  Write("PILEFP", p.bPile ? FormatC("fp=%g%s", p.dPileCapacity, p.strPileCapacityUnit.c_str()) : "해당없음");
  return TRUE;
}

BOOL CStructSafetyReport::FillWindBookmarks() {
  // The wind bookmarks belong to the six-story template only.
  if (!m_b6F) return TRUE;
  const T_SAFETY_REPORT_WIND& w = m_data.wind;
  static const char* const kExposure[] = {"WINDCTGR_A", "WINDCTGR_B", "WINDCTGR_C", "WINDCTGR_D"};
  Write("BASICWINDSPEED", FormatC("%g", w.dBasicSpeed));
  // Exposure 1 to 4 selects the option A to D; other values mark A, so one option is always
  // chosen.
  Mark(w.nExposure >= 1 && w.nExposure <= 4 ? kExposure[w.nExposure - 1] : kExposure[0]);
  Write("GUSTFACTOR", w.strGustFactor);
  Write("WINDLOADIF", FormatC("%.2f", w.dImportance));
  // A displacement that no result row gave prints "-" as well.
  const bool bTop = w.bWindLoad && w.bTopDispFound;
  Write("DSPWINDX", bTop ? FormatC("%.4fmm", w.dTopDispX) : "-");
  Write("DSPWINDY", bTop ? FormatC("%.4fmm", w.dTopDispY) : "-");
  Write("DFTWINDX", w.bWindLoad && w.bDriftFoundX ? FormatC("%.4fmm", w.dDriftX) : "-");
  Write("DFTWINDY", w.bWindLoad && w.bDriftFoundY ? FormatC("%.4fmm", w.dDriftY) : "-");
  return TRUE;
}

BOOL CStructSafetyReport::FillSeismicBookmarks() {
  const T_SAFETY_REPORT_SEIS& s = m_data.seis;
  static const char* const kCategory[] = {"SDC_A", "SDC_B", "SDC_C", "SDC_D"};
  static const char* const kUseGroup[] = {"USEGROUP_1", "USEGROUP_2", "USEGROUP_3"};
  // The analysis method is marked even without seismic data; the category and use group options
  // are marked only with it.
  Mark(s.bDynamic ? "RESPONSE" : "STATIC");
  if (s.bSeismic) {
    Mark(s.nCategory >= 0 && s.nCategory <= 3 ? kCategory[s.nCategory] : kCategory[0]);
    Mark(s.nUseGroup >= 0 && s.nUseGroup <= 2 ? kUseGroup[s.nUseGroup] : kUseGroup[0]);
  }
  const bool b = s.bSeismic != 0;
  Write("IMPORTANCE", b ? FormatC("%.2f", s.dImportance) : "-");
  // Bookmark names of one direction. The table rows below are matched to these fields by position,
  // with X first as in seis.dir.
  struct T_NAMES {
    const char *category, *modi, *cs, *vs, *t, *drift, *over, *amp;
  };
  static const T_NAMES kNames[2] = {
      {"CATEGORY_X", "MODICOEF_X", "CSX", "VSX", "TX", "DRIFTX", "OVERCOEF_X", "DSPAMPCOEF_X"},
      {"CATEGORY_Y", "MODICOEF_Y", "CSY", "VSY", "TY", "DRIFTY", "OVERCOEF_Y", "DSPAMPCOEF_Y"},
  };
  for (int i = 0; i < 2; ++i) {
    const T_SAFETY_REPORT_SEIS_DIR& d = s.dir[i];
    const T_NAMES& n = kNames[i];
    Write(n.category, b ? d.strSystem : "-");
    Write(n.modi, b ? FormatC("%.2f", d.dR) : "-");
    Write(n.cs, b ? FormatC("%.4f", d.dCs) : "-");
    Write(n.vs, b ? CStructCalcReportUtil::FormatNum(d.dBaseShear, 1) + "kN" : "-");
    Write(n.t, b ? FormatC("%.4fsec", d.dPeriod) : "-");
    // A drift that no result row gave prints "-".
    Write(n.drift, b && d.bDriftFound ? FormatC("%.4fmm\n(변위비=%shs)", d.dDriftMax,
                                                CStructCalcReportUtil::FormatNum(d.dDriftRatio, 1).c_str())
                                      : "-");
    // The overstrength and displacement amplification bookmarks are written for the six-story form
    // alone.
    if (m_b6F) {
      Write(n.over, b ? FormatC("%.2f", d.dOmega) : "-");
      Write(n.amp, b ? FormatC("%g", d.dCd) : "-");
    }
  }
  const double dX = s.dir[0].dDriftAllow;
  const double dY = s.dir[1].dDriftAllow;
  // Limits that agree within 1e-7 print as one value; otherwise both appear as "(X, Y)mm".
  Write("DRIFT_ALLOW", std::fabs(dX - dY) < 1e-7 ? FormatC("%.2fmm", dX) : FormatC("(%.2f, %.2f)mm", dX, dY));
  // One of the two options is marked in either case, so the group is never left open.
  Mark(s.bSysDiscontinuity ? "SYS_DISCON_Y" : "SYS_DISCON_N");
  Write("STORY_LOAD", m_data.strStoryLoad + m_data.strStoryLoadUnit);
  return TRUE;
}

BOOL CStructSafetyReport::FillModeBookmarks() {
  if (!m_b6F) return TRUE;
  const T_SAFETY_REPORT_MODE& m = m_data.mode;
  static const char* const kFreq[] = {"FREQ_1ST", "FREQ_2ST", "FREQ_3ST"};
  static const char* const kMass[] = {"MASS_1ST", "MASS_2ST", "MASS_3ST"};
  // A mode needs both the eigenvalue result and its own flag; with two modes found, the third
  // prints "-" here and in the mass bookmark.
  for (int i = 0; i < 3; ++i) Write(kFreq[i], m.bEigen && m.bMode[i] ? FormatC("%.5f sec", m.dPeriod[i]) : "-");
  for (int i = 0; i < 3; ++i)
    Write(kMass[i], m.bEigen && m.bMode[i] ? FormatC("%s : %.2f", m.strDirection[i].c_str(), m.dMassRatio[i]) : "-");
  return TRUE;
}

void CStructSafetyReport::FillFinalBookmarks() {
  const T_SAFETY_REPORT& d = m_data;
  Mark(d.bPiloti ? "PILING_Y" : "PILING_N");
  Mark(d.bOffset ? "DISLOCATIO_Y" : "DISLOCATIO_N");
  Mark(d.bElemDiscontinuity ? "ELEM_DISCON_Y" : "ELEM_DISCON_N");
  Write("DATE_YEAR", d.user.strYear);
  Write("DATE_MONTH", d.user.strMonth);
  Write("DATE_DAY", d.user.strDay);
  // Values that are empty are not written, which leaves the template's content at their bookmarks.
  if (!d.user.strName.empty()) Write("USER_SIGN", d.user.strName);
  if (!d.user.strAddress.empty()) Write("USER_ADDR", d.user.strAddress);
  if (!d.user.strPhone.empty()) Write("USER_PHONE", d.user.strPhone);
  if (!d.strNonStructBuilding.empty()) Write("NONSTRUCT_BUILDING", d.strNonStructBuilding);
  if (!d.strNonStructMachine.empty()) Write("NONSTRUCT_MACHINE", d.strNonStructMachine);
  if (!d.strEtc.empty()) Write("ETC", d.strEtc);
}
