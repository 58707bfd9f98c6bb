/*
 * Fills a prepared workbook form with a building's seismic capacity sentences and signature, saves
 * it and opens it on the desktop. Make drives the run: the input is read into m_data, the template
 * is opened and its cells written, then the book is saved, closed and handed over. The writing
 * steps share m_data and the open m_excel, so they depend on both being ready.
 */
#include "structseismicexcelreport.h"

#include "platform/base/desktopfile.h"
#include "platform/base/msgdll.h"
#include "platform/base/waitcursor.h"
#include "platform/db/curunitsaver.h"
#include "platform/db/dbdoc.h"
#include "src/reports/officereportfile.h"

CStructSeismicExcelReport::CStructSeismicExcelReport() {
  if (CDBDoc* pDoc = CDBDoc::m_pDBDoc) {
    m_pDB = pDoc->GetMDBCtrl()->GetDB();
    m_strPathName = pDoc->GetPathName();
    m_strTitle = pDoc->GetTitle();
  }
}

CStructSeismicExcelReport::CStructSeismicExcelReport(const DB_CDataBase* pDB, std::string strPathName,
                                                     std::string strTitle)
    : m_pDB(pDB), m_strPathName(std::move(strPathName)), m_strTitle(std::move(strTitle)) {}

CStructSeismicExcelReport::~CStructSeismicExcelReport() = default;

BOOL CStructSeismicExcelReport::ReadSeismicData(T_SEISMIC_REPORT& data) {
  data.Reset();
  // Without a database the reset data still counts as success, so the form is filled from default
  // values.
  return m_pDB ? CSeismicReportData::ReadSeismicData(m_pDB, data) : TRUE;
}

BOOL CStructSeismicExcelReport::Make() {
  CWaitCursor wait;
  ReadSeismicData(m_data);
  if (!WriteWorkbook()) {
    m_excel.Close();
    return FALSE;
  }
  const std::string path = COfficeReportFile::MakeOutputPath(m_strPathName, m_strTitle, ".xlsx");
  if (path.empty()) {
    m_excel.Close();
    COfficeReportFile::ShowNoModelFile();
    return FALSE;
  }
  const bool bSaved = m_excel.SaveAs(m_excel.GetBookName(), path);
  // Closed before the result is checked, so neither the failure message nor the desktop's
  // application meets a book still held open here.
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

BOOL CStructSeismicExcelReport::WriteWorkbook() {
  m_strTemplatePath += COfficeReportFile::GetTemplatePath("structseisreport.xlsx");
  if (!m_excel.Open(m_strTemplatePath) || !m_excel.SetActiveSheet("Sheet1")) {
    m_excel.Close();
    COfficeReportFile::ShowTemplateFailure(m_strTemplatePath);
    return FALSE;
  }
  return WriteSheet();
}

BOOL CStructSeismicExcelReport::WriteSheet() {
  CCurUnitSaver saver(1);
  saver.Save();
  // This is the first half of a sentence that WriteCapacity finishes in B46. An empty project name
  // gives "따라서 본 건축물의 내진능력은".
  m_excel.SetValue(
      "B45", FormatC("따라서 %s의 내진능력은", m_data.strProject.empty() ? "본 건축물" : m_data.strProject.c_str()));
  if (!WriteSignature()) return FALSE;
  return WriteCapacity();
}

BOOL CStructSeismicExcelReport::WriteSignature() {
  // An empty name is skipped, which keeps whatever the template has in that cell.
  if (!m_data.strCompany.empty()) m_excel.SetValue("E68", m_data.strCompany);
  if (!m_data.strSigner.empty()) m_excel.SetValue("F70", m_data.strSigner);
  return TRUE;
}

BOOL CStructSeismicExcelReport::WriteCapacity() {
  // Evaluated once, so the figures in all the sentences come from the same result.
  const T_SEISMIC_CAPACITY cap = CSeismicReportData::EvaluateSeismicCapacity(m_data);
  m_excel.SetValue("G42", FormatC("%sg", CSeismicReportData::GetPgaText(cap).c_str()));
  m_excel.SetValue("B43",
                   FormatC("이 값은 %s에 속하며 3조에 의한 수정 메르칼리 진도 등급(MMI등급)은 %s입니다.",
                           CSeismicReportData::GetRangeText(cap).c_str(), CSeismicReportData::GetMmiText(cap).c_str()));
  m_excel.SetValue("B46", FormatC("%s g 입니다.", CSeismicReportData::GetCapacityText(cap).c_str()));
  m_excel.SetValue("B48", FormatC("또한 <지진 규모와 진도의 관계>표에 의해 %s 수준의 지진에 저항",
                                  CSeismicReportData::GetMagnitudeText(cap).c_str()));
  // Completes the sentence begun in B48; the two cells must be changed together.
  m_excel.SetValue("B49", "할 수 있습니다.");
  return TRUE;
}
