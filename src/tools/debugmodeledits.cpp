/*
 * Edits the modelling database for the developer dialog: clears segments and relations, adds the
 * default finish groups with their materials, and imports a fixed small model. The first two open
 * a command on the database, write through its tables and end in a commit or a cancel, so a
 * refused write leaves nothing of the step behind. The import opens no command here; it hands its
 * text to CKxfImport and returns that result.
 */
#include "debugmodeledits.h"

#include "platform/base/msgdll.h"
#include "platform/db/classfgrp.h"
#include "platform/db/classfmat.h"
#include "platform/db/classmemb.h"
#include "platform/db/classprel.h"
#include "platform/db/classsegm.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/kxfimport.h"

namespace {

// Every record of the table deleted inside the open step; FALSE at the first refusal.
BOOL DeleteAll(CClassBase* pTable) {
  // The keys are gathered before the first delete, so the loop does not walk a table that shrinks
  // under it. A refusal leaves the earlier deletes in place, and the caller has to cancel the
  // step. An empty table counts as success.
  std::vector<UINT> keys;
  pTable->GetKeyList(keys);
  for (UINT k : keys)
    if (!pTable->PrivateDel(k)) return FALSE;
  return TRUE;
}

constexpr UINT kSimpleModelImportFlags = 0x9050000;

// The lines refer to each other by number: members name section 1007 or thickness 2401 and points
// 1 to 4, and the last line names member 9 and opening type 5566. A changed number has to change
// in each line that uses it.
const std::vector<std::string> kSimpleModel = {
    "*SECTION    ; Section",
    "    1007, DBUSER    , 200x400           , 1, SB , 2, 0.4, 0.2, 0, 0, 0, 0, BUILT, FIRE",
    "*THICKNESS    ; Thickness",
    "  2401, 2401, YES, 0.24",
    "*POINT    ; Point",
    "  1, 1F, 1, 0, 0, 0, 1,",
    "  2, 1F, 2, 4, 0, 0, 1,",
    "  3, 1F, 3, 4, 4, 0, 1,",
    "  4, 1F, 4, 0, 4, 0, 1,",
    "*MEMBER    ; Member",
    "  1, 1F, 1, 101, 0, 1007, , 90, 1, 1, 0, 0, 1, 0",
    "  2, 1F, 2, 101, 0, 1007, , 90, 1, 2, 0, 0, 2, 0",
    "  3, 1F, 3, 101, 0, 1007, , 90, 1, 3, 0, 0, 3, 0",
    "  4, 1F, 4, 101, 0, 1007, , 90, 1, 4, 0, 0, 4, 0",
    "  5, 1F, 5, 201, 0, 1007, , 0, 2, 4, 3, 0, 0, 5, 0",
    "  6, 1F, 6, 201, 0, 1007, , 0, 2, 3, 2, 0, 0, 6, 0",
    "  7, 1F, 7, 201, 0, 1007, , 0, 2, 2, 1, 0, 0, 7, 0",
    "  8, 1F, 8, 201, 0, 1007, , 0, 2, 1, 4, 0, 0, 8, 0",
    "  9, 1F, 9, 202, 0, 2401, , 1, NO, 2, 4, 3, 0, 0, 9, 0",
    "  10, 1F, 10, 202, 0, 2401, , 2, NO, 2, 2, 3, 0, 0, 10, 0",
    "  11, 1F, 11, 301, 0, 2401, , 1, 0, 0, 4, 1, 2, 3, 4, 0, 0, 11, 0",
    "*WALLOPEN-TYPE    ; Type of Wall Opening",
    "  5566, 1, 0.9, 1, 1.1,",
    "*WALLOPEN    ; Wall Opening",
    "       9, 5566, , MID, 0, 1.1, 0.9, 1",
};

}  // namespace

