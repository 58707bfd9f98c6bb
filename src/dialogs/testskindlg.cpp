/*
 * Moves the display settings between the dialog's members, the main frame and the profile.
 * OnInitDialog loads the frame's look and the stored skin switch, and OnApply reads the frame
 * again, changes what differs, attaches or detaches the skin and stores the switch. The chosen
 * look is held as an index into the GetLooks list, whose entry gives the command number for the
 * frame.
 */
#include "testskindlg.h"

#include "platform/base/appprofile.h"
#include "platform/base/docview.h"
#include "platform/base/registry.h"
#include "platform/base/skinctl.h"

namespace {
constexpr const char* kUseDlgSkin = "UseDlgSkin";
}  // namespace

std::string GetLookProfileSection() {
  return GetAppProfileKey("DispOpt-General");
}

const std::vector<T_APP_LOOK_ITEM>& CTestSkinDlg::GetLooks() {
  static const std::vector<T_APP_LOOK_ITEM> looks = {
      {"IDS_MAIN_SKIN_Office2000", 33123},           {"IDS_MAIN_SKIN_Office2003", 33068},
      {"IDS_MAIN_SKIN_VS2005", 33069},               {"IDS_MAIN_SKIN_WinXP", 33067},
      {"IDS_MAIN_SKIN_Office2007LunaBlue", 33070},   {"IDS_MAIN_SKIN_Office2007ObsidiaBlack", 33071},
      {"IDS_MAIN_SKIN_Office2007Aqua", 33072},       {"IDS_MAIN_SKIN_Office2007Silver", 33073},
  };
  return looks;
}

void CTestSkinDlg::OnInitDialog() {
  int nLook = 0, nCaption = 0;
  if (m_pFrame) m_pFrame->ReadApplicationLook(nLook, nCaption);
  // The index stays -1 when the frame's look is not in the list, and OnApply then keeps that look.
  m_nLookIndex = -1;
  const auto& looks = GetLooks();
  for (size_t i = 0; i < looks.size(); ++i)
    if (static_cast<int>(looks[i].nCommand) == nLook) m_nLookIndex = static_cast<int>(i);
  m_bCaptionUp = nCaption ? TRUE : FALSE;
  // Without a stored value the skin counts as on.
  m_bUseSkin = CRegistry::GetProfileInt(GetLookProfileSection(), kUseDlgSkin, 1) ? TRUE : FALSE;
}

void CTestSkinDlg::OnApply() {
  // Without a frame nothing is applied, and the skin switch is not stored either.
  if (!m_pFrame) return;
  int nLook = 0, nCaption = 0;
  m_pFrame->ReadApplicationLook(nLook, nCaption);
  const auto& looks = GetLooks();
  const int nChosen = m_nLookIndex >= 0 && m_nLookIndex < static_cast<int>(looks.size())
                          ? static_cast<int>(looks[static_cast<size_t>(m_nLookIndex)].nCommand)
                          : nLook;  // nothing chosen: the look stays
  const int nCaptionNow = m_bCaptionUp ? 1 : 0;
  // Both caption values are reduced to 0 or 1 first, so a frame value of 2 and a ticked box count
  // as equal.
  if (nChosen != nLook || nCaptionNow != (nCaption ? 1 : 0))
    m_pFrame->SetApplicationLook(static_cast<UINT>(nChosen), nCaptionNow);
  CWbocx* pSkin = CWbocxGlobal::GetSkinObj();
  if (m_bUseSkin) {
    pSkin->InitWB();
    pSkin->DoWindow(m_pFrame->GetWindowHandle());
  } else {
    pSkin->DetachWindow(m_pFrame->GetWindowHandle());
  }
  CRegistry::WriteProfileInt(GetLookProfileSection(), kUseDlgSkin, m_bUseSkin ? 1 : 0);
}

void CTestSkinDlg::OnSelectSkin() {
  if (m_pFrame) m_pFrame->LoadSkinFile();
}
