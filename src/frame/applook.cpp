/*
 * Stores the chosen look in the profile and applies it to the running frame. SetApplicationLook
 * saves look and caption, then passes control to OnApplicationLook, which installs the visual
 * manager, rebuilds images and layout and saves the look again. The look number is only stored:
 * the drawing style comes from CDBLib::UseOldSkin.
 */
#include "applook.h"

#include "mainframe.h"
#include "platform/base/registry.h"
#include "platform/db/dblib.h"
#include "src/command/commandinputedit.h"
#include "src/frame/toolbars.h"
#include "src/frame/visualmanager.h"

T_VISUAL_MANAGER_CHOICE ChooseVisualManager(bool bOldSkin) {
  return bOldSkin ? T_VISUAL_MANAGER_CHOICE{CVisualManagerOvra2014::kLookClassic, true}
                  : T_VISUAL_MANAGER_CHOICE{CVisualManagerOvra2014::kLookStandard, false};
}

// Reads only the kAppLookSection copy; the one WriteAppLook puts under the workspace section is
// not consulted here.
void ReadAppLookProfile(int& nLook, int& nCaption) {
  const std::string section = GetAppProfileSection(kAppLookSection);
  nLook = CRegistry::GetProfileInt(section, kAppLookValue, static_cast<int>(kDefaultAppLook));
  nCaption = CRegistry::GetProfileInt(section, kUpPanelCaptionValue, 0);
}

// Both sections get the same number. The caption switch is not touched, so a call of
// OnApplicationLook alone leaves its stored value as it was.
void WriteAppLook(UINT nLook) {
  CRegistry::WriteProfileInt(GetAppProfileSection(kWorkspaceSection), kAppLookValue, static_cast<int>(nLook));
  CRegistry::WriteProfileInt(GetAppProfileSection(kAppLookSection), kAppLookValue, static_cast<int>(nLook));
}

T_VISUAL_MANAGER_CHOICE InstallVisualManager(int nBitsPerPixel, bool bHighContrast) {
  const T_VISUAL_MANAGER_CHOICE choice = ChooseVisualManager(CDBLib::UseOldSkin() != FALSE);
  // Style library and manager kind are set before Get() is called, so that the colour update below
  // works with the new choice.
  CVisualManagerOvra2014::SetStyleLibrary(choice.nStyle);
  CVisualManagerOvra2014::SetDefaultManager(choice.bClassic ? CVisualManagerOvra2014::MANAGER_CLASSIC
                                                            : CVisualManagerOvra2014::MANAGER_STANDARD);
  CStyleDisplayInfo display;
  display.nBitsPerPixel = nBitsPerPixel;
  display.bHighContrast = bHighContrast;
  CVisualManagerOvra2014::Get().OnUpdateSystemColors(display);
  return choice;
}

// ---------------------------------------------------------------------------------------------
// The frame's look

BOOL CMainFrame::ReadApplicationLook(int& nLook, int& nCaption) {
  ReadAppLookProfile(nLook, nCaption);
  return TRUE;
}

void CMainFrame::SetApplicationLook(UINT nLook, int nCaption) {
  const std::string section = GetAppProfileSection(kAppLookSection);
  CRegistry::WriteProfileInt(section, kAppLookValue, static_cast<int>(nLook));
  CRegistry::WriteProfileInt(section, kUpPanelCaptionValue, nCaption);
  // Set before OnApplicationLook, so that code reading the caption switch during the new layout
  // finds the new value.
  m_bUpPanelCaption = nCaption;
  OnApplicationLook(nLook);
  m_nAppLook = nLook;
}

// The manager has to be in place before the images are reloaded and the ribbon and layout are
// redone, or they would still be built with the previous one.
void CMainFrame::OnApplicationLook(UINT nLook) {
  m_nAppLook = nLook;
  // The ribbon's minimise button is always on here; the manager and its style follow the skin.
  InstallVisualManager(CFrameToolBars::GetScreenDepth(), false);
  ReloadToolBarImages();
  // The tabs, the panes and every window are drawn anew with the new manager.
  m_wndRibbonBar.Realize();
  RecalcLayout(TRUE);
  // A frame may have no window, in which case only this redraw is skipped and the look is still
  // saved.
  if (IFrameWindow* w = GetWindow()) w->UpdateFrame();
  WriteAppLook(nLook);
}
