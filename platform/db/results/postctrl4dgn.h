// The design side of the post controller: whether design results exist, per material and member
// kind, the strength ratio of an analysis member, and the design results of member groups,
// analysis members and elements. Like CPostCtrl's, the flags are functions of the stored run
// records.
//
// A design query answers FALSE and leaves the record untouched when the owner has no record ("no
// result", never zeros). Values leave in the current units (resultdesign.h: each record's Units);
// bar sizes, counts and texts as stored. The "...ByGroup" queries read records of member groups,
// the member queries those of analysis members, the Clmd query those of analysis elements.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultdesign.h"

class DB_CDataBase;

class CPostCtrl4Dgn {
 public:
  // A strength ratio's value when the member has no result (ratios are never negative).
  static constexpr double NO_RESULT = -1.0;

  explicit CPostCtrl4Dgn(DB_CDataBase* pDBPost = nullptr) : m_post(pDBPost) {}

  // The process's design post controller; it reads the result database of the current model
  // document unless a database was given with SetDBPost.
  static CPostCtrl4Dgn* GetPostCtrl4DgnPtr_ST();
  // The database to read (null: the current document's).
  void SetDBPost(DB_CDataBase* pDBPost) { m_pDBOverride = pDBPost; }

  BOOL IsDesignResultEnable() const { return Flag(POST_FLAG_DESIGN); }
  BOOL IsConcreteDesignResultEnable() const { return Flag(POST_FLAG_RC_DESIGN); }
  BOOL IsConcreteDesignResultEnableBeam() const { return Flag(POST_FLAG_RC_BEAM); }
  BOOL IsConcreteDesignResultEnableColumn() const { return Flag(POST_FLAG_RC_COLUMN); }
  BOOL IsConcreteDesignResultEnableWall() const { return Flag(POST_FLAG_RC_WALL); }
  BOOL IsSteelDesignResultEnable() const { return Flag(POST_FLAG_STEEL_DESIGN); }
  BOOL IsSrcDesignResultEnable() const { return Flag(POST_FLAG_SRC_DESIGN); }

  // The ratio of kind 0 or 1 of the analysis member; NO_RESULT when the member has no record
  // (a stored 0 is answered as 0).
  double GetResult4StrengthRatio(UINT nPMembK, int nKind) const;

  // The listed strength (load type 0) and allowable-stress (load type 1) combinations, envelopes
  // left out, in key order (both lists are replaced); their number.
  int Get_MaxForcesLcomCount(std::vector<UINT>& strength, std::vector<UINT>& allowable) const;

  // Beams and wall-beams of a group (each answers only its own kind of record). The further
  // arguments are the caller's and stay untouched.
  BOOL GetBeamMaxResultByGroup(UINT nGrpK, T_RBEM_D& rec, void* pReserved1 = nullptr, void* pReserved2 = nullptr) const;
  BOOL GetWbemMaxResultByGroup(UINT nGrpK, T_RBEM_D& rec, void* pReserved1 = nullptr, void* pReserved2 = nullptr) const;
  // Columns of a group, of an analysis member, and the other factors of an analysis member's
  // design (covers).
  BOOL GetColmMaxResultByGroup(UINT nGrpK, T_RCOL_D& rec, void* pReserved1 = nullptr, void* pReserved2 = nullptr) const;
  BOOL GetColmMaxResult(UINT nPMembK, int nReserved, T_RCOL_D& rec) const;
  BOOL GetMaxColmElseFactors(UINT nPMembK, UINT* pReserved1, UINT* pReserved2, UINT* pReserved3, T_RCOL_ELSE& rec,
                             int nReserved) const;
  // The SRC checks of a column group.
  BOOL GetSrcColmMaxResult(UINT nGrpK, int nReserved, T_RSRC_D& rec) const;
  // Walls of a group, of an analysis member, the other factor of an analysis member's design,
  // and the slab values of a wall (in rec.values, as many as the wall has).
  BOOL GetWallMaxResultByGroup(UINT nGrpK, T_RWAL_D& rec) const;
  BOOL GetWallMaxResult(UINT nPMembK, int nReserved, T_RWAL_D& rec) const;
  BOOL GetMaxWallElseFactors(UINT nPMembK, UINT* pReserved1, UINT* pReserved2, T_RWAL_ELSE& rec, int nReserved) const;
  BOOL ReadConcreteDesignResultWallSlab(UINT nPMembK, int nReserved, T_RSLB_D& rec) const;
  // Footings of a group.
  BOOL GetFndMaxResultByGroup(UINT nGrpK, T_RFND_D& rec) const;
  // Slabs: of a group (the four lists are the caller's and stay untouched), of an analysis
  // member, of an analysis element (the lower mat); the upper mat of an analysis member.
  BOOL GetSlabMaxResultByGroup(UINT nGrpK, T_RSLB_D& rec, UINT* pList1 = nullptr, UINT* pList2 = nullptr,
                               UINT* pList3 = nullptr, UINT* pList4 = nullptr) const;
  BOOL ReadConcreteDesignResultSlab(UINT nPMembK, int nReserved1, int nReserved2, T_RSLB_D& rec) const;
  BOOL ReadConcreteDesignResultClmd(UINT nElemK, T_RSLB_D& rec) const;
  BOOL ReadConcreteDesignResultClmdUpper(UINT nPMembK, T_RUMD_D& rec) const;
  // The base plate of a steel group and the members on it (the list is replaced; untouched
  // without a record).
  BOOL GetStlBPMaxResultByGroup(UINT nGrpK, T_RSBP_D& rec, std::vector<UINT>& members) const;

 private:
  // The record of the owner that accept takes (any when null), in the current units.
  template <class TABLE>
  BOOL ReadDesign(int nOwnerKind, UINT nOwnerK, typename TABLE::Record& rec,
                  bool (*accept)(const typename TABLE::Record&) = nullptr) const;
  BOOL Flag(EPostFlag nFlag) const;
  DB_CDataBase* GetDB() const;

  mutable CPostCtrl m_post;
  DB_CDataBase* m_pDBOverride = nullptr;
};
