/*
 * Reads a menu's JSON file into a tree of CMenuNode. Load finds the path, LoadFile opens and
 * parses the file, and ReadItems turns each list into nodes, calling itself for sub-menus. An
 * unsound item throws, and LoadFile turns that into null, so a caller gets the whole menu or none.
 */
#include "menuresource.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/base/testenv.h"

namespace {

// Sub-menus nest at most this deep (the top level counts).
constexpr int kMaxDepth = 8;

std::vector<CMenuNode> ReadItems(const nlohmann::json& items, int nDepth) {
  if (!items.is_array()) throw std::runtime_error("\"items\" is not a list");
  // The top-level list has depth 1, so a list at depth 8 is read and one at depth 9 is refused,
  // which bounds the recursion.
  if (nDepth > kMaxDepth) throw std::runtime_error("menus nest too deep");
  std::vector<CMenuNode> nodes;
  nodes.reserve(items.size());
  for (const nlohmann::json& item : items) {
    if (!item.is_object()) throw std::runtime_error("an item is not an object");
    // Tested before the text, because a separator has none and would be refused below.
    if (item.empty()) {
      nodes.push_back(CMenuNode::Separator());
      continue;
    }
    const std::string text = item.value("text", std::string());
    if (text.empty()) throw std::runtime_error("an item has no text");
    // An item with both "items" and "id" becomes a sub-menu; its id is not looked at.
    if (item.contains("items")) {
      nodes.push_back(CMenuNode::Popup(text, ReadItems(item["items"], nDepth + 1)));
    } else {
      const nlohmann::json& id = item.value("id", nlohmann::json());
      // Negative numbers, fractions and strings are refused here. The range is tested before
      // narrowing: with a 32-bit UINT, 4294967296 would otherwise wrap to 0.
      if (!id.is_number_unsigned() || id.get<unsigned long long>() == 0 ||
          id.get<unsigned long long>() > std::numeric_limits<UINT>::max())
        throw std::runtime_error("\"" + text + "\" has no command id");
      nodes.push_back(CMenuNode::Command(text, id.get<UINT>()));
    }
  }
  return nodes;
}

}  // namespace

std::filesystem::path CMenuResource::GetMenuFile(UINT nMenuID) {
  return std::filesystem::path(CProduct::GetProgramPath()) / "res" / "menus" / (std::to_string(nMenuID) + ".json");
}

std::shared_ptr<const CMenuNode> CMenuResource::Load(UINT nMenuID) { return LoadFile(GetMenuFile(nMenuID)); }

// On success strError is left as it was, so the returned pointer tells the outcome, not the text.
std::shared_ptr<const CMenuNode> CMenuResource::LoadFile(const std::filesystem::path& file, std::string* strError) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (strError) *strError = file.string() + ": cannot be read";
    return nullptr;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(in);
    if (!doc.is_object() || !doc.contains("items")) throw std::runtime_error("no \"items\"");
    return std::make_shared<const CMenuNode>(CMenuNode::Popup(std::string(), ReadItems(doc["items"], 1)));
  } catch (const std::exception& e) {
    if (strError) *strError = file.string() + ": " + e.what();
    return nullptr;
  }
}
