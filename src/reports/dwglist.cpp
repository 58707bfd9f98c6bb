/*
 * Draws sheets of equal-sized blocks, one for each member key, with a head, a line of section data
 * and rows of values. The base class works out how many blocks fit, refuses a list that is empty
 * or too long, clears the sheet and then fills the columns from top to bottom. The texts of a
 * block come from the source, and a missing one prints as a dash. The derived classes mostly
 * choose the columns, the kind of values and the row labels, while beams and foundations also have
 * their own capacity and drawing steps. A canvas must be set before drawing.
 */
#include "src/reports/dwglist.h"

#include <algorithm>
#include <cmath>

#include "platform/base/msgdll.h"

namespace dwg_list_local {
namespace {

constexpr double kSheetHeight = 1120.0;  // a full sheet without a surface
constexpr double kMargin = 24.0;
constexpr double kLine = 20.0;
constexpr double kGap = 8.0;
constexpr double kFont = 11.0;
constexpr double kDeepSpanRatio = 4.0;

const CCanvasColor kBlack{0, 0, 0, 255};
const CCanvasColor kHead{232, 236, 244, 255};

std::string Text(const std::string& key) { return CMsgDll::pfuncLoadStr(key); }

CCanvasPen Pen(const CCanvasColor& c) {
  CCanvasPen pen;
  pen.color = c;
  return pen;
}

// The order of the labels is the order in which DrawBlocks reads the source's values, so a label
// moved here needs its values moved too. The list is static, so the reference stays valid after
// the call.
const std::vector<std::string>& BeamLabels() {
  static const std::vector<std::string> s{"IDS_DWGLIST_TOP_BAR", "IDS_DWGLIST_BOTTOM_BAR", "IDS_DWGLIST_STIRRUP"};
  return s;
}
const std::vector<std::string>& DeepBeamLabels() {
  static const std::vector<std::string> s{"IDS_DWGLIST_TOP_BAR", "IDS_DWGLIST_BOTTOM_BAR", "IDS_DWGLIST_STIRRUP",
                                          "IDS_DWGLIST_SIDE_BAR"};
  return s;
}

// Draws with the pen and font the caller has set, but sets its own brush each time, so a filled
// head cell does not colour the next one. The text is inset by 3 at both sides.
void Cell(ICanvas& dc, double x, double y, double w, const std::string& text, int nAlign, bool bFill) {
  dc.SetBrush(bFill ? CCanvasBrush{kHead, false} : CCanvasBrush::None());
  dc.DrawPolygon({{x, y}, {x + w, y}, {x + w, y + kLine}, {x, y + kLine}});
  dc.DrawTextInRect(x + 3.0, y + (kLine - kFont) / 2.0 - 1.0, w - 6.0, kLine, text, nAlign);
}

}  // namespace
}  // namespace dwg_list_local

using namespace dwg_list_local;

// Both column counts are raised to at least 1 because DrawBlocks divides by them.
CDwgList::CDwgList(int nColumns, EDwgListValues values, std::vector<std::string> labelKeys, int nValueColumns)
    : m_nColumns(std::max(1, nColumns)),
      m_values(values),
      m_labelKeys(std::move(labelKeys)),
      m_nValueColumns(std::max(1, nValueColumns)) {}

// Two fixed lines, the value rows, and a line of place names when there are several value columns.
// Three rows in three columns make 6 lines, 128 high with the gap; two rows in one column make 88.
// DrawBlocks must draw the same number of lines, or blocks would overlap.
double CDwgList::BlockHeight(size_t nValueRows, int nValueColumns) {
  const size_t lines = 2 + nValueRows + (nValueColumns > 1 ? 1 : 0);
  return lines * kLine + kGap;
}

double CDwgList::SheetHeight() const { return m_pCanvas ? m_pCanvas->GetHeight() : kSheetHeight; }

int CDwgList::RowsFor(size_t nValueRows, int nValueColumns, double dHeight) const {
  // One gap is added back because the last block needs none below it. A sheet of 1120 leaves 1080,
  // which holds 8 blocks of 128. A height of 0 stands for the whole sheet.
  const double usable = (dHeight > 0.0 ? dHeight : SheetHeight()) - 2 * kMargin + kGap;
  return std::max(0, static_cast<int>(std::floor(usable / BlockHeight(nValueRows, nValueColumns))));
}

