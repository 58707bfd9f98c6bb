// The model document of the program: binds the model database's document to the main frame,
// its panels and its views.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/dbdoc.h"

class CMainFrame;
class CWQMFigure;

inline constexpr UINT ID_CHECKER_CLOSE_TABLE = 34568;
inline constexpr UINT ID_VIEW_ISOMETRIC = 32788;
inline constexpr UINT CHECKER_TRACER_TABLE = 34600;

class COvraDoc : public CDBDoc {
  DECLARE_DYNAMIC(COvraDoc)

 public:
  COvraDoc();
  ~COvraDoc() override;

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(const std::string& path) override;
  void OnCloseDocument() override;
  BOOL CanCloseFrame(CFrameWnd* pFrame) override;
  // The tabs of the model views name the document: they follow its title (Save As renames them).
  void SetTitle(const std::string& title) override;

  // The Undo and Redo menu texts up to their first tab, captured from the menu.
  void ReadUndoRedoMenuTexts();
  const std::string& GetUndoBase() const { return m_strUndoBase; }
  const std::string& GetRedoBase() const { return m_strRedoBase; }

  // Checker > Close table: ends the checker's table step and broadcasts its name.
  void OnCheckerCloseTable();
  // The step name the close of a checker table broadcasts (empty for an unknown table).
  static std::string GetCheckerCloseHint(UINT nTableID);

  BOOL IsPost3DTimeHistoryMode() const;

  // Enabling, check marks and texts (docupdate.cpp): the shared update handler of the ids of
  // the update table, Show Erection Sequence's own, Undo and Redo, and the Undo and Redo
  // toolbar tooltip (FALSE when it has none to give).
  void OnUpdateCommand(CCmdUI* pCmdUI, UINT nID);
  void OnUpdateErectionSequence(CCmdUI* pCmdUI);
  void OnUpdateUndo(CCmdUI* pCmdUI);
  void OnUpdateRedo(CCmdUI* pCmdUI);
  BOOL OnToolTipText(UINT nID, std::string& text);

  // File export, import and save commands (docexport.cpp).
  void OnExportNeutralFile();
  void OnExportFoundationFile();
  void OnExportFoundationStiffness();
  void OnImportDrawingResult();
  void OnSaveCommand();
  void OnSaveAsCommand();
  void OnDrawingProgramSettings();

  // Developer commands of the Help category (docresultfixture.cpp): load the results of a JSON
  // fixture into the model, save the model's results as one. Only while the test switch
  // "EnableResultFixture" is "yes".
  void OnLoadResultFixture();
  void OnSaveResultFixture();

  // Starts the sister drawing program on the current model file.
  void LaunchPellar();
  // The sister drawing program's file, beside the program's folder.
  static std::string GetPellarPath();

  // The command map (doccommandmap.h): the handler families of the menu, ribbon, toolbar and
  // accelerator ids the document serves.
  void OnGeneralCommand(UINT nID);
  void OnKeywordCommand(UINT nID);
  void OnInfoCommand(UINT nID);
  void OnSingleKeywordCommand(UINT nID);
  void OnModelTable(UINT nID);
  void OnResultTable(UINT nID);
  void OnMemberControlTable(UINT nID);
  void OnMaterialMemberTable(UINT nID);
  void OnRebarTable();
  void OnPropertyTable(UINT nID);
  void OnStructureDetailCommand(UINT nID);
  void OnMemberEditCommand(UINT nID);
  void OnCreateMemberCommand(UINT nID);
  void OpenCreateMemberDialog();
  void OnPropertyDialogCommand(UINT nID);
  void OnPlanStoryDialogCommand(UINT nID);
  void OnDockTableCommand(UINT nID);
  void OnUndoRedo(UINT nID);

  // Label commands (doclabel.cpp): the label table's flips and solo labels, and the handlers
  // with names of their own (the works tree calls OnLabelSlabLoad).
  void OnLabelCommand(UINT nID);
  void OnLabelSlabLoad();
  void OnSlabLoadOn();
  void OnSlabLoadOff();
  void OnLabelDlgClosed();
  void OnWallOpeningLabel();
  // Closes the result tables and graphs and sends Initial View to every building view.
  void OnChangeLoadCombResult();

  // View and display commands and the Help menu's tools (docdisplay.cpp).
  void OnBlendingPlanView();
  void OnSlabBlending();
  void OnDisplayColorBar();
  void OnShowRibbonBar();
  void OnHideRibbonBar();
  void OnCreateOtherViews();
  void OnNewTempPlanView();
  void OnNewTempStoryView();
  void OnShowExpertOffer();
  void OnShowOptimumDesign();
  void OnShowOptimumSect();
  void OnDebugDialog();
  void OnApplicationLookDialog();
  void OnToggleDialogFontSize();

  // View and figure callbacks of the libraries.
  int MakeMatFigureDWG() override;
  int IsFigureQvViewOpen(const std::string& title) override;
  CView* OpenFigureQvView(const std::string& title) override;
  CView* OpenWQMGraphView(const std::string& title) override;
  CView* OpenGraphView(const std::string& title) override;
  CView* OpenXYGraphView(const std::string& title) override;
  CFrameWnd* OpenTabedXYGraphView(const std::string& title) override;
  void CloseFigureQvView() override;
  void DrawFigureBasicForMembTypes(std::vector<int>& membTypes, UINT a, UINT b) override;
  void DrawFigureBasicForBaseStory(int a, int b) override;
  void DrawFigurePilotiGuide(UINT a, UINT b, int c) override;
  CFrameWnd* OpenGraphFrame(const std::string& title) override;
  void CloseDialogsForLongRun() override;

 private:
  // Attaches (1) or detaches (0) the seven panel trees, in their order: those made, and those
  // made later while the document is attached.
  void AttachTrees(int nAttach);
  // The trees that fill themselves from the model fill now, and those made later when made.
  void FillTrees();
  // Binds every id of the command map to its handler.
  void AddDocCommandMap();
  // Binds the label commands and the view and display commands.
  void AddDocLabelCommandMap();
  void AddDocDisplayCommandMap();
  // A temporary 3D view as the model by stories, seen iso.
  void OpenTempStoryView(UINT nID);
  void AddDocUpdateMap();
  void AddDocExportMap();
  void AddDocResultFixtureMap();
  // Opens or activates a frame of a view class and titles its view.
  CView* OpenTitledView(const CRuntimeClass* pViewClass, const std::string& title, bool bSearch, bool bSkipEmpty,
                        int nShowNew);

  std::string m_strUndoBase;
  std::string m_strRedoBase;
  // The figure generator of the model's result figures.
  std::unique_ptr<CWQMFigure> m_pFigure;
};

// The frame of the first view of the class on the document whose title equals the given one
// (exactly); null when none, without a document or for a class that carries no title.
CFrameWnd* FindTitledViewFrame(const CRuntimeClass* pViewClass, CDocument* pDoc, const std::string& title);
// The same for the drawing-core views.
CFrameWnd* FindTitledQvViewFrame(const CRuntimeClass* pViewClass, CDocument* pDoc, const std::string& title);
