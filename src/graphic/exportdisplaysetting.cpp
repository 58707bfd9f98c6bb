/*
 * Turns member type codes into pen and fill colours and keeps the one settings record of the
 * process. The pen table gives entry numbers, Resolve looks them up in the display options in
 * force, and a settings record stores the results in its two maps when it is built. Those stored
 * colours therefore stay as they are when the display options change, until SetDefaultMembColors
 * runs again.
 */
#include "exportdisplaysetting.h"

#include <algorithm>
#include <iterator>

#include "platform/base/updatebus.h"
#include "platform/db/dbdoc.h"
#include "src/graphic/dispoptmgr.h"

namespace {

using R = T_MEMB_PEN_ROW;
constexpr ECanvasPenStyle kSolid = ECanvasPenStyle::Solid;
constexpr ECanvasPenStyle kDot = ECanvasPenStyle::Dot;

// By member type code, ascending.
constexpr T_MEMB_PEN_ROW kPenRows[] = {
    {101, 9, -1, kSolid, R::MODE_LINE},
    {200, 41, -1, kDot, R::MODE_LINE},
    {201, 12, -1, kSolid, R::MODE_LINE},
    {202, 14, -1, kSolid, R::MODE_AREA},
    {203, 20, -1, kSolid, R::MODE_LINE},
    {204, 22, -1, kSolid, R::MODE_LINE},
    {205, 16, -1, kSolid, R::MODE_LINE},
    {206, 18, -1, kSolid, R::MODE_LINE},
    {208, 14, -1, kSolid, R::MODE_AREA},
    {216, 71, -1, kSolid, R::MODE_AREA},
    {217, 73, -1, kSolid, R::MODE_AREA},
    {218, 75, -1, kSolid, R::MODE_AREA},
    {219, 77, -1, kSolid, R::MODE_AREA},
    {240, 12, -1, kSolid, R::MODE_LINE},
    {241, 16, -1, kSolid, R::MODE_LINE},
    {242, 12, -1, kSolid, R::MODE_LINE},
    {243, 16, -1, kSolid, R::MODE_LINE},
    {263, 51, 53, kSolid, R::MODE_LINE},
    {300, 69, -1, kDot, R::MODE_AREA},
    {301, 45, -1, kSolid, R::MODE_AREA, 45, -1, 44, -1},
    {302, 61, -1, kSolid, R::MODE_OUTLINE},
    {306, 49, -1, kSolid, R::MODE_AREA, 49, -1, 48, -1},
    {312, 63, -1, kSolid, R::MODE_AREA},
    {313, 63, -1, kSolid, R::MODE_AREA},
    {314, 59, -1, kSolid, R::MODE_AREA, 59, -1, 58, -1},
    {315, 55, -1, kSolid, R::MODE_AREA, 45, -1, 44, -1},
    {316, 53, 49, kSolid, R::MODE_AREA, 53, 49, 52, 48},
    {317, 46, -1, kSolid, R::MODE_AREA, 46, -1, 47, -1},
    {400, 67, -1, kSolid, R::MODE_AREA},
};

// The entry's colour, or its stand-in's when the display options lack the entry.
CCanvasColor Resolve(int n, int alt) {
  // The options are fetched at each call, so colours resolved while a CPrintOptionsScope lives are
  // the print colours.
  const CDispOptMgr& opt = CDispOptMgr::GetCur();
  if (n < 0) return CDispOptMgr::kMissingColor;
  // Type 263 has entry 51 with 53 behind it: when 51 is absent, 53 is read, and when both are
  // absent GetColor gives the missing colour.
  if (!opt.HasColor(n) && alt >= 0) return opt.GetColor(alt);
  return opt.GetColor(n);
}

GDisplaySetting& Current() {
  // Built on the first call, so the default colours are read from the display options at that
  // moment.
  static GDisplaySetting s;
  return s;
}

unsigned g_nReads = 0;

void TellViews() {
  if (CDBDoc::m_pDBDoc)
    CDBDoc::m_pDBDoc->UpdateAllViews(nullptr, UPDATE_DISPLAY_OPTIONS);
  else
    CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_DISPLAY_OPTIONS, nullptr);
}

}  // namespace

