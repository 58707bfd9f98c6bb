/*
 * Writes the general sections of a structural calculation report: design summary, design loads,
 * story results, modes, reactions and transfer slab images. Each section puts down a title, reads
 * records and writes them as tables or texts, or writes a "not present" text when it finds
 * nothing. Model input comes from m_db and stored analysis results from m_post, and several
 * lookups try one and then fall back on the other. Text goes out as it is written, so the order of
 * calls is the order in the report. The section methods return TRUE even when data is absent, so a
 * missing result does not count as a failure.
 */
#include "src/reports/structcalcreportgeneraldb.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/msgdll.h"
#include "platform/db/classbdgn.h"
#include "platform/db/classbdif.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classseis.h"
#include "platform/db/classstor.h"
#include "platform/db/classwlwz.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultvalues.h"
#include "platform/db/results/storyresult.h"
#include "platform/db/unitctrl.h"

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace report_general_local {
namespace {

std::string RptText(const std::string& key) { return CMsgDll::pfuncLoadStr(key); }

std::string RptNum(double v, int nDigits) { return CStructCalcReportUtil::FormatNum(v, nDigits); }

// A header text with its unit: "층간변위 (mm)".
std::string RptWithUnit(const std::string& key, const std::string& unit) { return RptText(key) + " (" + unit + ")"; }

// Gives null both for a table that is missing and for one without records, so callers treat the
// two as one case and may use begin() on a non-null result unchecked. The pointer leads to the
// table's own records, not to a copy.
template <class TABLE>
const typename TABLE::RecordMap* RptRecords(const DB_CDataBase& db) {
  const TABLE* p = db.GetTable<TABLE>();
  return p && p->GetCount() ? &p->GetRecords() : nullptr;
}

// The one record of a settings table (its lowest key); false when there is none.
template <class TABLE, class T_REC>
bool RptFirst(const DB_CDataBase& db, T_REC& rec) {
  // When there is no record, rec keeps what it held before; callers that need defaults have to set
  // them themselves.
  const auto* records = RptRecords<TABLE>(db);
  if (!records) return false;
  rec = records->begin()->second;
  return true;
}

// The text of the design code of the standard kind.
std::string RptCodeText(int nKind) {
  static const char* const texts[] = {"건축구조기준 (KBC2009)", "건축구조기준 (KBC2016)",
                                      "건축구조기준 (KDS 41 00 00 : 2019)", "건축구조기준 (KDS 41 00 00 : 2022)"};
  // Kinds count from 1 while the array counts from 0: kind 3 reads texts[2], the 2019 edition of
  // KDS. Anything outside 1 to 4 gives a dash instead of reading past the array.
  return nKind >= 1 && nKind <= 4 ? texts[nKind - 1] : std::string("-");
}

std::string RptOrDash(const std::string& s) { return s.empty() ? "-" : s; }

// This and the next two functions give the story readers one common signature, so that
// WriteStoryCaseTables can take each of them as a plain function pointer. The result is passed on
// as it is; the caller takes zero or less as no rows.
int ReadDrift(const DB_CDataBase& post, int nKind, UINT nCaseK, std::vector<T_PDFT_D>& rows) {
  return CStoryResultPost(&post).GetDFT(nKind, nCaseK, rows);
}
int ReadDisp(const DB_CDataBase& post, int nKind, UINT nCaseK, std::vector<T_PDSP_D>& rows) {
  return CStoryResultPost(&post).GetDSP(nKind, nCaseK, rows);
}
int ReadShear(const DB_CDataBase& post, int nKind, UINT nCaseK, std::vector<T_PSSFR_D>& rows) {
  return CStoryResultPost(&post).GetSFR(nKind, nCaseK, rows);
}

// Bit masks for EngineText, which accepts a run when it shares at least one bit with the mask.
// Story results count with the static analysis, spectrum results with the modal one.
constexpr UINT kAnalysisFamilies = RESULT_FAMILY_STATIC | RESULT_FAMILY_COMBINATION | RESULT_FAMILY_STORY;
constexpr UINT kModalFamilies = RESULT_FAMILY_EIGEN | RESULT_FAMILY_SPECTRUM;

}  // namespace
}  // namespace report_general_local

using namespace report_general_local;

// ---- shared pieces ----

std::string CStructCalcReportGeneralDB::LengthUnit() {
  return CUnitCtrl::GetLengthUnitText(CUnitCtrl::GetDocSettings().nCurLengthUnit);
}

std::string CStructCalcReportGeneralDB::ForceUnit() {
  // The position in the list is the value of nCurForceUnit: 0 is kgf and 2 is kN, so the order
  // must stay in step with that setting. A value outside 0 to 3 gives an empty unit, not a wrong
  // one.
  static const char* const units[] = {"kgf", "N", "kN", "tonf"};
  const int n = CUnitCtrl::GetDocSettings().nCurForceUnit;
  return n >= 0 && n < 4 ? units[n] : "";
}

// Names the engine behind the results of the given families. An empty answer stands for no fitting
// run, or for a latest one that is not done; WriteEngine then writes nothing and the summary shows
// a dash.
std::string CStructCalcReportGeneralDB::EngineText(const DB_CDataBase& post, UINT nFamilies) {
  const auto* runs = RptRecords<CClassPRun>(post);
  if (!runs) return {};
  // Goes from the highest key down, so the run with the highest key that covers one of the
  // families decides.
  for (auto it = runs->rbegin(); it != runs->rend(); ++it) {
    const T_PRUN_D& run = it->second;
    if (!(run.nFamilies & nFamilies)) continue;
    // A run that is not done ends the search. Going on to an earlier run would name an engine that
    // does not belong to the latest state of these results.
    if (run.nState != RUN_STATE_DONE) return {};
    // A fixture run puts the version first: version "1.2" and id "abc" give "1.2 (abc)", where
    // another run gives "abc 1.2", or just "abc" without a version.
    if (run.nRunKind == RUN_KIND_FIXTURE) return FormatC("%s (%s)", run.strEngineVersion.c_str(), run.strEngineId.c_str());
    return run.strEngineVersion.empty() ? run.strEngineId
                                        : FormatC("%s %s", run.strEngineId.c_str(), run.strEngineVersion.c_str());
  }
  return {};
}

