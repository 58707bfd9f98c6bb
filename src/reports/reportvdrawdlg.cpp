/*
 * Records what the lists draw on a canvas and plays it into a metafile on saving. The list objects
 * exist from construction, but the canvas only from Create or ResizeDialog on. Each resize
 * replaces the canvas, so lists must be bound after the last one, or they keep a pointer to a
 * destroyed canvas.
 */
#include "src/reports/reportvdrawdlg.h"

#include "platform/base/emfcanvas.h"

namespace {
constexpr int kSheetWidth = 793;
constexpr int kSheetHeight = 1120;
}  // namespace

// Steel columns use the beam list class too, but as a second object, so settings made on one do
// not reach the other.
CReportVDrawDlg::CReportVDrawDlg()
    : m_pSteelBasePlate(std::make_unique<CDwgListSteelBasePlate>()),
      m_pRcBaseWall(std::make_unique<CDwgListRcBaseWall>()),
      m_pRcBeam(std::make_unique<CDwgListRcBeam>()),
      m_pSteelBeam(std::make_unique<CDwgListSteelBeam>()),
      m_pSteelColumn(std::make_unique<CDwgListSteelBeam>()),
      m_pSteelBoltConnection(std::make_unique<CDwgListSteelBoltConnection>()),
      m_pRcColm(std::make_unique<CDwgListRcColm>()),
      m_pSteelCraneGirder(std::make_unique<CDwgListSteelCraneGirder>()),
      m_pDeckSlab(std::make_unique<CDwgListDeckSlab>()),
      m_pDryWall(std::make_unique<CDwgListDryWall>()),
      m_pSteelEmbedPlate(std::make_unique<CDwgListSteelEmbedPlate>()),
      m_pFoundation(std::make_unique<CDwgListFoundation>()),
      m_pRcGenColm(std::make_unique<CDwgListRcGenColm>()),
      m_pSteelPurlGirt(std::make_unique<CDwgListSteelPurlGirt>()),
      m_pRcSlab(std::make_unique<CDwgListRcSlab>()),
      m_pRcStair2(std::make_unique<CDwgListRcStair2>()),
      m_pSteelStair(std::make_unique<CDwgListSteelStair>()),
      m_pSteelTruss(std::make_unique<CDwgListSteelTruss>()),
      m_pRcWall(std::make_unique<CDwgListRcWall>()) {}

BOOL CReportVDrawDlg::Create(int /*nTemplate*/, void* /*pParent*/) {
  ResizeDialog(kSheetWidth, kSheetHeight);
  return TRUE;
}

void CReportVDrawDlg::ResizeDialog(int nWidth, int nHeight) {
  // Sizes of zero or less become 1, so the canvas has at least one pixel each way.
  m_nWidth = nWidth > 0 ? nWidth : 1;
  m_nHeight = nHeight > 0 ? nHeight : 1;
  m_pCanvas = std::make_unique<CRecordingCanvas>(m_nWidth, m_nHeight);
}

BOOL CReportVDrawDlg::SaveToEMF(const std::string& path, double dWidth, double dHeight) {
  if (!m_pCanvas) return FALSE;
  CEmfCanvas emf(m_nWidth, m_nHeight);
  m_pCanvas->Replay(emf);
  // Emptied before the write, so the next sheet starts blank even when writing this one fails.
  m_pCanvas->Clear();
  return emf.Write(path, dWidth, dHeight) ? TRUE : FALSE;
}
