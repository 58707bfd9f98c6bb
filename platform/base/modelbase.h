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

 private:
  static inline I_ModelBase* s_pCur = nullptr;
};
