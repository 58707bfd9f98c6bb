// The grids of the model's tables that the table windows show: stories, nodes, members,
// sections, thicknesses, materials, supports, end releases, point loads, static load cases and
// the user's combinations. Each table's columns are described once, here.
//
// Editable cells are the record's own values (names, material constants, thicknesses, support
// and release flags, springs, loads, case names and types, combination names and load types).
// Keys, numbers the user sees, member types, references to other records and the positions that
// the geometry service keeps consistent (node coordinates and offsets, story heights) are shown
// read-only: they change through their commands, which move what depends on them.
#pragma once

#include <memory>

#include "platform/db/recordgrid.h"

enum class EModelGrid {
  Story,
  Node,
  Member,
  Section,
  Thickness,
  Material,
  Support,
  Release,
  PointLoad,
  LoadCase,
  Combination,
};

// Every described table, in the order above.
inline constexpr EModelGrid kModelGrids[] = {
    EModelGrid::Story,   EModelGrid::Node,    EModelGrid::Member,    EModelGrid::Section,
    EModelGrid::Thickness, EModelGrid::Material, EModelGrid::Support, EModelGrid::Release,
    EModelGrid::PointLoad, EModelGrid::LoadCase, EModelGrid::Combination,
};

// The grid over that table of the database; null when the database has no such table.
std::unique_ptr<IRecordGrid> MakeModelTableGrid(DB_CDataBase* pDB, EModelGrid kind);
