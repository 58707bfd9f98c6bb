/*
 * Holds one steel catalogue for the process, read from JSON, and turns plate and connection
 * records into rib and bolt positions. The first lookup loads the default file through Get, and a
 * successful load later puts another catalogue in its place. The readers report faults by
 * throwing, and LoadCatalogueText turns these into its return value and error text. Sizes are
 * found by bolt name and position in a list, while layouts hold factors that are scaled to the
 * plate at hand. Nothing locks the catalogue, so a load must not overlap with lookups on another
 * thread.
 */
#include "dbsteeldatatool.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/base/testenv.h"

namespace {

using json = nlohmann::json;

// The sizes have no names of their own here: a value's index is its only meaning, fixed by the
// size-name lists below.
struct T_BOLT_SIZES {
  std::string strName;
  std::vector<double> values;  // in the order of the kind's size names
};

struct T_STEEL_CATALOGUE {
  std::vector<T_BOLT_SIZES> anchorBolts;
  std::vector<T_BOLT_SIZES> htBolts;
  std::vector<T_BOLT_SIZES> studBolts;
  std::map<int, std::vector<std::pair<double, double>>> ribLayouts;     // kind: directions
  std::map<int, std::vector<std::pair<double, double>>> anchorLayouts;  // count: unit positions
};

// The size names of each kind, in the order they are kept.
const std::vector<const char*> kAnchorSizes = {"bolt", "nut", "washer", "nutThickness", "washerThickness"};
// The getters at the end of the lookup section use fixed indexes into these lists. Reordering a
// list, or inserting a name in the middle, changes what they return with no error from the
// compiler; a new size belongs at the end.
const std::vector<const char*> kHTSizes = {"bolt", "nut", "washer", "nutThickness", "washerThickness", "headThickness"};
const std::vector<const char*> kStudSizes = {"stud", "head", "headThickness", "minLength"};

// Null until the first load or lookup. The function static also makes it usable from the
// initialisation of other units.
std::unique_ptr<T_STEEL_CATALOGUE>& Catalogue() {
  static std::unique_ptr<T_STEEL_CATALOGUE> p;
  return p;
}

// When the default file fails, an empty catalogue is stored, so later lookups do not try the file
// again; an explicit load can still replace it. The reference lasts until the next successful
// load, which frees the old catalogue.
const T_STEEL_CATALOGUE& Get() {
  if (!Catalogue()) {
    const std::string path = (std::filesystem::path(CProduct::GetProgramPath()) / CDB_SteelDataTool::kCatalogueFile).string();
    if (!CDB_SteelDataTool::LoadCatalogue(path)) Catalogue() = std::make_unique<T_STEEL_CATALOGUE>();
  }
  return *Catalogue();
}

// Thrown by the readers below to leave nested loops at once, with the place of the fault in its
// text.
struct CFault {
  std::string what;
};

double Number(const json& v, const std::string& path) {
  if (!v.is_number()) throw CFault{path + ": not a number"};
  const double d = v.get<double>();
  // Zero passes as a size; a negative value is a fault.
  if (!std::isfinite(d) || d < 0.0) throw CFault{path + ": not a size"};
  return d;
}

// A kind that the text does not have gives an empty list, but one bad row rejects the whole
// catalogue. The path pinpoints it, as in "studBolts[2].head: missing".
std::vector<T_BOLT_SIZES> ReadBolts(const json& root, const char* kind, const std::vector<const char*>& sizes) {
  std::vector<T_BOLT_SIZES> out;
  if (!root.contains(kind)) return out;
  const json& list = root.at(kind);
  if (!list.is_array()) throw CFault{std::string(kind) + ": not a list"};
  std::set<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string path = std::string(kind) + "[" + std::to_string(i) + "]";
    const json& row = list[i];
    if (!row.is_object() || !row.contains("name") || !row.at("name").is_string())
      throw CFault{path + ": no name"};
    T_BOLT_SIZES b;
    b.strName = row.at("name").get<std::string>();
    // Lookups stop at the first row with a name, so a second row of the same name could never be
    // reached.
    if (!names.insert(b.strName).second) throw CFault{path + ": the name " + b.strName + " twice"};
    for (const char* s : sizes) {
      if (!row.contains(s)) throw CFault{path + "." + s + ": missing"};
      b.values.push_back(Number(row.at(s), path + "." + s));
    }
    out.push_back(std::move(b));
  }
  return out;
}

