/*
 * Passes each request of the batch print dialog on to a figure generator looked up afresh through
 * m_pMyself, so the maker itself holds no generator that could go stale when a document closes.
 * With no live generator the forwarding setters do nothing, and the queries answer false, 0, null
 * or a fallback text.
 */
#include "src/graphic/wqmbatchfiguremaker.h"

#include "src/graphic/wqmfigure.h"

namespace {

CWQMFigure* Fig() { return CWQMFigure::m_pMyself; }

}  // namespace

// The function-local static lives until the program ends, so the dialog can keep the address; a
// second Install hands over the same object.
void CWQMBatchFigureMaker::Install() {
  static CWQMBatchFigureMaker s_maker;
  CBatchPrintFigureDlg::InstallFigureMaker(&s_maker);
}

bool CWQMBatchFigureMaker::Exists() const { return Fig() != nullptr; }
bool CWQMBatchFigureMaker::PrepareFigureWindow() { return Fig() != nullptr; }

void CWQMBatchFigureMaker::SetInitPrint(int nInit) {
  if (Fig()) Fig()->SetInitPrint(nInit);
}
void CWQMBatchFigureMaker::SetPrintMode(int nMode) {
  if (Fig()) Fig()->SetPrintMode(nMode);
}
void CWQMBatchFigureMaker::SetFigureMode() {
  if (Fig()) Fig()->SetFigureMode();
}
// The draw mode is a static member, so it is stored even when no generator is live.
void CWQMBatchFigureMaker::SetDrawMode(int nMode) { CWQMFigure::nDrawMode = nMode; }

// The 1 after the mode asks for the caption on the figure, and the four zeros keep the plan's own
// extents. A kind outside the cases gives 0.
int CWQMBatchFigureMaker::MakeKind(int nKind, const CBatchPrintFigureDlg& dlg, const std::string& strMode) {
  CWQMFigure* f = Fig();
  if (!f) return 0;
  switch (nKind) {
    case BatchKind::MEMBER: return f->MakeDWG4BatchPrint_Member(dlg.m_Member, strMode, 1, 0.0, 0.0, 0.0, 0.0);
    case BatchKind::LOAD: return f->MakeDWG4BatchPrint_Load(dlg.m_Load, strMode, 1, 0.0, 0.0, 0.0, 0.0);
    case BatchKind::STEEL: return f->MakeDWG4BatchPrint_Steel(dlg.m_Steel, strMode);
    case BatchKind::REBAR: return f->MakeDWG4BatchPrint_Rebar(dlg.m_Rebar, strMode);
    case BatchKind::MEMBFORCE: return f->MakeDWG4BatchPrint_MembForce(dlg.m_MembForce, strMode, 1);
    case BatchKind::CRACK: return f->MakeDWG4BatchPrint_Crack(dlg.m_Crack, strMode);
    case BatchKind::DSGNFORCE: return f->MakeDWG4BatchPrint_DsgnForce(dlg.m_DsgnForce, strMode);
    default: return 0;
  }
}

// Both lists are emptied before the generator check, so a caller never keeps pages of an earlier
// kind. The pages are copied, which lets RemoveDWGArray run afterwards without touching them.
void CWQMBatchFigureMaker::TakePages(int nKind, std::vector<std::vector<unsigned char>>& pictures,
                                     std::vector<std::string>& captions) {
  pictures.clear();
  captions.clear();
  if (!Fig()) return;
  const T_BATCH_PAGES& pages = Fig()->GetBatchPages(nKind);
  pictures = pages.pictures;
  captions = pages.captions;
}

void CWQMBatchFigureMaker::RemoveDWGArray() {
  if (Fig()) Fig()->RemoveDWGArray();
}
void CWQMBatchFigureMaker::ReadFontSizeFromRegistryForFigure() {
  if (Fig()) Fig()->ReadFontSizeFromRegistryForFigure();
}
std::string CWQMBatchFigureMaker::GetQuasiPermanantLcomName() const {
  return Fig() ? Fig()->GetQuasiPermanantLcomName() : std::string("1.0D+0.5L");
}
IDWGFileTarget* CWQMBatchFigureMaker::GetDWGFileTarget() { return Fig(); }
