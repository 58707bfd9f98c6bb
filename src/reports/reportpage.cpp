/*
 * Lays out and draws the report's pages on a canvas measured in points. WritePage is the common
 * path: it shifts the origin, draws header and footer, and hands the body frame to the WriteBody
 * of the concrete page. The page options are borrowed through a pointer and must already be
 * converted to points, because the margins here are points too. Titles print m_strNumber, so one
 * of the Rename methods has to run after the page's numbers are set and before drawing.
 */
#include "src/reports/reportpage.h"

#include <algorithm>
#include <cstdio>

#include "src/reports/reportpicture.h"

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace report_page_local {
namespace {

// A point is 1/72 inch and an inch 25.4 mm, so 1 mm is about 2.83 points and the 210 mm of A4
// become about 595.3.
constexpr double kPointsPerMM = 72.0 / 25.4;
// Margins and bands in points (docs/reports.md).
constexpr double kMarginSide = 20.0 * kPointsPerMM;
constexpr double kHeaderTop = 10.0 * kPointsPerMM;    // header text
constexpr double kHeaderRule = 18.0 * kPointsPerMM;   // line under the header
constexpr double kBodyTop = 22.0 * kPointsPerMM;      // first line of the body
constexpr double kFooterRule = 18.0 * kPointsPerMM;   // from the bottom edge
constexpr double kFooterText = 14.0 * kPointsPerMM;   // from the bottom edge
constexpr double kBodyBottom = 22.0 * kPointsPerMM;   // from the bottom edge
constexpr double kHeaderFont = 9.0;
constexpr double kLogoHeight = 6.0 * kPointsPerMM;
constexpr double kContentLine = 14.0;

// The box of a picture of w x h pixels fitted into the box, centred.
void FitPicture(int w, int h, double& x, double& y, double& bw, double& bh) {
  if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return;
  // The smaller ratio keeps the proportions: 400 x 200 pixels in a 100 x 100 box scale by 0.25 to
  // 100 x 50, and y moves down by 25.
  const double scale = std::min(bw / w, bh / h);
  const double fw = w * scale, fh = h * scale;
  x += (bw - fw) / 2.0;
  y += (bh - fh) / 2.0;
  bw = fw;
  bh = fh;
}

void DrawPictureFile(ICanvas& dc, const std::string& path, double x, double y, double w, double h) {
  if (path.empty()) return;
  CCanvasPicture picture;
  int pw = 0, ph = 0;
  // A picture that cannot be loaded is left out and the rest of the page is still drawn.
  if (!CReportPicture::Load(path, picture, pw, ph)) return;
  FitPicture(pw, ph, x, y, w, h);
  dc.DrawPicture(picture, x, y, w, h);
}

}  // namespace
}  // namespace report_page_local

using namespace report_page_local;

void PAGE_OPTION_D::Initialize() {
  *this = PAGE_OPTION_D{};
  dWidth = 210.0;
  dHeight = 297.0;
}

// Scales in place, so it must run exactly once after the sizes are set in millimetres; a second
// call would enlarge the page again.
void PAGE_OPTION_D::ChangeUnitToPoint() {
  dOriginX *= kPointsPerMM;
  dOriginY *= kPointsPerMM;
  dWidth *= kPointsPerMM;
  dHeight *= kPointsPerMM;
}

// A subsection counts only below a section: (2, 3, 1) gives "2.3.1", but (2, 0, 1) gives just "2".
std::string ReportNumberLabel(int nChapter, int nSection, int nSubsection) {
  if (nChapter <= 0) return {};
  std::string label = std::to_string(nChapter);
  if (nSection > 0) {
    label += "." + std::to_string(nSection);
    if (nSubsection > 0) label += "." + std::to_string(nSubsection);
  }
  return label;
}

