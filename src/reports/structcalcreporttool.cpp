/*
 * Places titles, text lines and pictures from top to bottom on a running page, with m_dCurY as the
 * cursor that moves down after each item. Items get their page from RunningPage or PageWithRoom,
 * which append a new page to the shared list when one is needed. The picture methods work out a
 * height and pass it to PlacePicture; WriteModelViewPage alone places its pictures itself, on a
 * page of their own. The page option and the page list have to be set before anything is written.
 */
#include "src/reports/structcalcreporttool.h"

#include <algorithm>

#include "src/reports/reportpicture.h"

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace report_tool_local {
namespace {

constexpr double kTitleHeight = 24.0;
constexpr double kTextHeight = 16.0;
constexpr double kCaptionHeight = 14.0;
// The cursor moves on by this gap only after a picture; titles and text lines follow each other
// without one.
constexpr double kGap = 6.0;

}  // namespace
}  // namespace report_tool_local

using namespace report_tool_local;

// The page list owns the page and m_pRunning only borrows it, so the list must not drop a page
// that is still running. The landscape wish holds for one page: it is cleared here, and a caller
// that wants the next page landscape too has to set it again.
CReportGeneralPage& CStructCalcReportTool::RunningPage() {
  if (!m_pRunning) {
    auto page = std::make_unique<CReportGeneralPage>();
    page->m_pPageOption = m_pPageOption;
    page->m_bLandscape = m_bNextLandscape ? TRUE : FALSE;
    m_bNextLandscape = false;
    m_pRunning = page.get();
    if (m_pPages) m_pPages->push_back(std::move(page));
    m_dCurY = m_pRunning->Frame().top;
  }
  return *m_pRunning;
}

// With the body's bottom at 800 and the cursor at 790, a title of 24 would reach 814 and so goes
// to a new page. An empty page takes the item whatever its height, since another page would offer
// no more room.
CReportGeneralPage& CStructCalcReportTool::PageWithRoom(double height) {
  CReportGeneralPage& page = RunningPage();
  const CReportPageFrame f = page.Frame();
  if (m_dCurY + height <= f.bottom || page.Items().empty()) return page;
  // Read before EndPage drops the pointer; without handing it on, the continuation of a landscape
  // page would come out portrait.
  const bool bLandscape = page.m_bLandscape != FALSE;
  EndPage();
  m_bNextLandscape = bLandscape;
  return RunningPage();
}

double CStructCalcReportTool::GetBodyTop() const {
  if (m_pRunning) return m_pRunning->Frame().top;
  return m_pPageOption ? CReportPage::FrameOf(*m_pPageOption, m_bNextLandscape).top : 0.0;
}

// Only the pointer is dropped: the page stays in the list, and the next item starts a new one.
void CStructCalcReportTool::EndPage() { m_pRunning = nullptr; }

// The page is started at once and not with the next item, so it is in the list even when nothing
// is written on it.
void CStructCalcReportTool::CreateHoriPage() {
  EndPage();
  m_bNextLandscape = true;
  RunningPage();
}

void CStructCalcReportTool::WriteStyleTitle2(const std::string& title, int nLevel, int, int) {
  CReportGeneralPage& page = PageWithRoom(kTitleHeight);
  const CReportPageFrame f = page.Frame();
  CReportGeneralPage::CItem item;
  item.kind = CReportGeneralPage::ITEM_TITLE;
  item.text = title;
  item.nLevel = nLevel;
  item.x = f.left;
  item.y = m_dCurY;
  item.w = f.right - f.left;
  item.h = kTitleHeight;
  page.Items().push_back(item);
  m_dCurY += kTitleHeight;
}

void CStructCalcReportTool::WriteStyleText(const std::string& text, int nHeading, int, int, int) {
  CReportGeneralPage& page = PageWithRoom(kTextHeight);
  const CReportPageFrame f = page.Frame();
  CReportGeneralPage::CItem item;
  item.kind = CReportGeneralPage::ITEM_TEXT;
  item.text = text;
  item.nLevel = nHeading;
  item.x = f.left;
  item.y = m_dCurY;
  item.w = f.right - f.left;
  item.h = kTextHeight;
  page.Items().push_back(item);
  m_dCurY += kTextHeight;
}

void CStructCalcReportTool::SetStructImageOption(double x1, double y1, double x2, double y2) {
  m_boundary[0] = x1;
  m_boundary[1] = y1;
  m_boundary[2] = x2;
  m_boundary[3] = y2;
}

