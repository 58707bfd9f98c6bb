// "Application Look": the main window's look, the panels' caption switch and the dialog-skin
// switch. The frame is reached through a small interface; the window in ui/ shows the state.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// What the dialog asks of the main frame.
class IAppLookFrame {
 public:
  virtual ~IAppLookFrame() = default;
  virtual BOOL ReadApplicationLook(int& nLook, int& nCaption) = 0;
  virtual void SetApplicationLook(UINT nLook, int nCaption) = 0;
  virtual void LoadSkinFile() = 0;
  // The frame's window, for the skin control.
  virtual void* GetWindowHandle() = 0;
};

struct T_APP_LOOK_ITEM {
  const char* textKey;
  UINT nCommand;
};

class CTestSkinDlg {
 public:
  static constexpr const char* kClassName = "CTestSkinDlg";
  static constexpr UINT IDD = 160;

  // The eight looks in the order of the list, with the frame's look commands as item data.
  static const std::vector<T_APP_LOOK_ITEM>& GetLooks();

  explicit CTestSkinDlg(IAppLookFrame* pFrame) : m_pFrame(pFrame) {}

  // The controls' first state: the current look selected (-1 when it is none of the list), the
  // caption box, the use-skin box from the profile ("UseDlgSkin", 1 when absent).
  void OnInitDialog();
  // Apply: the look again only when it or the caption state changed; then the skin switch, and
  // "UseDlgSkin" written. The dialog stays open.
  void OnApply();
  void OnSelectSkin();

  int m_nLookIndex = -1;
  BOOL m_bCaptionUp = FALSE;
  BOOL m_bUseSkin = TRUE;

 private:
  IAppLookFrame* m_pFrame;
};

// The profile section of the look values ("DispOpt-General" below the program's key).
std::string GetLookProfileSection();
