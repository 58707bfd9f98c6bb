// The pages of the calculation report. A page knows its owner (the contents entry it belongs to),
// its numbers and its items; it draws itself on a canvas counted in points, with the header
// (project title and logo), the body and the footer (page number) laid out as docs/reports.md
// describes.
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"

// The page size, the margins' origin and the report's font face, shared by every writer.
struct PAGE_OPTION_D {
  double dOriginX = 0.0;  // millimetres until ChangeUnitToPoint, then points
  double dOriginY = 0.0;
  double dWidth = 0.0;
  double dHeight = 0.0;
  std::string strFontFace;  // empty: the default face of the canvas
  int bFirstPage = 0;

  // A4 portrait in millimetres, no offset, no face.
  void Initialize();
  // Origin and page size from millimetres to points.
  void ChangeUnitToPoint();
};

// A caption and a picture file: how report pictures travel between writers.
struct T_IMAGE_INFO {
  std::string strCaption;
  std::string strPath;

  bool operator==(const T_IMAGE_INFO&) const = default;
};

// One entry of the report's contents.
struct T_CONTENT_D {
  int nID = 0;
  int nLevel = 0;  // 1 report, 2 chapter, 3 section, 4 subsection
  int nChapter = 0;
  int nSection = 0;
  int nSubsection = 0;
  std::string strTitle;
  int nParent = 0;
  int nKind = 4;
  int bPrint = 1;
  int nFirstPage = 1;
  int nLastPage = 1;
  int nSpan = 0;
  int nSibling = -1;
};

// The numbers of an entry as the contents and the titles show them: "2", "2.3" or "2.3.1";
// empty when the entry has no chapter number.
std::string ReportNumberLabel(int nChapter, int nSection, int nSubsection);

// Geometry of a page in points: the body between header and footer.
struct CReportPageFrame {
  double width = 0.0, height = 0.0;
  double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;  // the body's edges
};

class CReportPage {
 public:
  CReportPage() = default;
  virtual ~CReportPage() = default;
  CReportPage(const CReportPage&) = delete;
  CReportPage& operator=(const CReportPage&) = delete;

  // Draws the whole page: header, body, footer. FALSE when the page has no options.
  virtual BOOL WritePage(ICanvas& dc);
  // Takes the numbers of the titles from the page's chapter, section and subsection numbers.
  virtual void RenamePageNum();
  // The same for a page shared by a run of entries: titles show the chapter number only.
  virtual void RenameSiblingPageNum();

  void SetTitle(const std::string& title) { m_strTitle = title; }
  void SetLogo(const std::string& path) { m_strLogo = path; }
  const std::string& GetTitle() const { return m_strTitle; }

  // The body of a page of these options and orientation.
  static CReportPageFrame FrameOf(const PAGE_OPTION_D& option, bool bLandscape);
  CReportPageFrame Frame() const;

  int m_nOwner = -1;  // index of the contents entry; -1 until the builder books the page
  BOOL m_bLandscape = FALSE;
  int m_nCurPage = 1;
  int m_nLastPage = 1;
  int m_bShowPageNum = 1;
  int m_bShowTotalPage = 0;
  int m_nChapter = 0;
  int m_nSection = 0;
  int m_nSubsection = 0;
  const PAGE_OPTION_D* m_pPageOption = nullptr;

 protected:
  // The body of the page; the frame is drawn around it.
  virtual void WriteBody(ICanvas& dc, const CReportPageFrame& frame) = 0;
  CCanvasFont Font(double height, bool bBold) const;
  void DrawHeader(ICanvas& dc, const CReportPageFrame& frame);
  void DrawFooter(ICanvas& dc, const CReportPageFrame& frame);

  std::string m_strTitle;
  std::string m_strLogo;
  std::string m_strNumber;  // numbers the titles of the page take
};

// A page of titles, text lines and pictures laid out by the report tool.
class CReportGeneralPage : public CReportPage {
 public:
  enum EItem { ITEM_TITLE, ITEM_TEXT, ITEM_PICTURE };
  struct CItem {
    EItem kind = ITEM_TEXT;
    std::string text;  // title, line or caption
    int nLevel = 0;    // title: 1 numbered, 0 plain; text: 1 heading, 0 plain
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;  // the item's box in points
    CCanvasPicture picture;
    int picW = 0, picH = 0;  // proportion of the picture
    std::string strPath;     // the picture's file
  };

  std::vector<CItem>& Items() { return m_items; }
  const std::vector<CItem>& Items() const { return m_items; }

 protected:
  void WriteBody(ICanvas& dc, const CReportPageFrame& frame) override;

 private:
  std::vector<CItem> m_items;
};

// The report's cover: the project, the picture, the date and the office.
class CReportCoverPage : public CReportPage {
 public:
  // The texts in this order: designer, address, face, office, telephone, remark, picture,
  // date of writing, seal picture.
  void SetFields(const std::string& designer, const std::string& address, const std::string& face,
                 const std::string& office, const std::string& phone, const std::string& remark,
                 const std::string& picture, const std::string& date, const std::string& seal);

 protected:
  void WriteBody(ICanvas& dc, const CReportPageFrame& frame) override;
  std::string m_strDesigner, m_strAddress, m_strFace, m_strOffice, m_strPhone, m_strRemark;
  std::string m_strPicture, m_strDate, m_strSeal;
};

// The back cover: the office block at the foot of the page.
class CReportLastCoverPage : public CReportCoverPage {
 protected:
  void WriteBody(ICanvas& dc, const CReportPageFrame& frame) override;
};

// One page of the table of contents: the printed, numbered entries from a first index on.
class CReportContentPage : public CReportGeneralPage {
 public:
  // How many lines one page lists.
  static int LinesPerPage(const PAGE_OPTION_D& option);
  // The entries a contents page lists, in order.
  static std::vector<int> ListedEntries(const std::vector<T_CONTENT_D>& contents);

  void SetContents(const std::vector<T_CONTENT_D>* pContents, int nFirstLine) {
    m_pContents = pContents;
    m_nFirstLine = nFirstLine;
  }

 protected:
  void WriteBody(ICanvas& dc, const CReportPageFrame& frame) override;

 private:
  const std::vector<T_CONTENT_D>* m_pContents = nullptr;
  int m_nFirstLine = 0;
};

// A chapter's title page: its number, its title and the cover picture when shown.
class CReportTitlePage : public CReportPage {
 public:
  void SetTitle2(const std::string& title) { m_strTitle2 = title; }
  void SetShowPicture(int bShow) { m_bShowPicture = bShow; }
  void SetModelFilePath(const std::string& path) { m_strPicture = path; }

 protected:
  void WriteBody(ICanvas& dc, const CReportPageFrame& frame) override;

 private:
  std::string m_strTitle2;
  int m_bShowPicture = 0;
  std::string m_strPicture;
};