// Just the temporary folder is used; the second path has no effect on this report.
void CStructCalcReportGeneralDB::SetReportImagePath(const std::string& tempFolder, const std::string&) {
  SetImageFolder(tempFolder);
}

void CStructCalcReportGeneralDB::WriteTable(const CReportTable& table) {
  // The callback lets the table ask the report for a page with room for a height h, so the table
  // need not know how pages are made or when a new one starts. m_dCurY hands over the current
  // vertical position.
  table.Write([this](double h) -> CReportGeneralPage& { return PageWithRoom(h); }, m_dCurY);
}

// Callers place this after the section title and before the first table. In the sections that loop
// over cases it waits for the first case with rows, so that an empty section does not name an
// engine.
void CStructCalcReportGeneralDB::WriteEngine(UINT nFamilies) {
  const std::string engine = EngineText(m_post, nFamilies);
  if (!engine.empty()) WriteStyleText(SubstituteMsgArgs(RptText("IDS_RPTGEN_ENGINE_s"), {engine}), 0);
}

void CStructCalcReportGeneralDB::WriteNotPresent() { WriteStyleText(RptText("IDS_RPTGEN_NOT_PRESENT"), 0); }

// For sections without any data to read: the title still appears, which keeps the report's outline
// complete.
BOOL CStructCalcReportGeneralDB::WriteAbsent(const char* titleKey) {
  WriteStyleTitle2(RptText(titleKey), 1);
  WriteNotPresent();
  return TRUE;
}

std::string CStructCalcReportGeneralDB::StoryName(UINT nStorK) const {
  // The stories stored with the results come first, so a story is named as it was at the time of
  // the analysis even if the model has changed since. The model is the second choice, and a key
  // found in neither is printed as its number, 7 as "7".
  if (const CClassPStor* p = m_post.GetTable<CClassPStor>())
    if (const T_PSTOR_D* s = p->Find(nStorK)) return s->strName;
  if (const CClassStor* p = m_db.GetTable<CClassStor>())
    if (const T_STOR_D* s = p->Find(nStorK)) return s->strName;
  return std::to_string(nStorK);
}

double CStructCalcReportGeneralDB::StoryLevel(UINT nStorK) const {
  // Same order of lookup as StoryName, so name and level come from the same source. The results
  // hold the level in the record, while the model table works it out, which is why Exist is asked
  // first. An unknown story gets level 0.0 and is sorted as if it stood there.
  if (const CClassPStor* p = m_post.GetTable<CClassPStor>())
    if (const T_PSTOR_D* s = p->Find(nStorK)) return s->dStartLevel;
  if (const CClassStor* p = m_db.GetTable<CClassStor>())
    if (p->Exist(nStorK)) return p->GetStorStartLevel(nStorK);
  return 0.0;
}

std::string CStructCalcReportGeneralDB::CaseName(int nKind, UINT nCaseK) const {
  // Static cases, combinations and spectrum cases have separate tables, so a key means nothing
  // without its kind: key 1 may exist in all three. A kind or key that is not found falls through
  // to the bare number.
  if (nKind == CASE_KIND_STATIC)
    if (const CClassPStld* p = m_post.GetTable<CClassPStld>())
      if (const T_PSTLD_D* c = p->Find(nCaseK)) return c->strName;
  if (nKind == CASE_KIND_COMBINATION)
    if (const CClassPLcom* p = m_post.GetTable<CClassPLcom>())
      if (const T_PLCOM_D* c = p->Find(nCaseK)) return c->strName;
  if (nKind == CASE_KIND_SPECTRUM)
    if (const CClassPSplc* p = m_post.GetTable<CClassPSplc>())
      if (const T_PSPLC_D* c = p->Find(nCaseK)) return c->strName;
  return std::to_string(nCaseK);
}

template <class T_ROW>
BOOL CStructCalcReportGeneralDB::WriteStoryCaseTables(
    const char* titleKey, int (*read)(const DB_CDataBase&, int, UINT, std::vector<T_ROW>&),
    const std::vector<std::string>& header, std::vector<std::string> (*cells)(const T_ROW&)) {
  // Writes one table for each wind, seismic and spectrum case that has rows. A row type needs
  // nEntityK as its story key. The story name is put in front of what cells returns, so header
  // must have exactly one column more than cells gives values.
  std::vector<UINT> wind, seis, spectrum;
  CStoryResultPost(&m_post).GetLoadCaseKeyList4WindSeis(wind, seis, spectrum);
  std::vector<std::pair<int, UINT>> cases;
  // Wind and seismic cases are both static load cases, while spectrum cases are a kind of their
  // own. The pair keeps the kind beside the key because read and CaseName both need it. This order
  // is also the order of the tables.
  for (const auto* list : {&wind, &seis})
    for (UINT k : *list) cases.emplace_back(CASE_KIND_STATIC, k);
  for (UINT k : spectrum) cases.emplace_back(CASE_KIND_SPECTRUM, k);

  WriteStyleTitle2(RptText(titleKey), 1);
  bool bAny = false;
  for (const auto& [kind, key] : cases) {
    std::vector<T_ROW> rows;
    // A case without rows leaves no heading behind. The engine line is written once, ahead of the
    // first case that has rows, and bAny then also keeps the closing "not present" text away.
    if (read(m_post, kind, key, rows) <= 0) continue;
    if (!bAny) WriteEngine(kAnalysisFamilies | kModalFamilies);
    bAny = true;
    // The stories from the top down; equal levels keep the stored order.
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const T_ROW& a, const T_ROW& b) { return StoryLevel(a.nEntityK) > StoryLevel(b.nEntityK); });
    // Written after the rows are known and sorted, just before its table, so a case name does not
    // stand alone.
    WriteStyleText(CaseName(kind, key), 1);
    CReportTable table(header);
    for (const T_ROW& r : rows) {
      std::vector<std::string> row{StoryName(r.nEntityK)};
      // cells returns a temporary vector, so its strings can be moved into the row.
      for (std::string& c : cells(r)) row.push_back(std::move(c));
      table.AddRow(std::move(row));
    }
    WriteTable(table);
  }
  if (!bAny) WriteNotPresent();
  return TRUE;
}

