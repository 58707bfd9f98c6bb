/*
 * Carries out the user's actions that the project dialogs have in common. The handlers change the
 * site map, the building information or the model path held here and then ask the attached window
 * to redraw. OnInitDialog reads the mode and the model path, so both must be set before it runs. A
 * derived OnOK calls CheckCombos first and OpenModelAndStore later, and ends the dialog itself
 * once both have returned TRUE.
 */
#include "tavrinpjtdlgbase.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "src/dialogs/filefinderdlg.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrinchecklistfile.h"
#include "src/workflow/tavrindescdlg.h"
#include "src/workflow/tavrinmodelopener.h"
#include "src/workflow/tavrinstarthtmlreader.h"

void CTavrinPjtDlgBase::Refresh() {
  // Without an attached window the state still changes; there is just nothing to redraw.
  if (m_pWnd) m_pWnd->Refresh();
}

void CTavrinPjtDlgBase::OnInitDialog() {
  m_siteMap.Build();
  m_info.Reset();
  if (m_nMode == 2 && !m_strModelPath.empty()) {
    m_strPathText = m_strModelPath;
    ReadBuildingInfo();
  }
  // Comes after Build, which makes the tree that the stored keys are checked in.
  if (m_nMode == 2) m_siteMap.ApplyCheckedKeys(GetTavrinCheckedMenuKeys());
  m_siteMap.SelectTab(0);
  m_bCollapsed = true;
  CTavrinStartHtmlReader reader;
  // The first item of Start.htm gives the project key; if the file can't be read or has no items,
  // the key keeps its former value.
  if (reader.ReadFile(GetTavrinProjectFolder() + "Start.htm") && !reader.m_items.empty())
    m_strProjectKey = reader.m_items.front().strItem;
  Refresh();
}

void CTavrinPjtDlgBase::ReadBuildingInfo() { m_info.ReadFromFile(m_strModelPath); }

void CTavrinPjtDlgBase::OnTabChanged(int nTab) {
  m_siteMap.SelectTab(nTab);
  Refresh();
}

void CTavrinPjtDlgBase::OnTreeIconClick(int nNode) {
  m_siteMap.ClickIcon(nNode);
  Refresh();
}

void CTavrinPjtDlgBase::OnTreeF1(int nNode) {
  const auto& nodes = m_siteMap.GetNodes();
  if (nNode < 0 || nNode >= static_cast<int>(nodes.size())) return;
  // Branches and nodes with command 0 have no command of their own to describe.
  if (nodes[nNode].bHasChildren || nodes[nNode].nID == 0) return;
  // A description dialog that is already open is shown again on the page it has; the page is set
  // just for a new one.
  if (g_pCurrentTavrinDescDlg) {
    ShowTavrinDescDlgNoActivate();
    return;
  }
  SetTavrinDescPage(kDescPageCommand);
  SetTavrinDescWebLink(nodes[nNode].nID != 0 ? TRUE : FALSE);
  ShowTavrinDescDlg();
}

void CTavrinPjtDlgBase::OnHelp() {
  if (g_pCurrentTavrinDescDlg) {
    ShowTavrinDescDlgNoActivate();
    return;
  }
  SetTavrinDescPage(kDescPageProject);
  ShowTavrinDescDlg();
}

void CTavrinPjtDlgBase::OnBrowse() {
  CMainFileFinderNewDlg dlg(TRUE, kModelDefExt, kModelFileName, kModelFlags, kModelFilter);
  dlg.SetOptionFlag(FALSE);
  if (dlg.DoModal() != IDOK) return;  // the model chosen before stays
  m_strModelPath = dlg.GetPathName();
  if (!m_strModelPath.empty()) {
    m_strPathText = m_strModelPath;
    ReadBuildingInfo();
  }
  Refresh();
}

void CTavrinPjtDlgBase::OnExpand() {
  if (!m_bCollapsed) return;
  m_bCollapsed = false;
  Refresh();
}

void CTavrinPjtDlgBase::OnCollapse() {
  m_bCollapsed = true;
  Refresh();
}

void CTavrinPjtDlgBase::OnShowAll() {
  m_siteMap.SetShowAll(true);
  Refresh();
}

void CTavrinPjtDlgBase::OnShowSelected() {
  m_siteMap.SetShowAll(false);
  Refresh();
}

// Nothing is put between the two parts, so the project folder has to end in a separator.
std::string CTavrinPjtDlgBase::GetChecklistFolder() { return GetTavrinProjectFolder() + "CheckList/"; }

void CTavrinPjtDlgBase::OnLoad() {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "1";
  req.params["defext"] = CTavrinChecklistFile::kDefExt;
  req.params["filename"] = "";
  req.params["filter"] = CTavrinChecklistFile::kFilter;
  req.params["folder"] = GetChecklistFolder();
  const ModalResult r = RunModal(req);
  if (r.code != IDOK || r.path.empty()) return;
  // A checklist that fails to load causes no redraw.
  if (m_siteMap.LoadChecklist(r.path)) Refresh();
}

void CTavrinPjtDlgBase::OnSave() {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "0";
  req.params["defext"] = CTavrinChecklistFile::kDefExt;
  req.params["filename"] = "";
  req.params["filter"] = CTavrinChecklistFile::kFilter;
  req.params["folder"] = GetChecklistFolder();
  const ModalResult r = RunModal(req);
  if (r.code != IDOK || r.path.empty()) return;
  CTavrinChecklistFile::SaveChecklistFile(r.path, m_strProjectKey, m_siteMap.GetMenuTree());
}

void CTavrinPjtDlgBase::OnDestroyed() {
  if (g_pCurrentTavrinDescDlg) CloseTavrinDescDlg();
}

BOOL CTavrinPjtDlgBase::CheckCombos() {
  const int nCombo = m_info.FindComboWithoutSelection();
  // Combo indexes start at 0, so a negative result means that no combo lacks a selection.
  if (nCombo < 0) return TRUE;
  AfxMessageBoxKey("IDS_MAIN_GENERALINFO_NOT_SET");
  if (m_pWnd) m_pWnd->FocusCombo(nCombo);
  return FALSE;
}

BOOL CTavrinPjtDlgBase::OpenModelAndStore() {
  // The model must be open before the building information can be written into it, so a failure
  // here stores nothing.
  if (!CTavrinModelOpener::EnsureModel(m_strModelPath)) return FALSE;
  return m_info.StoreInModel();
}
