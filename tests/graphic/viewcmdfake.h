// A render view that records every operation the command table calls, in order, and answers
// the queries from a map of named states (0 unless set). The toggles the tests follow change
// their state as the real view does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "src/graphic/viewcmdrouter.h"

// Plays the render view for the router. The macros generate most overrides in three kinds: log the
// call, answer a query, or log and flip a state. An operation that is only logged changes no
// state, so a test that needs its effect sets state by hand.
class CRecordingRenderView : public IRenderViewOps {
 public:
  std::vector<std::string> calls;
  // Keys are the names of the query methods, so state["IsShrinkMode"] = 1 makes IsShrinkMode()
  // answer TRUE.
  std::map<std::string, int> state;
  std::vector<std::vector<UINT>> activated, inactivated;  // members handed over, in order

  // Uses find rather than operator[], since the method is const and a query must not add entries.
  int Q(const char* name) const {
    auto it = state.find(name);
    return it == state.end() ? 0 : it->second;
  }
  // Any nonzero state becomes 0, and zero or a missing entry becomes 1; a state of 2 therefore
  // flips to 0.
  void Flip(const char* name) { state[name] = Q(name) ? 0 : 1; }

// The # operator turns the argument into the logged text, so the names a test expects must match
// the method names letter for letter.
#define CALYRA_REC(name) \
  void name() override { calls.push_back(#name); }
// Collapses the number to TRUE or FALSE, so a state of 2 answers TRUE. Queries that hand over the
// raw number are written out below.
#define CALYRA_QRY(name) \
  BOOL name() const override { return Q(#name) ? TRUE : FALSE; }
// Takes the operation and the query it affects: ToggleShrink with IsShrinkMode logs "ToggleShrink"
// and then reverses what IsShrinkMode() answers.
#define CALYRA_FLIP(name, query) \
  void name() override {         \
    calls.push_back(#name);      \
    Flip(#query);                \
  }

  CALYRA_REC(OnZoomIn)
  CALYRA_REC(OnZoomOut)
  CALYRA_REC(PanLeft)
  CALYRA_REC(PanRight)
  CALYRA_REC(PanUp)
  CALYRA_REC(PanDown)
  CALYRA_REC(SetViewPointRotLeft)
  CALYRA_REC(SetViewPointRotRight)
  CALYRA_REC(SetViewPointRotUp)
  CALYRA_REC(SetViewPointRotDown)
  CALYRA_REC(SetViewPointISO)
  CALYRA_REC(SetViewPointMz)
  CALYRA_REC(SetViewPointPz)
  CALYRA_REC(SetViewPointMx)
  CALYRA_REC(SetViewPointPx)
  CALYRA_REC(SetViewPointMy)
  CALYRA_REC(SetViewPointPy)
  CALYRA_REC(ZoomAll)
  CALYRA_REC(ViewPrevious)
  CALYRA_REC(DoInitialView)
  CALYRA_REC(DoInitialViewWQM)
  void DoRedraw(int, int) override { calls.push_back("DoRedraw"); }
  // Where an argument matters to the tests, the override adds it after a space, as in "ShowUcsDlg
  // 0". DoRedraw drops its two arguments.
  CALYRA_REC(ExportGraphic)
  void ShowUcsDlg(int n) override { calls.push_back("ShowUcsDlg " + std::to_string(n)); }
  CALYRA_REC(DefineGridEqual)
  CALYRA_REC(DefineGridTrln)
  void SetSaveImageModeDC(ICanvas* p) override { calls.push_back(p ? "SetSaveImageModeDC" : "SetSaveImageModeDC null"); }

  CALYRA_QRY(IsWQMViewMode)
  CALYRA_QRY(IsWQMFreeMode)
  bool IsKVWPlaneViewMode() const override { return Q("IsKVWPlaneViewMode") != 0; }
  CALYRA_QRY(IsShrinkMode)
  CALYRA_FLIP(ToggleShrink, IsShrinkMode)
  CALYRA_QRY(IsPerspectiveMode)
  void SetPerspectiveMode() override {
    calls.push_back("SetPerspectiveMode");
    state["IsPerspectiveMode"] = 1;
  }
  void SetOrthogonalMode() override {
    calls.push_back("SetOrthogonalMode");
    state["IsPerspectiveMode"] = 0;
  }
  CALYRA_QRY(IsHiddenMode)
  CALYRA_FLIP(ToggleHidden, IsHiddenMode)
  CALYRA_QRY(IsModeModelView)
  CALYRA_QRY(IsModeWalkthrough)
  CALYRA_REC(SetModeModelView)
  CALYRA_REC(SetModeWalkthrough)
  CALYRA_QRY(IsDynamicZoomMode)
  CALYRA_QRY(IsDynamicPanMode)
  CALYRA_QRY(IsDynamicViewMode)
  CALYRA_REC(ToggleDynamicZoomMode)
  CALYRA_REC(ToggleDynamicPanMode)
  CALYRA_REC(ToggleDynamicViewMode)
  CALYRA_QRY(IsZoomingMode)
  void SetZoomWindowMode(BOOL b) override { calls.push_back(b ? "SetZoomWindowMode 1" : "SetZoomWindowMode 0"); }
  CALYRA_QRY(IsAutoFitMode)
  CALYRA_REC(ToggleAutoFit)

  CALYRA_QRY(CanISetSelUnselMode)
  CALYRA_QRY(SelectModeIsSingle)
  CALYRA_QRY(SelectModeIsRect)
  CALYRA_QRY(SelectModeIsPolygon)
  CALYRA_QRY(SelectModeIsPolyLine)
  void SelectModeSingle() override {
    calls.push_back("SelectModeSingle");
    // Of the other shapes only the rect state is cleared; a polygon or polyline state set by a
    // test stays.
    state["SelectModeIsSingle"] = 1;
    state["SelectModeIsRect"] = 0;
  }
  // These are logged without touching any state, so the SelectModeIs queries keep the answers the
  // test gave them.
  CALYRA_REC(SelectModeRect)
  CALYRA_REC(SelectModePolygon)
  CALYRA_REC(SelectModePolyLine)
  CALYRA_QRY(UnselectModeIsRect)
  CALYRA_QRY(UnselectModeIsPolygon)
  CALYRA_QRY(UnselectModeIsPolyLine)
  void UnselectModeRect(int n) override { calls.push_back("UnselectModeRect " + std::to_string(n)); }
  CALYRA_REC(UnselectModePolygon)
  CALYRA_REC(UnselectModePolyLine)
  CALYRA_REC(SelectAll)
  CALYRA_REC(UnSelectAll)
  CALYRA_REC(SelectPrevious)
  CALYRA_REC(SelectRecently)
  CALYRA_REC(SelectUsefulPrevious)
  CALYRA_REC(SelectModeReset)
  CALYRA_REC(SelectModeColumn)
  CALYRA_REC(SelectModeBeam)
  CALYRA_REC(SelectModeSBeam)
  CALYRA_REC(SelectModeWall)
  CALYRA_REC(SelectModeBrace)
  CALYRA_REC(SelectModeSlab)
  CALYRA_REC(SelectModeFoundation)
  CALYRA_REC(SelectModeMasonry)
  CALYRA_REC(SelectModePoint)
  CALYRA_REC(SelectModeLine)
  CALYRA_REC(SelectModeFinish)
  CALYRA_REC(SelectModeSlope)
  CALYRA_QRY(SelectModeIsColumn)
  CALYRA_QRY(SelectModeIsBeam)
  CALYRA_QRY(SelectModeIsSBeam)
  CALYRA_QRY(SelectModeIsWall)
  CALYRA_QRY(SelectModeIsBrace)
  CALYRA_QRY(SelectModeIsSlab)
  CALYRA_QRY(SelectModeIsFoundation)
  CALYRA_QRY(SelectModeIsMasonry)
  CALYRA_QRY(SelectModeIsPoint)
  CALYRA_QRY(SelectModeIsLine)
  CALYRA_QRY(SelectModeIsFinish)
  CALYRA_QRY(SelectModeIsSlope)

  CALYRA_REC(SetCurTempToActiveLayer)
  CALYRA_REC(SetCurTempToDeActiveLayer)
  CALYRA_REC(InverseCurActive)
  CALYRA_REC(ActiveAll)
  CALYRA_REC(ActivePrevious)
  void ActivateObjects(const std::vector<UINT>*, const std::vector<UINT>* pMembs, const std::vector<UINT>*,
                       const std::vector<UINT>*) override {
    calls.push_back("ActivateObjects");
    // A null list is stored as an empty one, which keeps activated in step with the
    // "ActivateObjects" entries in calls. The other three lists are dropped.
    activated.push_back(pMembs ? *pMembs : std::vector<UINT>{});
  }
  void InactivateObjects(const std::vector<UINT>*, const std::vector<UINT>* pMembs, const std::vector<UINT>*,
                         const std::vector<UINT>*) override {
    calls.push_back("InactivateObjects");
    inactivated.push_back(pMembs ? *pMembs : std::vector<UINT>{});
  }

  // Returns the stored number unchanged, so a test can set 2 and see how the caller treats a value
  // other than 0 and 1.
  int IsShowGrid() const override { return Q("IsShowGrid"); }
  void PointGridOn() override {
    calls.push_back("PointGridOn");
    state["IsShowGrid"] = 1;
  }
  void PointGridOff() override {
    calls.push_back("PointGridOff");
    state["IsShowGrid"] = 0;
  }
  int IsShowLineGrid() const override { return Q("IsShowLineGrid"); }
  CALYRA_FLIP(ToggleLineGrid, IsShowLineGrid)

  CALYRA_QRY(IsPointGridSnap)
  CALYRA_REC(TogglePointGridSnap)
  CALYRA_QRY(IsLineGridSnap)
  CALYRA_FLIP(ToggleLineGridSnap, IsLineGridSnap)
  CALYRA_QRY(IsSnapAll)
  CALYRA_REC(SnapAll)
  CALYRA_QRY(IsSnapFree)
  CALYRA_REC(SnapFree)
  CALYRA_QRY(IsMemberSnap)
  void SetMemberSnap(BOOL b) override { state["IsMemberSnap"] = b; }
  // The member, node and point snap setters leave no entry in calls; their effect shows only
  // through the queries.
  void SetNodeSnap(BOOL b) override { state["IsNodeSnap"] = b; }
  void SetPointSnap(BOOL b) override { state["IsQPWPointSnap"] = b; }
  CALYRA_QRY(IsNodeSnap)
  CALYRA_REC(ToggleNodeSnap)
  CALYRA_QRY(IsQPWPointSnap)
  CALYRA_REC(TogglePointObjectSnap)
  CALYRA_QRY(Is3DSnap)
  CALYRA_REC(Toggle3DSnap)
  CALYRA_QRY(IsOrthoMode)
  CALYRA_REC(ToggleOrthoMode)
  CALYRA_QRY(IsTraceLineSnapOther)
  CALYRA_REC(ToggleTraceLineSnapOther)
  CALYRA_QRY(IsTraceLineCenterSnap)
  CALYRA_REC(ToggleTraceLineCenterSnap)
  CALYRA_QRY(IsTraceLineWallSnap)
  CALYRA_REC(ToggleTraceLineWallSnap)
  CALYRA_QRY(IsTraceLineColumnSnap)
  CALYRA_REC(ToggleTraceLineColumnSnap)
  CALYRA_QRY(IsTraceLineBubbleSnap)
  CALYRA_REC(ToggleTraceLineBubbleSnap)
  CALYRA_QRY(IsTraceLineAllSnap)
  CALYRA_REC(ToggleTraceLineAllSnap)
  void SetTraceLineSnap_Temp(int n) override { calls.push_back("SetTraceLineSnap_Temp " + std::to_string(n)); }

#undef CALYRA_REC
#undef CALYRA_QRY
#undef CALYRA_FLIP
};

// The world around the view: records what the router asks of it, in the same list as the view
// when both share one.
class CRecordingViewCmdHost : public IViewCmdHost {
 public:
  // The caller owns the list and must keep it alive as long as the host. Passing a view's calls
  // merges both records into one order.
  explicit CRecordingViewCmdHost(std::vector<std::string>& log) : calls(log) {}
  std::vector<std::string>& calls;
  bool bTrussEdit = false;
  bool bDBMain = true;
  std::vector<std::string> registered;  // dialogs that open
  std::string imagePath;                // empty: the file dialog is cancelled
  bool bWriteOk = true;
  // A current story of 0 means there is none: GetStories then returns FALSE, though it still
  // writes both outputs.
  UINT nCurStory = 0, nLowerStory = 0;
  std::map<UINT, std::vector<UINT>> storyMembs;

  // The id is ignored: in truss edit every id asked about is refused, so it is the caller that
  // decides which ids to ask about.
  BOOL IsCmdAllowedInTrussEdit(UINT) override { return bTrussEdit ? FALSE : TRUE; }
  void EndCommandCancel() override { calls.push_back("EndCommand cancel"); }
  void RunKeyword(const std::string& k) override { calls.push_back("keyword " + k); }
  void ShowMessage(const std::string& t) override { calls.push_back("message " + t); }
  void PostUpdateViewMode() override { calls.push_back("post WM_UPDATE_VIEW_MODE"); }
  BOOL IsDBMain() override { return bDBMain ? TRUE : FALSE; }
  void NotifyUpdate(long n) override { calls.push_back("notify " + std::to_string(n)); }
  BOOL OpenDialog(const std::string& cls, bool bModeless, int nMode) override {
    // Builds entries such as "dialog CToolsDlg modeless 3". The attempt is logged before
    // registered is searched, so a dialog that fails to open leaves the same entry.
    calls.push_back("dialog " + cls + (bModeless ? " modeless " : " modal ") + std::to_string(nMode));
    for (const std::string& r : registered)
      if (r == cls) return TRUE;
    return FALSE;
  }
  void WriteNotAvailable(UINT nID) override { calls.push_back("not available " + std::to_string(nID)); }
  BOOL AskImagePath(std::string& path) override {
    calls.push_back("ask image path");
    // Written on a cancel too, where it empties the caller's path, so the caller must go by the
    // return value.
    path = imagePath;
    return imagePath.empty() ? FALSE : TRUE;
  }
  BOOL WriteIsoImage(IRenderViewOps&, const std::string& path) override {
    calls.push_back("write " + path);
    return bWriteOk ? TRUE : FALSE;
  }
  BOOL GetStories(UINT& nCur, UINT& nLower) override {
    nCur = nCurStory;
    nLower = nLowerStory;
    return nCurStory ? TRUE : FALSE;
  }
  void GetStoryObjects(UINT nStory, std::vector<UINT>& ponts, std::vector<UINT>& membs) override {
    // ponts comes back empty for each story, so only members can make a story count as having
    // objects. An unknown story gives an empty membs, replacing what the caller had in it.
    ponts.clear();
    auto it = storyMembs.find(nStory);
    membs = it == storyMembs.end() ? std::vector<UINT>{} : it->second;
  }
};
