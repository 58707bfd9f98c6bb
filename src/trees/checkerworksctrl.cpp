/*
 * Runs the check tree: shows the check items by category, colours them by result, and acts on
 * double-clicks, right-clicks and menu commands. Update hints from the document refresh the cached
 * mode flags, check settings and read flags, from which the tree is then rebuilt or recoloured.
 * Tree rows carry a check or category code as their data, and the handlers decide by that code
 * what to do. Reports are written through CCheckerReportMaker and shown, like the manual pages, in
 * dialogs that this object owns. AttachDocument must have set the document pointers before the
 * tree has any content.
 */
#include "checkerworksctrl.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "src/trees/checkermanuallinks.h"
#include "src/trees/checkerreportmaker.h"
#include "src/trees/chkhtmlresultdlg.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kPrintItems[] = {CheckCode::PRINT_ALL, CheckCode::PRINT_NO_GOOD};
constexpr UINT kMatlItems[] = {28, 29, 30, 31, 32, 33, 34, 35};
constexpr UINT kSectItems[] = {39, 40, 41, 42, 43, 44, 45, 47, 48, 49, 50, 51, 52, 54};
constexpr UINT kAnalTypeItems[] = {70};
constexpr UINT kAnalDgnItems[] = {71, 72, 73, 74, 75, 76, 77, 78, 80, 81, 82, 84};
constexpr UINT kPilotiItems[] = {134, 135, 136, 137, 138, 139};

// The order here is the order of the categories in the tree and in the report. Each row gives the
// code, the text key, the image and the items.
const T_CHECK_CATEGORY kCategories[] = {
    {CheckCode::PRINT, "IDS_CHK_PRINT_ALL", 1, kPrintItems},
    {CheckCode::MATL, "IDS_CHK_MATL", 5, kMatlItems},
    {CheckCode::SECT, "IDS_CHK_SECT", 6, kSectItems},
    {CheckCode::ANALTYPE, "IDS_CHK_ANALTYPE", 7, kAnalTypeItems},
    {CheckCode::ANALDGN, "IDS_CHK_ANALDGN", 8, kAnalDgnItems},
    {CheckCode::PILOTI, "IDS_CHK_PILOTI_CHECKING", 10, kPilotiItems},
};

// The pictures of the print items.
int PrintItemImage(UINT nCode) { return nCode == CheckCode::PRINT_ALL ? 2 : 3; }

// Check items whose results are read in result mode, and those that stay outside it.
constexpr UINT kPreSideExceptions[] = {12, 15, 45, 50, 59, 61, 67};

// One handler serves all check trees. As a local static it exists from the first call on, whatever
// the order in which other static objects are set up.
std::function<void(BOOL, BOOL)>& ShowBarSlot() {
  static std::function<void(BOOL, BOOL)> fn;
  return fn;
}

std::string Text(const char* szKey) { return CMsgDll::pfuncLoadStr(szKey); }

void ShowFailure(const char* szKey, const std::string& arg) {
  AfxMessageBox(SubstituteMsgArgs(Text(szKey), {arg}), MB_OK | MB_ICONERROR);
}

}  // namespace

CCheckerWorksCtrl::CCheckerWorksCtrl() {
  // Default settings stand in until ReadCheckSettings has a document to read from.
  m_chek.Initialize();
  // The tree's own commands, and one entry per code-clause link.
  std::vector<CommandEntry> entries;
  auto command = [this](UINT nID) { OnCheckCommand(nID); };
  entries.push_back({ID_CHECK_BASIS, ID_REPORT_NO_GOOD, command});
  entries.push_back({ID_CHECK_PROPERTIES, ID_CHECK_PROPERTIES, command});
  // Registering from the link table means that a new row there gets its command without a change
  // here; OnCheckCommand finds the page through the same table.
  for (const T_CHECK_MANUAL_LINK& link : CCheckManualLinks::GetLinks()) entries.push_back({link.nID, link.nID, command});
  AddCommandMap(std::move(entries));
}

CCheckerWorksCtrl::~CCheckerWorksCtrl() {
  // This pointer refers to a dialog owned by m_dialogs, so it is cleared before the dialogs are
  // destroyed.
  m_pManualDlg = nullptr;
  m_dialogs.clear();
}

