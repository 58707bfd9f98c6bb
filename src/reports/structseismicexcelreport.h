// The seismic capacity confirmation report written as a workbook: the template beside the
// program holds the whole form, the capacity sentences and the signature are written into its
// fixed cells, and the book is saved beside the model file as "<model name>.xlsx" and opened
// with the desktop's application.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/base/xlsxworkbook.h"
#include "src/reports/seismicreportdata.h"

class DB_CDataBase;

class CStructSeismicExcelReport {
 public:
  // The current document's model.
  CStructSeismicExcelReport();
  CStructSeismicExcelReport(const DB_CDataBase* pDB, std::string strPathName, std::string strTitle);
  virtual ~CStructSeismicExcelReport();

  // Reads, writes, saves and opens; TRUE when the saved book was handed to the desktop. A run
  // that cannot finish says why in a message box and leaves no file.
  BOOL Make();
  BOOL WriteWorkbook();
  BOOL WriteSheet();
  BOOL WriteSignature();
  BOOL WriteCapacity();

  T_SEISMIC_REPORT m_data;
  std::string m_strTemplatePath;

 protected:
  // The report's input from the model (tests give their own); TRUE.
  virtual BOOL ReadSeismicData(T_SEISMIC_REPORT& data);

  CXlsxWorkbook m_excel;

 private:
  const DB_CDataBase* m_pDB = nullptr;
  std::string m_strPathName;
  std::string m_strTitle;
};
