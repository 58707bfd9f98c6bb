/*
 * Carries out what the customisation dialog's pages ask for, without touching a window itself. The
 * toolbars page works on a snapshot of the toolbar set, m_items, built by Fill; its handlers
 * change the set first and bring the snapshot and the button flags into line afterwards. The
 * tooltip page edits its own copy of the preferences: Init loads it, the handlers change it, and
 * OnDestroy writes it back.
 */
#include "customize.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "tooltipbase.h"

namespace {

// A message text with its "%s" replaced by the toolbar's title.
std::string FormatTitle(const char* key, const std::string& strTitle) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {strTitle});
}

bool AskYes(const std::string& text) { return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }

}  // namespace

T_LIVE_CUSTOMIZE_DLG& GetLiveCustomizeDlg() {
  static T_LIVE_CUSTOMIZE_DLG live;
  return live;
}

void SetCustomizeMode(ICustomizeFrame* pFrame, IToolBarSet* pSet, bool bOn) {
  // Customising on means the frame's windows off, hence the negation.
  if (pFrame) pFrame->EnableFrameWindows(!bOn);
  if (pSet) pSet->SetCustomizeMode(bOn);
  // Comes after the windows are enabled again, because a disabled window cannot take the keyboard
  // focus.
  if (!bOn && pFrame) pFrame->FocusActiveChildFrame();
}

bool CheckToolbarName(const std::string& strName) {
  if (!strName.empty()) return true;
  AfxMessageBoxKey("IDS_MAIN_TOOLBARNAME_InputToolbarName", MB_OK);
  return false;
}

bool AskToolbarName(std::string& strName) {
  ModalRequest req;
  req.kind = "CToolbarNameDlg";
  req.params["name"] = strName;
  const ModalResult res = RunModal(req);
  if (res.code != IDOK) return false;
  const auto it = res.values.find("name");
  // OK without a name counts as a cancel, and strName keeps its old value.
  if (it == res.values.end() || it->second.empty()) return false;
  strName = it->second;
  return true;
}

// ---- toolbars page

CStdToolBarPage::CStdToolBarPage(IToolBarSet* pSet, std::function<void()> beep)
    : m_pSet(pSet), m_beep(std::move(beep)) {}

void CStdToolBarPage::Fill(const std::string& strToolsTitle) {
  m_items.clear();
  if (m_pSet) {
    for (int nID : m_pSet->GetToolBarIds()) {
      if (m_pSet->IsDropDown(nID)) continue;
      const std::string title = m_pSet->GetTitle(nID);
      if (title.empty() || title == strToolsTitle) continue;
      m_items.push_back({nID, title, m_pSet->IsVisible(nID)});
    }
  }
  // Runs for an empty list too, so that the selection and buttons of an earlier fill are cleared.
  Select(m_items.empty() ? -1 : 0);
}

void CStdToolBarPage::Select(int nIndex) {
  // With three items, 2 is kept while 3 and -5 both become -1.
  m_nSel = nIndex >= 0 && nIndex < static_cast<int>(m_items.size()) ? nIndex : -1;
  UpdateButtons();
}

void CStdToolBarPage::UpdateButtons() {
  // All flags start false, so the early return below leaves no button enabled from the previous
  // selection.
  m_buttons = T_BUTTONS();
  if (m_nSel < 0 || !m_pSet) {
    m_nSelToolBar = 0;
    return;
  }
  m_nSelToolBar = m_items[m_nSel].nToolBar;
  m_buttons.bReset = m_pSet->CanBeRestored(m_nSelToolBar);
  m_buttons.bDelete = m_buttons.bRename = m_pSet->IsUserDefined(m_nSelToolBar);
  m_buttons.bTextLabels = m_pSet->AllowsTextLabels(m_nSelToolBar);
  m_buttons.bTextLabelsChecked = m_pSet->ShowsTextLabels(m_nSelToolBar);
}

bool CStdToolBarPage::OnCheckChanged(int nIndex, bool bChecked) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size()) || !m_pSet) return bChecked;
  T_ITEM& item = m_items[nIndex];
  if (m_pSet->CanBeClosed(item.nToolBar)) {
    m_pSet->ShowToolBar(item.nToolBar, bChecked);
    item.bChecked = bChecked;
  } else {
    // The check is put on even if it was off before; the beep answers only the attempt to take it
    // away.
    item.bChecked = true;
    if (!bChecked) Beep();
  }
  return item.bChecked;
}

