// The steel catalogue of the design and drawing data: anchor, high-tension and stud bolts with
// their sizes, the rib layouts of base plates and the anchor-bolt layouts by bolt count (the data
// table res/catalogues/steelbolts.json beside the program; docs/steel-catalogue.md gives the
// sources), and the layouts of ribs and bolts made from them.
//
// Sizes are in millimetres, as the catalogue gives them. A name the catalogue does not hold has
// every size 0. The file is read at first use; a file that cannot be read leaves the catalogue
// empty (every list empty), and LoadCatalogue names the fault.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/dgnkrdrawing.h"

// One rib of a base plate in plan: from (x1, y1) at the column to (x2, y2) at the plate's edge,
// along the angle (degrees).
struct DGN_RIBPLATE_D {
  double dX1 = 0.0;
  double dY1 = 0.0;
  double dAngle = 0.0;
  double dX2 = 0.0;
  double dY2 = 0.0;
  bool operator==(const DGN_RIBPLATE_D&) const = default;
};

// One bolt position in plan.
struct BOLT_COORDINATE {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const BOLT_COORDINATE&) const = default;
};

// The bolts of a connection: whether each of the two bolt groups is there, eight values of each
// group (rows, pitch, gauge, edge distance, length, width, 0, 0), the positions of each group
// and, per group, its distinct x and y positions.
struct HTBOLT_COORDINATE {
  std::uint8_t bGroup1 = 0;
  std::uint8_t bGroup2 = 0;
  std::array<double, 8> dGroup1{};
  std::array<double, 8> dGroup2{};
  std::vector<BOLT_COORDINATE> positions1;
  std::vector<BOLT_COORDINATE> positions2;
  std::array<std::vector<double>, 4> lines;  // x and y of group 1, x and y of group 2

  void Clear() { *this = HTBOLT_COORDINATE{}; }
};

class CDB_SteelDataTool {
 public:
  static constexpr const char* kCatalogueFile = "res/catalogues/steelbolts.json";

  // Reads the catalogue from a file or a text: false, with the fault, when it cannot be read or
  // is not a catalogue (the catalogue in use stays).
  static bool LoadCatalogue(const std::string& path, std::string* strError = nullptr);
  static bool LoadCatalogueText(const std::string& text, std::string* strError = nullptr);

  // The names of each kind of bolt, in catalogue order.
  static void GetList_AnchorBolt(std::vector<std::string>& names);
  static void GetList_HighTensionBolt(std::vector<std::string>& names);
  static void GetList_StudBolt(std::vector<std::string>& names);

  static double GetDiameter_AnchorBolt(const std::string& name);
  static double GetDiameter_AnchorNut(const std::string& name);
  static double GetDiameter_AnchorWasher(const std::string& name);
  static double GetThickness_AnchorNut(const std::string& name);
  static double GetThickness_AnchorWasher(const std::string& name);
  static double GetDiameter_HTBolt(const std::string& name);
  static double GetDiameter_HTNut(const std::string& name);
  static double GetDiameter_HTWasher(const std::string& name);
  static double GetThickness_HTNut(const std::string& name);
  static double GetThickness_HTWasher(const std::string& name);
  static double GetThickness_HTBoltHead(const std::string& name);
  static double GetDiameter_StudBolt(const std::string& name);
  static double GetDiameter_StudHead(const std::string& name);
  static double GetThickness_StudHead(const std::string& name);
  static double GetMinLength_StudBolt(const std::string& name);

  // The ribs of the plate's rib layout, each from the column face to the plate's edge (the list
  // is replaced; empty for a layout the catalogue does not hold).
  static void CreateRibPlate(const T_GUSBP_D& plate, std::vector<DGN_RIBPLATE_D>& ribs);
  // The anchor bolts of the plate's bolt count, at the edge distance from the plate's edges
  // (the list is replaced; empty for a count the catalogue does not hold).
  static void CreateCoordinate_AnchorBolt(const T_GUSBP_D& plate, std::vector<BOLT_COORDINATE>& bolts);
  // The bolts of a connection: the first group of m rows in two columns (one for kind 2), the
  // second of n rows in four columns (none for kind 2).
  static void CreateCoordinate_HTBolt(const T_GUSBC_D& conn, HTBOLT_COORDINATE& coord);
};
