// The part both truss dialogs share: the guide area (the pattern picture or the live wire-frame
// preview with its view buttons), the picking of two base nodes in the preview and of two
// insertion points in the model, the adding of the truss to the model with a progress bar, and
// the buttons Back, Apply, OK and Cancel. Where the two dialogs behave differently an options
// record says how; each dialog supplies its own gathering of the parameters and its default
// base nodes.
//
// The window (src/truss/ui) implements ITrussDlgView and hands its events to the handlers
// below. The dialog posts its own registered message to itself when a point input is finished,
// so focus changes and creation happen after the edit's own handling; the messages of the
// preview ("WM_3DGRWND_NODE_SNAPPED", "WM_3DGRWND_ONLBUTTONDOWN") come to WindowProc as well.
//
// While an insertion point is being picked the dialog takes the model views' clicks: a click
// on a model node writes its number into the edit being picked and finishes that input; a
// click anywhere else moves the picking on without a point (OnView_LButtonDown). One click
// advances one stage.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wndmsg.h"
#include "platform/db/paramtool.h"
#include "src/graphic/viewcommandline.h"
#include "src/truss/trussmaker.h"

class DB_CDataBase;
class ITrussDlgView;
class ITrussPreview;

// How a dialog differs from the other.
struct T_TRUSS_GUIDE_OPTIONS {
  UINT nApplyId = 0;           // the Apply button
  std::string strOwnMessage;   // the registered message the dialog posts to itself
  bool bCheckBaseLevel = false;  // base nodes must lie level: at the end of their picking and before creation
  bool bUseModellerResult = false;  // a refusal of the modeller keeps the dialog open (OK) and shows the buttons
  bool bGenerateInPicture = false;  // a redraw in Picture mode still generates (and reports a refusal)
  int nViewAfterDrawing = -1;       // the standard view set after switching to Drawing (-1: none)
  bool bViewClickMovesFocus = false;  // OnView_LButtonDown moves the focus with the stage
  UINT nFocusAfterBasePick = 0;       // 0: the control after the second base edit in tab order

  static T_TRUSS_GUIDE_OPTIONS Plane();
  static T_TRUSS_GUIDE_OPTIONS Space();
};

class CTrussGuide : public CWndTarget, public IViewCommandLine {
 public:
  static constexpr UINT IDC_PICTURE_RADIO = 1578;
  static constexpr UINT IDC_DRAWING_RADIO = 1579;
  static constexpr UINT IDC_REDRAW = 1580;
  static constexpr UINT IDC_SHOW_NUMBERS = 1581;
  static constexpr UINT IDC_PREVIEW = 1582;
  static constexpr UINT IDC_PICTURE = 1598;
  static constexpr UINT IDC_BASE1 = 1576;
  static constexpr UINT IDC_BASE2 = 1577;
  static constexpr UINT IDC_INSERT_GROUP = 1700;
  static constexpr UINT IDC_INSERT_FIRST_LABEL = 1701;
  static constexpr UINT IDC_INSERT_SECOND_LABEL = 1702;
  static constexpr UINT IDC_INSERT1 = 1542;
  static constexpr UINT IDC_INSERT2 = 1543;
  static constexpr UINT IDC_BACK = 1316;
  static constexpr UINT IDC_OK = 1544;
  static constexpr UINT IDC_CANCEL = 2;
  static constexpr UINT IDC_PROGRESS = 1622;
  static constexpr UINT IDC_MATL = 1537;
  static constexpr UINT IDC_MATL_MORE = 1239;
  static constexpr UINT IDC_SECT_UPPER = 1538;
  static constexpr UINT IDC_SECT_LOWER = 1539;
  static constexpr UINT IDC_SECT_DIAGONAL = 1540;
  static constexpr UINT IDC_SECT_MORE = 1240;
  static constexpr UINT IDC_VIEW_ISO = 1605;
  static constexpr UINT IDC_VIEW_TOP = 1606;
  static constexpr UINT IDC_VIEW_FRONT = 1607;
  static constexpr UINT IDC_VIEW_FIT = 1608;
  static constexpr UINT IDC_VIEW_ROTATE = 1609;
  static constexpr UINT IDC_VIEW_ZOOM = 1610;
  static constexpr UINT IDC_VIEW_PAN = 1611;
  // The point-number edits take a model point by a click or by its typed number.
  static constexpr int kPointParamType = 15;
  // Base nodes of a space truss must lie this close in height.
  static constexpr double kLevelTolerance = 1e-4;

  // The seven view buttons in their order on the dialog.
  static const std::vector<UINT>& GetViewButtonIds();
  // A default given in metres, in the length unit of the index (0 mm, 1 cm, 2 m, 3 inch,
  // 4 foot; any other index as mm), rounded to three decimals.
  static double MetreToCurrentUnit(int nUnitIndex, double dMetre);
  // The length unit index of the model's current units.
  static int GetCurrentLengthUnitIndex();

  explicit CTrussGuide(const T_TRUSS_GUIDE_OPTIONS& options);
  ~CTrussGuide() override;

