/*
 * Turns a JSON rule table and the static load cases of a result database into load combinations.
 * The table is parsed once and shared by all instances through Table(). Generate groups the cases
 * by type, expands each row into combinations and closes each set with its envelope;
 * GenerateLoadComb_ZQK then flattens that result into exchange rows.
 */
#include "autolcomctrl.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/testenv.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultruns.h"

namespace {

constexpr const char* kFormat = "calyra-load-combinations";

// Null means that no table has been loaded yet, which is what makes GetTable read the file.
std::unique_ptr<std::vector<CAutoLcomCtrl::T_RULE_SET>>& Table() {
  static std::unique_ptr<std::vector<CAutoLcomCtrl::T_RULE_SET>> table;
  return table;
}

// Wind and earthquake: one combination per case and sign.
bool IsLateral(const std::string& strType) { return strType == "W" || strType == "E"; }

bool Parse(const std::string& text, std::vector<CAutoLcomCtrl::T_RULE_SET>& sets, std::string& error) {
  // Exceptions are switched off, so malformed JSON comes back as a discarded value and fails the
  // object test below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || j.value("format", "") != kFormat || j.value("version", 0) != 1 || !j.contains("sets") ||
      !j["sets"].is_array()) {
    error = "not a load-combination table";
    return false;
  }
  for (const auto& js : j["sets"]) {
    CAutoLcomCtrl::T_RULE_SET set;
    if (!js.is_object() || !js.contains("loadType") || !js["loadType"].is_number_integer() ||
        !js.contains("envelope") || !js["envelope"].is_string() || !js.contains("rows") || !js["rows"].is_array()) {
      error = "a set needs loadType, envelope and rows";
      return false;
    }
    set.nLoadType = js["loadType"].get<int>();
    set.strEnvelope = js["envelope"].get<std::string>();
    for (const auto& jr : js["rows"]) {
      std::vector<CAutoLcomCtrl::T_TERM> row;
      int nLateral = 0;
      if (!jr.is_array() || jr.empty()) {
        error = "a row is a list of terms";
        return false;
      }
      for (const auto& jt : jr) {
        if (!jt.is_object() || !jt.contains("type") || !jt["type"].is_string() || !jt.contains("factor") ||
            !jt["factor"].is_number()) {
          error = "a term needs type and factor";
          return false;
        }
        row.push_back({jt["type"].get<std::string>(), jt["factor"].get<double>()});
        if (IsLateral(row.back().strType)) ++nLateral;
      }
      // ExpandRow keeps a single lateral term, so a second one in a row would replace the first;
      // such tables are refused here.
      if (nLateral > 1) {
        error = "a row holds at most one wind or earthquake term";
        return false;
      }
      set.rows.push_back(std::move(row));
    }
    sets.push_back(std::move(set));
  }
  return true;
}

struct T_CASE {
  UINT nKey;
  std::string strName;
};

// The combinations of one row: components (case, factor) and name.
void ExpandRow(const std::vector<CAutoLcomCtrl::T_TERM>& row, const std::map<std::string, std::vector<T_CASE>>& byType,
               int nLoadType, std::vector<T_PLCOM_D>& out) {
  std::vector<std::pair<T_CASE, double>> fixed;
  const CAutoLcomCtrl::T_TERM* pLateral = nullptr;
  for (const CAutoLcomCtrl::T_TERM& t : row) {
    auto it = byType.find(t.strType);
    // One missing type drops the whole row: with no LL case, a DL+LL row makes nothing, not a
    // DL-only combination.
    if (it == byType.end() || it->second.empty()) return;  // a type without a case: no combination
    if (IsLateral(t.strType)) {
      pLateral = &t;
      continue;
    }
    // All cases of a non-lateral type act together, so two DL cases at 1.2 both enter the same
    // combination.
    for (const T_CASE& c : it->second) fixed.emplace_back(c, t.dFactor);
  }
  // Components and name terms are added in the same order, lateral last, so the name reads in step
  // with the components.
  auto make = [&](const T_CASE* pLat, double dLatFactor) {
    T_PLCOM_D comb;
    comb.nLoadType = nLoadType;
    std::vector<std::pair<double, std::string>> terms;
    for (const auto& [c, f] : fixed) {
      comb.AddComponent(CASE_KIND_STATIC, c.nKey, f);
      terms.emplace_back(f, c.strName);
    }
    if (pLat) {
      comb.AddComponent(CASE_KIND_STATIC, pLat->nKey, dLatFactor);
      terms.emplace_back(dLatFactor, pLat->strName);
    }
    comb.strName = CClassPLcom::JoinTerms(terms);
    out.push_back(std::move(comb));
  };
  if (!pLateral) {
    make(nullptr, 0.0);
    return;
  }
  // A row of DL 1.2, LL 1.0 and W 1.3 with wind cases WX and WY gives four combinations: WX at
  // +1.3 and -1.3, then WY at +1.3 and -1.3.
  for (const T_CASE& c : byType.at(pLateral->strType)) {
    make(&c, pLateral->dFactor);
    make(&c, -pLateral->dFactor);
  }
}

}  // namespace

