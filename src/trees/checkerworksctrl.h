// The model-check tree: the check items that the model's check settings switch on, under the
// categories print, materials, sections, analysis type, analysis and design, and piloti; grey
// while an item has no results, red when it failed. A double-click opens the check-mode table
// on the item (switching between modelling and result mode as the item needs); the print items
// write the HTML check report; the tree's commands open pages of the online design-code manual.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "platform/db/checkerctrl.h"
#include "platform/db/classchek.h"
#include "src/worktree/worksctrlbase.h"

class CChkHTMLResultDlg;

// Node-type codes of the check tree (check items carry their check code, 0-139).
namespace CheckCode {
inline constexpr UINT ROOT = 0;
inline constexpr UINT PRINT = 1101, PRINT_ALL = 1102, PRINT_NO_GOOD = 1103;
inline constexpr UINT MATL = 1202, SECT = 1203, ANALTYPE = 1204, ANALDGN = 1205, PILOTI = 1210;
inline constexpr UINT FIRST_CATEGORY = 1201, LAST_CATEGORY = 1210;
}  // namespace CheckCode

// One category of check items: its code, text key, picture and items in ascending order.
struct T_CHECK_CATEGORY {
  UINT nCode;
  const char* szTextKey;
  int nImage;
  std::span<const UINT> items;
};

class CCheckerWorksCtrl : public CWorksCtrlBase, public CDBUpdateConnector {
 public:
  // Commands of the tree.
  static constexpr UINT ID_CHECK_BASIS = 34554;
  static constexpr UINT ID_REPORT_ALL = 34555;
  static constexpr UINT ID_REPORT_NO_GOOD = 34556;
  static constexpr UINT ID_CHECK_PROPERTIES = 34564;
  // Commands the tree sends to the main window.
  static constexpr UINT ID_CHECK_MODE_PAGE = 34563;
  static constexpr UINT ID_CHECKER_LIST = 34551;
  static constexpr UINT ID_CHECKER_CLOSE_TABLE = 34568;
  static constexpr UINT ID_FILE_SAVE = 57603;
  // Text colours (red in the low byte).
  static constexpr DWORD kUnavailableColor = 0x7F7F7F;
  static constexpr DWORD kNoGoodColor = 0x0024FF;
  static constexpr DWORD kDefaultTitleBkColor = 0xDDD4D0;
  // The report's filters.
  static constexpr int REPORT_ALL = 1;
  static constexpr int REPORT_NO_GOOD = 2;
  // Update codes the tree knows besides the shared ones: the model check's state is to be read
  // again (1), and the design results were cleared (14).
  static constexpr long kUpdateCheckReload = 1;
  static constexpr long kUpdateDesignResultsCleared = 14;
  // The payload of code 39 after a model check.
  static constexpr const char* kFinishChecking = "FINISH_CHECKING";
  // The pictures that go with a report, from the "Report" folder beside the program.
  static constexpr const char* kReportPictures[] = {"CheckSystemCover.Jpg", "Logo.Jpg", "Url.jpg"};

  CCheckerWorksCtrl();
  ~CCheckerWorksCtrl() override;

  // The categories in tree order (piloti last).
  static std::span<const T_CHECK_CATEGORY> GetCategories();
  static const T_CHECK_CATEGORY* FindCategory(UINT nCode);
  // The report's group code of a check group: 0 gives 2, 1 gives 3, 5 gives 5, 6 gives 6, 9 gives
  // 7, any other 1.
  static int GetReportGroupCode(int nCheckGroup);
  // Whether a double-click on the item switches modelling mode to result mode, or back.
  static bool IsPostModeItem(UINT nCode);
  static bool IsPreModeItem(UINT nCode);

  // 1 keeps the current document, its controller and its checker state; any other value lets
  // the three go. Nothing is rebuilt (the next update does it).
  void AttachDocument(int nAttach) override;
  // The attached document has become the current model: the tree takes it and reloads.
  void OnDocumentReady() override;
  CDBDoc* GetDocument() const { return m_pDoc; }