std::map<int, std::vector<std::pair<double, double>>> ReadLayouts(const json& root, const char* kind, const char* key,
                                                                  const char* points) {
  std::map<int, std::vector<std::pair<double, double>>> out;
  if (!root.contains(kind)) return out;
  const json& list = root.at(kind);
  if (!list.is_array()) throw CFault{std::string(kind) + ": not a list"};
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string path = std::string(kind) + "[" + std::to_string(i) + "]";
    const json& row = list[i];
    // The tests run left to right, so at() is asked for a key only after contains() has found it,
    // and a wrong row gets this message and not the JSON library's own.
    if (!row.is_object() || !row.contains(key) || !row.at(key).is_number_integer() || !row.contains(points) ||
        !row.at(points).is_array())
      throw CFault{path + ": not a layout"};
    std::vector<std::pair<double, double>> pts;
    for (const json& p : row.at(points)) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw CFault{path + "." + points + ": not a pair"};
      const double x = p[0].get<double>();
      const double y = p[1].get<double>();
      // The pairs are factors of half the plate or of the bolts' reach, with 1.0 at the limit, so
      // they may be negative but not larger than 1 in size.
      if (std::fabs(x) > 1.0 || std::fabs(y) > 1.0) throw CFault{path + "." + points + ": beyond the plate"};
      pts.emplace_back(x, y);
    }
    // emplace does not overwrite an entry, so a repeated key shows up as a failed insertion.
    if (!out.emplace(row.at(key).get<int>(), std::move(pts)).second) throw CFault{path + ": a layout twice"};
  }
  return out;
}

// An unknown name and an index past the row's values both give 0, so callers cannot tell these
// from a size recorded as 0.
double Size(const std::vector<T_BOLT_SIZES>& list, const std::string& name, size_t index) {
  for (const T_BOLT_SIZES& b : list)
    if (b.strName == name) return index < b.values.size() ? b.values[index] : 0.0;
  return 0.0;
}

void Names(const std::vector<T_BOLT_SIZES>& list, std::vector<std::string>& names) {
  names.clear();
  for (const T_BOLT_SIZES& b : list) names.push_back(b.strName);
}

// The distinct values, ascending.
std::vector<double> Lines(const std::vector<BOLT_COORDINATE>& pts, bool bX) {
  // Values are compared exactly. Bolts of one row or column share a line because their coordinate
  // comes from the same expression with the same inputs.
  std::set<double> v;
  for (const BOLT_COORDINATE& p : pts) v.insert(bX ? p.x : p.y);
  return {v.begin(), v.end()};
}

}  // namespace

bool CDB_SteelDataTool::LoadCatalogueText(const std::string& text, std::string* strError) {
  try {
    const json root = json::parse(text);
    if (!root.is_object()) throw CFault{"not a catalogue"};
    auto cat = std::make_unique<T_STEEL_CATALOGUE>();
    cat->anchorBolts = ReadBolts(root, "anchorBolts", kAnchorSizes);
    cat->htBolts = ReadBolts(root, "highTensionBolts", kHTSizes);
    cat->studBolts = ReadBolts(root, "studBolts", kStudSizes);
    cat->ribLayouts = ReadLayouts(root, "ribLayouts", "kind", "directions");
    cat->anchorLayouts = ReadLayouts(root, "anchorLayouts", "count", "positions");
    // This comes after all five sections have been read: a fault in the last one throws before
    // this line and leaves the old catalogue untouched.
    Catalogue() = std::move(cat);
    return true;
  } catch (const json::exception& e) {
    if (strError) *strError = e.what();
  } catch (const CFault& f) {
    if (strError) *strError = f.what;
  }
  return false;
}

