// The figure generator as the report's plan and load pages use it: batch figures written as
// picture files into a folder, the boundary of the last figure, and the list of files a batch
// wrote, which the report takes over. The program's figure generator stands behind it
// (src/graphic); tests put a recording one in its place.
#pragma once

#include <string>
#include <vector>

#include "src/print/batchprintrecords.h"

class IReportFigure {
 public:
  virtual ~IReportFigure() = default;

  virtual void SetPrintMode(int nMode) = 0;
  virtual void SetDWGFilePath(const std::string& folder) = 0;
  // The batch figures of a record, mode "E": written as files. Nonzero when figures were made.
  virtual int MakeDWG4BatchPrint_Load(const T_CHK_PRINT_LOAD& rec, const std::string& strMode, int nTitle, double x1,
                                      double y1, double x2, double y2) = 0;
  virtual int MakeDWG4BatchPrint_Member(const T_CHK_PRINT_MEMBER& rec, const std::string& strMode, int nTitle,
                                        double x1, double y1, double x2, double y2) = 0;
  virtual int MakeDWG4BatchPrint_Bearing(const T_CHK_PRINT_BEARING& rec, const std::string& strMode, int nTitle) = 0;
  virtual void GetFigureBoundary(double& x1, double& y1, double& x2, double& y2) const = 0;
  virtual void RemoveDWGArray() = 0;
  // The files of the last batch; the figure's pictures and file list are emptied.
  virtual std::vector<std::string> TakeDWGFiles() = 0;
  // Print mode 2, the report texts and numbers emptied, the mat figure made, pictures and files
  // emptied.
  virtual void ResetReportState() = 0;
};
