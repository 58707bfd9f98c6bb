// The developer dialog's edits of the modelling database. Each is one undoable step; FALSE
// (nothing changed) when there is no database, a table it needs is missing or a write failed
// (the whole step rolled back).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;
struct T_FMAT_D;

class CDebugModelEdits {
 public:
  // Deletes every slab segment and then every member relation (the nodes stay), in one step
  // named as node creation ("IDS_DB_MODELER_Create_Point").
  static BOOL RemoveSegmentData(DB_CDataBase* pDB);

  // The default finish groups (DefaultGroups, in order) in one step "Add Default Finish
  // Material": a group of that name is replaced (its key kept), else added; a group whose slice
  // of the defaults is there in full gets those materials added under new keys, in its group.
  // Without defaults nothing changes. The first overload takes CClassFmat::GetDefaultData.
  static BOOL AddDefaultFinishes(DB_CDataBase* pDB);
  static BOOL AddDefaultFinishes(DB_CDataBase* pDB, const std::vector<T_FMAT_D>& defaults);

  struct T_DEFAULT_GROUP {
    const char* pszName;
    int nKind;      // T_FGRP_D::nKind
    size_t nFirst;  // the group's slice of the default materials, first to last index
    size_t nLast;
  };
  static const std::vector<T_DEFAULT_GROUP>& DefaultGroups();

  // Imports a fixed small model through the text model importer: story "1F", four columns, four
  // beams, two walls, a slab and an opening in wall 9 (docs/text-model.md).
  static BOOL GenerateSimpleModel(DB_CDataBase* pDB);
  // Its lines, without their line ends.
  static const std::vector<std::string>& GetSimpleModelLines();
};
