// The state of one model view without a toolkit: what the view shows, its work plane, how picks
// apply to the selection, its tracing drawings, snap modes and view toggles. The selection
// itself is the database's (CViewCtrl): every view of a database shows the one selection.
//
// A plan view shows the current story: its members and nodes, and working coordinates whose z
// is measured from the work plane. Until a work plane is set (and after a reset) the work
// plane lies at the level (bottom) of the current story, following it when the current story
// changes.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "modelbase.h"

class DB_CDataBase;
class CViewCtrl;

class CModelViewState : public I_ModelBase {
 public:
  enum EViewMode { VIEW_PLANE = 1, VIEW_STORY = 2, VIEW_3D = 3 };
  using RedrawHandler = std::function<void(int nFlag1, int nFlag2)>;

  // A new view shows the current story's tracing drawing when the database is given.
  explicit CModelViewState(DB_CDataBase* pDB = nullptr, int nViewMode = VIEW_PLANE);

  // The modelling database the view shows; null while there is none.
  virtual DB_CDataBase* GetDatabase() const { return m_pDB; }
  void SetDatabase(DB_CDataBase* pDB) { m_pDB = pDB; }

  int GetViewMode() const { return m_nViewMode; }
  void SetViewMode(int nMode) { m_nViewMode = nMode; }
  bool IsKVWPlaneViewMode() const override { return m_nViewMode == VIEW_PLANE; }
  bool IsKVWStoryViewMode() const override { return m_nViewMode == VIEW_STORY; }
  bool IsNQT3DViewMode() const override { return m_nViewMode == VIEW_3D; }

  int GetObjSelectMode() const override { return GetObjectSelectionModeST(); }

  int GetSelectedMembers(std::vector<UINT>& keys, int nReplace = 1) const override;
  int GetSelectedPoints(std::vector<UINT>& keys, int nReplace = 1) const override;
  int GetViewMembers(std::vector<UINT>& keys, int nReserved = 0) const override;
  // The active nodes the view shows: in plan view those of the current story, else all.
  int GetViewPoints(std::vector<UINT>& keys) const;

  T_POINT3D ToGlobalPoint(const T_POINT3D& pt) const override;
  T_POINT3D ToWorkingPoint(const T_POINT3D& pt) const override;
  void GetWorkPlane(double& x, double& y, double& z) const override;
  void SetWorkPlane(double x, double y, double z) override;
  void ResetWorkPlane() override;

  void SelectUsefulPrevious() override;
  void SelectRecently() override;
  void SelectAll() override;
  void UnselectModeRect(int nOn) override { m_bRemoveMode = nOn != 0; }
  void SelectModeReset() override { m_bRemoveMode = false; }
  BOOL IsUnselectMode() const { return m_bRemoveMode ? TRUE : FALSE; }
  // A pick of the view: the objects join the selection, or leave it in remove mode. TRUE when
  // the selection changed.
  BOOL ApplyPick(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs);

  void GetShownTracingLines(std::vector<UINT>& keys) const override;
  BOOL IsTracingLineShown(UINT nKey) const override;
  void ShowTracingLine(UINT nKey, BOOL bExclusive) override;
  void HideTracingLine(UINT nKey) override;
  void HideAllTracingLines(int nReserved = 0) override;
  void GetTracingLineLayers(UINT nKey, int layers[kTracingLayerCount]) const override;
  BOOL SetTracingLineLayer(UINT nKey, int nLayer, BOOL bOn) override;
  // Shows the tracing drawing of the current story, if it has one (what a new view shows).
  void ShowCurrentStoryTracingLine();
  void BeginTracingLinePick(int nMode, int nReserved1, int nReserved2) override;
  BOOL IsTracingLinePick() const override { return m_bTracingPick ? TRUE : FALSE; }
  void EndTracingLinePick() override { m_bTracingPick = false; }
  void GetPickedTracingLines(std::vector<UINT>& keys) const override { keys = m_pickedTracing; }
  // A drawing line picked while the pick is on (ignored otherwise, and when already picked).
  void AddPickedTracingLine(UINT nKey);

  BOOL IsSnapModeOn(UINT nID) const override;
  BOOL ToggleSnapMode(UINT nID) override;
  BOOL IsViewToggleOn(UINT nID) const override;
  void SetViewToggle(UINT nID, BOOL bOn) override;

  void ActivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                       const std::vector<UINT>* pResultNodes = nullptr,
                       const std::vector<UINT>* pResultMembs = nullptr) override;
  void InactivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                         const std::vector<UINT>* pResultNodes = nullptr,
                         const std::vector<UINT>* pResultMembs = nullptr) override;
  void MakeAllActive() override;
  // How the view shows its inactive objects (0 the usual way, 1 only the active ones, as while a
  // member of a list is picked); setting it answers the previous mode.
  int GetActivationMode() const { return m_nActivationMode; }
  int SetActivationMode(int nMode) {
    const int nOld = m_nActivationMode;
    m_nActivationMode = nMode;
    return nOld;
  }
  void RestoreViewValue(int nValue) override { m_nActivationMode = nValue; }
  // nKind: CViewCtrl::SEL_MEMB, SEL_PONT, SEL_RESULT_NODE or SEL_RESULT_MEMB.
  BOOL IsObjectActive(int nKind, UINT nKey) const;
  // The inactive keys of a kind (0 to 3), read and replaced whole (a view's previous active set).
  const std::set<UINT>& GetInactiveKeys(int nKind) const { return m_inactive[nKind]; }
  void SetInactiveKeys(int nKind, std::set<UINT> keys) { m_inactive[nKind] = std::move(keys); }

  void SetGridSpace(double dX, double dY) override {
    m_dGridX = dX;
    m_dGridY = dY;
  }
  void GetGridSpace(double& dX, double& dY) const {
    dX = m_dGridX;
    dY = m_dGridY;
  }
  // Calls the redraw handler of the window that shows the view; nothing without one.
  void DoRedraw(int nFlag1 = 0, int nFlag2 = 0) override;
  void SetRedrawHandler(RedrawHandler fn) { m_fnRedraw = std::move(fn); }
  void SetLoadCase(int nKind, UINT nKey) override {
    m_nLoadCaseKind = nKind;
    m_nLoadCaseKey = nKey;
  }
  void GetLoadCase(int& nKind, UINT& nKey) const {
    nKind = m_nLoadCaseKind;
    nKey = m_nLoadCaseKey;
  }

 private:
  static constexpr int kKindCount = 4;
  using LayerSwitches = std::array<int, kTracingLayerCount>;

  CViewCtrl* GetViewCtrl() const;
  // The level of the current story (0 without one).
  double GetCurStoryLevel() const;
  UINT GetCurStory() const;

  DB_CDataBase* m_pDB = nullptr;
  int m_nViewMode = VIEW_PLANE;
  bool m_bWorkPlaneSet = false;
  T_POINT3D m_workPlane;
  bool m_bRemoveMode = false;

  std::vector<UINT> m_shownTracing;
  std::map<UINT, LayerSwitches> m_tracingLayers;
  bool m_bTracingPick = false;
  std::vector<UINT> m_pickedTracing;

  std::set<UINT> m_snapOn;
  std::set<UINT> m_togglesOn;
  std::set<UINT> m_inactive[kKindCount];

  double m_dGridX = 1000.0;
  double m_dGridY = 1000.0;
  int m_nLoadCaseKind = 0;
  UINT m_nLoadCaseKey = 0;
  int m_nActivationMode = 0;
  RedrawHandler m_fnRedraw;
};