// ---- design summary ----

BOOL CStructCalcReportGeneralDB::Write_DesignSumBuilding() {
  // Writes six titled blocks in a fixed order: building, structure, design code, materials,
  // program and special notes. Two records may describe the building, bdgn and bdif; either may be
  // absent, so each use of their fields is guarded by its flag.
  const std::vector<std::string> pair{RptText("IDS_RPTGEN_ITEM"), RptText("IDS_RPTGEN_CONTENT")};
  const std::vector<double> pairWidths{1.0, 3.0};
  T_BDGN_D bdgn;
  const bool bBdgn = RptFirst<CClassBdgn>(m_db, bdgn);
  T_BDIF_D bdif;
  const bool bBdif = RptFirst<CClassBdif>(m_db, bdif);

  // The building.
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_SUM_BUILDING"), 1);
  {
    CReportTable t(pair, pairWidths);
    // The project name of bdgn wins; bdif is asked when bdgn is absent or its name is empty. The
    // use of the building below follows the same rule, with the text looked up from the two
    // indices of bdif.
    std::string project = bBdgn ? bdgn.strProject : std::string();
    if (project.empty() && bBdif) project = bdif.strProject;
    t.AddRow({RptText("IDS_RPTGEN_PROJECT"), RptOrDash(project)});
    t.AddRow({RptText("IDS_RPTGEN_ADDRESS"), RptOrDash(bBdgn ? bdgn.strAddress1 : std::string())});
    std::string use = bBdgn ? bdgn.strUse : std::string();
    if (use.empty() && bBdif) use = CClassBdif::GetBuildingUseByIndexCategory2(bdif.nUseIndex1, bdif.nUseIndex2);
    t.AddRow({RptText("IDS_RPTGEN_USE"), RptOrDash(use)});
    // The area comes from bdif alone, and zero or less counts as not entered, so a dash appears
    // instead of "0.00".
    t.AddRow({RptText("IDS_RPTGEN_FLOOR_AREA"), bBdif && bdif.dArea > 0.0 ? RptNum(bdif.dArea, 2) : "-"});
    WriteTable(t);
  }

  // The structure: its system, stories and height.
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_SUM_STRUCTURE"), 1);
  {
    std::vector<UINT> stories;
    // Without a story table the list stays empty, so neither the comparison nor the loops below
    // touch the null pStor. Keep that in mind when adding a use of pStor outside those loops.
    const CClassStor* pStor = m_db.GetTable<CClassStor>();
    if (pStor) pStor->GetKeyListWithoutBase(stories);
    std::stable_sort(stories.begin(), stories.end(),
                     [pStor](UINT a, UINT b) { return pStor->GetStorStartLevel(a) > pStor->GetStorStartLevel(b); });
    double top = 0.0;
    // The top is the highest story level plus that story's own height: levels 0 and 4000 with
    // heights 4000 and 3500 give 7500. Starting from 0.0 means a building wholly below level 0
    // gives 0.
    for (UINT k : stories) top = std::max(top, pStor->GetStorStartLevel(k) + pStor->Find(k)->dHeight);
    // A positive height entered in bdgn goes before the one derived from the stories.
    const double height = bBdgn && bdgn.dHeight > 0.0 ? bdgn.dHeight : top;
    CReportTable t(pair, pairWidths);
    static const char* const materials[] = {"-", "RC", "Steel", "SRC"};
    // Material 2 gives "Steel" in front of the structure type; a value outside 1 to 3 uses entry
    // 0, the dash, which keeps the index inside the array.
    const std::string system =
        bBdif ? FormatC("%s %s", materials[bdif.nMaterial >= 1 && bdif.nMaterial <= 3 ? bdif.nMaterial : 0],
                        CClassBdif::GetStructTypeByIndex(bdif.nStructType, 0).c_str())
              : std::string();
    t.AddRow({RptText("IDS_RPTGEN_SYSTEM"), RptOrDash(system)});
    // The base is not counted, as it was left out when the keys were fetched.
    t.AddRow({RptText("IDS_RPTGEN_STORY_COUNT"), std::to_string(stories.size())});
    t.AddRow({RptWithUnit("IDS_RPTGEN_HEIGHT", LengthUnit()), RptNum(height, 1)});
    WriteTable(t);
    if (!stories.empty()) {
      CReportTable s({RptText("IDS_RPTGEN_STORY"), RptWithUnit("IDS_RPTGEN_LEVEL", LengthUnit()),
                      RptWithUnit("IDS_RPTGEN_STORY_HEIGHT", LengthUnit())});
      for (UINT k : stories)
        s.AddRow({pStor->Find(k)->strName, RptNum(pStor->GetStorStartLevel(k), 1), RptNum(pStor->Find(k)->dHeight, 1)});
      WriteTable(s);
    }
  }

  // The design code.
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_SUM_DGNCODE"), 1);
  {
    T_STND_D stnd;
    // Without a stored record the defaults of Initialize decide the code. The seismic section does
    // the same, so both name the same standard.
    if (!RptFirst<CClassStnd>(m_db, stnd)) stnd.Initialize();
    WriteStyleText(RptCodeText(stnd.nStandardKind), 0);
  }

  // The materials in use.
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_SUM_MATERIAL"), 1);
  {
    // Built from the current units: kN and mm give "kN/mm²".
    const std::string pressure = ForceUnit() + "/" + LengthUnit() + "²";
    CReportTable t({RptText("IDS_RPTGEN_MATERIAL"), RptText("IDS_RPTGEN_MATERIAL_KIND"),
                    RptWithUnit("IDS_RPTGEN_ELASTIC", pressure), RptText("IDS_RPTGEN_POISSON")},
                   {2.0, 1.0, 2.0, 1.0});
    auto kind = [](const std::string& k) {
      return RptText(k == "C" ? "IDS_RPTGEN_CONCRETE" : k == "S" ? "IDS_RPTGEN_STEEL" : "IDS_RPTGEN_OTHER");
    };
    // The model's materials are listed when there are any; those stored with the results serve
    // only as a replacement. The two lists are not merged, which would show the same material
    // twice.
    if (const auto* matls = RptRecords<CClassMatl>(m_db)) {
      for (const auto& [key, m] : *matls) t.AddRow({m.strName, kind(m.strKind), RptNum(m.dElastic, 1), RptNum(m.dPoisson, 2)});
    } else if (const auto* pmatls = RptRecords<CClassPMatl>(m_post)) {
      for (const auto& [key, m] : *pmatls)
        t.AddRow({m.strName, kind(m.strKind), RptNum(m.dElastic, 1), RptNum(m.dPoisson, 2)});
    }
    if (t.IsEmpty()) WriteNotPresent();
    else WriteTable(t);
  }

  // The program and the engines that made the results.
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_SUM_PROGRAM"), 1);
  {
    CReportTable t(pair, pairWidths);
    t.AddRow({RptText("IDS_RPTGEN_PROGRAM"), "Calyra"});
    // The three engines are looked up one by one because static, modal and design results can come
    // from different runs. A family without a finished latest run shows a dash.
    t.AddRow({RptText("IDS_RPTGEN_ANALYSIS_ENGINE"), RptOrDash(EngineText(m_post, kAnalysisFamilies))});
    t.AddRow({RptText("IDS_RPTGEN_MODAL_ENGINE"), RptOrDash(EngineText(m_post, kModalFamilies))});
    t.AddRow({RptText("IDS_RPTGEN_DESIGN_ENGINE"), RptOrDash(EngineText(m_post, RESULT_FAMILY_DESIGN))});
    WriteTable(t);
  }

  // The special notes.
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_SUM_SPECIAL"), 1);
  {
    // Each note that is not empty becomes a text of its own. With no notes, or no bdgn record, a
    // single dash shows that there is nothing to report.
    bool bAny = false;
    if (bBdgn)
      for (const std::string* s : {&bdgn.strNonStructBuilding, &bdgn.strNonStructMachine, &bdgn.strEtc})
        if (!s->empty()) {
          WriteStyleText(*s, 0);
          bAny = true;
        }
    if (!bAny) WriteStyleText("-", 0);
  }
  return TRUE;
}