bool CDwgList::BeginSheet() {
  if (!m_pCanvas) return false;
  ICanvas& dc = *m_pCanvas;
  const double w = dc.GetWidth(), h = dc.GetHeight();
  // The pen is white like the fill, so the sheet gets no visible border.
  dc.SetPen(Pen(CCanvasColor{255, 255, 255, 255}));
  dc.SetBrush(CCanvasBrush{CCanvasColor{255, 255, 255, 255}, false});
  dc.DrawPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}});
  return true;
}

// Uses the canvas unchecked, so callers test it first. Keys beyond nRows times nColumns are not
// drawn, and callers refuse such lists beforehand. With nRows 0 the loop does not start, so the
// division by nRows is not reached.
void CDwgList::DrawBlocks(const std::vector<UINT>& keys, double top, int nRows, int nColumns,
                          EDwgListValues values, const std::vector<std::string>& labelKeys, int nValueColumns) {
  ICanvas& dc = *m_pCanvas;
  const double width = (dc.GetWidth() - 2 * kMargin - (nColumns - 1) * kGap) / nColumns;
  const double height = BlockHeight(labelKeys.size(), nValueColumns);
  CCanvasFont font;
  font.height = kFont;
  for (size_t i = 0; i < keys.size() && static_cast<int>(i) < nRows * nColumns; ++i) {
    // Down the first column, then the next.
    const int col = static_cast<int>(i) / nRows, row = static_cast<int>(i) % nRows;
    // With 8 rows, index 9 falls in column 1, row 1: the second block of the second column.
    const double x = kMargin + col * (width + kGap);
    double y = top + row * height;
    T_DWGLIST_ROW r;
    // A key the source cannot answer still gets its block, with the key as its name and dashes for
    // the values.
    if (!m_pSource || !m_pSource->GetRow(values, keys[i], r)) r.strName = std::to_string(keys[i]);
    dc.SetPen(Pen(kBlack));
    // Head: name, member type and count; then section, sizes and material.
    font.weight = 700;
    dc.SetFont(font);
    Cell(dc, x, y, width * 0.4, r.strName, CANVAS_ALIGN_LEFT, true);
    font.weight = 400;
    dc.SetFont(font);
    Cell(dc, x + width * 0.4, y, width * 0.4, r.strType, CANVAS_ALIGN_LEFT, true);
    Cell(dc, x + width * 0.8, y, width * 0.2,
         SubstituteMsgArgs(Text("IDS_DWGLIST_MEMBER_COUNT"), {std::to_string(r.nMembers)}), CANVAS_ALIGN_RIGHT, true);
    y += kLine;
    Cell(dc, x, y, width * 0.3, r.strSection.empty() ? "-" : r.strSection, CANVAS_ALIGN_LEFT, false);
    Cell(dc, x + width * 0.3, y, width * 0.45, r.strSize.empty() ? "-" : r.strSize, CANVAS_ALIGN_LEFT, false);
    Cell(dc, x + width * 0.75, y, width * 0.25, r.strMaterial.empty() ? "-" : r.strMaterial, CANVAS_ALIGN_LEFT, false);
    y += kLine;
    const double labelW = width * 0.25, cellW = (width - labelW) / nValueColumns;
    // The same condition as in BlockHeight, which reserves the height of this line.
    if (nValueColumns > 1) {
      static const char* kPlaces[] = {"IDS_DWGLIST_PLACE_I", "IDS_DWGLIST_PLACE_MID", "IDS_DWGLIST_PLACE_J"};
      Cell(dc, x, y, labelW, Text("IDS_DWGLIST_PLACE"), CANVAS_ALIGN_CENTER, true);
      // There are names for three places; a further column would get an empty head cell.
      for (int c = 0; c < nValueColumns; ++c)
        Cell(dc, x + labelW + c * cellW, y, cellW, c < 3 ? Text(kPlaces[c]) : std::string(), CANVAS_ALIGN_CENTER, true);
      y += kLine;
    }
    for (size_t l = 0; l < labelKeys.size(); ++l) {
      Cell(dc, x, y, labelW, Text(labelKeys[l]), CANVAS_ALIGN_CENTER, true);
      for (int c = 0; c < nValueColumns; ++c) {
        // Values are stored row by row: with three columns, row 1 and column 2 read index 5. A
        // list that is too short gives dashes.
        const size_t v = l * nValueColumns + c;
        // The two branches yield a temporary string, which this reference keeps alive until the
        // end of the loop step.
        const std::string& text = v < r.values.size() && !r.values[v].empty() ? r.values[v] : std::string("-");
        Cell(dc, x + labelW + c * cellW, y, cellW, text, CANVAS_ALIGN_CENTER, false);
      }
      y += kLine;
    }
  }
}

