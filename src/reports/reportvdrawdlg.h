// The hidden drawing surface of the member lists: it is never shown; a list draws a sheet on it
// and SaveToEMF writes what was drawn as a metafile. It holds one list object of each family,
// bound to its surface by the member-list writer.
#pragma once

#include <memory>
#include <string>

#include "platform/base/recordingcanvas.h"
#include "platform/base/types.h"
#include "src/reports/dwglist.h"

class CReportVDrawDlg {
 public:
  CReportVDrawDlg();
  virtual ~CReportVDrawDlg() = default;
  CReportVDrawDlg(const CReportVDrawDlg&) = delete;
  CReportVDrawDlg& operator=(const CReportVDrawDlg&) = delete;

  // Makes the surface; the template and the parent are kept only as given.
  virtual BOOL Create(int nTemplate, void* pParent);
  // A new empty surface of width x height pixels.
  virtual void ResizeDialog(int nWidth, int nHeight);
  // What was drawn since the last resize or save, as a metafile with a frame of dWidth x dHeight
  // pixels; FALSE when the file cannot be written. The surface is then empty again.
  virtual BOOL SaveToEMF(const std::string& path, double dWidth, double dHeight);

  ICanvas* GetCanvas() { return m_pCanvas.get(); }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

  // One list object per family; steel beams and steel columns have one each.
  std::unique_ptr<CDwgList> m_pSteelBasePlate;
  std::unique_ptr<CDwgList> m_pRcBaseWall;
  std::unique_ptr<CDwgListRcBeam> m_pRcBeam;
  std::unique_ptr<CDwgList> m_pSteelBeam;
  std::unique_ptr<CDwgList> m_pSteelColumn;
  std::unique_ptr<CDwgList> m_pSteelBoltConnection;
  std::unique_ptr<CDwgList> m_pRcColm;
  std::unique_ptr<CDwgList> m_pSteelCraneGirder;
  std::unique_ptr<CDwgList> m_pDeckSlab;
  std::unique_ptr<CDwgList> m_pDryWall;
  std::unique_ptr<CDwgList> m_pSteelEmbedPlate;
  std::unique_ptr<CDwgListFoundation> m_pFoundation;
  std::unique_ptr<CDwgList> m_pRcGenColm;
  std::unique_ptr<CDwgList> m_pSteelPurlGirt;
  std::unique_ptr<CDwgList> m_pRcSlab;
  std::unique_ptr<CDwgList> m_pRcStair2;
  std::unique_ptr<CDwgList> m_pSteelStair;
  std::unique_ptr<CDwgListSteelTruss> m_pSteelTruss;
  std::unique_ptr<CDwgList> m_pRcWall;

 protected:
  std::unique_ptr<CRecordingCanvas> m_pCanvas;
  int m_nWidth = 0;
  int m_nHeight = 0;
};