std::span<const T_CHECK_CATEGORY> CCheckerWorksCtrl::GetCategories() { return kCategories; }

const T_CHECK_CATEGORY* CCheckerWorksCtrl::FindCategory(UINT nCode) {
  for (const T_CHECK_CATEGORY& c : kCategories)
    if (c.nCode == nCode) return &c;
  return nullptr;
}

// Turns the group remembered by OnRButtonDown into a report group. The report maker narrows its
// list just for 3 and 7, so the other results list every category; -1, used without a checker,
// falls to the default of 1.
int CCheckerWorksCtrl::GetReportGroupCode(int nCheckGroup) {
  switch (nCheckGroup) {
    case 0:
      return 2;
    case 1:
      return 3;
    case 5:
      return 5;
    case 6:
      return 6;
    case 9:
      return 7;
    default:
      return 1;
  }
}

// Tells whether an item needs result mode. The exceptions are codes below 70 that belong there
// too: 45 is one of them and qualifies, while 44 does not.
bool CCheckerWorksCtrl::IsPostModeItem(UINT nCode) {
  if (std::find(std::begin(kPreSideExceptions), std::end(kPreSideExceptions), nCode) != std::end(kPreSideExceptions))
    return true;
  return (nCode >= 70 && nCode <= 117) || (nCode >= 134 && nCode <= 139);
}

// Tells whether an item is shown in modelling mode: the codes up to 69 less the exceptions, and
// 135. Since 135 also lies in the result-mode range, the two tests are not opposites.
bool CCheckerWorksCtrl::IsPreModeItem(UINT nCode) {
  if (nCode == 135) return true;
  if (nCode > 69) return false;
  return std::find(std::begin(kPreSideExceptions), std::end(kPreSideExceptions), nCode) == std::end(kPreSideExceptions);
}

// Sets or clears the three pointers together. Other methods test m_pDoc alone before they use
// m_pMDB, so one must not be left behind without the other.
void CCheckerWorksCtrl::AttachDocument(int nAttach) {
  CWorksCtrlBase::AttachDocument(nAttach);
  if (nAttach == 1 && CDBDoc::m_pDBDoc) {
    m_pDoc = CDBDoc::m_pDBDoc;
    m_pMDB = m_pDoc->GetMDBCtrl();
    m_pChek = CCheckerCtrl::GetChekCtrl(m_pDoc);
  } else {
    m_pDoc = nullptr;
    m_pMDB = nullptr;
    m_pChek = nullptr;
  }
}

void CCheckerWorksCtrl::OnDocumentReady() {
  if (GetAttached() != 1) return;
  // The base may have been attached before the document existed, so the pointers are fetched again
  // before the reload reads through them.
  AttachDocument(1);
  OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);
}

void CCheckerWorksCtrl::SetShowCheckerBarHandler(std::function<void(BOOL, BOOL)> fn) { ShowBarSlot() = std::move(fn); }

// Does the file part of a full reload for a document whose check tree is not involved: the check
// file decides whether the bar shows, and leftover results are removed when that file doesn't
// pass.
void CCheckerWorksCtrl::ReloadCheckFilesWithoutTree(CDBDoc* pDoc) {
  CCheckerCtrl* pChek = pDoc ? CCheckerCtrl::GetChekCtrl(pDoc) : nullptr;
  if (!pChek) return;
  const BOOL bCheckFile = pChek->CheckCheckerFile();
  ShowCheckerBar(bCheckFile, FALSE);
  if (!bCheckFile && pChek->IsResultFileExist()) pChek->RemoveResultFile();
}

void CCheckerWorksCtrl::ShowCheckerBar(BOOL bShow, BOOL bForce) {
  // Calling an empty std::function throws, so without a handler the request is dropped.
  if (ShowBarSlot()) ShowBarSlot()(bShow, bForce);
}

// ---------------------------------------------------------------------------------------------
// Looks and building

void CCheckerWorksCtrl::ApplyColors() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  T_TREE_COLORS colors;
  colors.crBack = GetBkColor();
  colors.crText = GetTextColor();
  colors.crSelText = 0xFFFFFF;
  pTree->SetColors(colors);
}

void CCheckerWorksCtrl::InitColorsAndImages() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  ApplyColors();
  const UINT nStrip = CDBLib::UseOldSkin() ? 14254 : 928;
  pTree->SetImageStrips({{nStrip, 0xFFFFFF, 11, 928}});
}

