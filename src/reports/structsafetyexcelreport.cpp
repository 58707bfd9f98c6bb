/*
 * Fills a workbook template with the safety report's values, saves it beside the model and hands
 * it to the desktop. Make gathers m_data, WriteWorkbook picks the form and opens its template, and
 * WriteSheet runs the Write steps, which turn m_data into text for fixed cells. m_b6F must be set
 * before a step runs, because the cell addresses of the later sections differ between the two
 * forms. Values go in through Put, and Sub then lowers part of the written text to a subscript.
 */
#include "structsafetyexcelreport.h"

#include <cmath>

#include "platform/base/desktopfile.h"
#include "platform/base/msgdll.h"
#include "platform/base/waitcursor.h"
#include "platform/db/curunitsaver.h"
#include "platform/db/dbdoc.h"
#include "src/reports/officereportfile.h"
#include "src/reports/structsafereporter.h"
#include "src/reports/structsafetyreportdata.h"

namespace {

const char* YesNo(int b) { return b ? "유" : "무"; }

// The cells that differ between the five-story (0) and the six-story (1) form.
struct T_SEIS_CELLS {
  const char* category;
  const char* method;
  const char* importance;
  // In the two-element fields, index 0 is the X direction and index 1 the Y direction, the same
  // order as T_SAFETY_REPORT_SEIS::dir.
  const char* system[2];
  const char* r[2];
  const char* omega[2];  // six-story form only
  const char* cd[2];     // six-story form only
  const char* cs[2];
  const char* shear[2];
  const char* period[2];
  const char* drift[2];
  const char* allow;
  const char* discontinuity;
  const char* weight;
};

// The entries are matched to the fields by position, so a new field needs its cell at the same
// place in both rows. The null addresses of the five-story row must not reach Put or Sub;
// WriteSeismic uses omega and cd only when m_b6F is set.
constexpr T_SEIS_CELLS kSeisCells[2] = {
    {"C13",
     "C14",
     "C15",
     {"C17", "F17"},
     {"C18", "F18"},
     {nullptr, nullptr},
     {nullptr, nullptr},
     {"C21", "F21"},
     {"C22", "F22"},
     {"C23", "F23"},
     {"C24", "F24"},
     "C19",
     "F29",
     "G15"},
    {"C19",
     "C20",
     "C21",
     {"C23", "F23"},
     {"C24", "F24"},
     {"C25", "F25"},
     {"C26", "F26"},
     {"C29", "F29"},
     {"C30", "F30"},
     {"C31", "F31"},
     {"C32", "F32"},
     "C27",
     "F41",
     "G21"},
};

// Cells of the sections below the seismic block, which both forms have but at different rows.
struct T_TAIL_CELLS {
  const char* piloti;
  const char* offset;
  const char* elemDiscontinuity;
  const char* date;
  const char* name;
  const char* address;
  const char* phone;
  const char* nonStructBuilding;
  const char* nonStructMachine;
  const char* etc;
};

// Each six-story cell lies 12 rows below its five-story one, for example the date in A34 and in
// A46.
constexpr T_TAIL_CELLS kTailCells[2] = {
    {"F26", "F27", "F28", "A34", "H35", "E36", "E37", "C30", "C31", "B32"},
    {"F38", "F39", "F40", "A46", "H47", "E48", "E49", "C42", "C43", "B44"},
};

}  // namespace

// Without an open document the databases stay null and the path empty; gathering then yields only
// a reset report.
CStructSafetyExcelReport::CStructSafetyExcelReport() {
  if (CDBDoc* pDoc = CDBDoc::m_pDBDoc) {
    m_pDB = pDoc->GetMDBCtrl()->GetDB();
    m_pDBPost = pDoc->GetMDBCtrl()->GetDBPost();
    m_strPathName = pDoc->GetPathName();
    m_strTitle = pDoc->GetTitle();
  }
}

// The databases are kept as plain pointers and not owned, so they must outlive this object.
CStructSafetyExcelReport::CStructSafetyExcelReport(const DB_CDataBase* pDB, const DB_CDataBase* pPost,
                                                   std::string strPathName, std::string strTitle)
    : m_pDB(pDB), m_pDBPost(pPost), m_strPathName(std::move(strPathName)), m_strTitle(std::move(strTitle)) {}

CStructSafetyExcelReport::~CStructSafetyExcelReport() = default;

// The reset comes first, so a missing database leaves no values of an earlier run behind.
void CStructSafetyExcelReport::GatherReportData(T_SAFETY_REPORT& data) {
  data.Reset();
  if (!m_pDB) return;
  CStructSafetyReportData gather(m_pDB, m_pDBPost);
  gather.GatherReportData(data);
}