// ---- design loads ----

BOOL CStructCalcReportGeneralDB::Write_DgnLoad_Floor() {
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_FLOOR"), 1);
  const std::string pressure = ForceUnit() + "/" + LengthUnit() + "²";
  CReportTable t({RptText("IDS_RPTGEN_FLOOR_LOAD"), RptWithUnit("IDS_RPTGEN_DEAD", pressure),
                  RptWithUnit("IDS_RPTGEN_LIVE", pressure)},
                 {2.0, 1.0, 1.0});
  // One row for each floor load type of the model, in key order, with three decimals so that small
  // loads per area stay readable.
  if (const auto* types = RptRecords<CClassSltp>(m_db))
    for (const auto& [key, s] : *types) t.AddRow({s.strName, RptNum(s.dDead, 3), RptNum(s.dLive, 3)});
  if (t.IsEmpty()) WriteNotPresent();
  else WriteTable(t);
  return TRUE;
}

BOOL CStructCalcReportGeneralDB::Write_DgnLoad_Wind() {
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_WIND"), 1);
  T_BDIF_D bdif;
  // Exposure 1 to 4 is printed as the letter A to D: 3 gives 'A' + 2, which is C. Any other value
  // leaves the line out, and the table of cases still follows.
  if (RptFirst<CClassBdif>(m_db, bdif) && bdif.nExposure >= 1 && bdif.nExposure <= 4)
    WriteStyleText(SubstituteMsgArgs(RptText("IDS_RPTGEN_EXPOSURE_s"), {std::string(1, static_cast<char>('A' + bdif.nExposure - 1))}), 0);
  CReportTable t({RptText("IDS_RPTGEN_LOAD_CASE"), RptText("IDS_RPTGEN_ANGLE")});
  const CClassWind* pWind = m_db.GetTable<CClassWind>();
  // The cases come from the results, while the angle comes from the model's wind table through the
  // same case key, so both databases must number the load cases alike. Without a wind table the
  // case is still listed, with a dash as its angle.
  if (const auto* cases = RptRecords<CClassPStld>(m_post))
    for (const auto& [key, c] : *cases)
      if (c.strType == "W") t.AddRow({c.strName, pWind ? RptNum(pWind->GetAngleFromStldK(key), 1) : "-"});
  if (t.IsEmpty()) WriteNotPresent();
  else WriteTable(t);
  return TRUE;
}