BOOL CDwgList::CreateDwgList(const std::vector<UINT>& keys, int /*nOption*/) {
  const int nRows = GetRowCount();
  // Tested before the sheet is cleared, so a refused list leaves the canvas as it was.
  if (keys.empty() || !m_pCanvas || static_cast<int>(keys.size()) > nRows * m_nColumns) return FALSE;
  if (!BeginSheet()) return FALSE;
  DrawBlocks(keys, kMargin, nRows, m_nColumns, m_values, m_labelKeys, m_nValueColumns);
  return TRUE;
}

CDwgListRcBeam::CDwgListRcBeam() : CDwgList(1, EDwgListValues::RcBeam, BeamLabels(), 3) {}

BOOL CDwgListRcBeam::IsDeepBeam(UINT nKey) const {
  double span = 0.0, depth = 0.0;
  if (!m_pSource || !m_pSource->GetSpanAndDepth(nKey, span, depth)) return FALSE;
  // A span of 2400 with a depth of 600 is exactly 4 times and still counts as deep. Zero or
  // negative sizes, like a missing source, give FALSE.
  return depth > 0.0 && span > 0.0 && span <= kDeepSpanRatio * depth ? TRUE : FALSE;
}

// Must count with the same labels and value columns as CreateDwgList. On a sheet of 1120 three
// labels allow 8 rows and the four deep-beam labels 7, so a change of m_nType between the two
// calls can make a full list fail.
int CDwgListRcBeam::GetMaxCount() const {
  return RowsFor(m_nType == 1 ? DeepBeamLabels().size() : BeamLabels().size(), 3) * m_nColumns;
}

BOOL CDwgListRcBeam::CreateDwgList(const std::vector<UINT>& keys, int /*nOption*/) {
  const std::vector<std::string>& labels = m_nType == 1 ? DeepBeamLabels() : BeamLabels();
  const int nRows = RowsFor(labels.size(), 3);
  if (keys.empty() || !m_pCanvas || static_cast<int>(keys.size()) > nRows * m_nColumns) return FALSE;
  if (!BeginSheet()) return FALSE;
  DrawBlocks(keys, kMargin, nRows, m_nColumns, m_values, labels, 3);
  return TRUE;
}

CDwgListFoundation::CDwgListFoundation()
    : CDwgList(2, EDwgListValues::Foundation, {"IDS_DWGLIST_FOUN_BAR1", "IDS_DWGLIST_FOUN_BAR2"}) {}

// The columns' footings take the upper half of the sheet, the pile caps the lower half.
int CDwgListFoundation::GetMaxCountFounCol() const { return RowsFor(2, 1, SheetHeight() / 2.0) * m_nColumns; }
// Half of 1120 leaves 520 after the margins, which holds 5 blocks of 88 in each of the two
// columns, so 10.
int CDwgListFoundation::GetMaxCountFounPile() const { return RowsFor(2, 1, SheetHeight() / 2.0) * m_nColumns; }

// Either list may be empty, but not both. Each is checked against its own half before anything is
// drawn, so one list that is too long stops the whole sheet.
BOOL CDwgListFoundation::CreateDwgList(const std::vector<UINT>& cols, const std::vector<UINT>& piles, int /*nOption*/) {
  const int nRows = RowsFor(2, 1, SheetHeight() / 2.0);
  if ((cols.empty() && piles.empty()) || !m_pCanvas) return FALSE;
  if (static_cast<int>(cols.size()) > nRows * m_nColumns || static_cast<int>(piles.size()) > nRows * m_nColumns)
    return FALSE;
  if (!BeginSheet()) return FALSE;
  DrawBlocks(cols, kMargin, nRows, m_nColumns, m_values, m_labelKeys, 1);
  // Starts half a margin below the middle: at 572 on a sheet of 1120, where five rows of 88 end at
  // 1012, above the bottom margin.
  DrawBlocks(piles, SheetHeight() / 2.0 + kMargin / 2.0, nRows, m_nColumns, m_values, m_labelKeys, 1);
  return TRUE;
}