bool CDB_SteelDataTool::LoadCatalogue(const std::string& path, std::string* strError) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (strError) *strError = path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // A local text takes the fault because strError may be null, and the path can then be put in
  // front of it.
  std::string error;
  if (!LoadCatalogueText(text.str(), &error)) {
    if (strError) *strError = path + ": " + error;
    return false;
  }
  return true;
}

void CDB_SteelDataTool::GetList_AnchorBolt(std::vector<std::string>& names) { Names(Get().anchorBolts, names); }
void CDB_SteelDataTool::GetList_HighTensionBolt(std::vector<std::string>& names) { Names(Get().htBolts, names); }
void CDB_SteelDataTool::GetList_StudBolt(std::vector<std::string>& names) { Names(Get().studBolts, names); }

// The last argument is the index in kAnchorSizes: 0 bolt, 1 nut, 2 washer, 3 nut thickness, 4
// washer thickness.
double CDB_SteelDataTool::GetDiameter_AnchorBolt(const std::string& n) { return Size(Get().anchorBolts, n, 0); }
double CDB_SteelDataTool::GetDiameter_AnchorNut(const std::string& n) { return Size(Get().anchorBolts, n, 1); }
double CDB_SteelDataTool::GetDiameter_AnchorWasher(const std::string& n) { return Size(Get().anchorBolts, n, 2); }
double CDB_SteelDataTool::GetThickness_AnchorNut(const std::string& n) { return Size(Get().anchorBolts, n, 3); }
double CDB_SteelDataTool::GetThickness_AnchorWasher(const std::string& n) { return Size(Get().anchorBolts, n, 4); }
// The first five indexes mean the same as for anchor bolts; 5 is the head thickness, which
// kHTSizes alone has.
double CDB_SteelDataTool::GetDiameter_HTBolt(const std::string& n) { return Size(Get().htBolts, n, 0); }
double CDB_SteelDataTool::GetDiameter_HTNut(const std::string& n) { return Size(Get().htBolts, n, 1); }
double CDB_SteelDataTool::GetDiameter_HTWasher(const std::string& n) { return Size(Get().htBolts, n, 2); }
double CDB_SteelDataTool::GetThickness_HTNut(const std::string& n) { return Size(Get().htBolts, n, 3); }
double CDB_SteelDataTool::GetThickness_HTWasher(const std::string& n) { return Size(Get().htBolts, n, 4); }
double CDB_SteelDataTool::GetThickness_HTBoltHead(const std::string& n) { return Size(Get().htBolts, n, 5); }
// Studs have an order of their own: in kStudSizes, index 1 is the head, 2 its thickness and 3 the
// least length.
double CDB_SteelDataTool::GetDiameter_StudBolt(const std::string& n) { return Size(Get().studBolts, n, 0); }
double CDB_SteelDataTool::GetDiameter_StudHead(const std::string& n) { return Size(Get().studBolts, n, 1); }
double CDB_SteelDataTool::GetThickness_StudHead(const std::string& n) { return Size(Get().studBolts, n, 2); }
double CDB_SteelDataTool::GetMinLength_StudBolt(const std::string& n) { return Size(Get().studBolts, n, 3); }

void CDB_SteelDataTool::CreateRibPlate(const T_GUSBP_D& plate, std::vector<DGN_RIBPLATE_D>& ribs) {
  ribs.clear();
  const auto it = Get().ribLayouts.find(plate.nRibKind);
  if (it == Get().ribLayouts.end()) return;
  // The face values are used as distances from the plate's centre and are not halved, while the
  // plate's full sizes are halved below.
  const double faceX = plate.dRibValues[2];
  const double faceY = plate.dRibValues[3];
  const double halfX = plate.GetSizeX() / 2.0;
  const double halfY = plate.GetSizeY() / 2.0;
  for (const auto& [dx, dy] : it->second) {
    DGN_RIBPLATE_D r;
    // Both ends scale the same factor pair. With the pair (1, 0), a face value of 150 and a plate
    // 600 wide, the rib runs from (150, 0) to (300, 0).
    r.dX1 = dx * faceX;
    r.dY1 = dy * faceY;
    r.dX2 = dx * halfX;
    r.dY2 = dy * halfY;
    // atan2 keeps the quadrant: the pair (0, 1) gives 90 degrees, (0, -1) gives -90 and (-1, 0)
    // gives 180.
    r.dAngle = std::atan2(dy, dx) * 180.0 / M_PI;
    ribs.push_back(r);
  }
}

