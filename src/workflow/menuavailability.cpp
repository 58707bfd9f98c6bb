/*
 * Decides from a snapshot of result flags whether a command id may run. ReadMenuResultState fills
 * the snapshot from the current document and its result controllers; the two-argument
 * IsMenuCommandAvailable only tests it, so one snapshot can answer many ids, while the
 * one-argument form takes a fresh one per call. The fixed lists sort the ids into groups, and an
 * id in no group stays available.
 */
#include "menuavailability.h"

#include <algorithm>
#include <array>

#include "platform/db/dbdoc.h"
#include "platform/db/results/postctrl4dgn.h"

namespace {

// Commands that need result mode.
constexpr std::array<UINT, 62> kPostModeCommands = {
    243,   244,   32883, 32884, 32885, 32930, 32932, 32934, 32943, 32946, 33007, 33008, 33009, 33010, 33011, 33012,
    33013, 33014, 33015, 33016, 33017, 33018, 33112, 33134, 33150, 33151, 33152, 33153, 33154, 33609, 33654, 33686,
    33696, 33725, 33771, 33773, 33789, 33790, 33792, 33826, 33828, 34077, 34081, 34082, 34083, 34095, 34096, 34097,
    34128, 34139, 34192, 34193, 34195, 34196, 34197, 34198, 34215, 34216, 34217, 34262, 34263, 34608};
// Design tables: result mode, a design controller and concrete design results.
constexpr std::array<UINT, 3> kDesignTableCommands = {33802, 33818, 33976};
// Pushover result tables.
constexpr std::array<UINT, 18> kPushoverCommands = {34290, 34315, 34316, 34317, 34318, 34319, 34321, 34322, 34323,
                                                    34324, 34325, 34422, 34423, 34424, 34425, 34426, 34509, 34510};
// Nonlinear time-history result tables.
constexpr std::array<UINT, 7> kTimeHistoryCommands = {34299, 34300, 34301, 34302, 34303, 34427, 34428};

constexpr UINT kPreModeCommand = 33004;
constexpr UINT kPostModeCommand = 33005;

template <size_t N>
bool In(const std::array<UINT, N>& ids, UINT nID) {
  return std::find(ids.begin(), ids.end(), nID) != ids.end();
}

}  // namespace

// Resets the state before looking for a document, so a false return leaves default flags and not
// those of an earlier call.
bool ReadMenuResultState(T_MENU_RESULT_STATE& state) {
  state = T_MENU_RESULT_STATE{};
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return false;
  state.bPostMode = pDoc->IsPostMode() != FALSE;
  const CPostCtrl* pPost = pDoc->GetPostCtrl();
  state.bPostEnable = pPost->IsPostEnable() != FALSE;
  state.bPushover = pPost->IsPostEnablePushover() != FALSE;
  state.bTimeHistory = pPost->IsPostEnableInelasticTMHS() != FALSE;
  // Without a design controller the three concrete flags keep the false set by the reset.
  if (const CPostCtrl4Dgn* pDgn = CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST()) {
    state.bDesignCtrl = true;
    state.bConcreteBeam = pDgn->IsConcreteDesignResultEnableBeam() != FALSE;
    state.bConcreteColumn = pDgn->IsConcreteDesignResultEnableColumn() != FALSE;
    state.bConcreteWall = pDgn->IsConcreteDesignResultEnableWall() != FALSE;
  }
  return true;
}

// The first group that holds the id decides, so an id entered in two lists would follow the
// earlier test. For example, 33802 with bPostMode, bDesignCtrl and only bConcreteWall set gives
// TRUE; clear bPostMode and it gives FALSE whatever the other flags say.
BOOL IsMenuCommandAvailable(UINT nID, const T_MENU_RESULT_STATE* pState) {
  // With these default flags 33004 is available, since result mode is off, and 33005 is not.
  static const T_MENU_RESULT_STATE kNoDocument;
  const T_MENU_RESULT_STATE& s = pState ? *pState : kNoDocument;
  bool bAvailable = true;
  if (In(kPostModeCommands, nID))
    bAvailable = s.bPostMode;
  else if (nID == kPreModeCommand)
    bAvailable = !s.bPostMode;
  else if (nID == kPostModeCommand)
    bAvailable = s.bPostEnable;
  else if (In(kDesignTableCommands, nID))
    bAvailable = s.bPostMode && s.bDesignCtrl && (s.bConcreteBeam || s.bConcreteColumn || s.bConcreteWall);
  else if (In(kPushoverCommands, nID))
    bAvailable = s.bPushover;
  else if (In(kTimeHistoryCommands, nID))
    bAvailable = s.bTimeHistory;
  return bAvailable ? TRUE : FALSE;
}

BOOL IsMenuCommandAvailable(UINT nID) {
  T_MENU_RESULT_STATE state;
  return IsMenuCommandAvailable(nID, ReadMenuResultState(state) ? &state : nullptr);
}