CDwgListSteelTruss::CDwgListSteelTruss() : CDwgList(2, EDwgListValues::SteelRatio, {"IDS_DWGLIST_RATIO"}) {}

// The 1 is the number of labels given to the constructor and has to follow it. A block is then 68
// high, so a sheet of 1120 takes 15 rows, 30 blocks in all.
int CDwgListSteelTruss::GetMaxCount() const { return RowsFor(1, 1) * m_nColumns; }

// The source's values at index 0, 1 and 2 land beside these labels in this order when there is one
// value column.
CDwgListRcColm::CDwgListRcColm()
    : CDwgList(2, EDwgListValues::RcColumn,
               {"IDS_DWGLIST_MAIN_BAR", "IDS_DWGLIST_TIE_END", "IDS_DWGLIST_TIE_MID"}) {}
CDwgListRcGenColm::CDwgListRcGenColm()
    : CDwgList(2, EDwgListValues::RcColumn,
               {"IDS_DWGLIST_MAIN_BAR", "IDS_DWGLIST_TIE_END", "IDS_DWGLIST_TIE_MID"}) {}
// One block column, so each block spans the full width; CDwgListRcWall sets the same rows in two.
CDwgListRcBaseWall::CDwgListRcBaseWall()
    : CDwgList(1, EDwgListValues::RcWall, {"IDS_DWGLIST_VERT_BAR", "IDS_DWGLIST_HORZ_BAR"}) {}
CDwgListRcWall::CDwgListRcWall()
    : CDwgList(2, EDwgListValues::RcWall, {"IDS_DWGLIST_VERT_BAR", "IDS_DWGLIST_HORZ_BAR"}) {}
CDwgListDryWall::CDwgListDryWall()
    : CDwgList(1, EDwgListValues::RcWall, {"IDS_DWGLIST_VERT_BAR", "IDS_DWGLIST_HORZ_BAR"}) {}
CDwgListRcSlab::CDwgListRcSlab()
    : CDwgList(2, EDwgListValues::RcSlab,
               {"IDS_DWGLIST_SLAB_A1", "IDS_DWGLIST_SLAB_A2", "IDS_DWGLIST_SLAB_B1", "IDS_DWGLIST_SLAB_B2"}) {}
CDwgListDeckSlab::CDwgListDeckSlab()
    : CDwgList(2, EDwgListValues::RcSlab,
               {"IDS_DWGLIST_SLAB_A1", "IDS_DWGLIST_SLAB_A2", "IDS_DWGLIST_SLAB_B1", "IDS_DWGLIST_SLAB_B2"}) {}
CDwgListRcStair2::CDwgListRcStair2()
    : CDwgList(2, EDwgListValues::RcSlab,
               {"IDS_DWGLIST_SLAB_A1", "IDS_DWGLIST_SLAB_A2", "IDS_DWGLIST_SLAB_B1", "IDS_DWGLIST_SLAB_B2"}) {}
CDwgListSteelBeam::CDwgListSteelBeam() : CDwgList(2, EDwgListValues::SteelRatio, {"IDS_DWGLIST_RATIO"}) {}
// Without labels no value rows are drawn, and the head and section lines carry the content.
CDwgListSteelBasePlate::CDwgListSteelBasePlate() : CDwgList(2, EDwgListValues::None, {}) {}
CDwgListSteelEmbedPlate::CDwgListSteelEmbedPlate() : CDwgList(2, EDwgListValues::None, {}) {}
// No value rows are needed for the section, which the second line of a block already prints.
CDwgListSteelBoltConnection::CDwgListSteelBoltConnection() : CDwgList(2, EDwgListValues::Section, {}) {}
CDwgListSteelCraneGirder::CDwgListSteelCraneGirder()
    : CDwgList(2, EDwgListValues::SteelRatio, {"IDS_DWGLIST_RATIO"}) {}
CDwgListSteelPurlGirt::CDwgListSteelPurlGirt()
    : CDwgList(2, EDwgListValues::SteelRatio, {"IDS_DWGLIST_RATIO"}) {}
CDwgListSteelStair::CDwgListSteelStair() : CDwgList(1, EDwgListValues::UserGroup, {}) {}