BOOL CStructCalcReportGeneralDB::Write_DgnLoad_Seis() {
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_DESIGN_LOAD_SEISMIC"), 1);
  T_SEIS_D seis;
  const bool bSeis = RptFirst<CClassSeis>(m_db, seis);
  // Seismic data that follows the building information takes the block of the design standard.
  if (bSeis && seis.nCodeType == 0) {
    T_STND_D stnd;
    if (!RptFirst<CClassStnd>(m_db, stnd)) stnd.Initialize();
    seis.nCodeType = stnd.nStandardKind;
  }
  // Null when there is no seismic record or when the record gives no block for its code type; in
  // both cases the section ends with the "not present" text, so code can be used freely below.
  const T_SEIS_CODE* code = bSeis ? seis.GetCode() : nullptr;
  if (!code) {
    WriteNotPresent();
    return TRUE;
  }
  static const char* const useGroups[] = {"특", "I", "II"};
  CReportTable t({RptText("IDS_RPTGEN_ITEM"), RptText("IDS_RPTGEN_CONTENT")}, {1.0, 3.0});
  t.AddRow({RptText("IDS_RPTGEN_CODE"), RptCodeText(seis.nCodeType)});
  t.AddRow({RptText("IDS_RPTGEN_ZONE_FACTOR"), RptNum(code->dZoneFactor, 2)});
  t.AddRow({"S", RptNum(code->dS, 3)});
  t.AddRow({"Fa", RptNum(code->dFa, 2)});
  t.AddRow({"SDS", RptNum(code->dSds, 3)});
  t.AddRow({"SD1", RptNum(code->dSd1, 3)});
  t.AddRow({RptText("IDS_RPTGEN_USE_GROUP"), code->nUseGroup >= 0 && code->nUseGroup <= 2 ? useGroups[code->nUseGroup] : "-"});
  t.AddRow({"IE", RptNum(code->dImportance, 2)});
  WriteTable(t);
  if (!seis.angles.empty()) {
    CReportTable s({RptText("IDS_RPTGEN_ANGLE"), RptText("IDS_RPTGEN_SYSTEM"), "R", "Ω", "Cd"}, {1.0, 3.0, 1.0, 1.0, 1.0});
    // Each angle record holds two perpendicular directions, d = 0 and d = 1, with their own system
    // and factors. An angle of 30 therefore gives a row for 30.0 and one for 120.0.
    for (const T_SEIS_ANGLE& a : seis.angles)
      for (size_t d = 0; d < 2; ++d)
        s.AddRow({RptNum(a.dAngle + 90.0 * static_cast<double>(d), 1), RptOrDash(a.strSystemA[d] + " " + a.strSystemB[d]),
                  RptNum(a.dR[d], 2), RptNum(a.dOmega[d], 2), RptNum(a.dCd[d], 2)});
    WriteTable(s);
  }
  return TRUE;
}

BOOL CStructCalcReportGeneralDB::Write_DgnLoad_Snow(const std::string& title) {
  WriteStyleTitle2(title, 1);
  CReportTable t({RptText("IDS_RPTGEN_LOAD_CASE"), RptText("IDS_RPTGEN_LOAD_TYPE"), RptText("IDS_RPTGEN_PRESSURE_COUNT")},
                 {2.0, 1.0, 1.0});
  const CClassPres* pPres = m_db.GetTable<CClassPres>();
  if (const auto* cases = RptRecords<CClassPStld>(m_post))
    for (const auto& [key, c] : *cases) {
      // Balanced and unbalanced snow cases are the only ones listed; the type text tells them
      // apart in the second column.
      if (c.strType != CClassPStld::kBalanceSnowType && c.strType != CClassPStld::kUnbalanceSnowType) continue;
      int n = 0;
      // Counts the pressure loads that belong to this case by going through the whole table,
      // adding 1 for each match. A case without any, or a model without the table, shows 0.
      if (pPres)
        for (const auto& [pk, p] : pPres->GetRecords()) n += p.nLcK == key;
      t.AddRow({c.strName, c.strType, std::to_string(n)});
    }
  if (t.IsEmpty()) WriteNotPresent();
  else WriteTable(t);
  return TRUE;
}

BOOL CStructCalcReportGeneralDB::Write_DgnLoad_Ground(const std::string& title) {
  WriteStyleTitle2(title, 1);
  T_GRND_D g;
  if (!RptFirst<CClassGrnd>(m_db, g)) {
    WriteNotPresent();
    return TRUE;
  }
  CReportTable t({RptText("IDS_RPTGEN_ITEM"), RptText("IDS_RPTGEN_CONTENT")}, {1.0, 3.0});
  t.AddRow({RptWithUnit("IDS_RPTGEN_GROUND_LEVEL", LengthUnit()), RptNum(g.dGroundLevel, 1)});
  t.AddRow({RptWithUnit("IDS_RPTGEN_WATER_LEVEL", LengthUnit()), RptNum(g.dWaterLevel, 1)});
  t.AddRow({RptText("IDS_RPTGEN_SOIL_KIND"), std::to_string(g.nSoilKind)});
  // The surcharge has a fixed unit in its heading, unlike the two levels above, whose headings
  // follow the length unit of the document.
  t.AddRow({RptWithUnit("IDS_RPTGEN_SURCHARGE", "kN/m²"), RptNum(g.dSurcharge, 2)});
  WriteTable(t);
  return TRUE;
}

