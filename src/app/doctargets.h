// What the document's commands reach: one registry per kind of target. The subsystems that own
// a dialog, an input page of the docked dialog bar, a table library or a model-file operation
// register it here; a command whose target is not registered says so in the message window
// and does nothing else. Runs, mode switches and the design model go through the run
// controller, which stands in with failures until the engines are there.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/types.h"

class CDBDoc;
class CView;

// ---------------------------------------------------------------------------------------------
// Library dialogs, by library and class-name key

enum class EDlgLibrary { Cmd, Load, Dgn, Wqm, DB, Chk };
// How a library dialog is called: the three modal forms and the modeless one.
enum class EDlgCall { DoModal, DoModal2, DoModal3, DoModeless };

struct T_LIB_DLG_CALL {
  EDlgCall call = EDlgCall::DoModal;
  int p1 = 0, p2 = 0, p3 = 0;  // a small number each (initial page or kind), 0 when not given
};

class CLibDialogRegistry {
 public:
  // Runs the dialog and answers its end code.
  using Fn = std::function<int(const T_LIB_DLG_CALL&)>;
  void Register(EDlgLibrary lib, const std::string& key, Fn fn) { m_map[{lib, key}] = std::move(fn); }
  // The dialog under the key, or null.
  const Fn* Find(EDlgLibrary lib, const std::string& key) const;
  void Clear() { m_map.clear(); }

 private:
  std::map<std::pair<EDlgLibrary, std::string>, Fn> m_map;
};

// ---------------------------------------------------------------------------------------------
// Input pages of the docked dialog bar, by mode

// The member-change parameter of mode 1124: which attribute the page changes (0 material,
// 1 section, 2 thickness, 3 slab type, 4 slab loading type, 5 beta angle, 6 member change,
// 7 reversed local direction).
struct T_CHANGE_MEMB_PARAM {
  int nChangeKind = 0;
  void Initialize(int nKind) { nChangeKind = nKind; }
};

// What a mode is shown with: nothing, a sub-kind, or a member-change parameter. The pointers
// live until the call returns.
struct T_DLGBAR_PARAM {
  const int* pSubKind = nullptr;
  const T_CHANGE_MEMB_PARAM* pChange = nullptr;
};

class CDlgBarModeRegistry {
 public:
  // Shows the mode's input page; the result is not used.
  using Fn = std::function<int(const T_DLGBAR_PARAM&)>;
  void Register(int nMode, Fn fn) { m_map[nMode] = std::move(fn); }
  const Fn* Find(int nMode) const;
  // What closes the bar (its current page with it); closing without one does nothing.
  void SetCloser(std::function<void()> fn) { m_closer = std::move(fn); }
  void CloseDlgBar() const {
    if (m_closer) m_closer();
  }
  void Clear() {
    m_map.clear();
    m_closer = nullptr;
  }

 private:
  std::map<int, Fn> m_map;
  std::function<void()> m_closer;
};

// ---------------------------------------------------------------------------------------------
// The program's own dialogs and services, by class name

// What a command asks of one of the program's dialogs.
enum class EOwnDlgOp {
  DoModal,      // runs it modally; answers the end code
  Check,        // the check made before the modal run: 0 stops (the dialog told the user why)
  IsOpen,       // non-zero while its one modeless dialog is open
  Activate,     // shows the open dialog and gives it the focus (the workflow: shows or folds it)
  Create,       // creates the modeless dialog on pDoc and shows it; non-zero when made
  Close,        // closes the open dialog
  SetMembType,  // the member-creation dialog: its member type (n1), then a restart of its picking
  NextStep,     // the guided workflow: its road map moves on
};

struct T_OWN_DLG_CALL {
  EOwnDlgOp op = EOwnDlgOp::DoModal;
  CDBDoc* pDoc = nullptr;
  int n1 = 0, n2 = 0;
  std::string text;  // Create of the guided workflow: the content folder, empty to keep it
};

class COwnDialogRegistry {
 public:
  using Fn = std::function<int(const T_OWN_DLG_CALL&)>;
  void Register(const std::string& name, Fn fn) { m_map[name] = std::move(fn); }
  const Fn* Find(const std::string& name) const;
  void Clear() { m_map.clear(); }

 private:
  std::map<std::string, Fn> m_map;
};

// ---------------------------------------------------------------------------------------------
// Model-file operations of the model library, by their place in its utility interface

class CFileOpRegistry {
 public:
  // Runs the operation with its argument; the result is not used.
  using Fn = std::function<int(int nArg)>;
  void Register(int nOp, Fn fn) { m_map[nOp] = std::move(fn); }
  // The operation, or null. Operation 2 (the import of a sister structure-design file) falls
  // back on the model library's importer while nothing else is registered for it.
  Fn Find(int nOp) const;
  void Clear() { m_map.clear(); }

 private:
  std::map<int, Fn> m_map;
};

// ---------------------------------------------------------------------------------------------
// The table library: names, contents, tabs and sheets of the table windows, the checker's
// tracer, and the docked tables of the main frame

enum class ETableFamily { Pre, Post, Prop, Rebar };