void CCheckerWorksCtrl::OnCreate() {
  BuildTree(TRUE);
  // Clears one style bit and keeps the others as the tree has them.
  if (ITreeKit* pTree = GetTreeKit()) pTree->SetTreeStyles(pTree->GetTreeStyles() & ~TVS_LINESATROOT);
}

// Items without a switch are listed regardless of the settings. The report maker's constructor
// applies the same rule.
bool CCheckerWorksCtrl::IsItemListed(UINT nCode) const {
  return !T_CHEK_D::HasSwitch(nCode) || m_chek.GetSwitch(nCode) != 0;
}

void CCheckerWorksCtrl::BuildTree(BOOL bFirst) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  if (pTree->GetRootItem()) pTree->DeleteAllItems();
  // The old handle died with the deleted rows. Resetting it here keeps it from being used when the
  // method returns early without a document.
  m_hRoot = 0;
  if (!m_pDoc) return;
  m_hRoot = InsertTreeRootItem(pTree, Text("IDS_CHK_CHECK_MODE"), 0, 0);
  if (!m_hRoot) return;
  // MakeHtmlReport uses the same condition, so the piloti category appears in the report when it
  // appears in the tree.
  const bool bPiloti = m_nPostEnable && m_pChek && m_pChek->UsePilotisGuideLine();
  for (const T_CHECK_CATEGORY& cat : kCategories) {
    if (cat.nCode == CheckCode::PILOTI && !bPiloti) continue;
    const char* szKey = cat.nCode == CheckCode::PILOTI && bFirst ? "IDS_CHK_PILOTI_CHECK" : cat.szTextKey;
    const HTREEITEM hCat = InsertTreeItem(pTree, m_hRoot, cat.nCode, Text(szKey), cat.nImage, cat.nImage);
    if (!hCat) continue;
    for (UINT nCode : cat.items) {
      if (cat.nCode == CheckCode::PRINT) {
        const int nImage = PrintItemImage(nCode);
        InsertTreeItem(pTree, hCat, nCode, Text(nCode == CheckCode::PRINT_ALL ? "IDS_CHK_ALL" : "IDS_CHK_NO_GOOD"), nImage,
                       nImage);
      } else if (IsItemListed(nCode)) {
        InsertTreeItem(pTree, hCat, nCode, CCheckerCtrl::GetCheckItemTitle(nCode), -1, -1);
      }
    }
    pTree->ExpandCompletely(hCat);
  }
  pTree->DeselectAllItems();
  pTree->SelectItem(m_hRoot, true);
  pTree->SetCaretItem(m_hRoot);
  pTree->Expand(m_hRoot, TVE_EXPAND);
  // A later rebuild leaves out this full expansion; the categories themselves were already
  // expanded in the loop.
  if (bFirst) pTree->ExpandCompletely(m_hRoot);
  DrawItems();
  pTree->Invalidate();
}

// Gives the text colour from the results. A check item is grey when unavailable, red when failed
// and otherwise in the normal colour; a category sums up its children. Without a checker
// everything keeps the normal colour.
DWORD CCheckerWorksCtrl::GetItemTextColor(HTREEITEM hItem) const {
  ITreeKit* pTree = GetTreeKit();
  const DWORD crText = GetTextColor();
  if (!pTree || !hItem || !m_pChek) return crText;
  const UINT nCode = pTree->GetItemData(hItem);
  // The root is excluded by its handle, because its data is not a check code and could otherwise
  // be taken for one.
  if (hItem != m_hRoot && nCode < static_cast<UINT>(CCheckerCtrl::kCheckCount)) {
    if (!m_pChek->GetAvailableFlag(nCode)) return kUnavailableColor;
    return m_pChek->ExistNoGoodResult(nCode) ? kNoGoodColor : crText;
  }
  if (nCode >= CheckCode::FIRST_CATEGORY && nCode <= CheckCode::LAST_CATEGORY) {
    bool bAvailable = false, bNoGood = false;
    for (HTREEITEM h = pTree->GetChildItem(hItem); h; h = pTree->GetNextSiblingItem(h)) {
      const UINT nChild = pTree->GetItemData(h);
      if (m_pChek->GetAvailableFlag(nChild)) bAvailable = true;
      if (m_pChek->ExistNoGoodResult(nChild)) {
        bNoGood = true;
        break;
      }
    }
    if (!bAvailable) return kUnavailableColor;
    return bNoGood ? kNoGoodColor : crText;
  }
  return crText;
}