// Landscape swaps the sides while the margins stay the same. For A4 portrait in points the body
// runs from about 56.7 to 538.6 across and from 62.4 to 779.5 down.
CReportPageFrame CReportPage::FrameOf(const PAGE_OPTION_D& option, bool bLandscape) {
  CReportPageFrame f;
  f.width = bLandscape ? option.dHeight : option.dWidth;
  f.height = bLandscape ? option.dWidth : option.dHeight;
  f.left = kMarginSide;
  f.right = f.width - kMarginSide;
  f.top = kBodyTop;
  f.bottom = f.height - kBodyBottom;
  return f;
}

CReportPageFrame CReportPage::Frame() const {
  return m_pPageOption ? FrameOf(*m_pPageOption, m_bLandscape != FALSE) : CReportPageFrame{};
}

CCanvasFont CReportPage::Font(double height, bool bBold) const {
  CCanvasFont font;
  font.height = height;
  font.weight = bBold ? 700 : 400;
  if (m_pPageOption) font.faceName = m_pPageOption->strFontFace;
  return font;
}

BOOL CReportPage::WritePage(ICanvas& dc) {
  if (!m_pPageOption) return FALSE;
  const CReportPageFrame frame = Frame();
  // Save and Restore enclose the shift of the origin, so it does not carry over to the next page
  // drawn on the same canvas.
  dc.Save();
  dc.Translate(m_pPageOption->dOriginX, m_pPageOption->dOriginY);
  CCanvasPen pen;
  pen.width = 0.5;
  dc.SetPen(pen);
  dc.SetBrush(CCanvasBrush{});
  DrawHeader(dc, frame);
  DrawFooter(dc, frame);
  // The thin pen is meant for the header and footer rules; the body starts with a default pen.
  dc.SetPen(CCanvasPen{});
  WriteBody(dc, frame);
  dc.Restore();
  return TRUE;
}

void CReportPage::RenamePageNum() { m_strNumber = ReportNumberLabel(m_nChapter, m_nSection, m_nSubsection); }

void CReportPage::RenameSiblingPageNum() { m_strNumber = ReportNumberLabel(m_nChapter, 0, 0); }

void CReportPage::DrawHeader(ICanvas& dc, const CReportPageFrame& frame) {
  dc.SetFont(Font(kHeaderFont, false));
  const double w = frame.right - frame.left;
  if (!m_strTitle.empty()) dc.DrawTextInRect(frame.left, kHeaderTop, w, kHeaderFont * 1.5, m_strTitle, CANVAS_ALIGN_LEFT);
  // The logo box is four times as wide as high, flush with the right margin, and ends 2 points
  // above the rule.
  DrawPictureFile(dc, m_strLogo, frame.right - 4 * kLogoHeight, kHeaderRule - kLogoHeight - 2.0, 4 * kLogoHeight,
                  kLogoHeight);
  dc.DrawLine(frame.left, kHeaderRule, frame.right, kHeaderRule);
}

void CReportPage::DrawFooter(ICanvas& dc, const CReportPageFrame& frame) {
  dc.DrawLine(frame.left, frame.height - kFooterRule, frame.right, frame.height - kFooterRule);
  // The rule is drawn even when page numbers are switched off.
  if (!m_bShowPageNum) return;
  char text[64];
  if (m_bShowTotalPage)
    std::snprintf(text, sizeof text, "%d / %d", m_nCurPage, m_nLastPage);
  else
    std::snprintf(text, sizeof text, "%d", m_nCurPage);
  dc.SetFont(Font(kHeaderFont, false));
  dc.DrawTextInRect(frame.left, frame.height - kFooterText, frame.right - frame.left, kHeaderFont * 1.5, text,
                    CANVAS_ALIGN_CENTER);
}