// The parameter records of the hinge tables (kinds 121 and 127), filled by their dialogs.
struct T_TB_HINGE_PARAM {
  int nKind = 0;
  std::map<std::string, std::string> values;
};

class ITableViews {
 public:
  virtual ~ITableViews() = default;
  // The library's name of a kind, which titles its window; empty for a kind it does not know.
  virtual std::string GetTableName(ETableFamily family, int nKind) = 0;
  // The table of a new window's view.
  virtual void SetTable(CView* pView, ETableFamily family, int nKind, const T_TB_HINGE_PARAM* pParam) = 0;
  // The tab strip of a model-data or property view.
  virtual void SwitchTab(CView* pView, int nTab) = 0;
  // A sheet of a result view, added (AddReacView, ...) or chosen (ActiveMaxFctTab, ...); nArg
  // is -1 for an operation without an argument.
  virtual void AddSheet(CView* pView, const std::string& op, int nArg) = 0;
  virtual void ActivateSheet(CView* pView, const std::string& op, int nArg) = 0;
  // The modal parameter dialog of a hinge table; IDOK with the record filled.
  virtual int RunHingeParamDialog(int nKind, T_TB_HINGE_PARAM& param) = 0;

  // The checker's tracer.
  virtual int GetCheckMode() = 0;
  virtual int GetCheckerItemValue() = 0;
  virtual void StartTracerMode() = 0;
  virtual void SetCheckerTableFlag() = 0;

  // The docked tables (32990 point detail, 32991 member detail, 34551 check mode).
  virtual BOOL HasDockView(UINT nDockID) = 0;
  virtual BOOL IsDockViewVisible(UINT nDockID) = 0;
  virtual void ShowHideDockView(UINT nDockID) = 0;
  virtual BOOL ShowDockView(UINT nDockID) = 0;
  virtual void SwitchDockTab(UINT nDockID, int nTab) = 0;
  virtual void UpdateDockChecks(UINT nDockID) = 0;
};

// ---------------------------------------------------------------------------------------------
// Runs, modes and the design model

enum class ERunKind {
  Analysis,
  AnalysisAndDesign,
  Design,
  PreDesign,
  AnalysisAndPreDesign,
  Pushover,
  NLTMHist,
  SlabDetail,
  SlabDetailLdsp,
  FoundationPile,
  CheckAnalysisModel,
  GenerateDesignModel,  // the design model, always with (0, 1); non-zero on success
  ColumnMound,          // the automatic column mounds
  StructureStiffness,   // the stiffness analysis of the upper structure for the foundation model
};

class IDocRunController {
 public:
  virtual ~IDocRunController() = default;
  // FALSE for an operation this controller cannot do at all (the design-model generator, the
  // column mounds); runs are always there and report their own failure.
  virtual BOOL HasOperation(ERunKind kind) = 0;
  // Starts the run or does the operation; bPinned tells that the frame pinned its command bar
  // for it. Answers the operation's result (the generator's success; the model check's answer,
  // nonzero when it found no error; 0 for a failed run).
  virtual int Run(CDBDoc* pDoc, ERunKind kind, BOOL bPinned) = 0;
  virtual BOOL IsAutoMembTypeMode(CDBDoc* pDoc) = 0;
  virtual BOOL SetModePre(CDBDoc* pDoc) = 0;
  virtual BOOL SetModePost(CDBDoc* pDoc) = 0;
};

// The document's own runs: each run goes to the document's run controller (CDBDoc::RunAnalysis
// and its siblings), which ends it through the message queue; a run without an engine fails
// there with one "[오류]" line and still sends its end signals. Modes are the document's
// (SetModePre, SetModePost). The design model is the analysis-model generator's
// (C3DModelGenerator: GenerateDesignModel with (0, 1), IsAutoMembTypeMode). No column mounds.
class CDocRunStandIn : public IDocRunController {
 public:
  BOOL HasOperation(ERunKind kind) override;
  int Run(CDBDoc* pDoc, ERunKind kind, BOOL bPinned) override;
  BOOL IsAutoMembTypeMode(CDBDoc* pDoc) override;
  BOOL SetModePre(CDBDoc* pDoc) override;
  BOOL SetModePost(CDBDoc* pDoc) override;
  // The message key of a run's name.
  static const char* GetRunNameKey(ERunKind kind);
};

// ---------------------------------------------------------------------------------------------

// Every registry of the document's command targets; one for the process.
class CDocTargets {
 public:
  static CDocTargets& Get();

  CLibDialogRegistry libDialogs;
  CDlgBarModeRegistry dlgBarModes;
  COwnDialogRegistry ownDialogs;
  CFileOpRegistry fileOps;
  // The table library; null until one registers.
  ITableViews* pTables = nullptr;

  // The run controller in force (the stand-in unless another one was set).
  IDocRunController* GetRunController() { return m_pRun ? m_pRun : &m_standIn; }
  // Sets the run controller (null: the stand-in again); the caller keeps it alive.
  void SetRunController(IDocRunController* p) { m_pRun = p; }

  // Empties every registry and sets the stand-in again (tests).
  void Reset();

 private:
  CDocRunStandIn m_standIn;
  IDocRunController* m_pRun = nullptr;
};