void CCheckerWorksCtrl::DrawItems() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  const DWORD crBack = GetBkColor();
  const DWORD crTitle = GetTitleBkColor(kDefaultTitleBkColor);
  for (HTREEITEM h = pTree->GetRootItem(); h; h = pTree->GetNextItemInOrder(h)) {
    // Direct children of the root are the category rows and get the title background.
    const bool bTitleRow = m_hRoot && pTree->GetParentItem(h) == m_hRoot;
    pTree->SetItemColors(h, GetItemTextColor(h), bTitleRow ? crTitle : crBack);
  }
}

// ---------------------------------------------------------------------------------------------
// Updates

void CCheckerWorksCtrl::ReadFlags() {
  // Without a document the flags keep their last values. The design flag is read through m_pMDB,
  // which AttachDocument sets together with m_pDoc.
  if (!m_pDoc) return;
  m_nPreMode = m_pDoc->IsPreMode() ? 1 : 0;
  m_nPostEnable = m_pDoc->GetPostCtrl()->IsPostEnable() ? 1 : 0;
  m_nDgnEnable = CPostCtrl4Dgn(m_pMDB->GetDBPost()).IsConcreteDesignResultEnable() ? 1 : 0;
}

void CCheckerWorksCtrl::ReadCheckSettings() {
  const CClassChek* pChek = m_pMDB ? m_pMDB->GetDB()->GetTable<CClassChek>() : nullptr;
  // A missing table or missing record falls back to the defaults, so m_chek is usable in either
  // case.
  if (!pChek || !pChek->GetSettings(m_chek)) m_chek.Initialize();
}

void CCheckerWorksCtrl::CopyReadFlags() {
  if (m_pChek) m_pChek->GetReadResultFlag(m_readFlags);
}

void CCheckerWorksCtrl::Rebuild() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  // Deleting and inserting the rows loses the scroll position, so it is saved before and set again
  // after.
  const int nRow = pTree->GetFirstVisibleRow();
  BuildTree(FALSE);
  pTree->SetFirstVisibleRow(nRow);
}

