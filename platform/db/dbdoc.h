// The model document base: owns the databases, the selection, the modeless-dialog registry
// and the result state, reads and writes the model file, and broadcasts update codes to its
// views and to every update connector.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dlgmodelessmgr.h"
#include "mdbctrl.h"
#include "modelfile.h"
#include "platform/base/appbase.h"
#include "platform/base/docview.h"
#include "platform/base/fontutil.h"
#include "results/postctrl.h"
#include "results/runctrl.h"
#include "viewctrl.h"

class CDBDoc : public CDocBase {
 public:
  static const CRuntimeClass classCDBDoc;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCDBDoc; }

  // Mode codes.
  static constexpr int MODE_PRE = 10;   // modelling
  static constexpr int MODE_POST = 20;  // results

  // The current model document: set by a successful new or open, cleared when it goes.
  static CDBDoc* m_pDBDoc;

  // Sends File New to the main window; true when it made a new model, which is then the
  // current one. A New that the user cancelled, or one that failed, made none, and the model
  // that was open (if any) is still the current one.
  static bool MadeNewModelByFileNew(CWnd* pMainWnd);

  CDBDoc();
  ~CDBDoc() override;

  CMDBCtrl* GetMDBCtrl() { return &m_mdb; }
  // The selection of the modelling database's views.
  CViewCtrl* GetViewCtrl() { return m_mdb.GetDB()->GetViewCtrl(); }
  // Puts unit and tolerance settings in force for this model (saved with it).
  void SetDocSettings(const T_DOC_SETTINGS& settings);
  CDlgModelessMgr* GetDlgCtrl() { return &m_dlgCtrl; }
  // The document's own modules by name (the picking states of its views); it owns them.
  CDynModuleMgr& GetDynModuleMgr() { return m_modules; }
  CPostCtrl* GetPostCtrl() { return &m_postCtrl; }

  int GetMode() const { return m_nMode; }
  // 10 makes the modelling database current, 20 the result database; other codes are refused.
  BOOL SetMode(int nMode);
  BOOL IsPreMode() const { return m_nMode == MODE_PRE ? TRUE : FALSE; }
  BOOL IsPostMode() const { return m_nMode == MODE_POST ? TRUE : FALSE; }

  // TRUE while a command of the library executes, and from a run's start until its last step.
  BOOL IsExcuted() const { return m_bExcuted || m_runCtrl.IsRunning() ? TRUE : FALSE; }
  void SetExcuted(BOOL bExcuted) { m_bExcuted = bExcuted != FALSE; }

  // Runs (CRunCtrl): each returns at once; the end arrives on the UI thread with the signals
  // docs/results.md lists. A run without an engine fails with one line and still ends.
  CRunCtrl* GetRunCtrl() { return &m_runCtrl; }
  void RunAnalysis() { m_runCtrl.Start(ERunType::Analysis); }
  void RunAnalysisAndDesign() { m_runCtrl.Start(ERunType::AnalysisAndDesign); }
  void RunDesign() { m_runCtrl.Start(ERunType::Design); }
  void RunPreDesign() { m_runCtrl.Start(ERunType::PreDesign); }
  void RunAnalysisAndPreDesign() { m_runCtrl.Start(ERunType::AnalysisAndPreDesign); }
  void RunPushoverAnalysis() { m_runCtrl.Start(ERunType::Pushover); }
  void RunNLTMHistAnalysis() { m_runCtrl.Start(ERunType::NLTMHist); }
  void RunSlabDetailAnalysis() { m_runCtrl.Start(ERunType::SlabDetail); }
  void RunSlabDetailLdspAnalysis() { m_runCtrl.Start(ERunType::SlabDetailLdsp); }
  void RunFoundationPileAnalysis() { m_runCtrl.Start(ERunType::FoundationPile); }
  void RunStructureStiffnessAnalysis() { m_runCtrl.Start(ERunType::StructureStiffness); }
  // The analysis-model check runs at once; FALSE exactly when it found an error.
  BOOL CheckAnalysisModel() { return m_runCtrl.RunModelCheck(); }
  // TRUE when no analysis phase is under way.
  BOOL IsAnalStop() const { return m_runCtrl.IsAnalStop(); }
  // FALSE while a run is under way or when the model has no member.
  BOOL AllowAnalysis() const { return m_runCtrl.AllowAnalysis(); }
  // Batch runs open no message box: every message goes to the message window.
  void SetBatchAnalMode() { m_runCtrl.SetBatchAnalMode(TRUE); }
  void ResetBatchAnalMode() { m_runCtrl.SetBatchAnalMode(FALSE); }
  // TRUE when the latest run read another model than the current one (results stay readable).
  BOOL IsResultStale() { return m_runCtrl.IsResultStale(); }
  // Modelling mode: the modelling database current, no result sub-mode, code 7.
  BOOL SetModePre();
  // Result mode, only with results (else FALSE and no broadcast): the result database current,
  // the 3-D result mode, a notice line when the results are stale, code 8.
  BOOL SetModePost();

  // Hands the code to the document's views (but the sender), then to every update connector.
  void UpdateAllViews(CView* pSender, long lHint = 0, CObject* pHint = nullptr) override;

  // An empty model: no stories, no records, modelling mode, no undo history.
  BOOL OnNewDocument() override;
  // Reads the whole file first; only a sound file replaces the model. A failure shows the
  // reason with the file's path and leaves the open model, its undo lists and mode as they were.
  BOOL OnOpenDocument(const std::string& path) override;
  // Checks the file the way opening does: TRUE when it would open; else shows the reason with
  // the file's path, as opening would, and answers FALSE. Without bKeepModel no model is built
  // (the check holds one block at a time, beside the model that is open). With it the model is
  // read and kept for the open that follows: OnOpenDocument of the same, unchanged file takes it
  // instead of reading the file again. Any other open or check drops it, and so does
  // ForgetCheckedModel.
  static BOOL CheckModelFile(const std::string& path, bool bKeepModel = false);
  // Starts reading the file on a worker thread, for the check of the same file that keeps its
  // model (above) to take up instead of reading it then; the program's start reads the file it
  // was given while it makes its window. Any other check waits for the read and drops it, and so
  // does ForgetCheckedModel.
  static void ReadModelFileAhead(const std::string& path);
  // Whether a read ahead was started and not yet taken up or dropped.
  static bool IsReadingModelAhead();
  static void ForgetCheckedModel();
  // Writes the model file (safely, see CModelFile::Write); a failure shows a message.
  BOOL OnSaveDocument(const std::string& path) override;
  // Writes the model to path the way a save does (temporary file, trailer, rename) but shows
  // nothing and leaves the document's path, title and modified flag alone: for copies such as
  // the restore file. A model with a step still open is not written (WriteFailed). Without the
  // trailer the file ends after the model (no preview picture is drawn).
  EModelFileStatus SaveCopy(const std::string& path, bool bWithTrailer = true);
  // Empties both databases, the undo lists and the selection; modelling mode, no results.
  void DeleteContents() override;

  // What a save appends after the model (the preview picture and its record). One for the
  // process; empty by default.
  static void SetSaveTrailerHook(CModelFile::TrailerHook fn);
  static const CModelFile::TrailerHook& GetSaveTrailerHook();

  // Called with the file's path after a model was read and took the place of the open one
  // (the preview picture is read from there). One for the process; empty by default. What it
  // throws is dropped: the model is open by then.
  using AfterReadHook = std::function<void(const std::string& path)>;
  static void SetAfterReadHook(AfterReadHook fn);
  static const AfterReadHook& GetAfterReadHook();

  // Called on the worker of a read ahead (ReadModelFileAhead) with the model it read, when the
  // read succeeded: work the first showing of the model would do on the main thread, done while
  // that thread still makes the window. The model is the worker's alone then and only to be
  // read; what is kept from it must say which records it came from (GetContentStamp). One for
  // the process, taken when a read ahead starts; empty by default. What it throws is dropped.
  using ReadAheadHook = std::function<void(const DB_CDataBase& db)>;
  static void SetReadAheadHook(ReadAheadHook fn);

  static std::string GetProgramPath();

  // Result views: 3-D post-processing and the tracer.
  BOOL IsPost3DMode() const { return m_bPost3D ? TRUE : FALSE; }
  void SetPost3DMode(BOOL b) { m_bPost3D = b != FALSE; }
  BOOL IsTracerMode() const { return m_bTracer ? TRUE : FALSE; }
  void SetTracerMode(BOOL b) { m_bTracer = b != FALSE; }
  void EndTracerMode() { m_bTracer = false; }

  // The result view of slab details.
  BOOL IsPostSlabDetailMode() const { return m_bPostSlabDetail ? TRUE : FALSE; }
  void SetPostSlabDetailMode(BOOL b) { m_bPostSlabDetail = b != FALSE; }
  // The product text shown after the frame's title.
  virtual std::string GetProductInfo() const { return {}; }

  // The fonts of the model's display options.
  T_DISP_FONTS* GetDispOptFonts() { return &m_dispFonts; }

  // The table the model checker has open (0 for none).
  UINT GetTableID4Checker() const { return m_nCheckerTable; }
  void SetTableID4Checker(UINT nID) { m_nCheckerTable = nID; }
  void InitTableID4Checker() { m_nCheckerTable = 0; }

  // Callbacks through which the libraries open views for results, graphs and figures and have
  // figures drawn; the program's document answers them.
  virtual int MakeMatFigureDWG() { return 0; }
  virtual int IsFigureQvViewOpen(const std::string& /*title*/) { return 0; }
  virtual CView* OpenFigureQvView(const std::string& /*title*/) { return nullptr; }
  virtual CView* CreateWQMFigureQvView(const std::string& /*title*/) { return nullptr; }
  virtual CView* OpenWQMGraphView(const std::string& /*title*/) { return nullptr; }
  virtual CView* OpenGraphView(const std::string& /*title*/) { return nullptr; }
  virtual CView* OpenXYGraphView(const std::string& /*title*/) { return nullptr; }
  virtual CFrameWnd* OpenTabedXYGraphView(const std::string& /*title*/) { return nullptr; }
  virtual void CloseFigureQvView() {}
  virtual void DrawFigureBasicForMembTypes(std::vector<int>& /*membTypes*/, UINT /*a*/, UINT /*b*/) {}
  virtual void DrawFigureBasicForBaseStory(int /*a*/, int /*b*/) {}
  virtual void DrawFigurePilotiGuide(UINT /*a*/, UINT /*b*/, int /*c*/) {}
  virtual CFrameWnd* OpenGraphFrame(const std::string& /*title*/) { return nullptr; }
  // Closes the member-creation and tools dialogs when they are open: the main frame asks before
  // a long run, whose messages the user must see.
  virtual void CloseDialogsForLongRun() {}

 private:
  CMDBCtrl m_mdb;
  CDlgModelessMgr m_dlgCtrl;
  CPostCtrl m_postCtrl;
  // After the databases: destroyed first, so a run under way is cancelled before they go.
  CRunCtrl m_runCtrl{this};
  int m_nMode = MODE_PRE;
  bool m_bExcuted = false;
  bool m_bPost3D = false;
  bool m_bTracer = false;
  bool m_bPostSlabDetail = false;
  UINT m_nCheckerTable = 0;
  T_DISP_FONTS m_dispFonts;
  // Last: its modules go first, while the databases they may read are still there.
  CDynModuleMgr m_modules{true};
};

// Replaces the first "%s" of a message text with arg ("%%" gives "%"); used for texts that
// come from the catalogue, which are never handed to printf.
std::string DBFormatMessage(const std::string& text, const std::string& arg);
