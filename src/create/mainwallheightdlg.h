// The wall-height dialog: a small captionless window beside the model view, shown while a
// wall, column or vertical-member command runs, that says how tall the new members are: up to
// the floor of a story, a typed height, or up to (or down to) members picked as boundaries.
//
// This is the dialog's logic without a toolkit. It holds what the window shows (the list of
// choices with their item data, the selection, the height edit and whether it is enabled) and
// reacts to model changes. A window, when the program has registered a maker for it, mirrors
// that state and hands the user's choices back (SelectItem, SetEditValue). Without a maker the
// dialog runs windowless with the same state, which is what the unit tests drive.
//
// The boundary operations (walls, columns and vertical members from selected members) use none
// of the window state: the creators call them on a dialog object made on the stack.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/updatebus.h"
#include "platform/db/lineg.h"
#include "platform/db/modeler2.h"
#include "platform/db/point3d.h"

class CMainWallHeightDlg;
class CDBDoc;

// The dialog's window as the logic sees it.
class IWallHeightWnd {
 public:
  virtual ~IWallHeightWnd() = default;
  // Show the logic's list and selection again.
  virtual void SyncList() = 0;
  // Show the edit's value, and the edit and unit label enabled or not.
  virtual void SyncEdit() = 0;
  // Focus the edit, select all of its text and scroll to the caret.
  virtual void FocusEdit() = 0;
  virtual void ShowWnd(bool bShow) = 0;
  // Moves the window (no resize, no Z-order change) to the top-left corner of the active view.
  virtual void MoveToViewCorner() = 0;
  // The logic goes away: the window forgets it and destroys itself.
  virtual void DetachLogic() = 0;
};

// One entry of the height list.
struct T_WALL_HEIGHT_ITEM {
  std::string strText;
  int nData = 0;  // a story key, or ITEM_LEVEL / ITEM_MEMBER
  bool operator==(const T_WALL_HEIGHT_ITEM&) const = default;
};

class CMainWallHeightDlg : public CDBUpdateConnector {
 public:
  static constexpr UINT IDD = 821;
  static constexpr int IDC_HEIGHT_COMBO = 1236;
  static constexpr int IDC_HEIGHT_EDIT = 1710;
  static constexpr int IDC_HEIGHT_UNIT = 1711;
  // Item data of the two fixed entries.
  static constexpr int ITEM_LEVEL = -1;   // "레벨 지정": the typed height
  static constexpr int ITEM_MEMBER = -2;  // "부재 지정": the height from boundary members

  // Makes the window of a dialog (null: windowless).
  using WndMaker = std::function<IWallHeightWnd*(CMainWallHeightDlg*)>;
  static void SetWindowMaker(WndMaker maker);

  // The dialog registered under 821 with the current document's modeless-dialog manager, or
  // null.
  static CMainWallHeightDlg* Find();
  // The document's dialog: made, created and registered under 821 when it has none. Without a
  // registered window maker the dialog is windowless (its state only). Null without a document
  // or when the window cannot be made. One dialog lives at a time: one left over from a
  // document that is gone is destroyed here.
  static CMainWallHeightDlg* CreateModeless(CDBDoc* pDoc);
  // Destroys the living dialog (tests).
  static void DestroyAll();

  CMainWallHeightDlg();
  ~CMainWallHeightDlg() override;

  // Creates the window (or only its state when windowless) and initialises it.
  BOOL Create();
  BOOL IsCreated() const { return m_bCreated ? TRUE : FALSE; }
  // Shows the window at the active view's top-left corner (the keyboard focus stays with the
  // command line), or hides it.
  virtual void ShowDlg(BOOL bShow);
  BOOL IsVisible() const { return m_bVisible ? TRUE : FALSE; }

  // The height the choice gives: FALSE without a selection, for a story whose top cannot be
  // read, and for a story before any point was picked. ITEM_MEMBER leaves dHeight as it is.
  BOOL GetTopHeight(double& dHeight) const;

  // What the window shows.
  const std::vector<T_WALL_HEIGHT_ITEM>& GetItems() const { return m_items; }
  int GetCurSel() const { return m_nSel; }
  // The item data of the selection; 0 without one.
  int GetSelData() const { return m_nSel >= 0 ? m_items[static_cast<size_t>(m_nSel)].nData : 0; }
  double GetEditValue() const { return m_dEditValue; }
  BOOL IsEditEnabled() const { return m_bEditEnabled ? TRUE : FALSE; }
  const std::string& GetUnitText() const { return m_strUnit; }
  const std::string& GetWindowText() const { return m_strWindowText; }

