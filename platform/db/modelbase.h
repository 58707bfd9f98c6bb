// The state of a model view as the commands, the interpreter and the frame see it: its kind,
// its work plane, the selection keywords, tracing drawings, snap modes, view toggles and the
// objects it leaves inactive. CModelViewState implements it without a toolkit; the active model
// view registers its state as the current one, null without one.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "point3d.h"

class I_ModelBase {
 public:
  virtual ~I_ModelBase() {
    if (s_pCur == this) s_pCur = nullptr;
  }

  // The state of the active model view, or null.
  static I_ModelBase* GetCurMySelfST() { return s_pCur; }
  static void SetCurMySelfST(I_ModelBase* p) { s_pCur = p; }

  // Set while the running command takes selection keywords (P, LA, AL, RE, AD).
  static inline bool m_bCanSelectMode = true;
  // 1 while the views show the command cursor, 0 for the normal cursor.
  static inline int m_bCmdModeCusor = 0;
  // The point and the member whose labels the label dialog of the model shows (0: none).
  static inline UINT PONTKEY = 0;
  static inline UINT MEMBKEY = 0;
  // Member direct-edit mode of the views (0 off).
  static void SetMembDirectEditMode(int nMode) { s_nMembDirectEditMode = nMode; }
  static int GetMembDirectEditMode() { return s_nMembDirectEditMode; }
  // The object selection mode of the running command: 135 points only, 151 members, 0 normal.
  static void SetObjectSelectionModeST(int nMode) { s_nObjSelectMode = nMode; }
  static int GetObjectSelectionModeST() { return s_nObjSelectMode; }
  virtual int GetObjSelectMode() const = 0;

  // The kind of view: the plan of the current story, the model by stories, the 3-D model.
  virtual bool IsKVWPlaneViewMode() const = 0;
  virtual bool IsKVWStoryViewMode() const = 0;
  virtual bool IsNQT3DViewMode() const = 0;

  // The selected members (points) in selection order; with nReplace 1 they replace the list,
  // with 0 they are appended. The count of keys given.
  virtual int GetSelectedMembers(std::vector<UINT>& keys, int nReplace = 1) const = 0;
  virtual int GetSelectedPoints(std::vector<UINT>& keys, int nReplace = 1) const = 0;
  // The active members the view shows (the list is replaced; nReserved is 0); their count.
  virtual int GetViewMembers(std::vector<UINT>& keys, int nReserved = 0) const = 0;

  // Between the view's working coordinates and global ones.
  virtual T_POINT3D ToGlobalPoint(const T_POINT3D& pt) const = 0;
  virtual T_POINT3D ToWorkingPoint(const T_POINT3D& pt) const = 0;
  virtual void GetWorkPlane(double& x, double& y, double& z) const = 0;
  virtual void SetWorkPlane(double x, double y, double z) = 0;
  virtual void ResetWorkPlane() = 0;

  // Selection keywords: the previous selection, the objects made last, everything shown; picks
  // remove from the selection (nOn 1), picks add again.
  virtual void SelectUsefulPrevious() = 0;
  virtual void SelectRecently() = 0;
  virtual void SelectAll() = 0;
  virtual void UnselectModeRect(int nOn) = 0;
  virtual void SelectModeReset() = 0;

  // Tracing drawings (keys of drawings) and their layers 0 centre, 1 column, 2 wall, 3 bubble,
  // 4 other lines.
  static constexpr int kTracingLayerCount = 5;
  virtual void GetShownTracingLines(std::vector<UINT>& keys) const = 0;
  virtual BOOL IsTracingLineShown(UINT nKey) const = 0;
  // Shows a drawing; exclusively: the only one shown.
  virtual void ShowTracingLine(UINT nKey, BOOL bExclusive) = 0;
  virtual void HideTracingLine(UINT nKey) = 0;
  virtual void HideAllTracingLines(int nReserved = 0) = 0;
  // The five layer switches of a drawing (1 on, 0 off).
  virtual void GetTracingLineLayers(UINT nKey, int layers[kTracingLayerCount]) const = 0;
  // FALSE for a layer outside 0 to 4.
  virtual BOOL SetTracingLineLayer(UINT nKey, int nLayer, BOOL bOn) = 0;
  // Picking drawing lines: the view collects the keys of the lines picked from the start on.
  virtual void BeginTracingLinePick(int nMode, int nReserved1, int nReserved2) = 0;
  virtual BOOL IsTracingLinePick() const = 0;
  virtual void EndTracingLinePick() = 0;
  virtual void GetPickedTracingLines(std::vector<UINT>& keys) const = 0;

  // Snap modes by id (1403, 1405, 1407, 1410, 1414 to 1419, 1451, 1452, 1454 to 1456); toggling
  // gives the new state, FALSE for an unknown id.
  virtual BOOL IsSnapModeOn(UINT nID) const = 0;
  virtual BOOL ToggleSnapMode(UINT nID) = 0;
  // View toggles by command id (33888 single selection, 34834 member-edge snap, 33723 slab
  // filter, and the filter and snap buttons).
  virtual BOOL IsViewToggleOn(UINT nID) const = 0;
  virtual void SetViewToggle(UINT nID, BOOL bOn) = 0;

  // Objects the view leaves inactive (not shown, not selected by AL); any list may be null.
  virtual void ActivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                               const std::vector<UINT>* pResultNodes = nullptr,
                               const std::vector<UINT>* pResultMembs = nullptr) = 0;
  virtual void InactivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                                 const std::vector<UINT>* pResultNodes = nullptr,
                                 const std::vector<UINT>* pResultMembs = nullptr) = 0;
  virtual void MakeAllActive() = 0;

  virtual void SetGridSpace(double dX, double dY) = 0;
  // Asks the window that shows the view to draw it again.
  virtual void DoRedraw(int nFlag1 = 0, int nFlag2 = 0) = 0;
  // The load case whose loads the view shows (kind 1: a static load case).
  virtual void SetLoadCase(int nKind, UINT nKey) = 0;

  // A temporary interaction (a rubber band, a drag) that ending a command must finish.
  virtual int IsTempInteractionPending() const { return 0; }
  virtual void EndTempInteraction() {}
  // The view value that a design-result pick saved, handed back when the command ends.
  virtual void RestoreViewValue(int /*nValue*/) {}

 private:
  static inline I_ModelBase* s_pCur = nullptr;
  static inline int s_nMembDirectEditMode = 0;
  static inline int s_nObjSelectMode = 0;
};