int CStructCalcReportTool::PlacePicture(const std::string& caption, const std::string& path, double height,
                                        bool bFillRest) {
  if (!m_pPageOption) return 0;
  CReportGeneralPage::CItem item;
  int pw = 0, ph = 0;
  if (!CReportPicture::Load(path, item.picture, pw, ph)) return 0;
  // A structure picture keeps the proportion of its figure boundary.
  const double bw = m_boundary[2] - m_boundary[0], bh = m_boundary[3] - m_boundary[1];
  // Only the ratio counts, so the boundary's size replaces the pixel size. The factor 100 keeps
  // two decimals in the integers: 12.5 by 8 becomes 1250 by 800. The corners may come in either
  // order.
  if (!IsZero(bw) && !IsZero(bh)) {
    pw = static_cast<int>(std::abs(bw) * 100);
    ph = static_cast<int>(std::abs(bh) * 100);
  }
  item.picW = pw;
  item.picH = ph;
  // A boundary serves one picture; left in place it would distort the proportion of the next one.
  SetStructImageOption(0, 0, 0, 0);
  CReportGeneralPage* page = &RunningPage();
  CReportPageFrame f = page->Frame();
  // For a body from 50 to 750 the least rest is 350. With the cursor at 450 only 300 are left, so
  // the picture moves to a new page and gets the full 700.
  const double minRest = (f.bottom - f.top) / 2.0;
  if (bFillRest) {
    // Below a title the picture takes the rest of the page; it takes a page of its own when
    // less than half the body is left.
    if (f.bottom - m_dCurY < minRest) {
      const bool bLandscape = page->m_bLandscape != FALSE;
      EndPage();
      m_bNextLandscape = bLandscape;
      page = &RunningPage();
      f = page->Frame();
    }
    // The height passed in is not used in this mode, which is why WriteImagePage can pass 0.
    height = f.bottom - m_dCurY;
  } else {
    page = &PageWithRoom(height);
    f = page->Frame();
  }
  item.kind = CReportGeneralPage::ITEM_PICTURE;
  item.text = caption;
  item.strPath = path;
  item.x = f.left;
  item.y = m_dCurY;
  item.w = f.right - f.left;
  item.h = height;
  page->Items().push_back(std::move(item));
  m_dCurY += height + kGap;
  if (bFillRest) EndPage();
  return 1;
}

int CStructCalcReportTool::WriteImagePage(const std::string& path, double x1, double y1, double x2, double y2) {
  return WriteImagePage(std::string(), path, x1, y1, x2, y2);
}

int CStructCalcReportTool::WriteImagePage(const std::string& caption, const std::string& path, double x1, double y1,
                                          double x2, double y2) {
  // A boundary without width or height is not taken over, so one set earlier with
  // SetStructImageOption still applies.
  if (!IsZero(x2 - x1) && !IsZero(y2 - y1)) SetStructImageOption(x1, y1, x2, y2);
  return PlacePicture(caption, path, 0.0, true);
}

int CStructCalcReportTool::WriteImageHalfPage(const std::string& caption, const std::string& path) {
  if (!m_pPageOption) return 0;
  const CReportPageFrame f = m_pRunning ? m_pRunning->Frame() : CReportPage::FrameOf(*m_pPageOption, m_bNextLandscape);
  // The gap is taken off because PlacePicture adds it again below the picture, so that two fit on
  // one page: in a body of 700 each takes 344 + 6 = 350.
  return PlacePicture(caption, path, (f.bottom - f.top) / 2.0 - kGap, false);
}

int CStructCalcReportTool::WriteImageHeight(const std::string& path, double& dHeight, const std::string& caption,
                                            int bPlane) {
  if (!m_pPageOption) return 0;
  const CReportPageFrame f = m_pRunning ? m_pRunning->Frame() : CReportPage::FrameOf(*m_pPageOption, m_bNextLandscape);
  double height = dHeight;
  // The picture is loaded here only for its proportion; PlacePicture loads it again to place it.
  // For a body 500 wide, a plane picture of 800 by 600 pixels gets 400 * 600 / 800 = 300, and 314
  // with a caption.
  if (height <= 0.0) {
    CCanvasPicture picture;
    int pw = 0, ph = 0;
    if (!CReportPicture::Load(path, picture, pw, ph)) return 0;
    const double width = (f.right - f.left) * (bPlane ? 0.8 : 1.0);
    height = width * ph / pw + (caption.empty() ? 0.0 : kCaptionHeight);
  }
  // Capped at the full body, so that the picture fits at least on a fresh page.
  height = std::min(height, f.bottom - f.top);
  if (!PlacePicture(caption, path, height, false)) return 0;
  dHeight = height;
  return 1;
}

int CStructCalcReportTool::WriteModelViewPage() {
  if (!m_pPageOption) return 0;
  EndPage();
  CReportGeneralPage& page = RunningPage();
  const CReportPageFrame f = page.Frame();
  const double w = f.right - f.left, h = f.bottom - m_dCurY;
  struct View {
    const char* file;
    double x, y, w, h;
  };
  // Offsets count from the body's corner. In a body of 500 by 700 the first view is 500 by 344 at
  // the top; the other two start 350 down, one 244 wide at the left, the other 250 wide from the
  // middle.
  const View views[] = {{"isoview.emf", 0, 0, w, h / 2 - kGap},
                        {"frontview.emf", 0, h / 2, w / 2 - kGap, h / 2},
                        {"rightview.emf", w / 2, h / 2, w / 2, h / 2}};
  int nPlaced = 0;
  for (const View& v : views) {
    CReportGeneralPage::CItem item;
    int pw = 0, ph = 0;
    // A view that cannot be loaded leaves its place blank and the others stay where they are; one
    // placed view is enough for the result 1.
    if (!CReportPicture::Load(m_imageFolder / v.file, item.picture, pw, ph)) continue;
    item.picW = pw;
    item.picH = ph;
    item.kind = CReportGeneralPage::ITEM_PICTURE;
    item.strPath = (m_imageFolder / v.file).string();
    item.x = f.left + v.x;
    item.y = m_dCurY + v.y;
    item.w = v.w;
    item.h = v.h;
    page.Items().push_back(std::move(item));
    ++nPlaced;
  }
  EndPage();
  return nPlaced > 0 ? 1 : 0;
}
