// The state of the active model view (its modes and pending interaction) as the frame asks
// about it. The active model view installs its state; null without one.
#pragma once

class I_ModelBase {
 public:
  virtual ~I_ModelBase() {
    if (s_pCur == this) s_pCur = nullptr;
  }

  // The state of the active model view, or null.
  static I_ModelBase* GetCurMySelfST() { return s_pCur; }
  static void SetCurMySelfST(I_ModelBase* p) { s_pCur = p; }

  // True while the view shows one plane (plan, elevation) rather than the whole model.
  virtual bool IsKVWPlaneViewMode() const = 0;

  // What the command line asks of the active view. The defaults suit a view without the feature.
  // Set while the running command takes selection keywords (P, LA, AL, RE, AD).
  static inline bool m_bCanSelectMode = false;
  // 1 while the views show the command cursor, 0 for the normal cursor.
  static inline int m_bCmdModeCusor = 0;
  // Member direct-edit mode of the views (0 off).
  static void SetMembDirectEditMode(int nMode) { s_nMembDirectEditMode = nMode; }
  static int GetMembDirectEditMode() { return s_nMembDirectEditMode; }
  // The object selection mode of the running command (151: members), 0 for none.
  virtual int GetObjSelectMode() const { return 0; }
  // A temporary interaction (a rubber band, a drag) that ending a command must finish.
  virtual int IsTempInteractionPending() const { return 0; }
  virtual void EndTempInteraction() {}
  // The view value that a design-result pick saved, handed back when the command ends.
  virtual void RestoreViewValue(int /*nValue*/) {}
  // Selection keywords: the previous selection, the members made last, everything, picking
  // removes from the selection, picking adds again.
  virtual void SelectUsefulPrevious() {}
  virtual void SelectRecently() {}
  virtual void SelectAll() {}
  virtual void UnselectModeRect(int /*nOn*/) {}
  virtual void SelectModeReset() {}

 private:
  static inline I_ModelBase* s_pCur = nullptr;
  static inline int s_nMembDirectEditMode = 0;
};