  void SetView(ITrussDlgView* pView) { m_pView = pView; }
  ITrussDlgView* GetView() const { return m_pView; }
  // The database the points are read from; null: the geometry service's (the open model's).
  void SetDataBase(DB_CDataBase* pDB) { m_pDB = pDB; }
  const T_TRUSS_GUIDE_OPTIONS& GetOptions() const { return m_options; }
  // What Back opens before the dialog closes (the wizard's start dialog); none: Back closes.
  static void SetBackHandler(std::function<void()> fn);

  // Guide area.
  void EnableViewButtons(BOOL bEnable);
  void OnPictureMode();
  void OnDrawingMode();
  void OnRedraw();
  void OnShowPointNumber();
  void OnViewButton(UINT nID);
  // A wheel turn over the dialog: TRUE when it was over the preview and zoomed it.
  BOOL OnMouseWheel(int nDelta, bool bOverPreview);
  void OnMaterialMore();
  void OnSectionMore();
  // Generates the truss of the dialog's parameters and shows it when Drawing is chosen; FALSE
  // when nothing was generated (a refusal is shown).
  BOOL RedrawPreview();

  // Base nodes, picked in the preview.
  void OnBaseEditFocus(UINT nID);
  void OnNodeSnapped(UINT nNode);
  void ReadBasePoints();
  void OnPreviewLButtonDown(UINT nNode);

  // Insertion points, picked in the model.
  void OnInsertEditFocus(UINT nID);
  // An insertion edit finished its input (Enter, or a model point picked into it).
  void OnInsertInputFinished();
  void OnOwnMessage();
  void OnView_LButtonDown();

  // Creation and the buttons.
  BOOL ApplyTruss();
  void OnApply();
  void OnOK();
  void OnBack();
  void OnCancel();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The model views' input while an insertion point is picked.
  void OnViewLButtonDown() override {}
  void OnViewPick(const std::string& text, const T_POINT3D& global) override;
  void ForwardViewKey(UINT, bool, bool, const std::string&) override {}

  // State.
  int GetBasePickStage() const { return m_nBasePickStage; }
  int GetInsertPickStage() const { return m_nInsertPickStage; }
  BOOL IsDrawingMode() const { return m_bDrawingMode; }
  bool IsTakingViewPicks() const { return m_bPicking; }
  const TW_PARAM_D& GetParam() const { return m_param; }
  UINT GetOwnMessage() const { return m_nOwnMessage; }

  TW_PARAM_D m_param;
  int m_nPatternIndex = 0;
  int m_nBaseNode1 = 0, m_nBaseNode2 = 0;
  UINT m_nInsertNode1 = 0, m_nInsertNode2 = 0;
  UINT m_nMatlKey = 0, m_nSectUpper = 0, m_nSectLower = 0, m_nSectDiagonal = 0;
  double m_dJointWeightRatio = 0.0;
  double m_dInsertDistance = 0.0;

 protected:
  virtual void GatherParams(BOOL bForCreate) = 0;
  virtual void SetDefaultBasePoints() = 0;
  // The check box that takes the truss size from the insertion points (0: none).
  virtual UINT GetAutoSizeCheckId() const { return 0; }
  // Picture mode was chosen: a dialog may show the pattern's picture.
  virtual void OnPictureShown() {}

  DB_CDataBase* DB() const;
  ITrussPreview* Preview() const;
  // Texts of the edits: an integer as the C run-time reads it, a length in the current unit.
  int GetInt(UINT nID) const;
  double GetDouble(UINT nID) const;
  void SetDouble(UINT nID, double dValue);
  // The key of the model point whose number the edit shows (0 when none); TRUE when the edit is
  // not empty and its point exists.
  BOOL PointKeyOfEdit(UINT nID, UINT& nKey) const;
  // The distance of the two points of the insertion edits into m_dInsertDistance when both
  // exist; the two keys into m_nInsertNode1 and m_nInsertNode2.
  void ReadInsertPoints();
  // Material type 2 and section type 2 in the combos, each with its first item.
  void InitMaterialSection();
  void ReadMaterialSection();
  // The record keys behind the items of the material (1537) or a section combo, in list order.
  const std::vector<UINT>& GetComboKeys(UINT nID) const { return nID == IDC_MATL ? m_matlKeys : m_sectKeys; }
  void SetInsertCaptions(bool bFromInsertPoints);

  T_TRUSS_GUIDE_OPTIONS m_options;
  ITrussDlgView* m_pView = nullptr;
  BOOL m_bDrawingMode = FALSE;
  int m_nBasePickStage = 0;
  int m_nInsertPickStage = 0;

 private:
  // Generates into the maps; FALSE (a refusal shown) when nothing was generated.
  BOOL Generate(CTrussNodeMap& nodes, CTrussElemMap& elems);
  // Both base nodes lie level in the last generated truss (or one is not known there).
  BOOL AreBaseNodesLevel(const CTrussNodeMap& nodes) const;
  void SetInsertStage(int nStage);
  void AttachViewPicking();
  void DetachViewPicking();

  DB_CDataBase* m_pDB = nullptr;
  UINT m_nOwnMessage = 0;
  std::vector<UINT> m_matlKeys, m_sectKeys;
  CTrussNodeMap m_lastNodes;
  CParamTool m_pickTool;
  bool m_bPicking = false;
  IViewCommandLine* m_pPrevLine = nullptr;
  CParamTool* m_pPrevTool = nullptr;
};
