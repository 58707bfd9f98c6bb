// The structural safety confirmation report written as a workbook: the report's values are
// gathered, one of two templates beside the program is filled (the five-story form, or the
// six-story form with its wind and mode cells), the book is saved beside the model file as
// "<model name>.xlsx" and opened with the desktop's application. No spreadsheet program is
// driven or ended; the file is written directly.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/base/xlsxworkbook.h"
#include "src/reports/safetyreport.h"

class DB_CDataBase;

class CStructSafetyExcelReport {
 public:
  // The current document's model.
  CStructSafetyExcelReport();
  // A model's databases, its file's path and its title.
  CStructSafetyExcelReport(const DB_CDataBase* pDB, const DB_CDataBase* pPost, std::string strPathName,
                           std::string strTitle);
  virtual ~CStructSafetyExcelReport();

  // Gathers, writes, saves and opens; TRUE when the saved book was handed to the desktop. A run
  // that cannot finish says why in a message box and leaves no file (an older one stays whole).
  BOOL Make();
  // "<model folder><model name>.xlsx"; FALSE (path empty) when the model has no file.
  BOOL MakeOutputPath(std::string& path) const;
  BOOL WriteWorkbook();
  BOOL WriteSheet();

  BOOL WriteBuildingInfo();
  BOOL WritePile();
  BOOL WriteWind();
  BOOL WriteSeismic();
  BOOL WriteModes();
  BOOL WriteIrregularity();
  BOOL WriteDate();
  BOOL WriteDesigner();
  BOOL WriteNonStructural();

  T_SAFETY_REPORT m_data;
  BOOL m_b6F = FALSE;
  std::string m_strTemplatePath;

 protected:
  // The report's values from the model (tests give their own).
  virtual void GatherReportData(T_SAFETY_REPORT& data);
  virtual BOOL IsBuildingFrom6F() const;

  CXlsxWorkbook m_excel;

 private:
  void Put(const char* cell, const std::string& text);
  void Sub(const char* cell, int nFirst, int nLength);

  const DB_CDataBase* m_pDB = nullptr;
  const DB_CDataBase* m_pDBPost = nullptr;
  std::string m_strPathName;
  std::string m_strTitle;
};