BOOL CStructSafetyExcelReport::IsBuildingFrom6F() const {
  return m_pDB ? CStructSafeReporter::IsBuildingFrom6F(m_pDB) : FALSE;
}

// A template failure has closed the book and shown its own message inside WriteWorkbook. A book
// that is still open after a failed write therefore means that the sheet itself could not be
// filled.
BOOL CStructSafetyExcelReport::Make() {
  CWaitCursor wait;
  GatherReportData(m_data);
  const BOOL bWritten = WriteWorkbook();
  if (!bWritten) {
    // The template was read, but the form cannot be filled without the building's information.
    if (m_excel.IsOpen() && !m_data.bGeneral) COfficeReportFile::ShowNoBuildingInfo();
    m_excel.Close();
    return FALSE;
  }
  std::string path;
  if (!MakeOutputPath(path)) {
    m_excel.Close();
    COfficeReportFile::ShowNoModelFile();
    return FALSE;
  }
  const BOOL bSaved = m_excel.SaveAs(m_excel.GetBookName(), path) ? TRUE : FALSE;
  // The book is closed before the result is examined, so it is released on both ways out and
  // before the desktop opens the saved file.
  m_excel.Close();
  if (!bSaved) {
    COfficeReportFile::ShowSaveFailure(path);
    return FALSE;
  }
  if (!calyra::OpenFileWithDesktop(path)) {
    COfficeReportFile::ShowOpenFailure(path);
    return FALSE;
  }
  return TRUE;
}

BOOL CStructSafetyExcelReport::MakeOutputPath(std::string& path) const {
  path = COfficeReportFile::MakeOutputPath(m_strPathName, m_strTitle, ".xlsx");
  return path.empty() ? FALSE : TRUE;
}

BOOL CStructSafetyExcelReport::WriteWorkbook() {
  // Decides the template here and, through WriteSheet, the cell tables and the optional sections,
  // so all of them follow one form.
  m_b6F = IsBuildingFrom6F();
  m_strTemplatePath +=
      COfficeReportFile::GetTemplatePath(m_b6F ? "structsafereport_6F.xlsx" : "structsafereport_5F.xlsx");
  // The sheet is selected only when the book opened; either failure ends here with the same
  // message.
  if (!m_excel.Open(m_strTemplatePath) || !m_excel.SetActiveSheet("sheet1")) {
    m_excel.Close();
    COfficeReportFile::ShowTemplateFailure(m_strTemplatePath);
    return FALSE;
  }
  return WriteSheet();
}

// Stops before the other sections when the building's information is missing. The steps after it
// return TRUE throughout, so their results are not checked.
BOOL CStructSafetyExcelReport::WriteSheet() {
  CCurUnitSaver saver(1);
  COfficeReportFile::SetReportUnits(saver);
  if (!WriteBuildingInfo()) return FALSE;  // the saver restores the units
  WritePile();
  WriteWind();
  WriteSeismic();
  // In the five-story form the mode rows 35 to 37 hold the designer's cells (H35, E36, E37), so
  // the modes must not be written there.
  if (m_b6F) WriteModes();
  WriteIrregularity();
  WriteDate();
  WriteDesigner();
  WriteNonStructural();
  saver.Restore();
  return TRUE;
}

void CStructSafetyExcelReport::Put(const char* cell, const std::string& text) { m_excel.SetValue(cell, text); }

// nFirst counts characters from 1: in "V0 = 30 m/s", position 2 with length 1 is the "0".
void CStructSafetyExcelReport::Sub(const char* cell, int nFirst, int nLength) {
  m_excel.SetSubscript(cell, nFirst, nLength);
}

BOOL CStructSafetyExcelReport::WriteBuildingInfo() {
  const T_SAFETY_REPORT& d = m_data;
  // Returns before any cell is touched; Make turns this into the message about missing building
  // information.
  if (!d.bGeneral) return FALSE;
  Put("B3", d.strProject);
  Put("B4", d.strLocation);
  Put("B5", d.strPurpose);
  Put("B6", d.strImportance);
  Put("C7", FormatC("%g%s", d.dArea, d.strAreaUnit.c_str()));
  Put("G7", d.strStory);
  Put("B8", d.strCode);
  Put("B9", d.strStructType);
  Put("C10", d.strSoilClass);
  Put("G10", d.bWaterLevel ? FormatC("%g%s", d.dWaterLevel, d.strWaterLevelUnit.c_str()) : "해당없음");
  Put("C12", d.bSoilBearing ? FormatC("f%s = %g%s", "e", d.dSoilBearing, d.strSoilBearingUnit.c_str()) : "해당없음");
  return TRUE;
}

