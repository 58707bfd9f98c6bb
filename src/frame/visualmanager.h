// The looks' visual managers: the current look (process-wide), its style library (a folder per
// look beside the program, under styles/), and the style record read from the library's style
// text whenever the system colours are updated. The standard manager is CVisualManagerOvra2014,
// the classic one CVisualManagerOvraClassic (the same style record; only the ribbon menu arrow
// differs, which the drawing code asks through IsClassic).
#pragma once

#include <functional>
#include <string>

#include "stylelib.h"

// A window as the docking-dialog test sees it: its kind and its parent.
class IStyleWindow {
 public:
  enum EKind { OTHER, FORM_VIEW, CONTROL_BAR, TREE_CHILD_DLG };
  virtual ~IStyleWindow() = default;
  virtual bool HasHandle() const = 0;
  virtual EKind GetKind() const = 0;
  virtual const IStyleWindow* GetParentWindow() const = 0;
};

// What the display allows: styled drawing needs more than 8 bits per pixel and no high contrast.
struct CStyleDisplayInfo {
  int nBitsPerPixel = 24;
  bool bHighContrast = false;
};

class CVisualManagerOvra2014 {
 public:
  static constexpr int kMaxLook = 5;
  static constexpr int kLookStandard = 4;
  static constexpr int kLookClassic = 5;

  // The kit's default manager: none yet, the standard or the classic one.
  enum EManager { MANAGER_NONE, MANAGER_STANDARD, MANAGER_CLASSIC };

  // The manager in use (one per process, replaced when the look changes).
  static CVisualManagerOvra2014& Get();
  // Makes the standard or classic manager the default one: a fresh record (everything unset)
  // that the next OnUpdateSystemColors fills.
  static void SetDefaultManager(EManager eManager);
  static EManager GetDefaultManager();

  // The folder name of a look's style library ("" above 5) and its style text's resource name.
  static std::string GetStyleLibraryName(int nLook);
  static std::string GetStyleResourceName(int nLook);

  // Selects look nLook. Without one of our managers the number is only stored. The current look
  // with its library loaded is kept as it is. Looks above 5 are refused. Otherwise the library
  // is released and the look's folder (in strFolder when given, else under the program's
  // styles/) is taken; when it exists it becomes the loaded library and nLook the current look,
  // else the previous look stays and no library is loaded (FALSE).
  static bool SetStyleLibrary(int nLook, const std::string& strFolder = "");
  static int GetCurrentLook();
  // The folder of the loaded style library ("" when none).
  static const std::string& GetStyleLibraryFolder();
  static bool IsStyleLibraryLoaded();
  // Back to the start: look 1, no library, no manager (tests).
  static void ResetForTest();

  // Cleans up and, when the display allows styled drawing, (re)loads the current look's style
  // text into the record, then tells the windows drawn with it. False when no style was loaded.
  bool OnUpdateSystemColors(const CStyleDisplayInfo& display);
  // The windows' own drawing code listens here to draw again with the new style.
  static void SetStyleChangedHook(std::function<void()> fn);
  // Every style value back to its default.
  void CleanUp();
  bool IsStyleLoaded() const { return m_bStyleLoaded; }
  bool IsClassic() const { return m_bClassic; }

  const T_OVRA_STYLE& GetStyle() const { return m_style; }
  // An image of the loaded library by file name ("" when there is no library).
  std::string GetImagePath(const CStyleRenderer& renderer) const;

  // TRUE when one of the window's ancestors is a form view, a control bar or a tree child dialog.
  static bool IsInDockingDialog(const IStyleWindow* pWnd);

  // The eight combo accessors and the group design dialog's colours.
  COLORREF GetComboBoxBackColorHighlighted(const CKitColors& k) const { return GetComboBackColor(m_style, k, CS_HIGHLIGHTED); }
  COLORREF GetComboBoxBackColorDroppedDown(const CKitColors& k) const { return GetComboBackColor(m_style, k, CS_DROPPEDDOWN); }
  COLORREF GetComboBoxBackColorDisabled(const CKitColors& k) const { return GetComboBackColor(m_style, k, CS_DISABLED); }
  COLORREF GetComboBoxBackColorFocused(const CKitColors& k) const { return GetComboBackColor(m_style, k, CS_FOCUSED); }
  COLORREF GetComboBoxLineColorHighlighted(const CKitColors& k) const { return GetComboLineColor(m_style, k, CS_HIGHLIGHTED); }
  COLORREF GetComboBoxLineColorDroppedDown(const CKitColors& k) const { return GetComboLineColor(m_style, k, CS_DROPPEDDOWN); }
  COLORREF GetComboBoxLineColorDisabled(const CKitColors& k) const { return GetComboLineColor(m_style, k, CS_DISABLED); }
  COLORREF GetComboBoxLineColorFocused(const CKitColors& k) const { return GetComboLineColor(m_style, k, CS_FOCUSED); }
  COLORREF GetGroupDesignDlgBackColor(const CKitColors& k) const { return ::GetGroupDesignDlgBackColor(m_style, k); }
  COLORREF GetGroupDesignDlgTopColor(const CKitColors& k) const { return ::GetGroupDesignDlgTopColor(m_style, k); }
  COLORREF GetGroupDesignOuterTopColor(const CKitColors& k) const { return ::GetGroupDesignOuterTopColor(m_style, k); }
  COLORREF GetGroupDesignOuterBottomColor(const CKitColors& k) const { return ::GetGroupDesignOuterBottomColor(m_style, k); }

 protected:
  explicit CVisualManagerOvra2014(bool bClassic) : m_bClassic(bClassic) {}

 private:
  void LoadStyle(const CStyleDisplayInfo& display);

  T_OVRA_STYLE m_style;
  bool m_bStyleLoaded = false;
  bool m_bClassic = false;
};

class CVisualManagerOvraClassic : public CVisualManagerOvra2014 {
 public:
  CVisualManagerOvraClassic() : CVisualManagerOvra2014(true) {}
};