GDisplaySetting::GDisplaySetting() { SetDefaultMembColors(); }

// Changes this record only; the views see the result after the record is passed to SET.
void GDisplaySetting::SetDefaultMembColors() {
  m_membFillColors.clear();
  m_membEdgeColors.clear();
  for (const T_MEMB_PEN_ROW& row : kPenRows) {
    m_membEdgeColors[row.nMembType] = ExportDisplaySetting::GetMembEdgeColorByMembType(row.nMembType);
    m_membFillColors[row.nMembType] = ExportDisplaySetting::GetMembFillColorByMembType(row.nMembType);
  }
}

CCanvasColor GDisplaySetting::GetMembFillColor(int nMembType) const {
  auto it = m_membFillColors.find(nMembType);
  // A type without a stored colour is looked up live, so unlike the stored ones it follows the
  // display options.
  return it != m_membFillColors.end() ? it->second : ExportDisplaySetting::GetMembFillColorByMembType(nMembType);
}

CCanvasColor GDisplaySetting::GetMembEdgeColor(int nMembType) const {
  auto it = m_membEdgeColors.find(nMembType);
  return it != m_membEdgeColors.end() ? it->second : ExportDisplaySetting::GetMembEdgeColorByMembType(nMembType);
}

void ExportDisplaySetting::GET(GDisplaySetting& setting) {
  ++g_nReads;
  setting = Current();
}

void ExportDisplaySetting::SET(const GDisplaySetting& setting) {
  // Stored before the views are told, so that whatever they read while redrawing is already the
  // new record.
  Current() = setting;
  TellViews();
}

unsigned ExportDisplaySetting::GetReadCount() { return g_nReads; }

GLabelView ExportDisplaySetting::GetViewLabels() { return Current().m_view; }

void ExportDisplaySetting::SetUseBlending(int nKind) {
  // Any kind other than 1 switches the flag of the other members.
  int& flag = nKind == 1 ? Current().m_nUseSlabBlending : Current().m_nUseEtcBlending;
  flag = flag ? 0 : 1;
  TellViews();
}

BOOL ExportDisplaySetting::GetUseEtcBlending() { return Current().m_nUseEtcBlending ? TRUE : FALSE; }

BOOL ExportDisplaySetting::GetUseSlabBlending() { return Current().m_nUseSlabBlending ? TRUE : FALSE; }

std::span<const T_MEMB_PEN_ROW> ExportDisplaySetting::GetMembPenRows() { return kPenRows; }

const T_MEMB_PEN_ROW* ExportDisplaySetting::FindMembPenRow(int nMembType) {
  // The binary search needs kPenRows strictly ascending by type. It stops at the first row not
  // below the code: 207 lands on the row of 208, and the equality test then gives null.
  auto it = std::lower_bound(std::begin(kPenRows), std::end(kPenRows), nMembType,
                             [](const T_MEMB_PEN_ROW& r, int t) { return r.nMembType < t; });
  return it != std::end(kPenRows) && it->nMembType == nMembType ? &*it : nullptr;
}

CCanvasColor ExportDisplaySetting::GetMembEdgeColorByMembType(int nMembType) {
  const T_MEMB_PEN_ROW* row = FindMembPenRow(nMembType);
  return row ? Resolve(row->nColor, row->nColorAlt) : CDispOptMgr::kMissingColor;
}

CCanvasColor ExportDisplaySetting::GetMembFillColorByMembType(int nMembType) {
  const T_MEMB_PEN_ROW* row = FindMembPenRow(nMembType);
  if (!row) return CDispOptMgr::kMissingColor;
  // Type 315 fills with entry 44 although its pen is 55; type 201 has no fill entry and takes its
  // pen entry 12.
  return row->nFill >= 0 ? Resolve(row->nFill, row->nFillAlt) : Resolve(row->nColor, row->nColorAlt);
}