BOOL CStructSafetyExcelReport::WritePile() {
  const T_SAFETY_REPORT_PILE& p = m_data.pile;
  // Both pile values share one cell, split by a line break: a 400 mm pile of 900 kN gives
  // "적용파일직경=400mm" above "fp=900kN/ea".
  Put("G12",
      p.bPile ? FormatC("%s%s", FormatC("적용파일직경=%g%s\n", p.dPileDiameter, p.strPileDiameterUnit.c_str()).c_str(),
                        FormatC("fp=%g%s", p.dPileCapacity, p.strPileCapacityUnit.c_str()).c_str())
              : "해당없음");
  return TRUE;
}

BOOL CStructSafetyExcelReport::WriteWind() {
  // The five-story form has no wind section, and its C13, C14, C17 and F17 belong to the seismic
  // values.
  if (!m_b6F) return TRUE;
  const T_SAFETY_REPORT_WIND& w = m_data.wind;
  static const char* const kExposure[] = {"A", "B", "C", "D"};
  Put("C13", FormatC("V%s = %g m/s", "0", w.dBasicSpeed));
  // Exposure 1 to 4 maps to A to D; a value outside that range prints as A.
  Put("G13", w.nExposure >= 1 && w.nExposure <= 4 ? kExposure[w.nExposure - 1] : "A");
  Put("C14", w.strGustFactor);
  Put("G14", FormatC("Iw = %.2f", w.dImportance));
  // A displacement that no result row gave prints "-" as well.
  const bool bTop = w.bWindLoad && w.bTopDispFound;
  Put("C16", bTop ? FormatC("δx-max = %.4fmm", w.dTopDispX) : "-");
  Put("F16", bTop ? FormatC("δy-max = %.4fmm", w.dTopDispY) : "-");
  Put("C17", w.bWindLoad && w.bDriftFoundX ? FormatC("Δx,max = %.4fmm", w.dDriftX) : "-");
  Put("F17", w.bWindLoad && w.bDriftFoundY ? FormatC("Δy,max = %.4fmm", w.dDriftY) : "-");
  Sub("C13", 2, 1);
  Sub("G14", 2, 1);
  // Position 2 with length 5 covers "x-max" in "δx-max" and "x,max" in "Δx,max".
  for (const char* cell : {"C16", "F16", "C17", "F17"}) Sub(cell, 2, 5);
  return TRUE;
}

BOOL CStructSafetyExcelReport::WriteSeismic() {
  const T_SAFETY_REPORT_SEIS& s = m_data.seis;
  const T_SEIS_CELLS& c = kSeisCells[m_b6F ? 1 : 0];
  static const char* const kCategory[] = {"내진설계범주 : A", "내진설계범주 : B", "내진설계범주 : C",
                                          "내진설계범주 : D"};
  static const char* const kDirLetter[] = {"x", "y"};
  // Without seismic data these cells keep the template's content; the allowable drift, the
  // discontinuity and the weight below are written either way.
  if (s.bSeismic) {
    Put(c.category, s.nCategory >= 0 && s.nCategory <= 3 ? kCategory[s.nCategory] : kCategory[0]);
    Put(c.method, s.bDynamic ? "동적해석법" : "등가정적해석법");
    Put(c.importance, FormatC("I%s = %.2f", "E", s.dImportance));
    for (int i = 0; i < 2; ++i) {
      const T_SAFETY_REPORT_SEIS_DIR& d = s.dir[i];
      const char* l = kDirLetter[i];
      Put(c.system[i], d.strSystem);
      Put(c.r[i], FormatC("R%s = %.2f", l, d.dR));
      // The five-story table holds null addresses for these two values.
      if (m_b6F) {
        Put(c.omega[i], FormatC("Ω%s%s = %.2f", "O", l, d.dOmega));
        Put(c.cd[i], FormatC("C%s%s = %g", "d", l, d.dCd));
      }
      Put(c.cs[i], FormatC("C%s%s = %.4f", "S", l, d.dCs));
      Put(c.shear[i], FormatC("V%s%s = %.2fkN", "S", l, d.dBaseShear));
      Put(c.period[i], FormatC("T%s%s = %.2fsec", "a", l, d.dPeriod));
      // A drift that no result row gave prints "-".
      Put(c.drift[i],
          d.bDriftFound ? FormatC("Δ%s,max = %.4fmm\n(변위비=%.5fh%s)", l, d.dDriftMax, d.dDriftRatio, "s") : "-");
    }
    Sub(c.importance, 2, 1);
    for (int i = 0; i < 2; ++i) Sub(c.r[i], 2, 1);
    if (m_b6F) {
      for (int i = 0; i < 2; ++i) Sub(c.omega[i], 2, 2);
      for (int i = 0; i < 2; ++i) Sub(c.cd[i], 2, 2);
    }
    // Walks the three address pairs whose texts all start with one letter and a two-letter index,
    // such as "CSx", "VSx" and "Tax".
    for (const auto* cells : {&c.cs, &c.shear, &c.period})
      for (int i = 0; i < 2; ++i) Sub((*cells)[i], 2, 2);
    for (int i = 0; i < 2; ++i) Sub(c.drift[i], 2, 5);
  }
  // The prefix shows the drift limit of the use group: group 1 gives 0.015 of the story height.
  static const char* const kPrefix[] = {"Δax = 0.010hs = ", "Δax = 0.015hs = ", "Δax = 0.020hs = "};
  const char* prefix = s.nUseGroup >= 0 && s.nUseGroup <= 2 ? kPrefix[s.nUseGroup] : kPrefix[0];
  const double dX = s.dir[0].dDriftAllow;
  const double dY = s.dir[1].dDriftAllow;
  // Equal limits print once, different ones as a pair: 45 and 45 give "45.00mm", 45 and 60 give
  // "(45.00, 60.00)mm".
  const std::string values = std::fabs(dX - dY) < 1e-7 ? FormatC("%.2fmm", dX) : FormatC("(%.2f, %.2f)mm", dX, dY);
  Put(c.allow, std::string(prefix) + values);
  Put(c.discontinuity, YesNo(s.bSysDiscontinuity));
  Put(c.weight, FormatC("W = %s%s", m_data.strStoryLoad.c_str(), m_data.strStoryLoadUnit.c_str()));
  // Character 13 of the prefix is the "s" of "hs", so the prefixes must keep the same length up to
  // there.
  Sub(c.allow, 13, 1);
  return TRUE;
}

