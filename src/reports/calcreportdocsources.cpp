/*
 * Builds the report's readers and writers over one model's two databases and hands them out as
 * plain pointers in m_sources. Those pointers are borrowed from the members here, so they are
 * valid only while this object lives.
 */
#include "src/reports/calcreportdocsources.h"

#include "platform/db/mdbctrl.h"
#include "src/reports/dgndatactrldb.h"
#include "src/reports/dgnreportdatadb.h"
#include "src/reports/dgnresultcheckerdb.h"
#include "src/reports/structcalcreportgeneraldb.h"
#include "src/reports/structcalcreportimagedb.h"
#include "src/reports/structcalcreportmodeldb.h"

namespace {

std::unique_ptr<CDgnReportData> MakeGroupWriter(void* pContext) {
  // The context is the CMDBCtrl that the constructor puts in pGroupWriterContext; no other type
  // may be passed, as the cast is unchecked.
  auto* pMDB = static_cast<CMDBCtrl*>(pContext);
  if (!pMDB) return nullptr;
  return std::make_unique<CDgnReportDataDB>(*pMDB->GetDB(), *pMDB->GetDBPost());
}

}  // namespace

CCalcReportDocSources::CCalcReportDocSources(CMDBCtrl* pMDB) {
  // Without a model the owning pointers stay null and m_sources keeps its initial values.
  if (!pMDB) return;
  const DB_CDataBase& db = *pMDB->GetDB();
  DB_CDataBase& post = *pMDB->GetDBPost();
  m_pModel = std::make_unique<CStructCalcReportModelDB>(db, post);
  m_pChecker = std::make_unique<CDgnResultCheckerDB>(db, post);
  m_pDataCtrl = std::make_unique<CDgnDataCtrlDB>(post);
  m_pGeneral = std::make_unique<CStructCalcReportGeneralDB>(db, post);
  m_pImage = std::make_unique<CStructCalcReportImageDB>(pMDB);
  m_sources.pModel = m_pModel.get();
  m_sources.pChecker = m_pChecker.get();
  m_sources.pDataCtrl = m_pDataCtrl.get();
  m_sources.pGeneral = m_pGeneral.get();
  m_sources.pImage = m_pImage.get();
  m_sources.pfnMakeGroupWriter = &MakeGroupWriter;
  m_sources.pGroupWriterContext = pMDB;
}

// Defined here because the header only declares CStructCalcReportImageDB, and unique_ptr needs the
// complete type to delete it.
CCalcReportDocSources::~CCalcReportDocSources() = default;
