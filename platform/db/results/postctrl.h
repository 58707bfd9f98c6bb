// The post controller: whether results exist, which load case is current, and the values of the
// current case in the user's units.
//
// Every presence flag is a function of the stored tables (the run records, the set directory and
// the record counts), never a value someone sets: a model file opened with results answers as the
// run that made them did. The rules are one data table (GetFlagTable). Stale results keep their
// flags: they stay readable.
//
// Queries read the set of the case selected with SelectLoadComb and convert the stored SI values
// into the current force and length units of the unit control (moments in force × length,
// rotations in radians). A query with nothing selected, an unknown key or no row answers 0 and
// leaves the record untouched. A selected combination without a set of its own answers the sum of
// factor × each component's stored value, added up at the moment it is asked; an envelope
// answers, value by value, the largest (part 1) or the smallest (part 2) over its combinations.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultvalues.h"

class DB_CDataBase;
class CPostCtrl;

// The kind of a case address that names a load combination (its key in the combination table).
inline constexpr int CASE_KIND_COMBINATION = 2;

// The presence flags.
enum EPostFlag : int {
  POST_FLAG_STATIC,             // IsPostEnable
  POST_FLAG_EIGEN,              // IsPostEnableEigen
  POST_FLAG_PUSHOVER,           // IsPostEnablePushover
  POST_FLAG_TIME_HISTORY,       // IsPostEnableInelasticTMHS
  POST_FLAG_DESIGN,             // CPostCtrl4Dgn::IsDesignResultEnable
  POST_FLAG_RC_DESIGN,          // IsConcreteDesignResultEnable
  POST_FLAG_RC_BEAM,            // IsConcreteDesignResultEnableBeam
  POST_FLAG_RC_COLUMN,          // IsConcreteDesignResultEnableColumn
  POST_FLAG_RC_WALL,            // IsConcreteDesignResultEnableWall
  POST_FLAG_STEEL_DESIGN,       // IsSteelDesignResultEnable
  POST_FLAG_SRC_DESIGN,         // IsSrcDesignResultEnable
  POST_FLAG_CHECKER,            // model-check results
  POST_FLAG_DRAWING_INFO,       // CPostCtrl4DrawInfo::IsDrawInfoEnable
  POST_FLAG_COUNT,
};

// One row of the flag table. Of the run records of the row's run kinds (bit 1 << kind) that hold
// one of the row's families, the latest decides: the flag is TRUE when that run is done and, when
// nCountClassID is not 0, that table of the result database holds a record. A run that wrote
// other families leaves the flag as it was: its results stay readable.
struct T_POST_FLAG_ROW {
  EPostFlag nFlag;
  UINT nRunKinds;
  UINT nFamilies;
  UINT nCountClassID;
};

// The drawing-information part of the post controller.
class CPostCtrl4DrawInfo {
 public:
  explicit CPostCtrl4DrawInfo(const CPostCtrl* pPost) : m_pPost(pPost) {}
  // TRUE when reinforcement drawing data exist.
  BOOL IsDrawInfoEnable() const;

 private:
  const CPostCtrl* m_pPost;
};

class CPostCtrl {
 public:
  explicit CPostCtrl(DB_CDataBase* pDBPost = nullptr) : m_pDB(pDBPost) {}
  CPostCtrl(const CPostCtrl&) = delete;
  CPostCtrl& operator=(const CPostCtrl&) = delete;

  // The result database the controller reads.
  void SetDBPost(DB_CDataBase* pDBPost);
  DB_CDataBase* GetDBPost() const { return m_pDB; }

  // The rules of the presence flags, one row per flag.
  static const std::vector<T_POST_FLAG_ROW>& GetFlagTable();
  BOOL IsFlag(EPostFlag nFlag) const;
  // Static analysis results exist.
  BOOL IsPostEnable() const { return IsFlag(POST_FLAG_STATIC); }
  // Eigen results with at least one mode record exist.
  BOOL IsPostEnableEigen() const { return IsFlag(POST_FLAG_EIGEN); }
  BOOL IsPostEnablePushover() const { return IsFlag(POST_FLAG_PUSHOVER); }
  BOOL IsPostEnableInelasticTMHS() const { return IsFlag(POST_FLAG_TIME_HISTORY); }

  // Record counts of the result database (0 without one).
  int GetNumEigv() const;
  int GetNumConstructionStages() const;
  int GetNumPushoverCases() const;
  int GetNumTimeHistoryCases() const;

  // The frequencies (circular frequency, frequency, period, tolerance) and the mass participation
  // (ratios and running sums) of a mode numbered from 1, as stored. FALSE, the record untouched,
  // for a mode that is not stored.
  BOOL GetEiFreq(int nMode, T_FREQ_D& freq) const;
  BOOL GetEiMpam(int nMode, T_MPAM_D& mpam) const;

  // Model-check results: the check ran, it found something wrong; any check found something.
  BOOL IsCheckAvailable(UINT nCheckCode) const;
  BOOL IsCheckNoGood(UINT nCheckCode) const;
  BOOL ExistNoGoodResult() const;

