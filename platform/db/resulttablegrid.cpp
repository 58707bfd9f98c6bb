/*
 * Shows one kind of result as a read-only grid for one selected case or combination. The
 * constructor fixes the columns for the kind and calls Reload, which rebuilds the case list,
 * selects the current case in m_post and lets one of the Read methods fill m_rows. Each row
 * carries its keys, a station name and six values, and GetCell puts them together in the column
 * order set by the constructor. When there is nothing to show, m_strNote says why.
 */
#include "platform/db/resulttablegrid.h"

#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"

namespace {

using recordgridtext::Int;
using recordgridtext::Real;

// The columns of a kind after its leading ones.
const char* const kDispKeys[6] = {"IDS_RESULTGRID_COL_DX", "IDS_RESULTGRID_COL_DY", "IDS_RESULTGRID_COL_DZ",
                                  "IDS_RESULTGRID_COL_RX", "IDS_RESULTGRID_COL_RY", "IDS_RESULTGRID_COL_RZ"};
const char* const kReacKeys[6] = {"IDS_RESULTGRID_COL_FX", "IDS_RESULTGRID_COL_FY", "IDS_RESULTGRID_COL_FZ",
                                  "IDS_RESULTGRID_COL_MX", "IDS_RESULTGRID_COL_MY", "IDS_RESULTGRID_COL_MZ"};
// The order must match the order of the six values in a row, since GetCell finds a value by its
// position only.
const char* const kForceKeys[6] = {"IDS_RESULTGRID_COL_AXIAL",   "IDS_RESULTGRID_COL_SHEAR_Y",
                                   "IDS_RESULTGRID_COL_SHEAR_Z", "IDS_RESULTGRID_COL_TORSION",
                                   "IDS_RESULTGRID_COL_MOMENT_Y", "IDS_RESULTGRID_COL_MOMENT_Z"};

// Station names: a beam's nine (I, the eighths, J), a column's four, a brace's two.
const char* const kBeamStations[9] = {"I", "1/8", "2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "J"};
// Used for walls as well as columns; both have results at the two ends and the two third points.
const char* const kColumnStations[4] = {"I", "1/3", "2/3", "J"};

// The pointer must have at least six consecutive values behind it; callers pass the address of a
// station's first one.
std::array<double, 6> Components(const double* p) { return {p[0], p[1], p[2], p[3], p[4], p[5]}; }

}  // namespace

bool CResultTableGrid::IsResultTableKind(int nKind) {
  return nKind == KIND_DISPLACEMENT || nKind == KIND_REACTION || nKind == KIND_ELASTIC_LINK ||
         nKind == KIND_VIBRATION_MODE || nKind == KIND_FRAME_FORCE || nKind == KIND_WALL_FORCE;
}

CResultTableGrid::CResultTableGrid(DB_CDataBase* pPost, int nKind) : m_pPost(pPost), m_nKind(nKind), m_post(pPost) {
  SetReadOnly(true);
  // The leading columns pushed before this helper runs must agree in number and order with the
  // leading cells built in GetCell, or the values shift under the wrong headings.
  auto add = [this](const char* const* keys, size_t n) {
    for (size_t i = 0; i < n; ++i) m_cols.push_back({keys[i], true});
  };
  switch (nKind) {
    case KIND_DISPLACEMENT:
      m_cols.push_back({"IDS_RESULTGRID_COL_NODE", true});
      add(kDispKeys, 6);
      break;
    case KIND_REACTION:
      m_cols.push_back({"IDS_RESULTGRID_COL_NODE", true});
      add(kReacKeys, 6);
      break;
    case KIND_FRAME_FORCE:
      m_cols.push_back({"IDS_RESULTGRID_COL_MEMBER", true});
      m_cols.push_back({"IDS_RESULTGRID_COL_MODEL_MEMBER", true});
      m_cols.push_back({"IDS_RESULTGRID_COL_STATION", true});
      add(kForceKeys, 6);
      break;
    case KIND_WALL_FORCE:
      m_cols.push_back({"IDS_RESULTGRID_COL_WALL", true});
      m_cols.push_back({"IDS_RESULTGRID_COL_STATION", true});
      add(kForceKeys, 6);
      break;
    case KIND_ELASTIC_LINK:
      m_cols.push_back({"IDS_RESULTGRID_COL_LINK", true});
      add(kForceKeys, 6);
      break;
    case KIND_VIBRATION_MODE: {
      static const char* const keys[] = {"IDS_RESULTGRID_COL_MODE",      "IDS_RESULTGRID_COL_PERIOD",
                                         "IDS_RESULTGRID_COL_FREQUENCY", "IDS_RESULTGRID_COL_MASS_DX",
                                         "IDS_RESULTGRID_COL_MASS_DY",   "IDS_RESULTGRID_COL_MASS_RZ"};
      add(keys, 6);
      break;
    }
    // An unknown kind gets no columns.
    default:
      break;
  }
  // Comes last, so the grid is filled for its first case as soon as it is constructed.
  Reload();
}

std::string CResultTableGrid::GetCell(size_t nRow, size_t nCol) const {
  // An entry of m_keys is a row number counted from 1, so 0 and numbers beyond m_rows give an
  // empty cell.
  if (nRow >= m_keys.size() || m_keys[nRow] == 0 || m_keys[nRow] > m_rows.size()) return {};
  const T_ROW& r = m_rows[m_keys[nRow] - 1];
  std::vector<std::string> lead{Int(r.nEntityK)};
  if (m_nKind == KIND_FRAME_FORCE) lead.push_back(Int(r.nMembK));
  if (m_nKind == KIND_FRAME_FORCE || m_nKind == KIND_WALL_FORCE) lead.push_back(r.strStation);
  if (nCol < lead.size()) return lead[nCol];
  // What remains is the index into the six values. For frame forces there are three leading cells,
  // so column 4 becomes 1 and shows the shear in y; for displacements there is one, so column 4
  // becomes 3, the rotation RX.
  nCol -= lead.size();
  return nCol < 6 ? Real(r.values[nCol]) : std::string();
}

std::string CResultTableGrid::SetCell(size_t, size_t, const std::string&) { return RecordGridReadOnlyMessage(); }

// An index past the end of the case list is not refused here; Reload sets it back to 0.
void CResultTableGrid::SetCase(size_t nCase) {
  m_nCase = nCase;
  Reload();
}

void CResultTableGrid::AddRow(const T_ROW& row) {
  m_rows.push_back(row);
  // Taken after the push, so the first row gets key 1, as GetCell expects.
  m_keys.push_back(static_cast<UINT>(m_rows.size()));
}

// Relies on Reload having selected a case in m_post and on m_pPost not being null; Reload returns
// before this point when there is no database, because the case list is then empty.
void CResultTableGrid::ReadNodes() {
  const CClassPNode* pNode = m_pPost->GetTable<CClassPNode>();
  if (!pNode) return;
  for (const auto& [k, rec] : pNode->GetRecords()) {
    T_ROW row{k, 0, "", {}};
    if (m_nKind == KIND_DISPLACEMENT) {
      T_DISP_D d;
      // A node without a result for the selected case gets no row, rather than a row of zeros.
      if (!m_post.GetDisp(k, &d)) continue;
      row.values = Components(d.dVal.data());
    } else {
      T_REAC_D r;
      if (!m_post.GetReac(k, &r)) continue;
      row.values = Components(r.dVal.data());
    }
    AddRow(row);
  }
}

void CResultTableGrid::ReadMembers() {
  const CClassPMemb* pMemb = m_pPost->GetTable<CClassPMemb>();
  if (!pMemb) return;
  for (const auto& [k, rec] : pMemb->GetRecords()) {
    T_STRG_D beam;
    T_MBCL_D col;
    T_MBBR_D brace;
    // The kind of member is not looked up: beam, column and brace results are tried in turn and
    // the first that exists decides the stations. A member with none of them is left out.
    if (m_post.GetMbgd(k, &beam)) {
      for (size_t i = 0; i < T_STRG_D::kSegments; ++i)
        AddRow({k, rec.nMembK, kBeamStations[i], Components(&beam.dVal[T_STRG_D::Index(i, false, 1)])});
      // The loop takes the start of each segment, which leaves out the far end of the beam;
      // station J is therefore read from the end side of the last segment.
      AddRow({k, rec.nMembK, kBeamStations[8],
              Components(&beam.dVal[T_STRG_D::Index(T_STRG_D::kSegments - 1, true, 1)])});
    } else if (m_post.GetMbcl(k, &col)) {
      const T_MBCL_D::EStation order[4] = {T_MBCL_D::STATION_I, T_MBCL_D::STATION_MID1, T_MBCL_D::STATION_MID2,
                                           T_MBCL_D::STATION_J};
      for (size_t i = 0; i < 4; ++i)
        AddRow({k, rec.nMembK, kColumnStations[i], Components(&col.dVal[T_MBCL_D::Index(order[i], 1)])});
    } else if (m_post.GetMbbr(k, &brace)) {
      AddRow({k, rec.nMembK, "I", Components(&brace.dVal[T_MBBR_D::Index(T_MBBR_D::STATION_I, 1)])});
      AddRow({k, rec.nMembK, "J", Components(&brace.dVal[T_MBBR_D::Index(T_MBBR_D::STATION_J, 1)])});
    }
  }
}

void CResultTableGrid::ReadWalls() {
  const CClassPWall* pWall = m_pPost->GetTable<CClassPWall>();
  if (!pWall) return;
  for (const auto& [k, rec] : pWall->GetRecords()) {
    T_MBWC_D wall;
    if (!m_post.GetMbwc(k, &wall)) continue;
    const T_MBWC_D::EStation order[4] = {T_MBWC_D::STATION_I, T_MBWC_D::STATION_MID1, T_MBWC_D::STATION_MID2,
                                         T_MBWC_D::STATION_J};
    for (size_t i = 0; i < 4; ++i)
      AddRow({k, 0, kColumnStations[i], Components(&wall.dVal[T_MBWC_D::Index(order[i], 1)])});
  }
}

void CResultTableGrid::Reload() {
  m_keys.clear();
  m_rows.clear();
  m_strNote.clear();
  // These two kinds have columns but no reader, so the grid stays empty with a note and no case is
  // selected.
  if (m_nKind == KIND_ELASTIC_LINK || m_nKind == KIND_VIBRATION_MODE) {
    m_strNote = CMsgDll::pfuncLoadStr("IDS_STORYGRID_NOT_COMPUTED");
    return;
  }

  // The static cases, then the combinations, of the results in key order.
  m_cases.clear();
  // Names and cases are filled in step, so one index serves both lists.
  m_caseNames.clear();
  if (m_pPost) {
    if (const CClassPStld* p = m_pPost->GetTable<CClassPStld>())
      for (const auto& [k, rec] : p->GetRecords()) {
        m_cases.emplace_back(CASE_KIND_STATIC, k);
        m_caseNames.push_back(rec.strName);
      }
    if (const CClassPLcom* p = m_pPost->GetTable<CClassPLcom>())
      for (const auto& [k, rec] : p->GetRecords()) {
        m_cases.emplace_back(CASE_KIND_COMBINATION, k);
        m_caseNames.push_back(rec.strName);
      }
  }
  // The list may have become shorter since the case was chosen; the first case then takes over,
  // which keeps the accesses below in range.
  if (m_nCase >= m_cases.size()) m_nCase = 0;
  if (m_cases.empty()) {
    m_strNote = CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RUN");
    return;
  }

  T_PLCOM_D lc;
  // The previous selection is dropped first, so that a failed selection below does not leave the
  // old case active in m_post.
  m_post.ClearSelection();
  // If the combination cannot be made or selected, no reader runs and the empty grid gets the note
  // below.
  if (m_post.MakeLoadComb(m_cases[m_nCase].first, m_cases[m_nCase].second, lc) && m_post.SelectLoadComb(lc, 0, 0)) {
    if (m_nKind == KIND_DISPLACEMENT || m_nKind == KIND_REACTION)
      ReadNodes();
    else if (m_nKind == KIND_FRAME_FORCE)
      ReadMembers();
    else if (m_nKind == KIND_WALL_FORCE)
      ReadWalls();
  }
  // The case list is not empty here, so the name at m_nCase exists and can go into the message.
  if (m_rows.empty())
    m_strNote = SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RESULTS_s"), {m_caseNames[m_nCase]});
}
