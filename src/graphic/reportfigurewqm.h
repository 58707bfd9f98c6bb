// The figure generator of the model's documents as the calculation report reaches it: the given
// generator, or the newest live one.
#pragma once

#include "src/reports/ireportfigure.h"

class CWQMFigure;

class CReportFigureWQM : public IReportFigure {
 public:
  // Null: the newest live generator at each call.
  explicit CReportFigureWQM(CWQMFigure* pFigure = nullptr) : m_pFigure(pFigure) {}

  // Makes the report's picture writers reach the newest live generator through this adapter.
  static void Register();

  void SetPrintMode(int nMode) override;
  void SetDWGFilePath(const std::string& folder) override;
  int MakeDWG4BatchPrint_Load(const T_CHK_PRINT_LOAD& rec, const std::string& strMode, int nTitle, double x1, double y1,
                              double x2, double y2) override;
  int MakeDWG4BatchPrint_Member(const T_CHK_PRINT_MEMBER& rec, const std::string& strMode, int nTitle, double x1,
                                double y1, double x2, double y2) override;
  int MakeDWG4BatchPrint_Bearing(const T_CHK_PRINT_BEARING& rec, const std::string& strMode, int nTitle) override;
  void GetFigureBoundary(double& x1, double& y1, double& x2, double& y2) const override;
  void RemoveDWGArray() override;
  std::vector<std::string> TakeDWGFiles() override;
  void ResetReportState() override;

 private:
  CWQMFigure* Fig() const;
  CWQMFigure* m_pFigure = nullptr;
};