BOOL CStructSafetyExcelReport::WriteModes() {
  const T_SAFETY_REPORT_MODE& m = m_data.mode;
  static const char* const kPeriod[] = {"C35", "C36", "C37"};
  static const char* const kDirection[] = {"F35", "F36", "F37"};
  for (int i = 0; i < 3; ++i) {
    // Both cells of a mode fall back to "-" together, when there was no eigenvalue result or this
    // mode was not read.
    const bool bFound = m.bEigen && m.bMode[i];
    Put(kPeriod[i], bFound ? FormatC("%.5f sec", m.dPeriod[i]) : "-");
    Put(kDirection[i], bFound ? FormatC("%s : %.2f%s", m.strDirection[i].c_str(), m.dMassRatio[i], "%") : "-");
  }
  return TRUE;
}

BOOL CStructSafetyExcelReport::WriteIrregularity() {
  const T_TAIL_CELLS& c = kTailCells[m_b6F ? 1 : 0];
  Put(c.piloti, YesNo(m_data.bPiloti));
  Put(c.offset, YesNo(m_data.bOffset));
  Put(c.elemDiscontinuity, YesNo(m_data.bElemDiscontinuity));
  return TRUE;
}

BOOL CStructSafetyExcelReport::WriteDate() {
  const T_SAFETY_REPORT_USER& u = m_data.user;
  Put(kTailCells[m_b6F ? 1 : 0].date,
      FormatC("%s년 %s월 %s일", u.strYear.c_str(), u.strMonth.c_str(), u.strDay.c_str()));
  return TRUE;
}

BOOL CStructSafetyExcelReport::WriteDesigner() {
  const T_TAIL_CELLS& c = kTailCells[m_b6F ? 1 : 0];
  const T_SAFETY_REPORT_USER& u = m_data.user;
  // An empty value leaves the template's own text in the cell. The gathered name is at least a run
  // of blanks, so it does replace that text.
  if (!u.strName.empty()) Put(c.name, u.strName);
  if (!u.strAddress.empty()) Put(c.address, FormatC("주  소 : %s", u.strAddress.c_str()));
  if (!u.strPhone.empty()) Put(c.phone, FormatC("연락처 : %s", u.strPhone.c_str()));
  return TRUE;
}

BOOL CStructSafetyExcelReport::WriteNonStructural() {
  const T_TAIL_CELLS& c = kTailCells[m_b6F ? 1 : 0];
  // As with the designer, an empty text keeps what the template has in its cell.
  if (!m_data.strNonStructBuilding.empty()) Put(c.nonStructBuilding, m_data.strNonStructBuilding);
  if (!m_data.strNonStructMachine.empty()) Put(c.nonStructMachine, m_data.strNonStructMachine);
  if (!m_data.strEtc.empty()) Put(c.etc, m_data.strEtc);
  return TRUE;
}