void CDB_SteelDataTool::CreateCoordinate_AnchorBolt(const T_GUSBP_D& plate, std::vector<BOLT_COORDINATE>& bolts) {
  bolts.clear();
  const auto it = Get().anchorLayouts.find(plate.nAnchorCount);
  if (it == Get().anchorLayouts.end()) return;
  // The reach is the distance from the centre to the outermost bolt line. A plate 600 wide with an
  // edge distance of 50 gives 250, so factors -1, 0 and 1 put bolts at -250, 0 and 250.
  const double reachX = plate.GetSizeX() / 2.0 - plate.dAnchorEdge;
  const double reachY = plate.GetSizeY() / 2.0 - plate.dAnchorEdge;
  for (const auto& [ux, uy] : it->second) bolts.push_back({ux * reachX, uy * reachY});
}

void CDB_SteelDataTool::CreateCoordinate_HTBolt(const T_GUSBC_D& c, HTBOLT_COORDINATE& h) {
  // Groups that are not made below must read as absent, with zero values and no positions,
  // whatever the caller's record held before.
  h.Clear();
  const bool bOneGroup = c.nKind == 2;
  const double gauge = c.dFurther[0];
  const double edge = c.dFurther[1];
  if (c.nBoltM > 0) {
    h.bGroup1 = 1;
    // Columns lie across y, centred on 0: a gauge of 90 gives -45 and 45, and the single column of
    // kind 2 sits on the axis.
    const std::vector<double> cols = bOneGroup ? std::vector<double>{0.0} : std::vector<double>{-gauge / 2.0, gauge / 2.0};
    for (int i = 0; i < c.nBoltM; ++i)
      for (double y : cols) h.positions1.push_back({edge + i * c.dPitchM, y});
    // The length adds an edge distance beyond the first and last rows. With 3 rows, pitch 70 and
    // edge 40, the bolts lie at x = 40, 110 and 180 and the length is 220.
    h.dGroup1 = {static_cast<double>(c.nBoltM), c.dPitchM, gauge, edge, 2.0 * edge + (c.nBoltM - 1) * c.dPitchM,
                 bOneGroup ? 2.0 * edge : gauge + 2.0 * edge, 0.0, 0.0};
  }
  // The second group is turned: its rows advance along y and its columns lie across x. It takes
  // its own pitch and gauge from dPitchN but shares the edge distance of the first group.
  if (!bOneGroup && c.nBoltN > 0) {
    h.bGroup2 = 1;
    const double pitch = c.dPitchN[0];
    const double g = c.dPitchN[1];
    for (int i = 0; i < c.nBoltN; ++i)
      for (double x : {-1.5 * g, -0.5 * g, 0.5 * g, 1.5 * g}) h.positions2.push_back({x, edge + i * pitch});
    // Four columns span three gauges: with g = 60 they stand at -90, -30, 30 and 90, and with edge
    // 40 the width is 260.
    h.dGroup2 = {static_cast<double>(c.nBoltN), pitch, g, edge, 2.0 * edge + (c.nBoltN - 1) * pitch,
                 3.0 * g + 2.0 * edge, 0.0, 0.0};
  }
  // This must follow both groups, as it reads the finished positions. Three rows in two columns
  // give three x lines and two y lines; an absent group gives two empty lists.
  h.lines = {Lines(h.positions1, true), Lines(h.positions1, false), Lines(h.positions2, true), Lines(h.positions2, false)};
}
