// The structural safety confirmation report written as a Word document: the report editor
// (bound by name through the report-editor library's holder) opens the template of the
// building's class beside the program (six stories or more: the form with wind and modes),
// writes every value into its bookmark and marks the chosen option of each group, saves the
// document beside the model file as "<model name>.docx" and opens it with the desktop's
// application.
#pragma once

#include <string>

#include "platform/base/reporteditor.h"
#include "platform/base/types.h"
#include "src/reports/safetyreport.h"

class DB_CDataBase;

class CStructSafetyReport {
 public:
  // The current document's model.
  CStructSafetyReport();
  CStructSafetyReport(const DB_CDataBase* pDB, const DB_CDataBase* pPost, std::string strPathName,
                      std::string strTitle);
  virtual ~CStructSafetyReport();

  // The whole run; TRUE when the saved document was handed to the desktop. Without the editor
  // library the holder has said so; a missing editor function stops the run quietly; a document
  // that cannot be saved is told and nothing is opened. The editor is closed on every stop.
  BOOL MakeWordReport();
  // FALSE when EditorCreate or EditorLoad is missing.
  BOOL OpenTemplate();
  // FALSE when EditorInsertText2BookMark or EditorChangeText2BookMark is missing. Runs under
  // the report's unit set, restored on every way out.
  BOOL FillBookmarks();
  BOOL FillGeneralBookmarks();
  BOOL FillPileBookmarks();
  BOOL FillWindBookmarks();
  BOOL FillSeismicBookmarks();
  BOOL FillModeBookmarks();

  calyra::reporteditor::EditorCreateFn EditorCreate = nullptr;
  calyra::reporteditor::EditorLoadFn EditorLoad = nullptr;
  calyra::reporteditor::EditorSaveFn EditorSave = nullptr;
  calyra::reporteditor::EditorQuitFn EditorQuit = nullptr;
  calyra::reporteditor::EditorInsertText2BookMarkFn EditorInsertText2BookMark = nullptr;
  calyra::reporteditor::EditorChangeText2BookMarkFn EditorChangeText2BookMark = nullptr;
  calyra::reporteditor::ExecuteWordFn ExecuteWord = nullptr;

  T_SAFETY_REPORT m_data;
  std::string m_strTemplatePath;
  int m_b6F = 0;

 protected:
  // The report's values from the model (tests give their own).
  virtual void GatherReportData(T_SAFETY_REPORT& data);
  virtual BOOL IsBuildingFrom6F() const;

 private:
  BOOL Stop();
  void Write(const char* bookmark, const std::string& text);
  void Mark(const char* bookmark);
  void FillFinalBookmarks();

  const DB_CDataBase* m_pDB = nullptr;
  const DB_CDataBase* m_pDBPost = nullptr;
  std::string m_strPathName;
  std::string m_strTitle;
};