BOOL CStructCalcReportGeneralDB::Write_DgnLoad_Combination(const std::string& title, int) {
  WriteStyleTitle2(title, 1);
  // Lists every stored combination with its key as the number. The unnamed int parameter has no
  // effect on the output.
  const CClassPLcom* pLcom = m_post.GetTable<CClassPLcom>();
  CReportTable t({RptText("IDS_RPTGEN_NUMBER"), RptText("IDS_RPTGEN_COMBINATION"), RptText("IDS_RPTGEN_LOAD_TYPE"),
                  RptText("IDS_RPTGEN_FACTORS")},
                 {0.6, 2.0, 1.2, 4.0});
  // Indexed by nLoadType from 0 to 2; a value outside that range is shown as a strength
  // combination.
  static const char* const typeKeys[] = {"IDS_RPTGEN_STRENGTH", "IDS_RPTGEN_ALLOWABLE", "IDS_RPTGEN_SPECIAL"};
  if (pLcom)
    for (const auto& [key, c] : pLcom->GetRecords()) {
      std::string factors;
      // An envelope refers to other combinations of the same table, so its keys are looked up in
      // pLcom and joined by commas without factors. A key that is not found appears as its number.
      if (c.nEnvelope) {
        for (UINT k : c.caseKeys) {
          const T_PLCOM_D* comp = pLcom->Find(k);
          factors += (factors.empty() ? "" : ", ") + (comp ? comp->strName : std::to_string(k));
        }
        factors = SubstituteMsgArgs(RptText("IDS_RPTGEN_ENVELOPE_OF_s"), {factors});
      } else {
        // A plain combination has three parallel lists: factors[i], kinds[i] and caseKeys[i]
        // belong to one term. The kind tells CaseName which table the key refers to, so the three
        // must be read with the same index.
        std::vector<std::pair<double, std::string>> terms;
        for (size_t i = 0; i < c.GetComponentCount(); ++i)
          terms.emplace_back(c.factors[i], CaseName(static_cast<int>(c.kinds[i]), c.caseKeys[i]));
        factors = CClassPLcom::JoinTerms(terms);
      }
      const int type = c.nLoadType >= 0 && c.nLoadType <= 2 ? c.nLoadType : 0;
      t.AddRow({std::to_string(key), c.strName, RptText(typeKeys[type]), factors});
    }
  if (t.IsEmpty()) WriteNotPresent();
  else WriteTable(t);
  return TRUE;
}

// ---- analysis results ----

BOOL CStructCalcReportGeneralDB::WriteStoryLoads(const char* titleKey, const std::vector<UINT>& cases) {
  WriteStyleTitle2(RptText(titleKey), 1);
  // Works like WriteStoryCaseTables, but the rows are read through a load combination, so the loop
  // is written out here.
  bool bAny = false;
  const std::string f = ForceUnit();
  for (UINT key : cases) {
    T_PLCOM_D lc;
    std::vector<T_TSLD_D> rows;
    // The order matters: MakeLoadComb fills lc for the single static case, and GetSLD then reads
    // the story loads with it. If the first fails, the second is not called and the case is passed
    // over.
    if (!CPostCtrl(&m_post).MakeLoadComb(CASE_KIND_STATIC, key, lc) || CStoryResult(&m_post).GetSLD(key, lc, rows) <= 0)
      continue;
    if (!bAny) WriteEngine(kAnalysisFamilies);
    bAny = true;
    std::stable_sort(rows.begin(), rows.end(), [this](const T_TSLD_D& a, const T_TSLD_D& b) {
      return StoryLevel(a.nEntityK) > StoryLevel(b.nEntityK);
    });
    WriteStyleText(CaseName(CASE_KIND_STATIC, key), 1);
    CReportTable t({RptText("IDS_RPTGEN_STORY"), RptWithUnit("IDS_RPTGEN_FORCE_X", f), RptWithUnit("IDS_RPTGEN_FORCE_Y", f)});
    for (const T_TSLD_D& r : rows) t.AddRow({StoryName(r.nEntityK), RptNum(r.dX, 2), RptNum(r.dY, 2)});
    WriteTable(t);
  }
  if (!bAny) WriteNotPresent();
  return TRUE;
}

BOOL CStructCalcReportGeneralDB::Write_Anal_WindLoad() {
  std::vector<UINT> wind, seis, spectrum;
  // One call fills all three lists; this section passes on the wind cases and the next one the
  // seismic cases.
  CStoryResultPost(&m_post).GetLoadCaseKeyList4WindSeis(wind, seis, spectrum);
  return WriteStoryLoads("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_WIND", wind);
}

BOOL CStructCalcReportGeneralDB::Write_Anal_SeisLoad() {
  std::vector<UINT> wind, seis, spectrum;
  CStoryResultPost(&m_post).GetLoadCaseKeyList4WindSeis(wind, seis, spectrum);
  return WriteStoryLoads("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_SEISMIC", seis);
}