// Items are painted in list order, so a later item covers an earlier one where their boxes
// overlap.
void CReportGeneralPage::WriteBody(ICanvas& dc, const CReportPageFrame& /*frame*/) {
  for (const CItem& item : m_items) {
    switch (item.kind) {
      case ITEM_TITLE: {
        dc.SetFont(Font(item.nLevel > 0 ? 14.0 : 12.0, true));
        const std::string text = item.nLevel > 0 && !m_strNumber.empty() ? m_strNumber + " " + item.text : item.text;
        dc.DrawTextInRect(item.x, item.y, item.w, item.h, text, CANVAS_ALIGN_LEFT);
        break;
      }
      case ITEM_TEXT:
        dc.SetFont(Font(10.0, item.nLevel > 0));
        dc.DrawTextInRect(item.x, item.y, item.w, item.h, item.text, CANVAS_ALIGN_LEFT);
        break;
      case ITEM_PICTURE: {
        double x = item.x, y = item.y, w = item.w, h = item.h;
        const double captionH = item.text.empty() ? 0.0 : 14.0;
        // The caption takes the lowest 14 points of the box: with a height of 200 the picture is
        // fitted into 186. The fitting works on copies, so the caption still spans the item's full
        // width.
        h -= captionH;
        FitPicture(item.picW, item.picH, x, y, w, h);
        dc.DrawPicture(item.picture, x, y, w, h);
        if (!item.text.empty()) {
          dc.SetFont(Font(9.0, false));
          dc.DrawTextInRect(item.x, item.y + item.h - captionH, item.w, captionH, item.text, CANVAS_ALIGN_CENTER);
        }
        break;
      }
    }
  }
}

// All nine arguments have the same type, so the compiler will not notice two of them swapped; keep
// to the order of the declaration.
void CReportCoverPage::SetFields(const std::string& designer, const std::string& address, const std::string& face,
                                 const std::string& office, const std::string& phone, const std::string& remark,
                                 const std::string& picture, const std::string& date, const std::string& seal) {
  m_strDesigner = designer;
  m_strAddress = address;
  m_strFace = face;
  m_strOffice = office;
  m_strPhone = phone;
  m_strRemark = remark;
  m_strPicture = picture;
  m_strDate = date;
  m_strSeal = seal;
}

void CReportCoverPage::WriteBody(ICanvas& dc, const CReportPageFrame& f) {
  const double w = f.right - f.left;
  dc.SetFont(Font(24.0, true));
  // The offsets are fractions of the whole page height, added to the top of the body, so the
  // layout follows the paper size.
  dc.DrawTextInRect(f.left, f.top + 0.12 * f.height, w, 32.0, m_strTitle, CANVAS_ALIGN_CENTER);
  DrawPictureFile(dc, m_strPicture, f.left + w * 0.1, f.top + 0.22 * f.height, w * 0.8, 0.35 * f.height);
  dc.SetFont(Font(12.0, false));
  double y = f.top + 0.62 * f.height;
  for (const std::string* line : {&m_strDate, &m_strRemark}) {
    // Empty fields take no space; the next line moves up.
    if (line->empty()) continue;
    dc.DrawTextInRect(f.left, y, w, 18.0, *line, CANVAS_ALIGN_CENTER);
    y += 20.0;
  }
  // The office block is anchored to the bottom of the body. With all three small lines filled it
  // ends 18 points above that edge, so a further line of 16 would still just fit.
  y = f.bottom - 90.0;
  dc.SetFont(Font(16.0, true));
  dc.DrawTextInRect(f.left, y, w, 22.0, m_strOffice, CANVAS_ALIGN_CENTER);
  dc.SetFont(Font(10.0, false));
  y += 26.0;
  for (const std::string* line : {&m_strDesigner, &m_strAddress, &m_strPhone}) {
    if (line->empty()) continue;
    dc.DrawTextInRect(f.left, y, w, 14.0, *line, CANVAS_ALIGN_CENTER);
    y += 16.0;
  }
  // Drawn last, so the seal lies over any text it meets.
  DrawPictureFile(dc, m_strSeal, f.right - 60.0, f.bottom - 90.0, 60.0, 60.0);
}

