// The window-skin control. No skin engine exists on this platform: skinning is never
// available, and the control's calls do nothing, so a stored skin switch has no visible effect.
#pragma once

class CWbocx {
 public:
  void InitWB() {}
  // Skin this window / stop skinning it.
  void DoWindow(void* /*hWnd*/) {}
  void DetachWindow(void* /*hWnd*/) {}
  // Never skin this window and its children.
  void AddExcludedHwndAndChildren(void* /*hWnd*/) {}
};

class CWbocxGlobal {
 public:
  static bool CanUseSkin() { return false; }
  static CWbocx* GetSkinObj() {
    static CWbocx skin;
    return &skin;
  }
};

// What a toolbar that keeps the look's own drawing does once its window exists: it is kept out
// of the skin, when there is one.
inline void ExcludeToolBarFromSkin(void* hWnd) {
  if (CWbocxGlobal::CanUseSkin()) CWbocxGlobal::GetSkinObj()->AddExcludedHwndAndChildren(hWnd);
}