BOOL CStructCalcReportGeneralDB::Write_Anal_Reaction() {
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_REACTION"), 1);
  // The supports: the nodes of the analysis model's supports, else every node with a reaction.
  std::vector<UINT> supports;
  if (const auto* cons = RptRecords<CClassPCons>(m_post))
    for (const auto& [key, c] : *cons) supports.push_back(key);
  // A reaction table can name the same node many times, so the keys are sorted before std::unique,
  // which removes only neighbouring duplicates: 5, 3, 5 becomes 3, 5. The keys taken from the
  // support table need none of this, being unique already.
  if (supports.empty())
    if (const auto* reac = RptRecords<CClassReac>(m_post)) {
      for (const auto& [key, r] : *reac) supports.push_back(r.nEntityK);
      std::sort(supports.begin(), supports.end());
      supports.erase(std::unique(supports.begin(), supports.end()), supports.end());
    }
  const CClassPLcom* pLcom = m_post.GetTable<CClassPLcom>();
  const std::string f = ForceUnit(), m = ForceUnit() + "·" + LengthUnit();
  bool bAny = false;
  if (pLcom && !supports.empty())
    for (const auto& [key, c] : pLcom->GetRecords()) {
      // Reactions are reported for envelopes only, as a maximum and a minimum for each support;
      // the single combinations are left out.
      if (!c.nEnvelope) continue;
      CPostCtrl post(&m_post);
      T_PLCOM_D lc;
      // The combination has to be built and then selected before GetReac is called, since GetReac
      // takes no combination of its own. Each envelope gets a new CPostCtrl, so no selection
      // carries over from the one before.
      if (!post.MakeLoadComb(CASE_KIND_COMBINATION, key, lc) || !post.SelectLoadComb(lc, 0, 0)) continue;
      CReportTable t({RptText("IDS_RPTGEN_NODE"), RptText("IDS_RPTGEN_PART"), "FX (" + f + ")", "FY (" + f + ")",
                      "FZ (" + f + ")", "MX (" + m + ")", "MY (" + m + ")", "MZ (" + m + ")"},
                     {0.8, 0.7, 1, 1, 1, 1, 1, 1});
      for (UINT node : supports)
        for (int part : {CPostCtrl::ENVELOPE_PART_MAX, CPostCtrl::ENVELOPE_PART_MIN}) {
          T_REAC_D r;
          // A support without a reaction for this part gives no row, so a node may appear with two
          // rows, one or none.
          if (!post.GetReac(node, &r, nullptr, nullptr, part)) continue;
          std::vector<std::string> row{std::to_string(node),
                                       RptText(part == CPostCtrl::ENVELOPE_PART_MAX ? "IDS_RPTGEN_MAX" : "IDS_RPTGEN_MIN")};
          // The values go in as they are stored, so dVal must keep the order of the headings:
          // three forces, then three moments.
          for (double v : r.dVal) row.push_back(RptNum(v, 2));
          t.AddRow(std::move(row));
        }
      // Checked before anything is written, so an envelope without rows leaves neither a heading
      // nor an engine line.
      if (t.IsEmpty()) continue;
      if (!bAny) WriteEngine(kAnalysisFamilies);
      bAny = true;
      WriteStyleText(c.strName, 1);
      WriteTable(t);
    }
  if (!bAny) WriteNotPresent();
  return TRUE;
}

BOOL CStructCalcReportGeneralDB::Write_Anal_ModeShape() {
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_MODESHAPE"), 1);
  CPostCtrl post(&m_post);
  const int n = post.GetNumEigv();
  if (n <= 0) {
    WriteNotPresent();
    return TRUE;
  }
  WriteEngine(kModalFamilies);
  CReportTable t({RptText("IDS_RPTGEN_MODE"), RptText("IDS_RPTGEN_PERIOD"), "DX (%)", "DY (%)", "RZ (%)", "ΣDX (%)",
                  "ΣDY (%)", "ΣRZ (%)"},
                 {0.7, 1.1, 1, 1, 1, 1, 1, 1});
  // Modes are numbered from 1, so the last one is n itself. A mode that lacks its frequency or its
  // mass record is left out as a whole.
  for (int mode = 1; mode <= n; ++mode) {
    T_FREQ_D freq;
    T_MPAM_D mpam;
    if (!post.GetEiFreq(mode, freq) || !post.GetEiMpam(mode, mpam)) continue;
    // Ratios are stored as fractions and shown as percentages: 0.657 becomes 65.70. The sums are
    // read from the record and not added up here, so a mode left out does not disturb the sums of
    // the later ones.
    t.AddRow({std::to_string(mode), RptNum(freq.dPeriod, 4), RptNum(100.0 * mpam.dRatio[T_MPAM_D::TRAN_X], 2),
              RptNum(100.0 * mpam.dRatio[T_MPAM_D::TRAN_Y], 2), RptNum(100.0 * mpam.dRatio[T_MPAM_D::ROTN_Z], 2),
              RptNum(100.0 * mpam.dSum[T_MPAM_D::TRAN_X], 2), RptNum(100.0 * mpam.dSum[T_MPAM_D::TRAN_Y], 2),
              RptNum(100.0 * mpam.dSum[T_MPAM_D::ROTN_Z], 2)});
  }
  WriteTable(t);
  return TRUE;
}

BOOL CStructCalcReportGeneralDB::Write_Anal_StoryShear() {
  const std::string f = ForceUnit();
  // The lambda captures nothing, which is what lets it convert to the function pointer that
  // WriteStoryCaseTables expects. The unit is needed in the header alone.
  return WriteStoryCaseTables<T_PSSFR_D>(
      "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_SHEAR", &ReadShear,
      {RptText("IDS_RPTGEN_STORY"), RptWithUnit("IDS_RPTGEN_SHEAR", f), RptText("IDS_RPTGEN_FRAME_RATIO"),
       RptText("IDS_RPTGEN_WALL_RATIO")},
      [](const T_PSSFR_D& r) -> std::vector<std::string> {
        return {RptNum(r.dShear, 2), RptNum(r.dFrameRatio, 3), RptNum(r.dWallRatio, 3)};
      });
}

