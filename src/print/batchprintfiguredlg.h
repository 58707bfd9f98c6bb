// The batch print of result figures ("Batch Print of Figure & Text Result", template 7361): the
// user chooses figure kinds, stories, load cases, combinations and modes, then prints every
// figure in one job (a frame, the caption and "page n of m" on each page) or writes them as
// drawing files. The choices are kept in the dialog-state store of the open model.
//
// The figures come from the figure generator through IBatchFigureMaker, which the graphic
// subsystem installs. The window (src/print/ui) shows one tab with the figure options page.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "src/print/batchprintrecords.h"
#include "src/print/printpreviewdlg.h"

class CBatchPrintFigureDlg;
class CBatchPrintFigureGraphic;
class CDBDoc;
class CDlgStateCtrl;
class CPostCtrl;
class DB_CDataBase;
class IDWGFileTarget;

// The figure generator as the batch print uses it.
class IBatchFigureMaker {
 public:
  virtual ~IBatchFigureMaker() = default;
  // The generator exists and its drawing window is there (the window's frame is shown maximised).
  virtual bool Exists() const = 0;
  virtual bool PrepareFigureWindow() = 0;
  virtual void SetInitPrint(int nInit) = 0;
  virtual void SetPrintMode(int nMode) = 0;
  virtual void SetFigureMode() = 0;
  virtual void SetDrawMode(int nMode) = 0;
  // Makes the figures of one kind (1, 2, 3, 4, 6, 8, 9) from the dialog's record; nonzero on success.
  virtual int MakeKind(int nKind, const CBatchPrintFigureDlg& dlg, const std::string& strMode) = 0;
  // Hands over the page pictures and captions that kind made, and empties the generator's lists.
  virtual void TakePages(int nKind, std::vector<std::vector<unsigned char>>& pictures,
                         std::vector<std::string>& captions) = 0;
  virtual void RemoveDWGArray() = 0;
  virtual void ReadFontSizeFromRegistryForFigure() = 0;
  virtual std::string GetQuasiPermanantLcomName() const = 0;
  virtual IDWGFileTarget* GetDWGFileTarget() = 0;
  // The state flag of the result view, raised around the figure-mode notification.
  virtual void SetViewUpdateFlag(int /*nFlag*/) {}
};

// The figure kinds (0: all kinds).
namespace BatchKind {
inline constexpr int ALL = 0, MEMBER = 1, LOAD = 2, STEEL = 3, REBAR = 4, DEFORM = 5, CRACK = 6, AXIAL = 7,
                     MEMBFORCE = 8, DSGNFORCE = 9, REACTION = 10, MODE = 11;
inline constexpr int COUNT = 11;
}  // namespace BatchKind

class CBatchPrintFigureDlg : public CPrintPreviewDlg {
 public:
  static constexpr const char* kClassName = "CBatchPrintFigureDlg";
  static constexpr UINT IDD = 7361;
  static constexpr int IDC_TAB = 1478;
  static constexpr int IDC_PRINT_ALL = 1479;
  static constexpr int IDC_EXPORT_ALL = 1512;
  static constexpr int IDC_SELECT_ALL = 1513;
  static constexpr int IDC_UNSELECT_ALL = 1514;
  static constexpr int IDC_CLOSE = 1480;
  static constexpr int UPDATE_FIGURE_DRAW_MODE = 33;
  // The check box each preselected kind posts (0: none).
  static int KindCheckBoxID(int nKind);

  // The figure trees: one kind, preselected.
  CBatchPrintFigureDlg(int nFigureKind, CWnd* pParent);
  // The document command: every kind.
  explicit CBatchPrintFigureDlg(CWnd* pParent);
  ~CBatchPrintFigureDlg() override;

  // The model the dialog reads (the current document when none is set).
  void SetDocument(CDBDoc* pDoc) { m_pDoc = pDoc; }
  // The generator (the installed one when none is set).
  void SetFigureMaker(IBatchFigureMaker* pMaker) { m_pMaker = pMaker; }
  static void InstallFigureMaker(IBatchFigureMaker* pMaker);
  IBatchFigureMaker* GetFigureMaker() const { return m_pMaker; }