void CReportLastCoverPage::WriteBody(ICanvas& dc, const CReportPageFrame& f) {
  const double w = f.right - f.left;
  // On A4 portrait the block starts slightly below the middle of the page.
  double y = f.top + 0.45 * f.height;
  dc.SetFont(Font(16.0, true));
  dc.DrawTextInRect(f.left, y, w, 22.0, m_strOffice, CANVAS_ALIGN_CENTER);
  dc.SetFont(Font(10.0, false));
  y += 28.0;
  for (const std::string* line : {&m_strDesigner, &m_strAddress, &m_strPhone, &m_strRemark}) {
    if (line->empty()) continue;
    dc.DrawTextInRect(f.left, y, w, 14.0, *line, CANVAS_ALIGN_CENTER);
    y += 16.0;
  }
}

int CReportContentPage::LinesPerPage(const PAGE_OPTION_D& option) {
  const CReportPageFrame f = FrameOf(option, false);
  // The first line holds the heading of the page.
  return std::max(1, static_cast<int>((f.bottom - f.top) / kContentLine) - 2);
}

// Returns indices into the contents; m_nFirstLine counts positions in this filtered list, not in
// the contents.
std::vector<int> CReportContentPage::ListedEntries(const std::vector<T_CONTENT_D>& contents) {
  std::vector<int> listed;
  for (size_t i = 1; i < contents.size(); ++i)
    if (contents[i].bPrint && contents[i].nChapter > 0) listed.push_back(static_cast<int>(i));
  return listed;
}

void CReportContentPage::WriteBody(ICanvas& dc, const CReportPageFrame& f) {
  // The contents are borrowed and read at drawing time, so they must outlive the page, and later
  // renumbering shows up here.
  if (!m_pContents) return;
  const double w = f.right - f.left;
  dc.SetFont(Font(16.0, true));
  double y = f.top;
  for (const T_CONTENT_D& e : *m_pContents)
    if (e.nID == 110) dc.DrawTextInRect(f.left, y, w, 22.0, e.strTitle, CANVAS_ALIGN_CENTER);
  y += 2 * kContentLine;
  const std::vector<int> listed = ListedEntries(*m_pContents);
  const int nLines = m_pPageOption ? LinesPerPage(*m_pPageOption) : 0;
  // With 49 lines a page and a first line of 49, this draws list positions 49 to 97, or fewer if
  // the list ends sooner.
  for (int i = m_nFirstLine; i < static_cast<int>(listed.size()) && i < m_nFirstLine + nLines; ++i) {
    const T_CONTENT_D& e = (*m_pContents)[listed[i]];
    // Chapters start at the margin, sections 16 points in and subsections 32.
    const double indent = (e.nLevel - 2) * 16.0;
    dc.SetFont(Font(e.nLevel == 2 ? 11.0 : 10.0, e.nLevel == 2));
    dc.DrawTextInRect(f.left + indent, y, 40.0, kContentLine, ReportNumberLabel(e.nChapter, e.nSection, e.nSubsection),
                      CANVAS_ALIGN_LEFT);
    // The 84 points are 44 for the number column and 40 for the page column, so at any indent the
    // title ends where the page number's box begins.
    dc.DrawTextInRect(f.left + indent + 44.0, y, w - indent - 84.0, kContentLine, e.strTitle, CANVAS_ALIGN_LEFT);
    char page[32];
    std::snprintf(page, sizeof page, "%d", e.nFirstPage);
    dc.DrawTextInRect(f.right - 40.0, y, 40.0, kContentLine, page, CANVAS_ALIGN_RIGHT);
    y += kContentLine;
  }
}

void CReportTitlePage::WriteBody(ICanvas& dc, const CReportPageFrame& f) {
  const double w = f.right - f.left;
  dc.SetFont(Font(28.0, true));
  // A numbered chapter reads like "2. Loads"; without a number the title stands alone.
  const std::string text = m_strNumber.empty() ? m_strTitle2 : m_strNumber + ". " + m_strTitle2;
  dc.DrawTextInRect(f.left, f.top + 0.3 * f.height, w, 40.0, text, CANVAS_ALIGN_CENTER);
  if (m_bShowPicture) DrawPictureFile(dc, m_strPicture, f.left + w * 0.2, f.top + 0.42 * f.height, w * 0.6, 0.3 * f.height);
}