void CStdToolBarPage::OnDblClk() {
  if (m_nSel >= 0 && m_pSet) {
    T_ITEM& item = m_items[m_nSel];
    // Tested here as well because OnCheckChanged beeps only when a check is removed; a double
    // click on such a toolbar beeps in either state.
    if (m_pSet->CanBeClosed(item.nToolBar))
      OnCheckChanged(m_nSel, !item.bChecked);
    else
      Beep();
  }
  UpdateButtons();
}

void CStdToolBarPage::OnTextLabels(bool bOn) {
  if (m_nSelToolBar == 0 || !m_pSet) return;
  m_pSet->EnableTextLabels(m_nSelToolBar, bOn);
  UpdateButtons();
}

void CStdToolBarPage::OnNewToolbar() {
  std::string name;
  if (!AskToolbarName(name)) return;
  if (!m_pSet) {
    Beep();
    return;
  }
  const int nID = m_pSet->CreateUserToolBar(name);
  if (nID == 0) return;
  // The title is read back from the set, so the list shows what the set holds and not what was
  // typed.
  m_items.push_back({nID, m_pSet->GetTitle(nID), true});
  Select(static_cast<int>(m_items.size()) - 1);
}

void CStdToolBarPage::OnRenameToolbar() {
  if (m_nSelToolBar == 0 || !m_pSet) return;
  std::string name = m_pSet->GetTitle(m_nSelToolBar);
  if (!AskToolbarName(name)) return;
  m_pSet->SetTitle(m_nSelToolBar, name);
  m_items[m_nSel] = {m_nSelToolBar, m_pSet->GetTitle(m_nSelToolBar), m_pSet->IsVisible(m_nSelToolBar)};
  Select(m_nSel);
}

void CStdToolBarPage::OnDeleteToolbar() {
  // A nonzero m_nSelToolBar implies a valid m_nSel, since Select and UpdateButtons move the two
  // together; m_items[m_nSel] needs no check of its own.
  if (m_nSelToolBar == 0) return;
  const std::string title = m_items[m_nSel].strTitle;
  if (!AskYes(FormatTitle("IDS_MAIN_STDTOOLBAR_CONFIRMDEL_FORMAT", title))) return;
  // The set decides first; when it refuses, the item stays and the list still matches the set.
  if (!m_pSet || !m_pSet->DeleteUserToolBar(m_nSelToolBar)) {
    Beep();
    return;
  }
  m_items.erase(m_items.begin() + m_nSel);
  Select(m_items.empty() ? -1 : 0);
}

void CStdToolBarPage::OnResetToolbar() {
  if (m_nSelToolBar == 0 || !m_pSet) return;
  if (!AskYes(FormatTitle("IDS_MAIN_STDTOOLBAR_CONFIRMRESET_FORMAT", m_items[m_nSel].strTitle))) return;
  m_pSet->RestoreOriginalState(m_nSelToolBar);
  UpdateButtons();
}

void CStdToolBarPage::OnResetAllToolbars() {
  if (!AskYes(CMsgDll::pfuncLoadStr("IDS_MAIN_STDTOOLBAR_CONFIRMRESET"))) return;
  if (!m_pSet) return;
  m_pSet->ClearAllCmdImages();
  for (const T_ITEM& item : m_items)
    if (m_pSet->CanBeRestored(item.nToolBar)) m_pSet->RestoreOriginalState(item.nToolBar);
  UpdateButtons();
}

// ---- tooltips page

void CStdToolTipPage::Init() {
  // While this is set the three box handlers ignore changes, so boxes being filled cannot write
  // into m_pref.
  m_bBusy = true;
  m_pref.Initialize();
  CInitCtrl::GetPreference(m_pref);
  m_bBusy = false;
}

void CStdToolTipPage::OnShowToolTips(bool bOn) {
  if (m_bBusy) return;
  m_pref.nShowToolTip = bOn ? 1 : 0;
  // Switching off leaves the two descriptions as they were: 1, 1, 1 becomes 0, 1, 1.
  if (bOn) {
    m_pref.nShowRibbonDescription = 1;
    m_pref.nShowDialogTerm = 1;
  }
}

void CStdToolTipPage::OnRibbonDescriptions(bool bOn) {
  if (!m_bBusy) m_pref.nShowRibbonDescription = bOn ? 1 : 0;
}

void CStdToolTipPage::OnDialogTerms(bool bOn) {
  if (!m_bBusy) m_pref.nShowDialogTerm = bOn ? 1 : 0;
}

bool CStdToolTipPage::OnDestroy() {
  CInitCtrl::SetPreference(m_pref, 1, 1, 1);
  CToolTipBase::OnOptionsChanged();
  // Both are needed: with tooltips off and descriptions still 1, the answer is false.
  return IsShowToolTips() && IsRibbonDescriptions();
}
