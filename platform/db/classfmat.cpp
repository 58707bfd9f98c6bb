/*
 * Archives finish materials and reads the default ones from a JSON file. GetDefaultData builds the
 * path beside the program and hands it to ReadDefaultData, which checks each entry and converts
 * its loads. The result goes to the caller's list; no record is added to the table here.
 */
#include "classfmat.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/testenv.h"
#include "unitctrl.h"

void T_FMAT_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(dDL);
  ar.Field(dLL);
  // Version 1 records end at the live load; reading the group from one would run past its data.
  if (ar.HasRecordVersion(2)) ar.Field(nFgrpK);
}

BOOL CClassFmat::Get(UINT nKey, T_FMAT_D& rec) const {
  const T_FMAT_D* p = Find(nKey);
  if (!p) return FALSE;
  rec = *p;
  return TRUE;
}

void CClassFmat::GetDefaultData(std::vector<T_FMAT_D>& defaults) {
  ReadDefaultData((std::filesystem::path(CProduct::GetProgramPath()) / kDefaultsFile).string(), defaults);
}

bool CClassFmat::ReadDefaultData(const std::string& path, std::vector<T_FMAT_D>& defaults, std::string* strError) {
  defaults.clear();
  // Entries read before the fault are dropped too, so a caller never gets a partial list.
  auto fault = [&](const std::string& what) {
    defaults.clear();
    if (strError) *strError = path + ": " + what;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fault("cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value, which the is_object test below
  // rejects.
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (!root.is_object() || !root.contains("finishes") || !root["finishes"].is_array())
    return fault("not a list of finishes");
  // The file's loads are in kN/m2 (force unit 2, length unit 2).
  auto load = [](const nlohmann::json& v, double& d) {
    if (!v.is_number()) return false;
    d = v.get<double>();
    if (!std::isfinite(d) || d < 0.0) return false;
    d = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 2, CUnitCtrl::KIND_PRESSURE, d);
    return true;
  };
  for (const nlohmann::json& f : root["finishes"]) {
    T_FMAT_D mat;
    // The list's size is the zero-based index of the current entry: a fault in the third reads
    // "finish 2".
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || f["name"].get<std::string>().empty())
      return fault("finish " + std::to_string(defaults.size()) + ": no name");
    mat.strName = f["name"].get<std::string>();
    if (!f.contains("dead") || !f.contains("live") || !load(f["dead"], mat.dDL) || !load(f["live"], mat.dLL))
      return fault("finish " + std::to_string(defaults.size()) + ": not a load");
    defaults.push_back(std::move(mat));
  }
  return true;
}

DB_DEFINE_TABLE(CClassFmat)