BOOL CDebugModelEdits::RemoveSegmentData(DB_CDataBase* pDB) {
  CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  CClassSegm* pSegm = pDB ? pDB->GetTable<CClassSegm>() : nullptr;
  CClassPrel* pPrel = pDB ? pDB->GetTable<CClassPrel>() : nullptr;
  if (!pMemb || !pSegm || !pPrel) return FALSE;
  // Members keep no list of their segments (a segment names its member), so the segments and
  // the relations are all there is to remove.
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODELER_Create_Point"), 2, 0, 1, CClassSegm::UR_SEGM_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  // The relations are touched only once all segments are gone, since || stops at the first
  // failure; either failure cancels both.
  if (!DeleteAll(pSegm) || !DeleteAll(pPrel)) {
    pDB->CancelCommand(&cmd);
    return FALSE;
  }
  return pDB->CommitCommand(&cmd);
}

const std::vector<CDebugModelEdits::T_DEFAULT_GROUP>& CDebugModelEdits::DefaultGroups() {
  // The slices follow on without gaps, 0 to 4, 5 to 10 and so on up to 22, so filling all groups
  // takes 23 materials.
  static const std::vector<T_DEFAULT_GROUP> groups = {
      {"주거시설", 0, 0, 4},  {"상업시설", 0, 5, 10},  {"공장 및 창고시설", 0, 11, 14}, {"공통시설", 0, 15, 19},
      {"외벽석재류", 1, 20, 20}, {"외벽조적류", 1, 21, 21}, {"목재", 1, 22, 22},
  };
  return groups;
}

BOOL CDebugModelEdits::AddDefaultFinishes(DB_CDataBase* pDB) {
  std::vector<T_FMAT_D> defaults;
  CClassFmat::GetDefaultData(defaults);
  return AddDefaultFinishes(pDB, defaults);
}

BOOL CDebugModelEdits::AddDefaultFinishes(DB_CDataBase* pDB, const std::vector<T_FMAT_D>& defaults) {
  CClassFmat* pFmat = pDB ? pDB->GetTable<CClassFmat>() : nullptr;
  CClassFgrp* pFgrp = pDB ? pDB->GetTable<CClassFgrp>() : nullptr;
  if (!pFmat || !pFgrp || defaults.empty()) return FALSE;
  CDBCommand cmd(pDB);
  cmd.SetCmd("Add Default Finish Material", 2, 0, 1, CClassFmat::UR_FMAT_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  auto fail = [&] {
    pDB->CancelCommand(&cmd);
    return FALSE;
  };
  for (const T_DEFAULT_GROUP& g : DefaultGroups()) {
    T_FGRP_D group;
    group.strName = g.pszName;
    group.nKind = g.nKind;
    UINT nGroupK = pFgrp->GetKey(group.strName);
    if (nGroupK) {
      if (!pFgrp->PrivateModify(nGroupK, group)) return fail();
    } else {
      nGroupK = pFgrp->GetNewKey();
      if (!nGroupK || !pFgrp->PrivateAdd(nGroupK, group)) return fail();
    }
    // The slice goes in only when it is there in full.
    if (defaults.size() < g.nLast + 1) continue;
    // Both ends count: 11 to 14 adds four materials. With 20 defaults the first four groups get
    // theirs, while the last three (20, 21, 22) are still written above, as groups without new
    // materials.
    for (size_t i = g.nFirst; i <= g.nLast; ++i) {
      T_FMAT_D mat = defaults[i];
      mat.nFgrpK = nGroupK;
      const UINT nMatK = pFmat->GetNewKey();
      if (!nMatK || !pFmat->TR_Add(nMatK, mat)) return fail();
    }
  }
  return pDB->CommitCommand(&cmd);
}

BOOL CDebugModelEdits::GenerateSimpleModel(DB_CDataBase* pDB) {
  if (!pDB) return FALSE;
  std::string text;
  for (const std::string& line : kSimpleModel) text += line + "\n";
  return CKxfImport(pDB).Execute(text, kSimpleModelImportFlags);
}

const std::vector<std::string>& CDebugModelEdits::GetSimpleModelLines() { return kSimpleModel; }
