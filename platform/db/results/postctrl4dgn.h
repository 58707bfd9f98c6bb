// The design side of the post controller: whether design results exist, per material and member
// kind, and the strength ratio of an analysis member. Like CPostCtrl's, the flags are functions of
// the stored run records.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/postctrl.h"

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

 private:
  BOOL Flag(EPostFlag nFlag) const;
  DB_CDataBase* GetDB() const;

  mutable CPostCtrl m_post;
  DB_CDataBase* m_pDBOverride = nullptr;
};