  // The window runs this first; it posts a preselected kind's check box through PostKindCheck.
  BOOL OnInitDialog();
  void BuildStoryLists();
  void BuildLoadLists();
  void RestoreOptions();

  BOOL IsMemberSelected() const;
  BOOL IsLoadSelected() const;
  BOOL IsSteelSelected() const;
  BOOL IsRebarSelected() const;
  BOOL IsDeformSelected() const;
  BOOL IsCrackSelected() const;
  BOOL IsAxialSelected() const;
  BOOL IsMembForceSelected() const;
  BOOL IsDsgnForceSelected() const;
  BOOL IsReactionSelected() const;
  BOOL IsModeSelected() const;
  BOOL HasSelection();

  // "P" page pictures for printing, "E" drawing files; TRUE when everything asked for was made.
  BOOL MakeFigurePages(const std::string& strMode);

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnPrint(IPrintTarget* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(IPrintTarget* pDC, CPrintInfo* pInfo) override;

  void OnPrintAll();
  void OnExportAllToDWG();
  void OnSelectAll();
  void OnUnselectAll();
  void OnTabSelChanging();
  void OnTabSelChange();
  // "Close" and the window's close box: stores the records; the window then ends the dialog.
  void OnCancel();
  // After the window has gone.
  void PostNcDestroy();

  // After gathering pages the dialog prints them itself (the print command); the window may
  // replace what that does.
  void PrintGatheredPages();

  CBatchPrintFigureGraphic* GetFigureGraphic() const { return m_pFigureGraphic.get(); }
  CDlgStateCtrl* GetStore() const;
  std::string GetModelPath() const;
  int GetPageCount() const { return m_nPageCount; }
  const std::vector<std::vector<unsigned char>>& GetPages() const { return m_pages; }
  const std::vector<std::string>& GetCaptions() const { return m_captions; }

  int m_nCurTab = 0;
  int m_nFigureKind = 0;
  // Read at initialisation: concrete design results, reinforcement drawing data, combinations.
  int m_bConcreteDesign = 0;
  int m_bDrawInfo = 0;
  int m_nLcomSwitch = 1;
  int m_bNothingMade = 1;
  T_CHK_GRAPHIC m_Graphic;
  T_CHECK_TEXT m_Text;
  T_CHK_PRINT_MEMBER m_Member;
  T_CHK_PRINT_LOAD m_Load;
  T_CHK_PRINT_STEEL m_Steel;
  T_CHK_PRINT_REBAR m_Rebar;
  T_CHK_PRINT_DEFORM m_Deform;
  T_CHK_PRINT_CRACK m_Crack;
  T_CHK_PRINT_AXIAL m_Axial;
  T_CHK_PRINT_MEMBFORCE m_MembForce;
  T_CHK_PRINT_DSGNFORCE m_DsgnForce;
  T_CHK_PRINT_REACTION m_Reaction;
  T_CHK_PRINT_MODE m_Mode;
  int m_bPreselect = 0;
  // The tab's title and the check box the window is to click after initialisation (0 none).
  std::string m_strTabTitle;
  int m_nPostedKindCheck = 0;

  // What the results hold: concrete design results, reinforcement drawing data, the combination
  // switch and eigen results.
  struct T_RESULT_STATE {
    int bConcreteDesign = 0, bDrawInfo = 0, nLcomSwitch = 1, bEigen = 0;
  };
  virtual T_RESULT_STATE ReadResultState() const;
  // The window clicks the check box of a preselected kind through this.
  void DeliverPostedKindCheck();

  // The kind switch of a kind (1 to 11) in m_Graphic.
  int32_t& KindSwitch(int nKind);
  int KindSwitch(int nKind) const { return const_cast<CBatchPrintFigureDlg*>(this)->KindSwitch(nKind); }

 private:
  DB_CDataBase* ModelDB() const;
  DB_CDataBase* PostDB() const;
  CPostCtrl* Post() const;
  void TakeKindPages(int nKind);
  void DropPages();

  CDBDoc* m_pDoc = nullptr;
  IBatchFigureMaker* m_pMaker = nullptr;
  std::unique_ptr<CBatchPrintFigureGraphic> m_pFigureGraphic;
  int m_nPageCount = 0;
  std::vector<std::vector<unsigned char>> m_pages;
  std::vector<std::string> m_captions;
};
