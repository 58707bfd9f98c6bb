// Enabling, check marks and texts of the document's menu, ribbon and toolbar items, as one
// table id -> rule over a small state interface of the document. The rules read modes, result
// and design availability, a few settings records, docked tables and display settings; none
// looks at a running typed command or at truss edit mode (those refuse when the command runs).
#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/base/cmdtarget.h"

// What the rules read of the document. The document answers it (CDocUpdateState below);
// tests answer it with plain values.
class IDocUpdateState {
 public:
  enum EDesignKind { DESIGN_CONCRETE, DESIGN_STEEL, DESIGN_SRC };

  virtual ~IDocUpdateState() = default;
  // The current model document (CDBDoc::m_pDBDoc) exists.
  virtual bool HasCurrentDocument() const = 0;
  virtual bool IsPreMode() const = 0;
  virtual bool IsPostMode() const = 0;
  virtual bool IsPost3DMode() const = 0;
  virtual bool IsPostSlabDetailMode() const = 0;
  virtual bool IsAutoMembTypeMode() const = 0;
  // Analysis results can be shown.
  virtual bool IsPostEnable() const = 0;
  virtual bool IsPostEnableEigen() const = 0;
  virtual bool HasPushoverResults() const = 0;
  virtual bool HasInelasticTimeHistoryResults() const = 0;
  // False as well when the current document or its design results are missing.
  virtual bool HasDesignResults(EDesignKind kind) const = 0;
  // 3-D result mode with the analysis control's time-history flag.
  virtual bool IsPost3DTimeHistoryMode() const = 0;
  // A static load case named as the earth-pressure case exists.
  virtual bool HasEarthPressureLoadCase() const = 0;
  // The underground-load option; false when the database or its record is missing.
  virtual bool IsGroundLoadOptionSet() const = 0;
  // Both flags of the load control; false without its record.
  virtual bool HasEarthquakeData() const = 0;
  // The design standard's kind (the initial record's when the model has none).
  virtual int GetDesignStandardKind() const = 0;
  virtual bool IsDockViewShown(UINT nDockID) const = 0;
  virtual bool GetUseEtcBlending() const = 0;
  virtual bool GetUseSlabBlending() const = 0;
  virtual bool IsMemberAxisShown() const = 0;
  // A developer switch holds "yes".
  virtual bool IsTestEnvYes(const std::string& name) const = 0;

  // Undo and redo of the current database; the counts are 0 without an undo control.
  virtual bool HasUndoCtrl() const = 0;
  virtual int GetUndoCount(bool bRedo) const = 0;
  // The name of the next step to take back (or put again); empty when there is none.
  virtual std::string GetUndoStepName(bool bRedo) const = 0;
  // A command of the model library is executing.
  virtual bool IsExcuted() const = 0;
  // The Undo or Redo item's base text (read from the menu the first time it is empty).
  virtual std::string GetUndoRedoBaseText(bool bRedo) = 0;
};

// The rules of the table.
enum class EDocUpdateRule {
  PreMode,
  Post3DMode,
  PostMode,
  NotSlabDetailMode,
  SlabDetailMode,
  NotPostMode,
  NotPost3DMode,
  AutoMembTypeMode,
  AutoMembTypeNotSlabDetail,
  EarthPressureLoadCase,
  PreModeGroundLoad,
  Post3DEigen,
  PushoverResults,
  InelasticTimeHistoryResults,
  TimeHistoryShown,
  TimeHistoryShownEarthquakeData,
  PostConcreteDesign,
  Post3DAnyDesign,
  Post3DConcreteOrSteelDesign,
  DocPreMode,
  DocNotSlabDetailMode,
  DocPost3DMode,
  DesignStandardExposure,
  Always,
  DeveloperExportKxf,
  PointDetailDock,
  MemberDetailDock,
  PreModeCheck,
  PostModeCheck,
  QueryPointText,
  PlanBlendingCheck,
  SlabBlendingCheck,
  MemberAxisCheck,
  UndoRedo,
  None,  // sets nothing: enabled exactly when a command handler for the id lies on the route
};

