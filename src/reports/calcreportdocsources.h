// What the calculation report builder reads and who writes its pages, made over the databases of
// one model: the model's answers, the result checks, the design data, and the writers of the
// general, picture and group pages. It outlives the builder it is given to.
#pragma once

#include <memory>

#include "src/reports/structcalcreportsources.h"

class CMDBCtrl;
class CStructCalcReportImageDB;

class CCalcReportDocSources {
 public:
  explicit CCalcReportDocSources(CMDBCtrl* pMDB);
  ~CCalcReportDocSources();

  const T_STRUCT_CALC_REPORT_SOURCES& Sources() const { return m_sources; }
  // The picture writer (null without databases).
  CStructCalcReportImageDB* GetImage() const { return m_pImage.get(); }

 private:
  std::unique_ptr<IStructCalcReportModel> m_pModel;
  std::unique_ptr<CDgnResultChecker> m_pChecker;
  std::unique_ptr<CDgnDataCtrl> m_pDataCtrl;
  std::unique_ptr<CStructCalcReport_General> m_pGeneral;
  std::unique_ptr<CStructCalcReportImageDB> m_pImage;
  T_STRUCT_CALC_REPORT_SOURCES m_sources;
};