  // The image strip (the old skin's when it is on) and the colours.
  void InitColorsAndImages();
  // After the window was made: the first build, no lines at the root.
  void OnCreate();
  // Rebuilds the whole tree; bFirst at the window's creation (the piloti category's text
  // differs, and everything is expanded). Empty without a document.
  void BuildTree(BOOL bFirst);
  // The looks of every item: title rows' background, each item's text colour.
  void DrawItems();
  // The text colour of an item: grey for an item without results (a category: without children
  // or none available among those scanned), red for a failed item (a category: the scan of its
  // children stopped at a failed one), else the works-tree text colour.
  DWORD GetItemTextColor(HTREEITEM hItem) const;
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // The double-click on the selection (see the .cpp); always 0.
  LRESULT OnDblclk();
  // The right button, after the toolkit selected the item under it: the item becomes the
  // checker's current check type, or a category whose items all have results its group.
  void OnRButtonDown();
  // The tree's commands; FALSE for another id.
  BOOL OnCheckCommand(UINT nID);

  // Writes the HTML check report into the folder beside the model and shows it (a message and
  // no report when the folder or its pictures cannot be made).
  void MakeHtmlReport(int nFilter, int nGroup);
  // Shows an address in the tree's manual-page dialog, making it when there is none.
  void OpenManualPage(const std::string& strURL);

  // The report folder of a model file ("<folder>/<name>_CheckSystem") and its page
  // ("<report folder>/<name>" followed by the text of IDS_CHK_REPORT_HTML_FILENAME).
  static std::string GetReportFolder(const std::string& modelPath);
  static std::string GetReportPagePath(const std::string& modelPath);
  // The file address of a path: "file://" and the absolute path, percent-encoded.
  static std::string MakeFileURL(const std::string& path);

  // Asks the main window to show or hide the checker bar; the frame installs what does it.
  static void SetShowCheckerBarHandler(std::function<void(BOOL bShow, BOOL bForce)> fn);
  // What a reload of the check record does beyond the tree, for a model whose tree is not made
  // yet: shows the pane when the record lies beside the model (the tree made then reads it) and
  // hides it when not, and removes a result left without its record.
  static void ReloadCheckFilesWithoutTree(CDBDoc* pDoc);
  static void ShowCheckerBar(BOOL bShow, BOOL bForce);

  HTREEITEM GetRootItem() const { return m_hRoot; }
  const T_CHEK_D& GetCheckSettings() const { return m_chek; }
  const CCheckerCtrl::ReadFlags& GetReadFlags() const { return m_readFlags; }
  // The modelling-mode, analysis-results and design-results flags as last read.
  int GetPreModeFlag() const { return m_nPreMode; }
  int GetPostEnableFlag() const { return m_nPostEnable; }
  int GetDesignEnableFlag() const { return m_nDgnEnable; }
  // The kept manual-page dialog; null until the first link, and after the user closed it.
  CChkHTMLResultDlg* GetManualDlg() const { return m_pManualDlg; }

 private:
  void ApplyColors();
  void ReadFlags();
  void ReadCheckSettings();
  void CopyReadFlags();
  void Rebuild();
  // Whether the category item lists this check item.
  bool IsItemListed(UINT nCode) const;
  HTREEITEM FirstSelectedItem() const;
  // A new dialog on the address, kept among the tree's dialogs; null when none could be made.
  CChkHTMLResultDlg* OpenDialog(int nType, const std::string& strURL);

  CDBDoc* m_pDoc = nullptr;
  CMDBCtrl* m_pMDB = nullptr;
  CCheckerCtrl* m_pChek = nullptr;
  T_CHEK_D m_chek;
  int m_nPreMode = 0;
  int m_nPostEnable = 0;
  int m_nDgnEnable = 0;
  HTREEITEM m_hRoot = 0;
  CChkHTMLResultDlg* m_pManualDlg = nullptr;
  CCheckerCtrl::ReadFlags m_readFlags{};
  // Every dialog the tree made and whose window is still there.
  std::vector<std::unique_ptr<CChkHTMLResultDlg>> m_dialogs;
};