BOOL CStructCalcReportGeneralDB::Write_Anal_StoryDrift() {
  const std::string l = LengthUnit();
  return WriteStoryCaseTables<T_PDFT_D>(
      "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_DRIFT", &ReadDrift,
      {RptText("IDS_RPTGEN_STORY"), RptWithUnit("IDS_RPTGEN_STORY_HEIGHT", l), RptWithUnit("IDS_RPTGEN_DRIFT", l),
       RptText("IDS_RPTGEN_DRIFT_RATIO"), RptText("IDS_RPTGEN_DRIFT_LIMIT")},
      [](const T_PDFT_D& r) -> std::vector<std::string> {
        // The drift ratio is a small fraction and gets five decimals; with three, 0.00133 would
        // shrink to 0.001.
        return {RptNum(r.dHeight, 1), RptNum(r.dPairDrift1, 3), RptNum(r.dPairRatio1, 5),
                RptText(r.nExceed ? "IDS_RPTGEN_EXCEEDED" : "IDS_RPTGEN_NO_LIMIT")};
      });
}

BOOL CStructCalcReportGeneralDB::Write_Anal_StoryDisp() {
  const std::string l = LengthUnit();
  return WriteStoryCaseTables<T_PDSP_D>(
      "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_DISP", &ReadDisp,
      {RptText("IDS_RPTGEN_STORY"), RptWithUnit("IDS_RPTGEN_MAX_DISP", l), RptText("IDS_RPTGEN_NODE"),
       RptWithUnit("IDS_RPTGEN_AVG_DISP", l), RptText("IDS_RPTGEN_DISP_RATIO")},
      [](const T_PDSP_D& r) -> std::vector<std::string> {
        // Guards the division: a story with an average of practically zero shows a dash. Otherwise
        // the sign is dropped, so a maximum of -12 over an average of -10 gives 1.200. Node key 0
        // means no node and is also shown as a dash.
        const bool bRatio = !CStructCalcReportUtil::IsZero(r.dAvg);
        return {RptNum(r.dMax, 3), r.nNodeK ? std::to_string(r.nNodeK) : "-", RptNum(r.dAvg, 3),
                bRatio ? RptNum(std::fabs(r.dMax / r.dAvg), 3) : "-"};
      });
}

// Story eccentricities, torsion coefficients, overturning moments, stability coefficients and the
// irregularity checks come with the seismic calculation, which no engine of this program has yet:
// their rows are never stored, and the torsional, stiffness and capacity checks answer none.
BOOL CStructCalcReportGeneralDB::Write_Anal_StoryEccen() { return WriteAbsent("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_ECCENTRICITY"); }
BOOL CStructCalcReportGeneralDB::Write_Anal_TorsionCoeef() { return WriteAbsent("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_TORSION_COEF"); }
BOOL CStructCalcReportGeneralDB::Write_Anal_StoryOTM() { return WriteAbsent("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_OVERTURNING"); }
BOOL CStructCalcReportGeneralDB::Write_Anal_StoryStable() { return WriteAbsent("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_STABLE"); }
BOOL CStructCalcReportGeneralDB::Write_Anal_IC_Torsion() { return WriteAbsent("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_TORSION_IRREGULAR"); }
BOOL CStructCalcReportGeneralDB::Write_Anal_IC_Stiff() { return WriteAbsent("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STIFFNESS"); }
BOOL CStructCalcReportGeneralDB::Write_Anal_IC_Strnth() { return WriteAbsent("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STRENGTH"); }

BOOL CStructCalcReportGeneralDB::Write_Anal_IC_Mass() {
  WriteStyleTitle2(RptText("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_WEIGHT"), 1);
  // The stored story weights come lowest story first; the table lists them from the top down,
  // each with its ratio to the heavier of its neighbours.
  std::vector<T_TSWT_D> rows;
  if (CStoryResult(&m_post).GetSWT(rows) <= 0) {
    WriteNotPresent();
    return TRUE;
  }
  std::reverse(rows.begin(), rows.end());
  WriteEngine(kAnalysisFamilies);
  CReportTable t({RptText("IDS_RPTGEN_STORY"), RptWithUnit("IDS_RPTGEN_WEIGHT", ForceUnit()),
                  RptText("IDS_RPTGEN_WEIGHT_RATIO")});
  // Here i - 1 wraps round to a huge value for the first row, and the test j < rows.size() rejects
  // it just as it rejects i + 1 for the last. Neighbours with zero weight are passed over to avoid
  // dividing by them. The larger quotient is kept: with 900, 1200 and 1000, the middle story gets
  // 1200 / 900 = 1.333 and not 1.200.
  for (size_t i = 0; i < rows.size(); ++i) {
    const double w = rows[i].dVal[T_TSWT_D::SUM];
    double ratio = 0.0;
    for (size_t j : {i - 1, i + 1})
      if (j < rows.size() && !CStructCalcReportUtil::IsZero(rows[j].dVal[T_TSWT_D::SUM]))
        ratio = std::max(ratio, w / rows[j].dVal[T_TSWT_D::SUM]);
    // A ratio still at 0.0 means that no neighbour could be used, as in a building of one story,
    // and is printed as a dash.
    t.AddRow({rows[i].strStor, RptNum(w, 2), ratio > 0.0 ? RptNum(ratio, 3) : "-"});
  }
  WriteTable(t);
  return TRUE;
}

// ---- transfer slabs ----

BOOL CStructCalcReportGeneralDB::Write_DgnForc_TransSlab(const std::vector<T_IMAGE_INFO>& images) {
  WriteStyleTitle2(RptText("IDS_RPTGEN_TRANSFER_SLAB"), 1);
  int nPlaced = 0;
  // Counts the images that were really placed. One that fails is passed over and the rest still
  // follow; the "not present" text appears when the list is empty or none could be placed.
  for (const T_IMAGE_INFO& image : images) nPlaced += WriteImageHalfPage(image.strCaption, image.strPath) ? 1 : 0;
  if (!nPlaced) WriteNotPresent();
  return TRUE;
}
