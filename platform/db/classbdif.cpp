#include "classbdif.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/base/testenv.h"

namespace {

struct T_BDIF_USE {
  std::string strName;
  std::vector<std::string> subUses;
};

std::unique_ptr<std::vector<T_BDIF_USE>>& BdifUseTable() {
  static std::unique_ptr<std::vector<T_BDIF_USE>> table;
  return table;
}

const std::vector<T_BDIF_USE>& BdifUses() {
  if (!BdifUseTable())
    CClassBdif::LoadUseTable(std::filesystem::path(CProduct::GetProgramPath()) / CClassBdif::kUseTableFile);
  return *BdifUseTable();
}

}  // namespace

void T_BDIF_D::Serialize(CDBArchive& ar) {
  ar.Field(strProjectName);
  ar.Field(strLocation1);
  ar.Field(strLocation2);
  ar.Field(strLocation3);
  ar.Field(dFloorArea);
  ar.Field(dBearingCapacity);
  ar.Field(dWaterLevel);
  ar.Field(nUseIndex);
  ar.Field(nUseSubIndex);
  ar.Field(nGroundKind);
  ar.Field(nEnvironmentKind);
  ar.Field(nStructureType);
  ar.Field(nStructureMaterial);
}

BOOL CClassBdif::LoadUseTable(const std::filesystem::path& path, std::string* strError) {
  BdifUseTable() = std::make_unique<std::vector<T_BDIF_USE>>();
  auto fail = [&](const std::string& why) {
    if (strError) *strError = path.string() + ": " + why;
    BdifUseTable()->clear();
    return FALSE;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("uses") || !root["uses"].is_array())
    return fail("no list \"uses\"");
  for (const nlohmann::json& use : root["uses"]) {
    if (!use.is_object() || !use.contains("name") || !use["name"].is_string()) return fail("a use without a name");
    T_BDIF_USE rec{use["name"].get<std::string>(), {}};
    if (use.contains("subUses")) {
      if (!use["subUses"].is_array()) return fail("\"subUses\" is no list");
      for (const nlohmann::json& sub : use["subUses"]) {
        if (!sub.is_string()) return fail("a detailed use that is no text");
        rec.subUses.push_back(sub.get<std::string>());
      }
    }
    BdifUseTable()->push_back(std::move(rec));
  }
  return TRUE;
}

std::string CClassBdif::GetBuildingUseByIndexCategory1(int nIndex) {
  const std::vector<T_BDIF_USE>& uses = BdifUses();
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= uses.size()) return {};
  return uses[static_cast<size_t>(nIndex)].strName;
}

std::string CClassBdif::GetBuildingUseByIndexCategory2(int nIndex, int nSubIndex) {
  const std::vector<T_BDIF_USE>& uses = BdifUses();
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= uses.size()) return {};
  const std::vector<std::string>& subs = uses[static_cast<size_t>(nIndex)].subUses;
  if (nSubIndex < 0 || static_cast<size_t>(nSubIndex) >= subs.size()) return {};
  return subs[static_cast<size_t>(nSubIndex)];
}
