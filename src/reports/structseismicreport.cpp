/*
 * Fills a Word template with the seismic capacity result by calling the report editor through
 * function pointers that are looked up by name. MakeWordReport drives the run: it loads the
 * library, binds the pointers, reads the input, opens the template and fills the bookmarks, in
 * that order, because the later steps use the members set by the earlier ones. A step that fails
 * after the binding ends in Stop, while a complete run hands the save, quit and open functions to
 * COfficeReportFile.
 */
#include "structseismicreport.h"

#include "platform/base/filectrl.h"
#include "platform/base/modal.h"
#include "platform/base/reporteditorlib.h"
#include "platform/base/waitcursor.h"
#include "platform/db/curunitsaver.h"
#include "platform/db/dbdoc.h"
#include "src/reports/officereportfile.h"

namespace {
constexpr const char* kLoadFailure = "Mfc Dll failure !";
}  // namespace

CStructSeismicReport::CStructSeismicReport() {
  if (CDBDoc* pDoc = CDBDoc::m_pDBDoc) {
    m_pDB = pDoc->GetMDBCtrl()->GetDB();
    m_strPathName = pDoc->GetPathName();
    m_strTitle = pDoc->GetTitle();
  }
}

CStructSeismicReport::CStructSeismicReport(const DB_CDataBase* pDB, std::string strPathName, std::string strTitle)
    : m_pDB(pDB), m_strPathName(std::move(strPathName)), m_strTitle(std::move(strTitle)) {}

CStructSeismicReport::~CStructSeismicReport() = default;

// Without a database the data stays as Reset leaves it and the call still succeeds, so the run
// goes on with those values.
BOOL CStructSeismicReport::ReadSeismicData(T_SEISMIC_REPORT& data) {
  data.Reset();
  return m_pDB ? CSeismicReportData::ReadSeismicData(m_pDB, data) : TRUE;
}

// Returns FALSE so that a caller can close the editor and fail in one statement.
BOOL CStructSeismicReport::Stop() {
  if (EditorQuit) EditorQuit();
  return FALSE;
}

BOOL CStructSeismicReport::MakeWordReport() {
  CWaitCursor wait;
  IReportEditorLib* pLib = IReportEditorLib::GetInstance();
  if (!pLib) {
    AfxMessageBox(kLoadFailure, MB_OK);
    return FALSE;
  }
  if (!pLib->LoadEditorLibrary()) return FALSE;
  if (!pLib->GetModule()) return FALSE;
  EditorCreate = reinterpret_cast<calyra::reporteditor::EditorCreateFn>(pLib->GetProc("EditorCreate"));
  EditorLoad = reinterpret_cast<calyra::reporteditor::EditorLoadFn>(pLib->GetProc("EditorLoad"));
  EditorInsertText2BookMark =
      reinterpret_cast<calyra::reporteditor::EditorInsertText2BookMarkFn>(pLib->GetProc("EditorInsertText2BookMark"));
  EditorSave = reinterpret_cast<calyra::reporteditor::EditorSaveFn>(pLib->GetProc("EditorSave"));
  EditorQuit = reinterpret_cast<calyra::reporteditor::EditorQuitFn>(pLib->GetProc("EditorQuit"));
  ExecuteWord = reinterpret_cast<calyra::reporteditor::ExecuteWordFn>(pLib->GetProc("ExecuteWord"));
  if (!EditorCreate) return Stop();
  // The order matters: the bookmarks take their values from m_data and need the template loaded.
  // The first step that fails skips the rest.
  if (!ReadSeismicData(m_data) || !OpenTemplate() || !FillBookmarks()) return Stop();
  return COfficeReportFile::SaveAndOpenWordReport(m_strPathName, m_strTitle, EditorSave, EditorQuit, ExecuteWord);
}

BOOL CStructSeismicReport::OpenTemplate() {
  if (!EditorCreate || !EditorLoad) return FALSE;
  const std::string program = CDBDoc::GetProgramPath();
  const std::string model = CFileCtrl(m_strPathName).GetFilePath();
  m_strTemplatePath += program + "structseisreport.docx";
  EditorCreate(0, program.c_str(), "OVRA", model.c_str(), "KR");
  EditorLoad(0, m_strTemplatePath.c_str(), 1);
  return TRUE;
}

BOOL CStructSeismicReport::FillBookmarks() {
  CCurUnitSaver saver(1);
  saver.Save();
  if (!EditorInsertText2BookMark) return FALSE;
  // An empty project name is replaced by a general phrase, because the sentence needs a subject;
  // an empty company or signer leaves its bookmark untouched.
  EditorInsertText2BookMark("PROJECT_NAME", m_data.strProject.empty() ? "본 건축물" : m_data.strProject.c_str());
  if (!m_data.strCompany.empty()) EditorInsertText2BookMark("COMPANY_NAME", m_data.strCompany.c_str());
  if (!m_data.strSigner.empty()) EditorInsertText2BookMark("COMPANY_SIGN", m_data.strSigner.c_str());
  return FillCapacityBookmarks();
}

BOOL CStructSeismicReport::FillCapacityBookmarks() {
  // One evaluation feeds the five bookmarks, so their values agree with each other.
  const T_SEISMIC_CAPACITY cap = CSeismicReportData::EvaluateSeismicCapacity(m_data);
  EditorInsertText2BookMark("SEISMIC_PGA", CSeismicReportData::GetPgaText(cap).c_str());
  EditorInsertText2BookMark("SEISMIC_PGA_RAN", CSeismicReportData::GetRangeText(cap).c_str());
  EditorInsertText2BookMark("SEISMIC_MMI", CSeismicReportData::GetMmiText(cap).c_str());
  EditorInsertText2BookMark("SEISMIC_ALLOW", CSeismicReportData::GetCapacityText(cap).c_str());
  EditorInsertText2BookMark("SEISMIC_RESIST", CSeismicReportData::GetMagnitudeText(cap).c_str());
  return TRUE;
}