// Handles the hints in three grades: a full reload reads everything again, a mode or result change
// sets the flags it implies and rebuilds, and a display or record change just recolours the
// existing rows.
void CCheckerWorksCtrl::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  // Taken before any case runs, so it tells the state as the hint arrived.
  const bool bCheckerResults = m_pChek && m_pChek->IsCheckerResultEnable();
  switch (lHint) {
    case UPDATE_FULL_RELOAD:
    case kUpdateCheckReload:
    case UPDATE_RESULT_MODE_2: {
      ApplyColors();
      // Flags and settings come before Rebuild, because BuildTree takes from them which items and
      // categories to insert.
      ReadFlags();
      ReadCheckSettings();
      const BOOL bCheckFile = m_pChek ? m_pChek->CheckCheckerFile() : FALSE;
      CopyReadFlags();
      ShowCheckerBar(bCheckFile, FALSE);
      // Results without a check file that passes are dropped before the rebuild, so that the tree
      // is not coloured from them.
      if (m_pChek && !bCheckFile && m_pChek->IsResultFileExist()) m_pChek->RemoveResultFile();
      Rebuild();
      break;
    }
    case UPDATE_RECORDS_COMMITTED: {
      // A commit can change these flags when one of them is set; when both are 0 they stay so
      // until another hint sets them.
      if (m_pDoc && (m_nPostEnable || m_nDgnEnable)) {
        m_nPostEnable = m_pDoc->GetPostCtrl()->IsPostEnable() ? 1 : 0;
        m_nDgnEnable = CPostCtrl4Dgn(m_pMDB->GetDBPost()).IsConcreteDesignResultEnable() ? 1 : 0;
      }
      const auto* pChanges = dynamic_cast<const T_UPDATE_DBCHANGES*>(pHint);
      // The settings are read again just for a change of the check record in this tree's own
      // database; other changes don't touch m_chek.
      if (m_pMDB && pChanges && pChanges->pDB == m_pMDB->GetDB() &&
          std::any_of(pChanges->codes.begin(), pChanges->codes.end(), &CClassChek::IsRecordChange))
        ReadCheckSettings();
      DrawItems();
      pTree->Invalidate();
      break;
    }
    case UPDATE_MODELLING_MODE:
      // The hint itself tells the mode, so it is set here and not asked from the document.
      m_nPreMode = 1;
      if (m_pDoc) {
        m_nPostEnable = m_pDoc->GetPostCtrl()->IsPostEnable() ? 1 : 0;
        m_nDgnEnable = CPostCtrl4Dgn(m_pMDB->GetDBPost()).IsConcreteDesignResultEnable() ? 1 : 0;
      }
      if (bCheckerResults) ShowCheckerBar(TRUE, FALSE);
      Rebuild();
      break;
    case UPDATE_RESULT_MODE:
    case UPDATE_DESIGN_FINISHED:
      m_nPreMode = 0;
      m_nPostEnable = 1;
      if (m_pDoc) m_nDgnEnable = CPostCtrl4Dgn(m_pMDB->GetDBPost()).IsConcreteDesignResultEnable() ? 1 : 0;
      if (bCheckerResults) ShowCheckerBar(TRUE, FALSE);
      Rebuild();
      break;
    case UPDATE_DISPLAY_OPTIONS:
      ApplyColors();
      DrawItems();
      pTree->Invalidate();
      break;
    case kUpdateDesignResultsCleared:
      m_nDgnEnable = 0;
      if (bCheckerResults) ShowCheckerBar(TRUE, FALSE);
      Rebuild();
      break;
    case UPDATE_STEP_FINISHED: {
      const auto* pText = dynamic_cast<const T_UPDATE_HINT*>(pHint);
      // Other finished steps send the same hint with another text; they rebuild the tree but leave
      // the read flags and the bar alone.
      if (pText && pText->strHint == kFinishChecking) {
        CopyReadFlags();
        if (bCheckerResults) ShowCheckerBar(TRUE, TRUE);
      }
      Rebuild();
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Mouse

HTREEITEM CCheckerWorksCtrl::FirstSelectedItem() const {
  std::vector<HTREEITEM> items;
  return GetSelectedTreeItems(items) > 0 ? items.front() : 0;
}

// Opens the results of the selected item, or makes the report for a print item. For a check it
// switches the mode if the item needs the other one, tells the checker which check is current,
// asks the main window for the list, and marks the result as read.
LRESULT CCheckerWorksCtrl::OnDblclk() {
  ITreeKit* pTree = GetTreeKit();
  const HTREEITEM hItem = FirstSelectedItem();
  if (!pTree || !hItem) return 0;
  const UINT nCode = pTree->GetItemData(hItem);
  if (nCode == CheckCode::PRINT_ALL || nCode == CheckCode::PRINT_NO_GOOD) {
    // Group 1 stands for every category, whatever group was last chosen by a right-click.
    MakeHtmlReport(nCode == CheckCode::PRINT_ALL ? REPORT_ALL : REPORT_NO_GOOD, 1);
    return 0;
  }
  // Drops category rows and the root, and bounds nCode, which indexes m_readFlags below.
  if (nCode >= static_cast<UINT>(CCheckerCtrl::kCheckCount) || hItem == m_hRoot) return 0;
  if (!m_pDoc || !m_pChek || !m_pChek->GetAvailableFlag(nCode)) return 0;

  BOOL bSwitched = FALSE;
  // Switches just when the item belongs to the other mode: from modelling to result mode if
  // results are enabled, or back. With item 71 in modelling mode and no results enabled, the mode
  // stays as it is.
  if (m_nPreMode) {
    if (m_nPostEnable && IsPostModeItem(nCode)) bSwitched = m_pDoc->SetModePost();
  } else if (IsPreModeItem(nCode)) {
    bSwitched = m_pDoc->SetModePre();
  }
  if (bSwitched) ShowCheckerBar(TRUE, TRUE);

  // Set before the messages are posted, since they are handled later and the list should find the
  // new check type.
  m_pChek->SetCurrentSelectedCheckType(static_cast<int>(nCode));
  if (CFrameWnd* pMain = AfxGetMainWnd()) {
    pMain->PostMessage(WM_COMMAND, ID_CHECKER_LIST, 0);
    pMain->PostMessage(WM_COMMAND, ID_CHECKER_CLOSE_TABLE, 0);
  }
  if (m_readFlags[nCode] == 0) {
    // The local copy and the checker's flag are set together; a change to just one would let them
    // drift apart until the next CopyReadFlags.
    m_readFlags[nCode] = 1;
    m_pChek->SetReadResultFlag(1, nCode);
    Rebuild();
  }
  return 0;
}

// Remembers what the user pointed at for the commands that may follow: a single check type, or a
// whole group for the report.
void CCheckerWorksCtrl::OnRButtonDown() {
  CWorksCtrlBase::OnRButtonDown();
  ITreeKit* pTree = GetTreeKit();
  const HTREEITEM hItem = FirstSelectedItem();
  if (!pTree || !hItem || !m_pChek) return;
  const UINT nCode = pTree->GetItemData(hItem);
  if (hItem != m_hRoot && nCode < static_cast<UINT>(CCheckerCtrl::kCheckCount)) {
    if (m_pChek->GetAvailableFlag(nCode)) m_pChek->SetCurrentSelectedCheckType(static_cast<int>(nCode));
    return;
  }
  if (nCode < CheckCode::FIRST_CATEGORY || nCode > CheckCode::LAST_CATEGORY) return;
  HTREEITEM hChild = pTree->GetChildItem(hItem);
  if (!hChild) return;
  // One unavailable child is enough to leave the group as it was; a category without children
  // leaves it too.
  for (; hChild; hChild = pTree->GetNextSiblingItem(hChild))
    if (!m_pChek->GetAvailableFlag(pTree->GetItemData(hChild))) return;
  // Stored as the distance from the first category. The second category code gives 1, which
  // GetReportGroupCode turns into 3, the materials group of the report.
  m_pChek->SetCurSelCheckTypeGroup(static_cast<int>(nCode - CheckCode::FIRST_CATEGORY));
}

// ---------------------------------------------------------------------------------------------
// Commands, report and manual pages

BOOL CCheckerWorksCtrl::OnCheckCommand(UINT nID) {
  switch (nID) {
    case ID_CHECK_BASIS: {
      ITreeKit* pTree = GetTreeKit();
      const HTREEITEM hItem = FirstSelectedItem();
      if (pTree && hItem && hItem != m_hRoot && pTree->GetItemData(hItem) < static_cast<UINT>(CCheckerCtrl::kCheckCount))
        OpenDialog(CChkHTMLResultDlg::DLG_TYPE_MANUAL, CCheckManualLinks::GetPageURL(CCheckManualLinks::kCheckBasisPage));
      return TRUE;
    }
    case ID_REPORT_ALL:
    case ID_REPORT_NO_GOOD:
      MakeHtmlReport(nID == ID_REPORT_ALL ? REPORT_ALL : REPORT_NO_GOOD,
                     GetReportGroupCode(m_pChek ? m_pChek->GetCurSelCheckTypeGroup() : -1));
      return TRUE;
    case ID_CHECK_PROPERTIES:
      // SendMessage returns after the main window has handled the command, unlike the posted
      // messages in OnDblclk.
      if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, ID_CHECK_MODE_PAGE, 0);
      return TRUE;
    default:
      break;
  }
  if (const T_CHECK_MANUAL_LINK* pLink = CCheckManualLinks::Find(nID)) {
    OpenManualPage(CCheckManualLinks::GetPageURL(pLink->szPage));
    return TRUE;
  }
  return FALSE;
}

// Creates a dialog for the address and keeps it in m_dialogs. The returned pointer is not owned by
// the caller and stays valid when the vector grows, because just the unique_ptr moves; null means
// the window could not be created.
CChkHTMLResultDlg* CCheckerWorksCtrl::OpenDialog(int nType, const std::string& strURL) {
  // Dialogs the user closed are let go.
  std::erase_if(m_dialogs, [](const std::unique_ptr<CChkHTMLResultDlg>& p) { return !p->HasWindow(); });
  auto pDlg = std::make_unique<CChkHTMLResultDlg>();
  pDlg->SetDlgType(nType);
  if (!pDlg->CreateInit()) return nullptr;
  pDlg->SetFilePath(strURL);
  pDlg->PostShowNotice();
  m_dialogs.push_back(std::move(pDlg));
  return m_dialogs.back().get();
}

// Code-clause links share one dialog: the first link creates it and later ones load their page
// into it. The check-basis page goes straight through OpenDialog and gets a dialog of its own.
void CCheckerWorksCtrl::OpenManualPage(const std::string& strURL) {
  if (!m_pManualDlg) {
    m_pManualDlg = OpenDialog(CChkHTMLResultDlg::DLG_TYPE_MANUAL, strURL);
    // A dialog the user closed is forgotten: the next link makes a new one.
    if (m_pManualDlg) m_pManualDlg->SetClosedHandler([this] { m_pManualDlg = nullptr; });
    return;
  }
  m_pManualDlg->SetFilePath(strURL);
  m_pManualDlg->PostShowNotice();
}

// Puts the folder beside the model: "/a/tower.x" gives "/a/tower_CheckSystem". Just the last
// extension is dropped, so models that differ in nothing else share a folder.
std::string CCheckerWorksCtrl::GetReportFolder(const std::string& modelPath) {
  const fs::path model(modelPath);
  return (model.parent_path() / (model.stem().string() + "_CheckSystem")).string();
}

std::string CCheckerWorksCtrl::GetReportPagePath(const std::string& modelPath) {
  const fs::path model(modelPath);
  return (fs::path(GetReportFolder(modelPath)) / (model.stem().string() + Text("IDS_CHK_REPORT_HTML_FILENAME")))
      .string();
}

// Makes a file address from a path, escaping by bytes. A space is 0x20, so its halves 2 and 0 give
// "%20"; slashes stay as separators.
std::string CCheckerWorksCtrl::MakeFileURL(const std::string& path) {
  std::error_code ec;
  fs::path abs = fs::absolute(path, ec);
  if (ec) abs = path;
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // The byte must be unsigned: a negative char from a non-ASCII name would shift to a negative
  // index into kHex.
  for (unsigned char c : abs.generic_string()) {
    const bool bPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '.' || c == '_' || c == '~' || c == '/';
    if (bPlain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

void CCheckerWorksCtrl::MakeHtmlReport(int nFilter, int nGroup) {
  if (!m_pDoc) return;
  std::string modelPath = m_pDoc->GetPathName();
  // An unsaved model has no folder for the report. The save command is sent, not posted, so the
  // path can be asked again right after; it is still empty if the model was not saved.
  if (modelPath.empty()) {
    if (AfxMessageBoxKey("IDS_CHK_REPORT_HTML_SAVE", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    modelPath = m_pDoc->GetPathName();
    if (modelPath.empty()) return;
  }

  // The folder and its pictures first: a report without them is not made.
  const std::string folder = GetReportFolder(modelPath);
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The folder's presence decides, not the result of creating it, so a folder from an earlier
  // report is accepted.
  if (!fs::is_directory(folder, ec)) {
    ShowFailure("IDS_CHK_REPORT_HTML_FOLDER_FAILED_s", folder);
    return;
  }
  const fs::path source = fs::path(CDBDoc::GetProgramPath()) / "Report";
  for (const char* szPicture : kReportPictures) {
    // Overwriting lets a repeated report succeed where the pictures already exist.
    fs::copy_file(source / szPicture, fs::path(folder) / szPicture, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      ShowFailure("IDS_CHK_REPORT_HTML_COPY_FAILED_s", (source / szPicture).string());
      return;
    }
  }

  const std::string page = GetReportPagePath(modelPath);
  const bool bPiloti = m_nPostEnable && m_pChek && m_pChek->UsePilotisGuideLine();
  // The maker gets the tree's own copy of the settings, so the page lists the items by the same
  // switches as the tree.
  CCheckerReportMaker maker(m_pChek, m_chek, fs::path(modelPath).stem().string(), bPiloti);
  if (!maker.MakeReport(nFilter, nGroup, page)) {
    ShowFailure("IDS_CHK_REPORT_HTML_WRITE_FAILED_s", page);
    return;
  }
  OpenDialog(CChkHTMLResultDlg::DLG_TYPE_REPORT, MakeFileURL(page));
}