struct T_DOC_UPDATE_ROW {
  UINT first, last;
  EDocUpdateRule rule;
};

// Every row of the shared update handler, each id once.
std::span<const T_DOC_UPDATE_ROW> GetDocUpdateRows();
// The rule of an id; false for an id the shared handler does not serve.
bool FindDocUpdateRule(UINT nID, EDocUpdateRule& rule);

// The document's own update entry of Show Erection Sequence.
inline constexpr UINT ID_SHOW_ERECTION_SEQUENCE = 33791;
// The docked point and member detail tables.
inline constexpr UINT ID_DOCK_POINT_DETAIL = 32990;
inline constexpr UINT ID_DOCK_MEMBER_DETAIL = 32991;

// Applies the rule of nID to the item; an id without a row is left alone.
void UpdateDocCommand(IDocUpdateState& state, UINT nID, CCmdUI* pCmdUI);
// The Undo (bRedo false) or Redo item: base text and " - " and the step name while there is a
// step, disabled while a command executes; the bare base text and disabled without one. The
// text changes only while a menu item is updated.
void UpdateUndoRedo(IDocUpdateState& state, bool bRedo, CCmdUI* pCmdUI);

// The toolbar tooltip of Undo (57643) and Redo (57644): the prefix text and the step name, at
// most kUndoToolTipMaxChars characters. False for other ids, without an undo control or with
// nothing to take back (or put again).
inline constexpr size_t kUndoToolTipMaxChars = 79;
bool GetUndoRedoToolTip(const IDocUpdateState& state, UINT nID, std::string& text);
// The text cut to at most nMax characters (UTF-8 code points), never inside a character.
std::string CutToChars(const std::string& text, size_t nMax);

// ---------------------------------------------------------------------------------------------

class COvraDoc;
class CDBDoc;

// The document's answers to the rules.
class CDocUpdateState : public IDocUpdateState {
 public:
  explicit CDocUpdateState(COvraDoc* pDoc) : m_pDoc(pDoc) {}

  bool HasCurrentDocument() const override;
  bool IsPreMode() const override;
  bool IsPostMode() const override;
  bool IsPost3DMode() const override;
  bool IsPostSlabDetailMode() const override;
  bool IsAutoMembTypeMode() const override;
  bool IsPostEnable() const override;
  bool IsPostEnableEigen() const override;
  bool HasPushoverResults() const override;
  bool HasInelasticTimeHistoryResults() const override;
  bool HasDesignResults(EDesignKind kind) const override;
  bool IsPost3DTimeHistoryMode() const override;
  bool HasEarthPressureLoadCase() const override;
  bool IsGroundLoadOptionSet() const override;
  bool HasEarthquakeData() const override;
  int GetDesignStandardKind() const override;
  bool IsDockViewShown(UINT nDockID) const override;
  bool GetUseEtcBlending() const override;
  bool GetUseSlabBlending() const override;
  bool IsMemberAxisShown() const override;
  bool IsTestEnvYes(const std::string& name) const override;
  bool HasUndoCtrl() const override;
  int GetUndoCount(bool bRedo) const override;
  std::string GetUndoStepName(bool bRedo) const override;
  bool IsExcuted() const override;
  std::string GetUndoRedoBaseText(bool bRedo) override;

 private:
  COvraDoc* m_pDoc;
};

// What the document reads through subsystems that register later: whether a static load case
// of a name exists (when empty, the model's static load cases are searched by name), and the
// display flags of the model views (false until their owner registers them).
struct T_DOC_UPDATE_READERS {
  std::function<bool(CDBDoc* pDoc, const std::string& name)> staticLoadCaseExists;
  std::function<bool()> useEtcBlending;
  std::function<bool()> useSlabBlending;
  std::function<bool()> memberAxisShown;
};
T_DOC_UPDATE_READERS& GetDocUpdateReaders();
