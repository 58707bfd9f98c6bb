/*
 * Passes the report's figure calls on to a CWQMFigure, chosen anew at each call: the adapter's own
 * if set, otherwise the one in CWQMFigure::m_pMyself. The batch print calls switch that figure to
 * metafiles and then restore its extension. Without a figure, the calls do nothing and return
 * zeros or an empty list.
 */
#include "src/graphic/reportfigurewqm.h"

#include "src/graphic/wqmfigure.h"
#include "src/reports/structcalcreportimagedb.h"

namespace {

// The report's pictures are metafiles, which its pages place.
constexpr const char* kReportFigureExt = ".emf";

// The figure writes metafiles for the call and keeps the extension the batch print set.
template <class F>
int AsMetafiles(CWQMFigure* f, F make) {
  if (!f) return 0;
  // Held as a copy, since the next call replaces the figure's own value.
  const std::string old = f->GetDWGFileExt();
  f->SetDWGFileExt(kReportFigureExt);
  const int n = make(*f);
  f->SetDWGFileExt(old);
  return n;
}

// One adapter without a figure of its own serves every request; null tells the report that no
// figure exists at the moment.
IReportFigure* NewestFigure() {
  static CReportFigureWQM adapter;
  return CWQMFigure::m_pMyself ? &adapter : nullptr;
}

}  // namespace

void CReportFigureWQM::Register() { CStructCalcReportImageDB::SetFigureProvider(&NewestFigure); }

CWQMFigure* CReportFigureWQM::Fig() const { return m_pFigure ? m_pFigure : CWQMFigure::m_pMyself; }

void CReportFigureWQM::SetPrintMode(int nMode) {
  if (CWQMFigure* f = Fig()) f->SetPrintMode(nMode);
}

void CReportFigureWQM::SetDWGFilePath(const std::string& folder) {
  if (CWQMFigure* f = Fig()) f->SetDWGFilePath(folder);
}

int CReportFigureWQM::MakeDWG4BatchPrint_Load(const T_CHK_PRINT_LOAD& rec, const std::string& strMode, int nTitle,
                                              double x1, double y1, double x2, double y2) {
  return AsMetafiles(Fig(),
                     [&](CWQMFigure& f) { return f.MakeDWG4BatchPrint_Load(rec, strMode, nTitle, x1, y1, x2, y2); });
}

int CReportFigureWQM::MakeDWG4BatchPrint_Member(const T_CHK_PRINT_MEMBER& rec, const std::string& strMode, int nTitle,
                                                double x1, double y1, double x2, double y2) {
  return AsMetafiles(Fig(),
                     [&](CWQMFigure& f) { return f.MakeDWG4BatchPrint_Member(rec, strMode, nTitle, x1, y1, x2, y2); });
}

int CReportFigureWQM::MakeDWG4BatchPrint_Bearing(const T_CHK_PRINT_BEARING& rec, const std::string& strMode,
                                                 int nTitle) {
  return AsMetafiles(Fig(), [&](CWQMFigure& f) { return f.MakeDWG4BatchPrint_Bearing(rec, strMode, nTitle); });
}

void CReportFigureWQM::GetFigureBoundary(double& x1, double& y1, double& x2, double& y2) const {
  // Cleared first, so the caller gets an empty boundary when there is no figure.
  x1 = y1 = x2 = y2 = 0.0;
  if (CWQMFigure* f = Fig()) f->GetFigureBoundary(x1, y1, x2, y2);
}

void CReportFigureWQM::RemoveDWGArray() {
  if (CWQMFigure* f = Fig()) f->RemoveDWGArray();
}

std::vector<std::string> CReportFigureWQM::TakeDWGFiles() {
  CWQMFigure* f = Fig();
  if (!f) return {};
  // Copied before the figure's array is removed, so the list outlives it.
  std::vector<std::string> files = f->GetDWGFiles();
  f->RemoveDWGArray();
  return files;
}

// The print mode is set before the drawing call that follows it, and the array is removed last, so
// that nothing listed meanwhile reaches the next TakeDWGFiles.
void CReportFigureWQM::ResetReportState() {
  CWQMFigure* f = Fig();
  if (!f) return;
  f->SetPrintMode(2);
  f->MakeDWG_Mat();
  f->RemoveDWGArray();
}