bool CAutoLcomCtrl::LoadTableText(const std::string& text, std::string* strError) {
  std::vector<T_RULE_SET> sets;
  std::string error;
  if (!Parse(text, sets, error)) {
    if (strError) *strError = error;
    return false;
  }
  // The old table is destroyed here, so a pointer obtained earlier from GetTable must not be used
  // after a successful load.
  Table() = std::make_unique<std::vector<T_RULE_SET>>(std::move(sets));
  return true;
}

bool CAutoLcomCtrl::LoadTable(const std::filesystem::path& path, std::string* strError) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (strError) *strError = path.string() + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!LoadTableText(text.str(), &error)) {
    if (strError) *strError = path.string() + ": " + error;
    return false;
  }
  return true;
}

const std::vector<CAutoLcomCtrl::T_RULE_SET>* CAutoLcomCtrl::GetTable(std::string* strError) {
  // A failed load leaves the table null, so the next call tries the file again.
  if (!Table() && !LoadTable(std::filesystem::path(CProduct::GetProgramPath()) / kTableFile, strError)) return nullptr;
  return Table().get();
}

// m_pDB stays null when neither a database nor a document is there; Generate then finds no cases
// and returns TRUE with no combinations.
CAutoLcomCtrl::CAutoLcomCtrl(const DB_CDataBase* pDBPost) : m_pDB(pDBPost) {
  if (!m_pDB && CDBDoc::m_pDBDoc) m_pDB = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost();
}

BOOL CAutoLcomCtrl::Generate(CClassPLcom::RecordMap& combs, std::string* strError) const {
  combs.clear();
  const std::vector<T_RULE_SET>* pTable = GetTable(strError);
  if (!pTable) return FALSE;
  std::map<std::string, std::vector<T_CASE>> byType;
  // Cases enter each type's list in the order of the record map, which fixes their order within
  // the combinations.
  if (const CClassPStld* pStld = m_pDB ? m_pDB->GetTable<CClassPStld>() : nullptr)
    for (const auto& [key, rec] : pStld->GetRecords()) byType[rec.strType].push_back({key, rec.strName});
  UINT nKey = 0;
  for (const T_RULE_SET& set : *pTable) {
    std::vector<T_PLCOM_D> made;
    for (const auto& row : set.rows) ExpandRow(row, byType, set.nLoadType, made);
    // A set that made nothing uses up no key and gets no envelope.
    if (made.empty()) continue;
    T_PLCOM_D env;
    env.strName = set.strEnvelope;
    env.nLoadType = set.nLoadType;
    env.nEnvelope = 1;
    for (T_PLCOM_D& c : made) {
      // Keys run on across sets: if the first set makes four combinations, they take 1 to 4, its
      // envelope takes 5 and the next set starts at 6. The envelope must be stored after them
      // because it refers to their keys.
      combs[++nKey] = std::move(c);
      env.AddComponent(CASE_KIND_COMBINATION, nKey, 1.0);
    }
    combs[++nKey] = std::move(env);
  }
  return TRUE;
}

BOOL CAutoLcomCtrl::GenerateLoadComb_ZQK(std::vector<T_LCOM_D>& combs) const {
  combs.clear();
  CClassPLcom::RecordMap made;
  if (!Generate(made)) return FALSE;
  for (const auto& [key, c] : made) {
    if (c.nEnvelope) continue;
    T_LCOM_D row;
    // Numbers count only the rows kept, so they differ from the keys after the first envelope: key
    // 6 in the example of Generate becomes number 5.
    row.nNumber = static_cast<int>(combs.size()) + 1;
    row.nKind = c.nLoadType;
    row.strName = c.strName;
    // The item type can be fixed because ExpandRow adds only static cases, and the envelopes,
    // which refer to combinations, were skipped above.
    for (size_t i = 0; i < c.GetComponentCount(); ++i)
      row.items.push_back({T_LCOM_D::ITEM_STATIC_CASE, static_cast<int>(c.caseKeys[i]), c.factors[i]});
    combs.push_back(std::move(row));
  }
  return TRUE;
}
