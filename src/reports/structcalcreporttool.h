// The report tool: lays titles, text lines and pictures onto the pages of a page list that the
// report builder shares with every page writer, so pages land in print order whoever writes them.
// Units are points; a page runs until EndPage, or until the next item does not fit on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/reports/reportpage.h"
#include "src/reports/structcalcreportutil.h"

using CReportPageList = std::vector<std::unique_ptr<CReportPage>>;

// Where the writers' pictures are drawn from: the report's picture folder.
class CDrawManager {
 public:
  void SetImageFolder(const std::filesystem::path& folder) { m_imageFolder = folder; }
  const std::filesystem::path& GetImageFolder() const { return m_imageFolder; }

 protected:
  std::filesystem::path m_imageFolder;
};

// The model the writers read; the tool itself reads nothing of it.
class CDBManagerBase {};

class CStructCalcReportTool : public CStructCalcReportUtil, public CDrawManager, public CDBManagerBase {
 public:
  CStructCalcReportTool() = default;
  virtual ~CStructCalcReportTool() = default;
  CStructCalcReportTool(const CStructCalcReportTool&) = delete;
  CStructCalcReportTool& operator=(const CStructCalcReportTool&) = delete;

  // A preview of the unit drawing; the report draws none of its own.
  virtual void DrawPreviewUnit() {}

  void SetPageOption(PAGE_OPTION_D* pOption) { m_pPageOption = pOption; }
  void SetPageList(CReportPageList* pPages) { m_pPages = pPages; }
  PAGE_OPTION_D* GetPageOption() const { return m_pPageOption; }
  CReportPageList* GetPageList() const { return m_pPages; }

  // A title on the running page: level 1 numbered as the page's entry, 0 plain.
  void WriteStyleTitle2(const std::string& title, int nLevel, int nReserved1 = 0, int nReserved2 = 0);
  // One text line: nHeading 1 in bold, 0 plain.
  void WriteStyleText(const std::string& text, int nHeading, int nReserved1 = 0, int nReserved2 = 0,
                      int nReserved3 = 0);
  // The picture over the rest of the running page, which then ends; the four reals are the
  // figure boundary, or zeros. Nonzero when the picture was placed.
  int WriteImagePage(const std::string& path, double x1, double y1, double x2, double y2);
  int WriteImagePage(const std::string& caption, const std::string& path, double x1, double y1, double x2, double y2);
  // The captioned picture on half of the body's height.
  int WriteImageHalfPage(const std::string& caption, const std::string& path);
  // The picture with the given height (points; 0 takes the picture's own proportion over the
  // body's width); the height placed is handed back. bPlane 1: a plane picture, centred; 0 a list
  // sheet over the full width.
  int WriteImageHeight(const std::string& path, double& dHeight, const std::string& caption, int bPlane);
  // Ends the running page and starts a landscape one.
  void CreateHoriPage();
  // The boundary of the next structure picture, used for its proportion.
  void SetStructImageOption(double x1, double y1, double x2, double y2);
  // A page of the three model views saved in the picture folder.
  int WriteModelViewPage();
  // Top of the body of the running page (of a new page when none runs).
  double GetBodyTop() const;
  // Where the next item of the running page goes.
  double GetCurrentY() const { return m_dCurY; }
  void EndPage();

 protected:
  // The running page, started when none runs.
  CReportGeneralPage& RunningPage();
  // Room for an item of that height on the running page, a new page when it does not fit.
  CReportGeneralPage& PageWithRoom(double height);
  int PlacePicture(const std::string& caption, const std::string& path, double height, bool bFillRest);

  PAGE_OPTION_D* m_pPageOption = nullptr;
  CReportPageList* m_pPages = nullptr;
  CReportGeneralPage* m_pRunning = nullptr;
  bool m_bNextLandscape = false;
  double m_dCurY = 0.0;
  double m_boundary[4] = {0, 0, 0, 0};
};