  // The user's actions, from the window (or a test): choosing an entry (by its position, -1
  // none), typing a height in the current length unit.
  void SelectItem(int nIndex);
  // Selects the entry with the item data; FALSE when none has it.
  BOOL SelectItemByData(int nData);
  void SetEditValue(double dValue);
  // The window was destroyed (with the main window): the dialog is windowless and not created
  // until Create runs again.
  void OnWindowDestroyed();

  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // --- boundary operations
  // A column at the base point up (or down) to the nearest boundary member; FALSE with a
  // message when there are no boundary keys or no boundary above or below the point.
  BOOL CreateColumnByMember(const T_POINT3D& base, T_MODELER2_PARAM_MEMB& param, const std::vector<UINT>& membs,
                            std::vector<UINT>& keysOut, int nFlag) const;
  // A vertical line member from the boundary down (or up) to the base point.
  BOOL CreateVerticalMembByMember(const T_POINT3D& base, T_MODELER2_PARAM_MEMB& param,
                                  const std::vector<UINT>& membs) const;
  // Walls along the wall line whose tops follow the boundary members above (or below) it, in
  // one undo step.
  BOOL CreateWallByMember(const T_LINE_G& wall, T_MODELER2_PARAM_MEMB& param, const std::vector<UINT>& membs) const;

  // Supporting geometry; the tolerance is the current document's intersection tolerance.
  // The boundary lines of the members over the wall line, each with the members' levels.
  void GetBoundaryLines(const T_LINE_G& wall, const std::vector<UINT>& membs, std::vector<T_LINE_G>& lines) const;
  // Orders and cuts the lines along the wall line; the number of pieces, 0 on failure.
  int SortBoundaryLines(const T_LINE_G& wall, std::vector<T_LINE_G>& lines) const;
  // TRUE when the ordered pieces cover the wall line without a gap; else a message, FALSE.
  BOOL CheckBoundaryCoverage(const T_LINE_G& wall, const std::vector<T_LINE_G>& pieces) const;
  // The common stretch of two collinear plan segments; FALSE unless it has two distinct ends.
  BOOL GetLineOverlap(const T_LINE_G& a, const T_LINE_G& b, T_LINE_G& out) const;
  // The part of the segment inside the plan polygon; FALSE unless it has two distinct ends.
  BOOL ClipLineByPolygon(const T_LINE_G& line, const std::vector<T_POINT3D>& polygon, T_LINE_G& out) const;
  // The point on the boundary member nearest in level above or below the base point.
  BOOL GetColumnTopPoint(T_POINT3D& top, const T_POINT3D& base, const std::vector<UINT>& membs) const;

 private:
  void OnInitDialog();
  void FillHeightCombo();
  void Refresh();
  void OnSelchangeHeight();
  void EnableEdit(bool bEnable);

  IWallHeightWnd* m_pWnd = nullptr;
  bool m_bCreated = false;
  bool m_bVisible = false;
  std::vector<T_WALL_HEIGHT_ITEM> m_items;
  int m_nSel = -1;
  double m_dEditValue = 0.0;
  bool m_bEditEnabled = false;
  std::string m_strUnit;
  std::string m_strWindowText;
  // The last known plane-view state and the follow-story-changes flag.
  int m_bPlaneView = 1;
  int m_bFollowStory = 1;
};

// The error texts of the boundary operations.
inline constexpr const char* kWallHeightNoBoundaryText =
    "[오류] 높이 지정을 할 수 없습니다. 경계 부재는 벽 생성 영역을 모두 포함하고 위 또는 아래에 존재해야 합니다.";
inline constexpr const char* kWallHeightGapText =
    "[오류] 높이 지정을 할 수 없습니다.경계 부재는 벽 생성 영역을 모두 포함하고 위 또는 아래에 존재해야 합니다.";
inline constexpr const char* kColumnHeightNoBoundaryText =
    "[오류] 높이 지정을 할 수 없습니다. 경계 부재는 기둥 생성 지점의 위 또는 아래에 존재해야 합니다.";
