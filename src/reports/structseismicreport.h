// The seismic capacity confirmation report written as a Word document: the report editor
// (bound by name through the report-editor library's holder) opens the template beside the
// program, writes the project, the signature and the capacity values into its bookmarks, saves
// the document beside the model file as "<model name>.docx" and opens it with the desktop's
// application.
#pragma once

#include <string>

#include "platform/base/reporteditor.h"
#include "platform/base/types.h"
#include "src/reports/seismicreportdata.h"

class DB_CDataBase;

class CStructSeismicReport {
 public:
  // The current document's model.
  CStructSeismicReport();
  CStructSeismicReport(const DB_CDataBase* pDB, std::string strPathName, std::string strTitle);
  virtual ~CStructSeismicReport();

  // The whole run; TRUE when the saved document was handed to the desktop. Without the editor
  // library the holder has said so; a missing editor function stops the run quietly; a document
  // that cannot be saved is told and nothing is opened. The editor is closed on every stop.
  BOOL MakeWordReport();
  // The report's input from the model (tests give their own); TRUE.
  virtual BOOL ReadSeismicData(T_SEISMIC_REPORT& data);
  // FALSE when EditorCreate or EditorLoad is missing.
  BOOL OpenTemplate();
  // FALSE when EditorInsertText2BookMark is missing.
  BOOL FillBookmarks();
  BOOL FillCapacityBookmarks();

  calyra::reporteditor::EditorCreateFn EditorCreate = nullptr;
  calyra::reporteditor::EditorLoadFn EditorLoad = nullptr;
  calyra::reporteditor::EditorSaveFn EditorSave = nullptr;
  calyra::reporteditor::EditorQuitFn EditorQuit = nullptr;
  calyra::reporteditor::EditorInsertText2BookMarkFn EditorInsertText2BookMark = nullptr;
  calyra::reporteditor::ExecuteWordFn ExecuteWord = nullptr;

  T_SEISMIC_REPORT m_data;
  std::string m_strTemplatePath;

 private:
  BOOL Stop();

  const DB_CDataBase* m_pDB = nullptr;
  std::string m_strPathName;
  std::string m_strTitle;
};
