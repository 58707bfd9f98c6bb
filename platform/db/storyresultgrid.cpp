/*
 * Shows one story result table as rows of ready-made text. The table kind picks an entry of a
 * fixed list, which gives the columns and the source of the rows; Reload then asks the calculator
 * for that source and turns its records into cells. The constructor sets the columns once, while
 * Reload rebuilds cases, rows and note together and runs again whenever a case is chosen. Cells
 * are matched to columns by position only, so the column list and the cells added in Reload must
 * keep the same order.
 */
#include "platform/db/storyresultgrid.h"

#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/storyresult.h"

namespace {

using recordgridtext::Int;
using recordgridtext::Real;

// Where a table's rows come from.
enum class ESource { Drift, DriftAngle, Displacement, ShearRatio, Load, Weight, Mass, None };

// Ties a table kind to its source and its columns. A column added here needs a cell at the same
// place in Reload; a missing one at the end of a row shows as empty.
struct T_STORY_TABLE {
  int nKind;
  ESource source;
  std::vector<const char*> columnKeys;  // after the story's
};

// Built on the first call and kept, so the pointers that FindTable hands out stay valid.
const std::vector<T_STORY_TABLE>& StoryTables() {
  static const std::vector<T_STORY_TABLE> tables = {
      {25, ESource::Drift,
       {"IDS_STORYGRID_COL_HEIGHT", "IDS_STORYGRID_COL_DRIFT_AVG", "IDS_STORYGRID_COL_DRIFT_CENTRE",
        "IDS_STORYGRID_COL_DRIFT_MAX", "IDS_STORYGRID_COL_DRIFT_RATIO_MAX", "IDS_STORYGRID_COL_DRIFT_RATIO_AVG",
        "IDS_STORYGRID_COL_EXCEED"}},
      {14, ESource::DriftAngle, {"IDS_STORYGRID_COL_DRIFT_RATIO_MAX", "IDS_STORYGRID_COL_DRIFT_RATIO_AVG"}},
      {15, ESource::Displacement,
       {"IDS_STORYGRID_COL_DISP_MAX", "IDS_STORYGRID_COL_NODE", "IDS_STORYGRID_COL_DISP_AVG"}},
      {13, ESource::ShearRatio,
       {"IDS_STORYGRID_COL_SHEAR", "IDS_STORYGRID_COL_FRAME_RATIO", "IDS_STORYGRID_COL_WALL_RATIO"}},
      {46, ESource::Load, {"IDS_STORYGRID_COL_X", "IDS_STORYGRID_COL_Y", "IDS_STORYGRID_COL_Z"}},
      {45, ESource::Weight,
       {"IDS_STORYGRID_COL_COLUMN", "IDS_STORYGRID_COL_BEAM", "IDS_STORYGRID_COL_WALL", "IDS_STORYGRID_COL_SLAB",
        "IDS_STORYGRID_COL_BRACE", "IDS_STORYGRID_COL_SUM"}},
      {44, ESource::Mass,
       {"IDS_STORYGRID_COL_MASS_X", "IDS_STORYGRID_COL_MASS_Y", "IDS_STORYGRID_COL_MASS_Z",
        "IDS_STORYGRID_COL_MASS_ROT", "IDS_STORYGRID_COL_CENTRE_X", "IDS_STORYGRID_COL_CENTRE_Y"}},
      // No engine of the program computes these.
      {33, ESource::None, {"IDS_STORYGRID_COL_MODE", "IDS_STORYGRID_COL_X", "IDS_STORYGRID_COL_Y", "IDS_STORYGRID_COL_ROT"}},
      {29, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_SHEAR_X", "IDS_STORYGRID_COL_SHEAR_Y"}},
      {27, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_X", "IDS_STORYGRID_COL_Y"}},
      {30, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_SHEAR_X", "IDS_STORYGRID_COL_SHEAR_Y"}},
      {16, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_X", "IDS_STORYGRID_COL_Y"}},
      {19, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_Z"}},
      {18, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_X", "IDS_STORYGRID_COL_Y"}},
      {21, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_VALUE", "IDS_STORYGRID_COL_CHECK"}},
      {22, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_VALUE", "IDS_STORYGRID_COL_CHECK"}},
      {23, ESource::None, {"IDS_STORYGRID_COL_VALUE", "IDS_STORYGRID_COL_CHECK"}},
      {24, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_VALUE", "IDS_STORYGRID_COL_CHECK"}},
      {26, ESource::None, {"IDS_STORYGRID_COL_CASE", "IDS_STORYGRID_COL_VALUE"}},
  };
  return tables;
}

// Null for a kind that is not in the list, which is also how IsStoryTableKind decides.
const T_STORY_TABLE* FindTable(int nKind) {
  for (const T_STORY_TABLE& t : StoryTables())
    if (t.nKind == nKind) return &t;
  return nullptr;
}

// Weights and masses belong to the model and not to a load case, so these tables offer no choice
// and their note names no case.
bool HasCases(ESource s) { return s != ESource::Weight && s != ESource::Mass && s != ESource::None; }

}  // namespace

bool CStoryResultGrid::IsStoryTableKind(int nKind) { return FindTable(nKind) != nullptr; }

// A kind that is not in the list gets the story column alone, without rows or a note.
CStoryResultGrid::CStoryResultGrid(const DB_CDataBase* pPost, int nKind) : m_pPost(pPost), m_nKind(nKind) {
  SetReadOnly(true);
  m_cols.push_back({"IDS_STORYGRID_COL_STORY", true});
  if (const T_STORY_TABLE* t = FindTable(nKind))
    for (const char* key : t->columnKeys) m_cols.push_back({key, true});
  Reload();
}

// The row number is first turned into a row key through m_keys. A row or column out of range gives
// an empty text.
std::string CStoryResultGrid::GetCell(size_t nRow, size_t nCol) const {
  if (nRow >= m_keys.size()) return {};
  auto it = m_rows.find(m_keys[nRow]);
  return it != m_rows.end() && nCol < it->second.size() ? it->second[nCol] : std::string();
}

// Stores nothing and answers with the read-only message, whatever the cell.
std::string CStoryResultGrid::SetCell(size_t, size_t, const std::string&) { return RecordGridReadOnlyMessage(); }

// The index is taken unchecked, as Reload puts one that is out of range back to 0.
void CStoryResultGrid::SetCase(size_t nCase) {
  m_nCase = nCase;
  Reload();
}

// Falls back to the story's key as text when there is no database, no story table or no such
// story, so a row still has a label.
std::string CStoryResultGrid::StoryName(UINT nStorK) const {
  if (const CClassPStor* stor = m_pPost ? m_pPost->GetTable<CClassPStor>() : nullptr)
    if (const T_PSTOR_D* s = stor->Find(nStorK)) return s->strName;
  return Int(nStorK);
}

// Keys run 1, 2, 3 from the size of the map. That keeps them unique only because rows are never
// removed singly: Reload clears m_rows and m_keys together.
void CStoryResultGrid::AddRow(const std::string& strStory, const std::vector<std::string>& cells) {
  const UINT nKey = static_cast<UINT>(m_rows.size() + 1);
  std::vector<std::string>& row = m_rows[nKey];
  row.push_back(strStory);
  row.insert(row.end(), cells.begin(), cells.end());
  m_keys.push_back(nKey);
}

void CStoryResultGrid::Reload() {
  m_keys.clear();
  m_rows.clear();
  m_strNote.clear();
  const T_STORY_TABLE* t = FindTable(m_nKind);
  if (!t) return;
  // Leaves before any calculator is made; the note explains the empty grid.
  if (t->source == ESource::None) {
    m_strNote = CMsgDll::pfuncLoadStr("IDS_STORYGRID_NOT_COMPUTED");
    return;
  }

  // The static cases of the results, in key order.
  m_caseKeys.clear();
  // Names and keys are filled side by side, so one index serves both. They stay empty for a table
  // without cases.
  m_caseNames.clear();
  if (HasCases(t->source) && m_pPost)
    if (const CClassPStld* p = m_pPost->GetTable<CClassPStld>())
      for (const auto& [k, rec] : p->GetRecords()) {
        m_caseKeys.push_back(k);
        m_caseNames.push_back(rec.strName);
      }
  // The choice is kept by position, not by key. With index 4 chosen and only three cases left
  // after a reload, the first case is shown.
  if (m_nCase >= m_caseKeys.size()) m_nCase = 0;
  // 0 when there is no case to choose, as for weights and masses.
  const UINT nCaseK = m_caseKeys.empty() ? 0 : m_caseKeys[m_nCase];

  CStoryResultPost post(m_pPost);
  CStoryResult story(m_pPost);
  int n = 0;
  switch (t->source) {
    case ESource::Drift:
    // Both drift tables read the same records; the angle table shows just the two ratios of each.
    case ESource::DriftAngle: {
      std::vector<T_PDFT_D> rows;
      n = post.GetDFT(CASE_KIND_STATIC, nCaseK, rows);
      for (const T_PDFT_D& r : rows)
        if (t->source == ESource::Drift)
          AddRow(StoryName(r.nEntityK), {Real(r.dHeight), Real(r.dDrift[0]), Real(r.dDrift[1]), Real(r.dDrift[2]),
                                         Real(r.dPairRatio1), Real(r.dPairRatio2), Int(r.nExceed)});
        else
          AddRow(StoryName(r.nEntityK), {Real(r.dPairRatio1), Real(r.dPairRatio2)});
      break;
    }
    case ESource::Displacement: {
      std::vector<T_PDSP_D> rows;
      n = post.GetDSP(CASE_KIND_STATIC, nCaseK, rows);
      for (const T_PDSP_D& r : rows) AddRow(StoryName(r.nEntityK), {Real(r.dMax), Int(r.nNodeK), Real(r.dAvg)});
      break;
    }
    case ESource::ShearRatio: {
      std::vector<T_PSSFR_D> rows;
      n = post.GetSFR(CASE_KIND_STATIC, nCaseK, rows);
      for (const T_PSSFR_D& r : rows) AddRow(StoryName(r.nEntityK), {Real(r.dShear), Real(r.dFrameRatio), Real(r.dWallRatio)});
      break;
    }
    case ESource::Load: {
      std::vector<T_TSLD_D> rows;
      // The load call also takes a combination; an empty one is passed because this grid offers
      // static cases only.
      n = story.GetSLD(nCaseK, T_PLCOM_D{}, rows);
      for (const T_TSLD_D& r : rows) AddRow(StoryName(r.nEntityK), {Real(r.dX), Real(r.dY), Real(r.dZ)});
      break;
    }
    case ESource::Weight:
    case ESource::Mass: {
      // Keyed by story; the story's name is in the row.
      auto add = [this](const std::string& strStor, const auto& values) {
        std::vector<std::string> cells;
        for (double d : values) cells.push_back(Real(d));
        AddRow(strStor, cells);
      };
      if (t->source == ESource::Weight) {
        std::vector<T_TSWT_D> rows;
        n = story.GetSWT(rows);
        for (const T_TSWT_D& r : rows) add(r.strStor, r.dVal);
      } else {
        std::vector<T_TSMS_D> rows;
        n = story.GetSMS(rows);
        for (const T_TSMS_D& r : rows) add(r.strStor, r.dVal);
      }
      break;
    }
    // Already handled at the top of Reload; the label only completes the switch.
    case ESource::None:
      break;
  }
  // The calculator's return value decides, not the number of rows added: above 0 the note stays
  // empty.
  if (n > 0) return;
  // m_nCase was brought into range above and the names are as many as the keys, so the lookup
  // holds. The note names the chosen case; a table without cases, or results without any static
  // case, get the general line instead.
  if (HasCases(t->source) && !m_caseNames.empty())
    m_strNote = SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RESULTS_s"), {m_caseNames[m_nCase]});
  else
    m_strNote = CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RUN");
}