  CPostCtrl4DrawInfo* GetPostCtrl4DrawInfo() { return &m_drawInfo; }

  // Fills lc for a case address (kinds 1, 4, 9, 16, 17, 26, 29, 30: a one-component record named
  // after the case) or a combination (CASE_KIND_COMBINATION: the stored combination). FALSE, lc
  // untouched, when the case or combination does not exist. A case is a record of its case table
  // (static cases, spectrum cases, modes) or a stored set of its kind and key.
  BOOL MakeLoadComb(int nKind, UINT nCaseK, T_PLCOM_D& lc) const;
  // Makes lc current at the stage: a stored combination's own set when it has one, a case's set,
  // else the combination (or envelope) of the sets of its components (combinations among them
  // taken by their own sets or their components, at most kMaxCombDepth deep). FALSE, and
  // nothing selected, when a case it names has no set at the stage.
  BOOL SelectLoadComb(const T_PLCOM_D& lc, int nStage, int nMode);
  // The selected stored set (0: none, or a combination added up by the queries).
  UINT GetSelectedSet() const { return m_nSelSetK; }
  // Something is selected: a set or a combination.
  BOOL IsSelected() const { return m_nSelSetK || !m_selCombs.empty() ? TRUE : FALSE; }
  void ClearSelection() {
    m_nSelSetK = 0;
    m_selCombs.clear();
  }

  // The last argument of a query chooses an envelope's part: 2 the smallest values, any other
  // the largest.
  static constexpr int ENVELOPE_PART_MAX = 1;
  static constexpr int ENVELOPE_PART_MIN = 2;
  static constexpr int kMaxCombDepth = 4;

  // Values of the selected set in the current units; nonzero when pRec was filled.
  BOOL GetDisp(UINT nNodeK, T_DISP_D* pRec, void* pReserved1 = nullptr, void* pReserved2 = nullptr,
               int nReserved = 0) const;
  BOOL GetReac(UINT nNodeK, T_REAC_D* pRec, void* pReserved1 = nullptr, void* pReserved2 = nullptr,
               int nReserved = 0) const;
  BOOL GetMbgd(UINT nPMembK, T_STRG_D* pRec, void* pReserved1 = nullptr, void* pReserved2 = nullptr,
               int nReserved = 0) const;
  BOOL GetMbcl(UINT nPMembK, T_MBCL_D* pRec, void* pReserved1 = nullptr, void* pReserved2 = nullptr,
               int nReserved = 0) const;
  BOOL GetMbbr(UINT nPMembK, T_MBBR_D* pRec, void* pReserved1 = nullptr, void* pReserved2 = nullptr,
               int nReserved = 0) const;
  BOOL GetMbwg(UINT nWallSeqK, T_MBWG_D* pRec, void* pReserved1 = nullptr, void* pReserved2 = nullptr,
               int nReserved = 0) const;
  BOOL GetMbwc(UINT nWallSeqK, T_MBWC_D* pRec, void* pReserved1 = nullptr, void* pReserved2 = nullptr,
               int nReserved = 0) const;

  // The largest displacement in magnitude along X (nDir 1) or Y (nDir 0), with its sign, over the
  // story nodes of the highest story (storynodes.h) under the selected case or combination, and
  // its node; in the current length unit. FALSE, the values untouched, when nothing is selected
  // or the top story has no displacement.
  BOOL GetMaxDispAtTopStory(int nDir, double& dValue, UINT& nNodeK) const;
  // The most negative Z displacement of any node under the dead-load case (nKind 0, the first
  // case of type D) or the first live-load case (nKind 1), in the current length unit. FALSE,
  // dValue untouched, without that case or its results.
  BOOL GetMinVertDisp(int nKind, double& dValue) const;

  // A length in metres, a force in newtons, in the current unit.
  static double ToLength(double v);
  static double ToForce(double v);

  // Set by a run that restores the command pane itself: the next restore only clears it.
  BOOL IsSkipRestoreOnce() const { return m_bSkipRestoreOnce ? TRUE : FALSE; }
  void SetSkipRestoreOnce(BOOL b) { m_bSkipRestoreOnce = b != FALSE; }

 private:
  template <class TABLE>
  const TABLE* Table() const;
  template <class TABLE, class T_REC>
  BOOL GetValue(UINT nEntityK, T_REC* pRec, bool bMemberForces, int nPart) const;
  // One stored set times its factor.
  struct T_SEL_TERM {
    UINT nSetK = 0;
    double dFactor = 0.0;
  };
  using SelComb = std::vector<T_SEL_TERM>;
  // Appends the terms of comb times dFactor; false when a case has no set.
  bool ExpandComb(const T_PLCOM_D& comb, double dFactor, int nStage, int nDepth, SelComb& terms) const;

  DB_CDataBase* m_pDB;
  std::vector<SelComb> m_selCombs;  // the selected combination, or an envelope's combinations
  CPostCtrl4DrawInfo m_drawInfo{this};
  UINT m_nSelSetK = 0;
  int m_nSelMode = 0;
  bool m_bSkipRestoreOnce = false;
};
